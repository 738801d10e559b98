/*
 * Draws one employee's year as a chart, with a combo box and a year field, each between two
 * arrows, to choose what is shown. Dibuja is where the choices meet: it reads the year field, has
 * SerieAnual compute the data and hands it to the chart. Two flags steer it: bolCargado_ holds
 * back drawing by signals and refreshes until the constructor has made the first chart, and
 * bolAnyoCambiado_ marks a year edited since the last drawing. The event filter on the year field
 * checks typing, Enter and loss of focus.
 */
#include "charts/GraficoAnual.h"

#include "charts/BarraGrafico.h"
#include "charts/GraficoKv.h"
#include "charts/ImpresionGrafico.h"
#include "charts/SerieAnual.h"
#include "core/ContextosAyuda.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "mainwindow/EscCierra.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QGraphicsView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int EsperaRefrescoAnual = 300;
constexpr qint64 DuracionTip = 4000;
} // namespace

GraficoAnual::GraficoAnual(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gráfico Anual  (Empleado - año)"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GraficoAnual);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(pal);
    reloj_.start();

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ComboEmpl"));
    combo_->setFixedWidth(2400 / 15);
    anyo_ = new QLineEdit(this);
    anyo_->setObjectName(QStringLiteral("txtAnyo"));
    anyo_->setFixedWidth(1000 / 15);
    anyo_->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Label3_%1").arg(i));
        // Buttons 0 and 1 step through the employees, 2 and 3 through the years; the even ones
        // point left. Label3_Click relies on this numbering.
        b->setArrowType(i % 2 == 0 ? Qt::LeftArrow : Qt::RightArrow);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { Label3_Click(i); });
        flechas_[i] = b;
    }
    grafico_ = new GraficoKv(this);
    grafico_->ponerCategoriasEnteras(); // the three letters of every month
    // Holidays dragged out of the holidays window go back there, from the
    // window or the chart.
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(grafico_->findChild<QGraphicsView*>());
    grafico_->hide();
    connect(grafico_, &GraficoKv::PuntoElegido, this, &GraficoAnual::PuntoElegido);

    auto* cabecera = new QHBoxLayout;
    cabecera->addStretch(1);
    cabecera->addWidget(flechas_[0]);
    cabecera->addWidget(combo_);
    cabecera->addWidget(flechas_[1]);
    cabecera->addStretch(1);
    cabecera->addWidget(flechas_[2]);
    cabecera->addWidget(anyo_);
    cabecera->addWidget(flechas_[3]);
    cabecera->addStretch(1);
    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(BarraGrafico::Crear(this, [this] { grafico_->guardarImagen(); }));
    raiz->addLayout(cabecera);
    raiz->addWidget(grafico_, 1);

    EscCierra(this);

    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &GraficoAnual::expirarTip);
    timer_->start();
    refresco_ = new RellenoDiferido(this, EsperaRefrescoAnual, [this] {
        if (bolCargado_) Dibuja(empleado());
    });

    connect(anyo_, &QLineEdit::textChanged, this, [this] { bolAnyoCambiado_ = true; });
    // The first item added to an empty combo box becomes current and fires this signal, so without
    // bolCargado_ a chart would be drawn while the list is still loading.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        if (bolCargado_) Dibuja(empleado());
    });

    resize(sizeHint());

    ErrorScope scope("GraficoAnual \\ Form_Load");
    anyo_->setText(QString::number(DiaNumero::aFecha(glbPrimerDia).year()));
    try {
        // The id travels as the item's data, where empleado() reads it back.
        Statement s = glbConexion.prepare("SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
        while (s.step()) combo_->addItem(s.getText(0), s.getInt(1));
    } catch (...) {
        manejarYSeguir();
    }
    // Reached with no employees and also when the query failed before its first row. The window
    // can't be closed inside its own constructor, so that is left to the event loop. bolCargado_
    // stays false, which keeps refreshes from drawing meanwhile.
    if (combo_->count() == 0) {
        MsgBox(QStringLiteral("Ocurrió una excepción durante el proceso y no es posible mostrar el gráfico."),
               Msg::Exclamation | Msg::HelpButton, {}, ContextosAyuda::GraficoAnual);
        // An empty chart is of no use: the window goes as soon as it can.
        QTimer::singleShot(0, this, [this] {
            CerrarVista(this);
        });
        return;
    }
    // Selecting the item draws nothing yet, because bolCargado_ is still false; the explicit
    // Dibuja makes the first chart. The chart, hidden until now, is shown once it has data.
    combo_->setCurrentIndex(0);
    Dibuja(empleado());
    bolCargado_ = true;
    grafico_->show();
}

