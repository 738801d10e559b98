/*
 * Builds the general print dialog, fills it from the remembered global settings and sends the
 * window to the printer or the preview. The constructor creates the controls, connects them and
 * only then loads the values. Both tabs carry their own row of buttons, and all of these end in
 * EnviarPRN, which stores the choices through asignarValores before the job goes on. The printer
 * controls live in ControlesImpresora; this class adds the orientation, the names, the weekly
 * options and the note.
 */
#include "printing/frmImpresora.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/IImprimible.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "mainwindow/VentanasColocacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QString frmImpresora::notaEnUnaLinea(const QString& texto) {
    QString t = texto;
    // CR LF has to go first, otherwise replacing the bare line feed would leave the carriage
    // return in the text. "a\r\nb" becomes "a. b".
    t.replace(QLatin1String("\r\n"), QLatin1String(". "));
    t.replace(QLatin1Char('\n'), QLatin1String(". "));
    return t;
}

frmImpresora::frmImpresora(IImprimible& formActivo, const Opciones& opciones, QWidget* parent)
    : QDialog(parent ? parent : ventanaPropietaria()), form_(formActivo) {
    Ventanas::CentrarAlCargar(this);
    setWindowTitle(QStringLiteral("Imprimir - Configuración"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::Imprimir);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    tabs_ = new QTabWidget(this);

    // "&General".
    auto* general = new QWidget;
    auto* g = new QVBoxLayout(general);
    controles_ = new ControlesImpresora(this);
    auto* filaImpresora = new QFormLayout;
    auto* lblImpresora = new QLabel(QStringLiteral("Im&presora:"), general);
    lblImpresora->setBuddy(controles_->Combo1());
    filaImpresora->addRow(lblImpresora, controles_->Combo1());
    g->addLayout(filaImpresora);

    auto* medio = new QHBoxLayout;
    frame2_ = new QGroupBox(QStringLiteral("Orientación"), general);
    auto* f2 = new QHBoxLayout(frame2_);
    auto* opciones2 = new QVBoxLayout;
    vertical_ = new QRadioButton(QStringLiteral("Ver&tical"), frame2_);
    horizontal_ = new QRadioButton(QStringLiteral("&Horizontal"), frame2_);
    opciones2->addWidget(vertical_);
    opciones2->addWidget(horizontal_);
    f2->addLayout(opciones2);
    shape1_ = new QFrame(frame2_);
    shape1_->setStyleSheet(QStringLiteral("background: #9db3d6; border: 1px solid #40507a;"));
    f2->addWidget(shape1_, 0, Qt::AlignCenter);
    medio->addWidget(frame2_);

    frame3_ = new QGroupBox(QStringLiteral("Mostrar"), general);
    auto* f3 = new QVBoxLayout(frame3_);
    apodo_ = new QRadioButton(QStringLiteral("Apo&do"), frame3_);
    completo_ = new QRadioButton(QStringLiteral("&Nombre completo"), frame3_);
    f3->addWidget(apodo_);
    f3->addWidget(completo_);
    medio->addWidget(frame3_);
    g->addLayout(medio);
    check1_ = new QCheckBox(QStringLiteral("&Modo compacto"), general);
    check1_->setToolTip(QStringLiteral("¿Imprimir los totales en la la misma línea que los turnos?"));
    check2_ = new QCheckBox(QStringLiteral("&Líneas secundarias"), general);
    check2_->setToolTip(QStringLiteral("¿Imprimir las líneas verticales secundarias?"));
    // Both boxes start hidden and are shown further down only for windows with weekly options.
    check1_->hide();
    check2_->hide();
    g->addWidget(check1_);
    g->addWidget(check2_);

    auto* filaCopias = new QFormLayout;
    auto* lblCopias = new QLabel(QStringLiteral("Nº C&opias"), general);
    lblCopias->setBuddy(controles_->copias());
    filaCopias->addRow(lblCopias, controles_->copias());
    g->addLayout(filaCopias);
    nota_ = ControlesImpresora::cajaNota(general, g, &lblNota_);
    g->addWidget(ControlesImpresora::filaBotones(aceptar_[0], vista_[0], cancelar_[0]));
    tabs_->addTab(general, QStringLiteral("&General"));

    // "&Avanzado".
    QWidget* avanzado =
        controles_->pestanyaAvanzado(ControlesImpresora::filaBotones(aceptar_[1], vista_[1], cancelar_[1]));
    tabs_->addTab(avanzado, QStringLiteral("&Avanzado"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(tabs_);

    // Index 0 is the row of the general tab and 1 that of the advanced tab; both rows must have
    // been created by filaBotones before this loop.
    for (int i = 0; i < 2; ++i) {
        connect(aceptar_[i], &QPushButton::clicked, this, [this] { EnviarPRN(false); });
        connect(vista_[i], &QPushButton::clicked, this, [this] { EnviarPRN(true); });
        connect(cancelar_[i], &QPushButton::clicked, this, &QDialog::reject);
    }
    // Listening to one button is enough, since the two exclude each other and any change of
    // orientation toggles this one.
    connect(vertical_, &QRadioButton::toggled, this, [this] {
        if (form_.opcionesSemanales()) check1_->setVisible(horizontal_->isChecked());
        OrientaShape();
    });

    // Load.
    check1_->setChecked(glbImpCompacto);
    // Choosing landscape here does not toggle vertical_, which starts unchecked, so the handler
    // above does not run. That is why the visibility of check1_ and the page sketch are also set
    // explicitly below.
    check2_->setChecked(glbImpLineasSecundarias);
    (glbImpVertical ? vertical_ : horizontal_)->setChecked(true);
    (glbImpNombreCompleto ? completo_ : apodo_)->setChecked(true);
    if (glbOpciones.MemorizaPie) nota_->setPlainText(glbUltimoPie);
    if (form_.opcionesSemanales()) {
        check2_->show();
        // The compact mode is offered in landscape only, the secondary lines in both orientations.
        check1_->setVisible(horizontal_->isChecked());
    }
    if (!form_.llevaNota()) {
        nota_->hide();
        lblNota_->hide();
    }
    if (opciones.ocultarMostrar) frame3_->hide();
    if (opciones.ocultarOrientacion) {
        frame2_->hide();
        // Done after loading, so it overrides a remembered portrait. For a window that keeps its
        // settings, asignarValores then stores landscape as the new remembered orientation.
        horizontal_->setChecked(true);
    }
    OrientaShape();
    controles_->cargar();
}

void frmImpresora::Mostrar(IImprimible& formActivo, const Opciones& opciones) {
    frmImpresora dlg(formActivo, opciones);
    // exec() blocks until the dialog closes, so the reference to the window held in form_ must
    // stay valid for that time.
    dlg.exec();
}

void frmImpresora::OrientaShape() {
    if (vertical_->isChecked()) shape1_->setFixedSize(61, 82);
    else shape1_->setFixedSize(82, 61);
}

void frmImpresora::asignarValores() {
    ErrorScope pila("frmImpresora \\ asignarValores");
    controles_->aplicar(vertical_->isChecked() ? 1 : 2);
    // Windows that do not keep settings still print with the choices made here, but leave the
    // remembered ones as they were.
    if (form_.guardaAjustes()) {
        glbImpVertical = vertical_->isChecked();
        glbImpNombreCompleto = completo_->isChecked();
        glbImpCompacto = check1_->isChecked();
        glbImpLineasSecundarias = check2_->isChecked();
    }
    // Kept for every window, with its line breaks, so the box can show it again as typed; the
    // printed version is joined into one line in EnviarPRN.
    glbUltimoPie = nota_->toPlainText();
}

void frmImpresora::EnviarPRN(bool preview) {
    ErrorScope pila("frmImpresora \\ EnviarPRN");
    const Imprimir::Resultado r =
        ControlesImpresora::enviar(preview, form_, [&](const ControlesImpresora::Seguir& seguir) {
            // The printer settings, the note and the window's own options must all be in place
            // before seguir() lets the job continue.
            asignarValores();
            Imprimir::glbNotaPie() = notaEnUnaLinea(nota_->toPlainText());
            form_.ponerNombreCompleto(completo_->isChecked());
            form_.ponerLineasSecundarias(check2_->isChecked());
            seguir();
        });
    // After a failure the dialog stays open with its choices, so the user can change them and try
    // again.
    if (r == Imprimir::Resultado::Fallo) {
        MsgBox(QString::fromUtf8(Imprimir::MsgFallo), Msg::Exclamation);
        return;
    }
    // Impreso closes the dialog even when it came from a preview. A print request also closes it
    // on other results, except Nada, which leaves it open like a preview that ended without
    // printing.
    if (r == Imprimir::Resultado::Impreso || (!preview && r != Imprimir::Resultado::Nada)) accept();
}
