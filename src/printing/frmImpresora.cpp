#include "printing/frmImpresora.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/IImprimible.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QApplication>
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

namespace {

QHBoxLayout* filaBotones(QPushButton*& imprimir, QPushButton*& vista, QPushButton*& cancelar,
                         QWidget* padre) {
    auto* fila = new QHBoxLayout;
    imprimir = new QPushButton(QStringLiteral("&Imprimir"), padre);
    vista = new QPushButton(QStringLiteral("&Vista previa"), padre);
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), padre);
    fila->addStretch(1);
    fila->addWidget(imprimir);
    fila->addWidget(vista);
    fila->addWidget(cancelar);
    return fila;
}

} // namespace

QString frmImpresora::notaEnUnaLinea(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String(". "));
    t.replace(QLatin1Char('\n'), QLatin1String(". "));
    return t;
}

frmImpresora::frmImpresora(IImprimible& formActivo, const Opciones& opciones, QWidget* parent)
    : QDialog(parent ? parent : ventanaPropietaria()), form_(formActivo) {
    setWindowTitle(QStringLiteral("Imprimir - Configuración"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    tabs_ = new QTabWidget(this);

    // "&General".
    auto* general = new QWidget;
    auto* g = new QVBoxLayout(general);
    auto* filaImpresora = new QFormLayout;
    combo1_ = new QComboBox(general);
    combo1_->setMinimumWidth(260);
    auto* lblImpresora = new QLabel(QStringLiteral("Im&presora:"), general);
    lblImpresora->setBuddy(combo1_);
    filaImpresora->addRow(lblImpresora, combo1_);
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
    check1_->hide();
    check2_->hide();
    g->addWidget(check1_);
    g->addWidget(check2_);

    auto* filaCopias = new QFormLayout;
    copias_ = new QSpinBox(general);
    copias_->setRange(1, 1000);
    copias_->setValue(1);
    auto* lblCopias = new QLabel(QStringLiteral("Nº C&opias"), general);
    lblCopias->setBuddy(copias_);
    filaCopias->addRow(lblCopias, copias_);
    g->addLayout(filaCopias);
    lblNota_ = new QLabel(QStringLiteral("Nota a pi&e de página"), general);
    nota_ = new QPlainTextEdit(general);
    nota_->setFixedHeight(60);
    lblNota_->setBuddy(nota_);
    g->addWidget(lblNota_);
    g->addWidget(nota_);
    g->addLayout(filaBotones(aceptar_[0], vista_[0], cancelar_[0], general));
    tabs_->addTab(general, QStringLiteral("&General"));

    // "&Avanzado".
    auto* avanzado = new QWidget;
    auto* a = new QVBoxLayout(avanzado);
    label5_ = new QLabel(avanzado);
    label5_->setAlignment(Qt::AlignCenter);
    a->addWidget(label5_);
    auto* frame1 = new QGroupBox(QStringLiteral("Calidad de Impresión"), avanzado);
    auto* f1 = new QVBoxLayout(frame1);
    const char* calidades[] = {"Borrador", "Baja", "Normal", "Alta"};
    for (int i = 3; i >= 0; --i) {
        calidad_[i] = new QRadioButton(QString::fromUtf8(calidades[i]), frame1);
        f1->addWidget(calidad_[i]);
    }
    a->addWidget(frame1);
    color_ = new QCheckBox(QStringLiteral("Color"), avanzado);
    color_->setLayoutDirection(Qt::RightToLeft);
    duplex_ = new QCheckBox(QStringLiteral("Impresión a doble cara"), avanzado);
    duplex_->setLayoutDirection(Qt::RightToLeft);
    a->addWidget(color_);
    a->addWidget(duplex_);
    auto* filaZoom = new QFormLayout;
    label4_ = new QLabel(QStringLiteral("Zoom %"), avanzado);
    zoom_ = new QSpinBox(avanzado);
    zoom_->setRange(30, 200);
    zoom_->setSingleStep(10);
    zoom_->setValue(100);
    filaZoom->addRow(label4_, zoom_);
    a->addLayout(filaZoom);
    a->addStretch(1);
    a->addLayout(filaBotones(aceptar_[1], vista_[1], cancelar_[1], avanzado));
    tabs_->addTab(avanzado, QStringLiteral("&Avanzado"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(tabs_);

    for (int i = 0; i < 2; ++i) {
        connect(aceptar_[i], &QPushButton::clicked, this, [this] { EnviarPRN(false); });
        connect(vista_[i], &QPushButton::clicked, this, [this] { EnviarPRN(true); });
        connect(cancelar_[i], &QPushButton::clicked, this, &QDialog::reject);
    }
    connect(vertical_, &QRadioButton::toggled, this, [this] {
        if (form_.opcionesSemanales()) check1_->setVisible(horizontal_->isChecked());
        OrientaShape();
    });
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& nombre) {
        ImpresoraActual::Elegir(nombre);
        label5_->setText(nombre);
        ValidaImpresora();
    });

    // Load.
    check1_->setChecked(glbImpCompacto);
    check2_->setChecked(glbImpLineasSecundarias);
    (glbImpVertical ? vertical_ : horizontal_)->setChecked(true);
    (glbImpNombreCompleto ? completo_ : apodo_)->setChecked(true);
    calidad_[2]->setChecked(true);
    if (glbOpciones.MemorizaPie) nota_->setPlainText(glbUltimoPie);
    if (form_.opcionesSemanales()) {
        check2_->show();
        check1_->setVisible(horizontal_->isChecked());
    }
    if (!form_.llevaNota()) {
        nota_->hide();
        lblNota_->hide();
    }
    if (opciones.ocultarMostrar) frame3_->hide();
    if (opciones.ocultarOrientacion) {
        frame2_->hide();
        horizontal_->setChecked(true);
    }
    OrientaShape();
    {
        const QSignalBlocker b(combo1_);
        combo1_->addItems(ImpresoraActual::Printers());
    }
    const int i = combo1_->findText(ImpresoraActual::DeviceName(), Qt::MatchExactly);
    combo1_->setCurrentIndex(-1);
    combo1_->setCurrentIndex(i >= 0 ? i : 0);
}

void frmImpresora::Mostrar(IImprimible& formActivo, const Opciones& opciones) {
    frmImpresora dlg(formActivo, opciones);
    dlg.exec();
}

void frmImpresora::OrientaShape() {
    if (vertical_->isChecked()) shape1_->setFixedSize(61, 82);
    else shape1_->setFixedSize(82, 61);
}

void frmImpresora::ValidaImpresora() {
    ErrorScope pila("frmImpresora \\ ValidaImpresora");
    QPrinter& p = ImpresoraActual::Printer();
    const bool doble = Imprimir::SoportaDuplex(ImpresoraActual::DeviceName());
    duplex_->setEnabled(doble);
    if (doble) duplex_->setChecked(p.duplex() != QPrinter::DuplexNone);
    color_->setEnabled(true);
    color_->setChecked(p.colorMode() == QPrinter::Color);
    const int z = ImpresoraActual::Zoom();
    zoom_->setValue(z == 0 ? 100 : z);
}

void frmImpresora::asignarValores() {
    ErrorScope pila("frmImpresora \\ asignarValores");
    QPrinter& p = ImpresoraActual::Printer();
    const int z = zoom_->value();
    if (z > 0 && z != 100) ImpresoraActual::setZoom(z);
    else if (ImpresoraActual::Zoom() != 0) ImpresoraActual::setZoom(100);
    if (Imprimir::SoportaDuplex(ImpresoraActual::DeviceName()))
        p.setDuplex(duplex_->isChecked() ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    p.setColorMode(color_->isChecked() ? QPrinter::Color : QPrinter::GrayScale);
    for (int i = 0; i < 4; ++i)
        if (calidad_[i]->isChecked()) {
            ImpresoraActual::setPrintQuality(-(i + 1));
            break;
        }
    ImpresoraActual::setOrientation(vertical_->isChecked() ? 1 : 2);
    p.setCopyCount(copias_->value());
    if (form_.guardaAjustes()) {
        glbImpVertical = vertical_->isChecked();
        glbImpNombreCompleto = completo_->isChecked();
        glbImpCompacto = check1_->isChecked();
        glbImpLineasSecundarias = check2_->isChecked();
    }
    glbUltimoPie = nota_->toPlainText();
}

void frmImpresora::EnviarPRN(bool preview) {
    ErrorScope pila("frmImpresora \\ EnviarPRN");
    Imprimir::Resultado r = Imprimir::Resultado::Fallo;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        asignarValores();
        Imprimir::glbNotaPie() = notaEnUnaLinea(nota_->toPlainText());
        form_.ponerNombreCompleto(completo_->isChecked());
        form_.ponerLineasSecundarias(check2_->isChecked());
        QApplication::restoreOverrideCursor();
        r = Imprimir::ImprimirPreview(preview, form_);
    } catch (...) {
        glbErrores.ManejoError();
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (r == Imprimir::Resultado::Fallo) {
        MsgBox(QString::fromUtf8(Imprimir::MsgFallo), Msg::Exclamation);
        return;
    }
    if (r == Imprimir::Resultado::Impreso || (!preview && r != Imprimir::Resultado::Nada)) accept();
}