GraficoAnual::~GraficoAnual() {
    RegistroVistas::instancia().quitar(this);
}

// Gives 0 when the list is empty.
int GraficoAnual::empleado() const {
    return combo_->currentData().toInt();
}

void GraficoAnual::Dibuja(int lngEmpleado) {
    ErrorScope scope("GraficoAnual \\ Dibuja");
    // This drawing reads the current data, so a refresh still waiting would only repeat it.
    refresco_->anular();
    // Qt stacks override cursors, so this one needs the matching restore at the end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int anyo = qint16(anyo_->text().trimmed().toInt());
        grafico_->ponerDatos(SerieAnual::deEmpresa(glbConexion, lngEmpleado, anyo));
        // The chart numbers its series from 1, the colour table from 0.
        for (int s = 1; s <= SerieAnual::NumSeries; ++s)
            grafico_->ponerColorSerie(s, SerieAnual::colores()[std::size_t(s - 1)], Qt::black);
    } catch (...) {
        glbErrores.ManejoError();
    }
    // With the mark cleared, leaving the year field after this doesn't check and draw the same
    // year again.
    bolAnyoCambiado_ = false;
    QApplication::restoreOverrideCursor();
}

// The employee arrows wrap round: with five employees, left from index 0 goes to 4 and right from
// 4 to 0. They don't call Dibuja, since the change of index does it through the combo's signal.
// The year arrows must call it, because the field's textChanged merely marks the year as changed.
void GraficoAnual::Label3_Click(int indice) {
    ErrorScope scope("GraficoAnual \\ Label3_Click");
    const int n = combo_->count();
    switch (indice) {
    case 0:
        if (n > 0) combo_->setCurrentIndex(combo_->currentIndex() <= 0 ? n - 1 : combo_->currentIndex() - 1);
        break;
    case 1:
        if (n > 0) combo_->setCurrentIndex(combo_->currentIndex() >= n - 1 ? 0 : combo_->currentIndex() + 1);
        break;
    case 2:
    case 3:
        // Text that isn't a number counts as 0 here, so the arrows then give -1 or 1.
        anyo_->setText(QString::number(anyo_->text().trimmed().toLongLong() + (indice == 2 ? -1 : 1)));
        Dibuja(empleado());
        break;
    default: break;
    }
}

// An empty style sheet gives the field its normal look back.
void GraficoAnual::pintarAnyo(bool valido) {
    anyo_->setStyleSheet(valido ? QString() : QStringLiteral("background: rgb(255, 0, 0)"));
}

// Returns true at once if nothing has changed since the last drawing, so passing through the field
// costs nothing. The check works on a copy, which leaves the field's text as typed. A good year is
// drawn straight away; a bad one turns the field red and is told in a message.
bool GraficoAnual::validarAnyo() {
    ErrorScope scope("GraficoAnual \\ txtAnyo_Validate");
    if (!bolAnyoCambiado_) return true;
    QString copia = anyo_->text();
    if (Fechas::CheckAnyo(copia)) {
        Dibuja(empleado());
        return true;
    }
    pintarAnyo(false);
    MsgBox(copia.isEmpty() ? QStringLiteral("No puede dejar vacía la casilla del año.")
                           : QStringLiteral("No ha introducido un número correcto para el año."),
           Msg::Information);
    return false;
}

