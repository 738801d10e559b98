/*
 * Builds the print dialog for schedule grids, where the user picks a period or the employees, the
 * names, the legend, a vertical margin and a note. Remembered choices are loaded first and the
 * preset of the grid is laid over them, so the preset wins. estado() gathers the controls into one
 * value, used both for saving and for preparing the grid. EnviarPRN saves, sets the note, prepares
 * the grid and continues the job while the grid is still prepared.
 */
#include "printing/frmImprimirHor.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/ControlesImpresora.h"
#include "printing/IImprimibleHorario.h"
#include "printing/Imprimir.h"
#include "printing/frmImpresora.h"
#include "mainwindow/VentanasColocacion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* MsgFalloVista = "Hubo un error al mostrar la vista previa";

// A frame of options with an underlined heading, the options one under the other.
QGroupBox* marco(const QString& titulo, QLabel*& etiqueta, QRadioButton** opciones,
                 std::initializer_list<const char*> textos, QWidget* padre) {
    auto* g = new QGroupBox(padre);
    auto* v = new QVBoxLayout(g);
    etiqueta = new QLabel(QStringLiteral("<u>%1</u>").arg(titulo), g);
    v->addWidget(etiqueta);
    // The group keeps the options of one frame exclusive. The caller's array must have room for as
    // many buttons as there are texts, since they are stored by position.
    auto* grupo = new QButtonGroup(g);
    int i = 0;
    for (const char* t : textos) {
        opciones[i] = new QRadioButton(QString::fromUtf8(t), g);
        grupo->addButton(opciones[i]);
        v->addWidget(opciones[i]);
        ++i;
    }
    return g;
}

int elegida(QRadioButton* const* opciones, int n) {
    // A checked option that is disabled or hidden does not count, and -1 means that none is left.
    // isHidden() is used because it reports an explicit hide(); isVisible() would also be false
    // while the other tab is in front.
    for (int i = 0; i < n; ++i)
        if (opciones[i]->isChecked() && opciones[i]->isEnabled() && !opciones[i]->isHidden()) return i;
    return -1;
}

} // namespace

