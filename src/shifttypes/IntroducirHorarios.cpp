/*
 * Runs the dialog in which one employee's shift of one day is drawn, and keeps its controls in
 * step with a single model. The bar, the absence boxes and the department boxes change modelo_;
 * Refrescar then derives the rows, arrows, labels and total from it, so a change to the ranges or
 * the absence has to be followed by that call. Loading goes through the same path with cargando_
 * set, which holds back the default department. Accepting hands the model and any pending comment
 * to GuardarIntroducir, and cerrandoPorCodigo_ tells closeEvent that the question about saving is
 * already settled.
 */
#include "shifttypes/IntroducirHorarios.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsCombo.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/BarraIntroducir.h"
#include "shifttypes/DisenyoIntroducir.h"
#include "shifttypes/GuardarIntroducir.h"
#include "shifttypes/frmComentarios.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// An employee who is not found and one with a null department both give an empty string, which
// Refrescar takes as having no default to offer.
QString dptoEmpleado(int idEmpleado) {
    Statement s = glbConexion.prepare("SELECT Dpto FROM Empleados WHERE IdEmpleado = ?");
    s.bindAll(idEmpleado);
    return s.step() && !s.isNull(0) ? s.getText(0) : QString();
}

// The box only displays a time: it is disabled and takes no focus, so hours are changed through
// the bar and not by typing.
QLineEdit* cajaHora(const QString& texto, QWidget* padre) {
    auto* c = new QLineEdit(texto, padre);
    c->setEnabled(false);
    c->setAlignment(Qt::AlignCenter);
    c->setFrame(false);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

} // namespace