bool GraficoAnual::eventFilter(QObject* o, QEvent* e) {
    if (o == anyo_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Set for keys that leave the text alone too, such as the cursor keys, so the next loss of
        // focus checks and draws again.
        bolAnyoCambiado_ = true;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QString copia = anyo_->text();
            if (Fechas::CheckAnyo(copia)) {
                pintarAnyo(true);
                // Dibuja has to come before setFocus: moving the focus sends FocusOut to this same
                // filter, and the mark must be clear by then or the year would be drawn twice.
                Dibuja(empleado());
                grafico_->setFocus();
            } else {
                Varios::Sonido(0);
                pintarAnyo(false);
            }
            // Enter is used up here and doesn't reach the field.
            return true;
        }
        const QString t = k->text();
        // isDigit also accepts digits of other scripts, which come after '9' in Unicode; the upper
        // limit leaves 0 to 9. Keys without text, such as the arrows, pass as well.
        if (t.isEmpty() || k->key() == Qt::Key_Backspace || (t.size() == 1 && t.at(0).isDigit() && t.at(0) <= QLatin1Char('9'))) {
            pintarAnyo(true);
        } else if (!k->modifiers().testFlag(Qt::ControlModifier)) {
            // This is just a warning: the filter returns false, so the character still goes into
            // the field, and the year is judged on Enter or on leaving. Ctrl combinations such as
            // copy and paste neither sound nor change the colour.
            Varios::Sonido(0);
            pintarAnyo(false);
        }
        return false;
    }
    if (o == anyo_ && e->type() == QEvent::FocusOut) {
        // Only a move to another control checks the year, not a switch of window.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
        if (!validarAnyo()) {
            // The focus is still on its way to the other control, so it is asked back from the
            // event loop, once that move is over.
            QTimer::singleShot(0, anyo_, [this] { anyo_->setFocus(); });
            return false;
        }
        pintarAnyo(true);
    }
    return QWidget::eventFilter(o, e);
}

void GraficoAnual::PuntoElegido(int serie, int punto) {
    ErrorScope scope("GraficoAnual \\ MSChart1_PointSelected");
    grafico_->ponerColumna(serie);
    grafico_->ponerFila(punto);
    const QString tip = grafico_->valorActual() + QLatin1Char(' ') + grafico_->nombreSerie(serie).toLower();
    grafico_->setToolTip(tip);
    QToolTip::showText(QCursor::pos(), tip, grafico_);
    // Starts the four seconds that expirarTip measures; a new click starts them again.
    tickTip_ = reloj_.elapsed();
}

void GraficoAnual::expirarTip() {
    if (tickTip_ >= 0 && reloj_.elapsed() > tickTip_ + DuracionTip) {
        grafico_->setToolTip(QString());
        QToolTip::hideText();
        tickTip_ = -1;
    }
}

bool GraficoAnual::refrescoPendiente() const {
    return refresco_->pendiente();
}

PresetImpresion GraficoAnual::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::Impresora;
    p.ocultarMostrar = true;
    return p;
}

// Gives the year as it stands in the field, which while typing may not yet be the one drawn.
AmbitoVista GraficoAnual::ambito() const {
    AmbitoVista a;
    a.empleado = empleado();
    a.anyo = anyo_->text().trimmed().toInt();
    return a;
}

void GraficoAnual::refrescarTodo() {
    if (bolCargado_) refresco_->programar();
}

// Redraws for any change, whatever its period or kind; the deferred refresh joins a burst of them
// into one drawing.
void GraficoAnual::refrescarCambio(const CambioBloque&) {
    refrescarTodo();
}

// Prints the data the chart already holds, without reading the database again, as a 900 by 500
// picture with the figures as lines of text.
void GraficoAnual::imprimir(DestinoImpresion& d) {
    ImpresionGrafico::imprimir(d, {QStringLiteral("Gráfico Anual ") + anyo_->text().trimmed(), combo_->currentText()},
                               grafico_->imagen(QSize(900, 500)), ImpresionGrafico::lineasTabla(grafico_->datos()));
}

void GraficoAnual::closeEvent(QCloseEvent* e) {
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}

QSize GraficoAnual::sizeHint() const {
    return QSize(10095 / 15, 6075 / 15);
}