frmImprimirHor::frmImprimirHor(IImprimibleHorario& formActivo, const PresetImpresion& preset, QWidget* parent)
    : QDialog(parent ? parent : ventanaPropietaria()), form_(formActivo), preset_(preset) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("frmImprimirHor"));
    setWindowTitle(QStringLiteral("Imprimir - Configuración"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Imprimir);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    controles_ = new ControlesImpresora(this);
    tabs_ = new QTabWidget(this);

    // "General".
    auto* general = new QWidget;
    auto* g = new QVBoxLayout(general);
    auto* filaImpresora = new QFormLayout;
    filaImpresora->addRow(new QLabel(QStringLiteral("Impresora:"), general), controles_->Combo1());
    g->addLayout(filaImpresora);

    auto* medio = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    frame2_ = marco(QStringLiteral("Período"), label6_, periodo_,
                    {"&Mes actual", "M&es siguiente", "Intervalo mostra&do"}, general);
    izquierda->addWidget(frame2_);
    // Only the heading of the period frame is kept as a member, because it may be hidden later;
    // the other two just satisfy the reference parameter.
    QLabel* label7 = nullptr;
    izquierda->addWidget(marco(QStringLiteral("Mostrar"), label7, nombres_, {"&Apodo", "Nom&bre completo"}, general));
    medio->addLayout(izquierda);
    auto* derecha = new QVBoxLayout;
    QLabel* label8 = nullptr;
    derecha->addWidget(marco(QStringLiteral("Leyenda Tipos Turno"), label8, leyenda_,
                             {"&No imprimir", "En &ultima hoja", "En &hojas aparte"}, general));
    auto* filas = new QFormLayout;
    margen_ = new QSpinBox(general);
    margen_->setRange(AjustesImprimirHor::MargenMinimo, AjustesImprimirHor::MargenMaximo);
    margen_->setSingleStep(AjustesImprimirHor::PasoMargen);
    if (auto* caja = margen_->findChild<QLineEdit*>()) caja->setReadOnly(true); // the arrows only
    auto* lblMargen = new QLabel(QStringLiteral("Margen Ve&rtical (mm):"), general);
    lblMargen->setBuddy(margen_);
    filas->addRow(lblMargen, margen_);
    filas->addRow(new QLabel(QStringLiteral("Nº Copias"), general), controles_->copias());
    derecha->addLayout(filas);
    derecha->addStretch(1);
    medio->addLayout(derecha);
    g->addLayout(medio);
    nota_ = ControlesImpresora::cajaNota(general, g);
    g->addWidget(ControlesImpresora::filaBotones(aceptar_[0], vista_[0], cancelar_[0]));
    tabs_->addTab(general, QStringLiteral("General"));
    // filaBotones fills the second entry of the three button arrays here, which the connections
    // below rely on.
    tabs_->addTab(controles_->pestanyaAvanzado(ControlesImpresora::filaBotones(aceptar_[1], vista_[1], cancelar_[1])),
                  QStringLiteral("Avanzado"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(tabs_);

    for (int i = 0; i < 2; ++i) {
        connect(aceptar_[i], &QPushButton::clicked, this, [this] { EnviarPRN(false); });
        connect(vista_[i], &QPushButton::clicked, this, [this] { EnviarPRN(true); });
        connect(cancelar_[i], &QPushButton::clicked, this, &QDialog::reject);
    }
    // Moving from one option to another toggles two buttons and so calls the handler twice; it
    // reads the current state, so the last call leaves the right result.
    for (QRadioButton* o : periodo_) connect(o, &QRadioButton::toggled, this, [this] { optPeriodo_Click(); });

    // Load: the remembered choices, then the grid's own.
    const AjustesImprimirHor::Estado e = AjustesImprimirHor::cargar();
    nombres_[e.nombreCompleto ? 1 : 0]->setChecked(true);
    // A negative value means no remembered choice and leaves the frame without a selection.
    if (e.periodo >= 0) periodo_[e.periodo]->setChecked(true);
    if (e.leyenda >= 0) leyenda_[e.leyenda]->setChecked(true);
    nota_->setPlainText(e.nota);
    margen_->setValue(e.margenMm);
    // The period frame is reused to choose employees: the first two options get new texts and the
    // third disappears. Checking the first one replaces a remembered period, which would otherwise
    // be read as an employee choice or stay on the hidden option.
    if (preset_.eleccionEmpleados) {
        label6_->hide();
        periodo_[0]->setText(QStringLiteral("Empleado actual"));
        periodo_[1]->setText(QStringLiteral("Todos los empleados"));
        periodo_[2]->hide();
        periodo_[0]->setChecked(true);
    } else {
        const auto textos = AjustesImprimirHor::textosPeriodoMensual(glbPrimerDia);
        for (int i = 0; i < 3; ++i) periodo_[i]->setText(textos[std::size_t(i)]);
    }
    // The disabled state set here doubles as the mark of a fixed legend: asignarValores and
    // EnviarPRN read it back from the buttons instead of the preset.
    if (preset_.leyendaFija) {
        leyenda_[0]->setChecked(true);
        leyenda_[1]->setEnabled(false);
        leyenda_[2]->setEnabled(false);
    }
    controles_->cargar();
}

QComboBox* frmImprimirHor::Combo1() const {
    return controles_->Combo1();
}

QSpinBox* frmImprimirHor::Text1() const {
    return controles_->copias();
}

void frmImprimirHor::Mostrar(IImprimibleHorario& formActivo, const PresetImpresion& preset) {
    frmImprimirHor dlg(formActivo, preset);
    dlg.exec();
}

void frmImprimirHor::optPeriodo_Click() {
    // All employees of the annual grid print, but are not previewed.
    if (!preset_.eleccionEmpleados) return;
    const bool todos = periodo_[1]->isChecked();
    // Covers the preview buttons of both tabs, and enables them again when the current employee is
    // chosen.
    for (QPushButton* b : vista_) b->setEnabled(!todos);
}

AjustesImprimirHor::Estado frmImprimirHor::estado() const {
    AjustesImprimirHor::Estado e;
    // Gives -1 when nothing usable is selected, the same value that loading treats as no choice.
    e.periodo = elegida(periodo_, 3);
    e.leyenda = -1;
    for (int i = 0; i < 3; ++i)
        if (leyenda_[i]->isChecked()) e.leyenda = i;
    e.nombreCompleto = nombres_[1]->isChecked();
    e.margenMm = margen_->value();
    e.nota = nota_->toPlainText();
    return e;
}

void frmImprimirHor::asignarValores() {
    ErrorScope pila("frmImprimirHor \\ asignarValores");
    // There is no orientation choice in this dialog, so it passes the fixed value that
    // frmImpresora passes for landscape.
    controles_->aplicar(2);
    // The second argument is false when the legend is fixed, which tells guardar that the legend
    // value was not the user's free choice.
    AjustesImprimirHor::guardar(estado(), leyenda_[1]->isEnabled() && leyenda_[2]->isEnabled());
}

void frmImprimirHor::EnviarPRN(bool preview) {
    ErrorScope pila("frmImprimirHor \\ EnviarPRN");
    const Imprimir::Resultado r =
        ControlesImpresora::enviar(preview, form_, [&](const ControlesImpresora::Seguir& seguir) {
            // Comes first so that the printer settings and the saved choices are up to date when
            // the grid is prepared from the same controls.
            asignarValores();
            Imprimir::glbNotaPie() = frmImpresora::notaEnUnaLinea(nota_->toPlainText());
            // The grid is put back when the guard leaves this block, also on a failure.
            const GuardaImpresion guarda = form_.prepararImpresion(
                AjustesImprimirHor::eleccion(estado(), !leyenda_[1]->isEnabled()));
            // Has to stay in the same block as guarda; called after it, the job would run on a
            // grid already put back to its normal state.
            seguir();
        });
    // The text depends on what was asked for and is also put in the status text before the message
    // box opens. The dialog stays open for another attempt.
    if (r == Imprimir::Resultado::Fallo) {
        const QString texto = QString::fromUtf8(preview ? MsgFalloVista : Imprimir::MsgFallo);
        EnlacesPrincipal::textoEstado(texto);
        MsgBox(texto, Msg::Exclamation);
        return;
    }
    // A preview closes the dialog only if the user printed from it. With a print request, Nada is
    // the one remaining result that keeps it open.
    if (r == Imprimir::Resultado::Impreso || (!preview && r != Imprimir::Resultado::Nada)) accept();
}