// modelo_ is declared before barra_ in the class, so the model already exists when the bar is
// given it here.
IntroducirHorarios::IntroducirHorarios(int idEmpleado, int dia, QWidget* parent)
    : QDialog(parent), idEmpleado_(idEmpleado), dia_(dia), barra_(new BarraIntroducir(modelo_, this)),
      lblTitTot_(new QLabel(QStringLiteral("Total:"), this)), lblTot_(new QLabel(this)),
      label6_(new QLabel(QStringLiteral("(día posterior)"), this)),
      lblAyuda_(new QLabel(QStringLiteral("Dibuje con el ratón los tramos horarios en el rectángulo"), this)),
      label9_(new QLabel(QStringLiteral("Error: más de 24 hs"), this)), label1_(new QToolButton(this)),
      label2_(new QToolButton(this)), contenedorFilas_(new QWidget(this)),
      menu_(new QMenu(QStringLiteral("IntroducirHorarios"), this)), timer2_(new QTimer(this)) {
    ErrorScope ambito("IntroducirHorarios \\ Form_Load");
    setObjectName(QStringLiteral("IntroducirHorarios"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Introducir horarios"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::IntroducirTurno);
    setStyleSheet(QStringLiteral("IntroducirHorarios { background: #E5ECF2; }"));
    modelo_.setRedondeo(glbRedondeoMin);

    // Every control at its design place; the window grows a row a range.
    using namespace DisenyoIntroducir;
    auto* barraHerr = new QToolBar(this);
    barraHerr->setObjectName(QStringLiteral("Toolbar1"));
    barraHerr->setGeometry(0, 0, Ventana(0).width(), Lugar(0, 0, 0, 330).height());
    barraHerr->setIconSize(QSize(16, 16));
    QAction* borrar = barraHerr->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Borrar"));
    borrar->setToolTip(QStringLiteral("Borrar tramos introducidos"));
    QAction* coments = barraHerr->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                            QStringLiteral("Coments"));
    coments->setToolTip(QStringLiteral("Introducir comentarios al turno"));
    connect(borrar, &QAction::triggered, this, &IntroducirHorarios::BorrarTodo);
    connect(coments, &QAction::triggered, this, &IntroducirHorarios::Comentarios);
    menu_->addAction(QStringLiteral("Comentarios"), this, &IntroducirHorarios::Comentarios);
    menu_->addAction(QStringLiteral("Borrar"), this, &IntroducirHorarios::BorrarTodo);

    lblTitTot_->setObjectName(QStringLiteral("LblTitTot"));
    lblTitTot_->setGeometry(Lugar(3900, 315, 855, 195));
    lblTitTot_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblTot_->setObjectName(QStringLiteral("LblTot"));
    lblTot_->setGeometry(Lugar(4800, 315, 855, 615));
    lblTot_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The absence boxes along their row, each as wide as its caption.
    int izquierda = Lugar(120, 0, 0, 0).left();
    // Box i stands for absence i + 1, both in glbTiposEspeciales and in the model: box 0 is
    // absence 1, since 0 means no absence. An absence without a configured name gets the caption
    // of the design.
    for (int i = 0; i < 4; ++i) {
        const QString nombre = glbTiposEspeciales[std::size_t(i + 1)].Nombre;
        static const char* disenyo[] = {"&Vacaciones", "&Enfermedad", "&Permiso", "&Libre"};
        auto* c = new QCheckBox(nombre.isEmpty() ? QString::fromUtf8(disenyo[i]) : nombre, this);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        connect(c, &QCheckBox::toggled, this, [this, i](bool v) { Check1_Click(i, v); });
        c->setGeometry(QRect(QPoint(izquierda, Lugar(0, 540, 0, 0).top()), c->sizeHint()));
        izquierda += c->sizeHint().width() + Lugar(0, 0, 120, 0).width();
        check1_.push_back(c);
    }
    // Names of the absences too long for the row widen the window.
    ancho_ = std::max(Ventana(0).width(), izquierda);

    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    label6_->setAlignment(Qt::AlignCenter);
    label6_->setGeometry(Lugar(45, 843, 1620, 225));
    label6_->setVisible(false);

    // The hour marks over the bar.
    const int marcas[] = {120, 1440, 2760, 4200, 5400};
    // Five marks six hours apart, 00:00, 06:00, 12:00, 18:00 and 24:00, at the left positions
    // listed in marcas.
    for (int h = 0; h < 5; ++h) {
        auto* l = new QLabel(QStringLiteral("%1:00").arg(h * 6, 2, 10, QLatin1Char('0')), this);
        l->setObjectName(QStringLiteral("Label3_%1").arg(h));
        // A mark whose text would run past the window's edge stops at it.
        const QPoint lugar = Lugar(marcas[h], 1140, 0, 0).topLeft();
        l->resize(l->sizeHint());
        l->move(std::min(lugar.x(), Ventana(0).width() - l->width()), lugar.y());
    }

    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setArrowType(Qt::LeftArrow);
    label2_->setToolTip(QStringLiteral("Día anterior"));
    label2_->setAutoRaise(true);
    label2_->setGeometry(Lugar(120, 1590, 255, 225));
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setArrowType(Qt::RightArrow);
    label1_->setToolTip(QStringLiteral("Día posterior"));
    label1_->setAutoRaise(true);
    label1_->setGeometry(Lugar(5520, 1590, 255, 225));
    lblAyuda_->setObjectName(QStringLiteral("lblAyuda"));
    lblAyuda_->setStyleSheet(QStringLiteral("color: #000080"));
    lblAyuda_->setAlignment(Qt::AlignCenter);
    lblAyuda_->setGeometry(Lugar(120, 1680, 5595, 315));
    connect(label1_, &QToolButton::clicked, this, [this] {
        modelo_.verDiaSiguiente();
        Refrescar();
    });
    connect(label2_, &QToolButton::clicked, this, [this] {
        modelo_.verDia();
        Refrescar();
    });
    // The labels over the bar's area let the pointer through to the bar.
    for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts the bar beneath its sibling widgets, so that the labels and arrows sharing its area are
    // drawn over it.
    barra_->lower();

    contenedorFilas_->setObjectName(QStringLiteral("Filas"));
    contenedorFilas_->setGeometry(0, 0, Ventana(0).width(), 0);

    label9_->setObjectName(QStringLiteral("Label9"));
    label9_->setAlignment(Qt::AlignCenter);
    label9_->setVisible(false);
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->setDefault(true);
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    connect(aceptar_, &QPushButton::clicked, this, &IntroducirHorarios::Aceptar_Click);
    connect(cancelar_, &QPushButton::clicked, this, &IntroducirHorarios::reject);
    // Has to follow the creation of both buttons, because colocarFilas moves them and they are
    // null until then.
    colocarFilas(0);

    // A finished change rebuilds the rows. A mere movement, connected below, updates just the
    // total, which spares deleting and creating the row controls during a drag.
    connect(barra_, &BarraIntroducir::cambiado, this, &IntroducirHorarios::Refrescar);
    // Every move in the band: the help text goes, the total follows a drag.
    connect(barra_, &BarraIntroducir::movido, this, [this] {
        lblAyuda_->setVisible(false);
        MostrarTotal();
    });
    connect(barra_, &BarraIntroducir::avisoSiguiente, this, [] {
        MsgBox(QStringLiteral("La hora de empiece del siguiente día ha de ser las 00:00"),
               Msg::Information | Msg::HelpButton, {}, 1102);
    });
    connect(barra_, &BarraIntroducir::menuContextual, this, [this](const QPoint& p) { menu_->popup(p); });
    timer2_->setInterval(400);
    connect(timer2_, &QTimer::timeout, this, &IntroducirHorarios::parpadeo);

    // A failure while loading is reported and the window still opens, with whatever had reached
    // the model by then.
    try {
        dptoEmpleado_ = dptoEmpleado(idEmpleado_);
        setWindowTitle(Exportar::FechaMedia(dia_) + QStringLiteral(": ") + BaseDatos::BuscaDatosEmpl(idEmpleado_, 4));
        const bool hay = AbrirIntroducir::CargarTurno(idEmpleado_, dia_, modelo_);
        if (modelo_.ausencia() > 0) {
            // With its signals on, ticking the box would run Check1_Click and set the absence
            // again as if the planner had chosen it.
            QSignalBlocker b(check1_[std::size_t(modelo_.ausencia() - 1)]);
            check1_[std::size_t(modelo_.ausencia() - 1)]->setChecked(true);
        }
        lblAyuda_->setVisible(!hay);
    } catch (...) {
        manejarYSeguir();
    }
    // The stored ranges are shown as they are: a range kept without a
    // department stays without one.
    Refrescar();
    // The order matters: the refresh above must still see cargando_ set, and the modified mark is
    // cleared last so that nothing done while loading makes closeEvent ask about saving.
    cargando_ = false;
    modelo_.setModificado(false);
}

// Takes back the status bar text set in showEvent. An exception is swallowed because one leaving a
// destructor would end the program.
IntroducirHorarios::~IntroducirHorarios() {
    try {
        Utilidades::RestStatusBar();
    } catch (...) {
    }
}

QComboBox* IntroducirHorarios::Dpto(int numero) const {
    for (const Fila& f : filasActuales_)
        if (f.numero == numero) return f.combo;
    return nullptr;
}

// Deletes the row controls at once, not through deleteLater, so it must not run from a signal of
// one of those boxes: the sender would vanish under its own handler. The department handler
// therefore changes the model and does not refresh. Pointers got earlier from Dpto are invalid
// afterwards.
void IntroducirHorarios::reconstruirFilas() {
    std::vector<int> numeros;
    for (const auto& r : modelo_.rangos()) numeros.push_back(r.numero);
    // Row texts change with the continuation: rebuild them all (a few rows).
    for (QWidget* w : contenedorFilas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    filasActuales_.clear();
    int fila = 0;
    auto rangos = modelo_.rangos();
    for (const auto& r : rangos) {
        const int n = r.numero;
        auto* desde = cajaHora(modelo_.textoHora(r.inicio), contenedorFilas_);
        desde->setObjectName(QStringLiteral("MiTextoA%1").arg(n));
        auto* hasta = cajaHora(modelo_.textoFin(r), contenedorFilas_);
        hasta->setObjectName(QStringLiteral("MiTextoB%1").arg(n));
        auto* combo = new QComboBox(contenedorFilas_);
        combo->setObjectName(QStringLiteral("Dpto%1").arg(n));
        combo->setEditable(true);
        combo->setFocusPolicy(Qt::ClickFocus);
        // Set before editTextChanged is connected, so showing the stored department is not written
        // back to the model as an edit.
        combo->setEditText(r.dpto);
        Varios::RellenaComboDptosAlUsar(combo, true);
        auto* vigilante = new clsCombo(combo, [this] { modelo_.setModificado(true); }, combo);
        // The number is captured by value because r ends with the loop, while the handler lives as
        // long as the box.
        connect(combo, &QComboBox::editTextChanged, this,
                [this, n](const QString& t) { modelo_.ponerDpto(n, t); });
        // The two time boxes side by side, with no separator between them.
        desde->setGeometry(DisenyoIntroducir::CajaDesde(fila));
        hasta->setGeometry(DisenyoIntroducir::CajaHasta(fila));
        combo->setGeometry(DisenyoIntroducir::ComboDpto(fila));
        if (modelo_.continua(r)) {
            auto* l4 = new QLabel(QStringLiteral("(del día posterior)"), contenedorFilas_);
            l4->setObjectName(QStringLiteral("Label4"));
            l4->setGeometry(DisenyoIntroducir::EtiquetaDiaPosterior(fila));
            l4->show();
        }
        desde->show();
        hasta->show();
        combo->show();
        filasActuales_.push_back({n, combo, vigilante});
        ++fila;
    }
    colocarFilas(fila);
    // Remembered so that the next Refrescar can tell a newly drawn range from one that already had
    // a row.
    numerosMostrados_ = numeros;
}

// The container spans the whole window and is sent to the back, since otherwise it would cover the
// bar and the buttons. The size is fixed, so the planner can't resize the window and it changes
// only through this call.
void IntroducirHorarios::colocarFilas(int filas) {
    using namespace DisenyoIntroducir;
    const QSize tamanyo(ancho_, Ventana(filas).height());
    contenedorFilas_->setGeometry(QRect(QPoint(0, 0), tamanyo));
    contenedorFilas_->lower();
    aceptar_->setGeometry(Aceptar(filas));
    cancelar_->setGeometry(Cancelar(filas));
    label9_->setGeometry(Aviso24(filas));
    setFixedSize(tamanyo);
}

void IntroducirHorarios::Refrescar() {
    // A range just drawn on the day takes the employee's own department.
    for (const auto& r : modelo_.rangos())
        if (!cargando_ && std::find(numerosMostrados_.begin(), numerosMostrados_.end(), r.numero) ==
                              numerosMostrados_.end() &&
            r.dpto.isEmpty() && !dptoEmpleado_.isEmpty())
            modelo_.ponerDpto(r.numero, dptoEmpleado_);
    reconstruirFilas();
    const bool ausencia = modelo_.ausencia() > 0;
    const bool siguiente = modelo_.barraSiguiente();
    barra_->habilitada = !ausencia;
    barra_->setVisible(!ausencia);
    lblTot_->setVisible(!ausencia);
    lblTitTot_->setVisible(!ausencia);
    // The way to the next day is offered only from the day's own bar and once a range reaches
    // midnight; the arrow back appears only while the next day is shown.
    label1_->setVisible(!ausencia && !siguiente && modelo_.llegaAMedianoche());
    label1_->setEnabled(true);
    label2_->setVisible(!ausencia && siguiente);
    label6_->setVisible(!ausencia && siguiente);
    // This only hides the help. It is shown again by Check1_Click when an absence is unticked, and
    // hidden here at once if there are ranges.
    if (ausencia || !modelo_.rangos().empty()) lblAyuda_->setVisible(false);
    MostrarTotal();
    barra_->update();
}

void IntroducirHorarios::MostrarTotal() {
    const bool ausencia = modelo_.ausencia() > 0;
    lblTot_->setText(ausencia ? QStringLiteral("00:00 hs") : modelo_.textoTotal() + QStringLiteral(" hs"));
    // Exactly 24 hours is accepted: 1440 minutes gives no warning, 1441 does. An absence counts as
    // no hours, whatever ranges the model holds.
    const bool exceso = !ausencia && modelo_.totalMinutos() > 1440;
    label9_->setVisible(exceso);
    // Starting a running timer would restart its interval, and as a drag calls this on each
    // movement the blink would keep being put off.
    if (exceso && !timer2_->isActive()) {
        timer2_->start();
    } else if (!exceso) {
        timer2_->stop();
        lblTot_->setStyleSheet(QString());
    }
}

// The style sheet itself holds the blink state: an empty or black one turns red, a red one turns
// black. The warning label follows the total, so both change together.
void IntroducirHorarios::parpadeo() {
    const bool rojo = !lblTot_->styleSheet().contains(QLatin1String("red"));
    const QString estilo = rojo ? QStringLiteral("color: red") : QStringLiteral("color: black");
    lblTot_->setStyleSheet(estilo);
    label9_->setStyleSheet(estilo);
}

// The boxes exclude one another, yet all may be clear, which a radio group would not allow. The
// others are cleared with their signals blocked, since each would otherwise come back here
// unticked, set the absence to 0 and refresh.
void IntroducirHorarios::Check1_Click(int indice, bool marcado) {
    ErrorScope ambito("IntroducirHorarios \\ Check1_Click");
    if (marcado) {
        for (int i = 0; i < 4; ++i)
            if (i != indice) {
                QSignalBlocker b(check1_[std::size_t(i)]);
                check1_[std::size_t(i)]->setChecked(false);
            }
        modelo_.ponerAusencia(indice + 1);
    } else {
        modelo_.ponerAusencia(0);
        lblAyuda_->setVisible(true);
    }
    Refrescar();
}

void IntroducirHorarios::BorrarTodo() {
    ErrorScope ambito("IntroducirHorarios \\ BorrarTodo");
    modelo_.borrarTodo();
    // Signals stay blocked so that clearing a ticked box does not enter Check1_Click; the one
    // refresh below covers the whole change.
    for (QCheckBox* c : check1_) {
        QSignalBlocker b(c);
        c->setChecked(false);
    }
    Refrescar();
}

void IntroducirHorarios::Comentarios() {
    ErrorScope ambito("IntroducirHorarios \\ mnuComentariosDcho_Click");
    // The text is only kept in strCom_ and goes to Guardar with the shift, so cancelling this
    // window afterwards drops it. The callback may capture this because exec returns before the
    // window can go.
    frmComentarios dlg(idEmpleado_, dia_, [this](const QString& t) { strCom_ = t; }, this);
    dlg.exec();
}

bool IntroducirHorarios::Aceptar_Click() {
    using R = GuardarIntroducir::Resultado;
    const R r = GuardarIntroducir::Guardar(modelo_, idEmpleado_, dia_, strCom_);
    // A failed write has been told to the planner: the window stays open with
    // what was drawn and typed, for another try. A save, or a refusal (over
    // 24 hours, an overlap) once told, closes it.
    if (r == R::Fallo) return false;
    // Raised before done so that a close event arriving meanwhile does not ask about saving again.
    // MasDe24Horas and Solape end as Rejected but still return true, because the return value
    // tells whether the window closed, not whether the shift was saved.
    cerrandoPorCodigo_ = true;
    done(r == R::Guardado || r == R::SinCambios ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

void IntroducirHorarios::reject() {
    cerrandoPorCodigo_ = true;
    QDialog::reject();
}

void IntroducirHorarios::contextMenuEvent(QContextMenuEvent* e) { menu_->popup(e->globalPos()); }

void IntroducirHorarios::showEvent(QShowEvent* e) {
    Utilidades::PonerTextoStatusBar(QStringLiteral("Dibuje con el ratón los tramos horarios"));
    QDialog::showEvent(e);
}

// Asks only when the window is closed from outside the buttons with changes pending. Yes saves,
// and a failed write ignores the event so the window stays; No falls through and discards the
// changes.
void IntroducirHorarios::closeEvent(QCloseEvent* e) {
    if (!cerrandoPorCodigo_ && modelo_.modificado()) {
        if (MsgBox(QStringLiteral("¿Quiere guardar los cambios?"), Msg::Question | Msg::YesNo) == Msg::Yes) {
            if (Aceptar_Click())
                e->accept();
            else
                e->ignore();
            return;
        }
    }
    // QDialog::closeEvent calls reject on a visible dialog, so the flag is settled before handing
    // over.
    cerrandoPorCodigo_ = true;
    QDialog::closeEvent(e);
}
