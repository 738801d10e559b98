/*
 * Builds the printer widgets that the dialogs share and moves settings between them and the
 * printer held by ImpresoraActual. Choosing a name in the combo makes that printer current and has
 * ValidaImpresora fill the widgets from it; aplicar goes the other way. After construction the
 * list is empty until cargar fills it and sets off the first choice. enviar stands apart: it
 * touches no widget and only wraps a job with cursor and error handling.
 */
#include "printing/ControlesImpresora.h"

#include "core/clsErrores.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/MuestraZoom.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

ControlesImpresora::ControlesImpresora(QWidget* padre) : QObject(padre) {
    combo1_ = new QComboBox(padre);
    combo1_->setMinimumWidth(260);
    copias_ = new QSpinBox(padre);
    copias_->setRange(1, 1000);
    copias_->setValue(1);
    label5_ = new QLabel(padre);
    label5_->setAlignment(Qt::AlignCenter);
    frame1_ = new QGroupBox(QStringLiteral("Calidad de Impresión"), padre);
    auto* f1 = new QVBoxLayout(frame1_);
    const char* calidades[] = {"Borrador", "Baja", "Normal", "Alta"};
    // Counting down puts "Alta" on top, while each button keeps its index, 0 for "Borrador" to 3
    // for "Alta", on which cargar and aplicar rely.
    for (int i = 3; i >= 0; --i) {
        calidad_[i] = new QRadioButton(QString::fromUtf8(calidades[i]), frame1_);
        f1->addWidget(calidad_[i]);
    }
    color_ = new QCheckBox(QStringLiteral("Color"), padre);
    color_->setLayoutDirection(Qt::RightToLeft);
    duplex_ = new QCheckBox(QStringLiteral("Impresión a doble cara"), padre);
    duplex_->setLayoutDirection(Qt::RightToLeft);
    label4_ = new QLabel(QStringLiteral("Zoom %"), padre);
    zoom_ = new QSpinBox(padre);
    zoom_->setRange(30, 200);
    zoom_->setSingleStep(10);
    zoom_->setValue(100);
    muestra_ = new MuestraZoom(padre);
    connect(zoom_, &QSpinBox::valueChanged, muestra_, &MuestraZoom::setZoom);
    // Only the inner line edit is made read-only: doing it to the whole spin box would stop the
    // arrows too.
    for (QSpinBox* caja : {copias_, zoom_})
        if (auto* texto = caja->findChild<QLineEdit*>()) texto->setReadOnly(true);
    // The printer must be made current before ValidaImpresora runs, because that reads its values
    // from ImpresoraActual.
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& nombre) {
        ImpresoraActual::Elegir(nombre);
        label5_->setText(nombre);
        ValidaImpresora();
    });
}

QPlainTextEdit* ControlesImpresora::cajaNota(QWidget* padre, QBoxLayout* capa, QLabel** rotulo) {
    auto* etiqueta = new QLabel(QStringLiteral("Nota a pi&e de página"), padre);
    auto* nota = new QPlainTextEdit(padre);
    nota->setFixedHeight(60);
    etiqueta->setBuddy(nota);
    capa->addWidget(etiqueta);
    capa->addWidget(nota);
    if (rotulo) *rotulo = etiqueta;
    return nota;
}

// The row is created without a parent, so the caller has to place it in a layout or delete it; the
// buttons belong to the row.
QWidget* ControlesImpresora::filaBotones(QPushButton*& imprimir, QPushButton*& vista, QPushButton*& cancelar) {
    auto* w = new QWidget;
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    imprimir = new QPushButton(QStringLiteral("&Imprimir"), w);
    vista = new QPushButton(QStringLiteral("&Vista previa"), w);
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), w);
    // Push buttons in a QDialog are auto-default, so Enter in another field could otherwise start
    // a print.
    for (QPushButton* b : {imprimir, vista, cancelar}) b->setAutoDefault(false);
    fila->addStretch(1);
    fila->addWidget(imprimir);
    fila->addWidget(vista);
    fila->addWidget(cancelar);
    return w;
}

// Adding the controls to this layout moves them from the dialog to the new page, which then owns
// them. A null `botones` leaves the page without a button row.
QWidget* ControlesImpresora::pestanyaAvanzado(QWidget* botones) {
    auto* avanzado = new QWidget;
    auto* a = new QVBoxLayout(avanzado);
    a->addWidget(label5_);
    a->addWidget(frame1_);
    a->addWidget(color_);
    a->addWidget(duplex_);
    auto* filaZoom = new QHBoxLayout;
    filaZoom->addWidget(label4_);
    filaZoom->addWidget(zoom_);
    filaZoom->addStretch(1);
    filaZoom->addWidget(muestra_);
    a->addLayout(filaZoom);
    a->addStretch(1);
    if (botones) a->addWidget(botones);
    return avanzado;
}

void ControlesImpresora::cargar() {
    calidad_[2]->setChecked(true);
    {
        // Filling an empty combo selects its first row; unblocked, that would make the first
        // printer current before DeviceName is read below.
        const QSignalBlocker b(combo1_);
        combo1_->addItems(ImpresoraActual::Printers());
    }
    const int i = combo1_->findText(ImpresoraActual::DeviceName(), Qt::MatchExactly);
    // Row 0 may already be selected, and setting it again would send no signal. Going through -1
    // makes the next call a real change, so the handler runs for the first printer too.
    combo1_->setCurrentIndex(-1);
    combo1_->setCurrentIndex(i >= 0 ? i : 0);
}

void ControlesImpresora::ValidaImpresora() {
    ErrorScope pila("frmImpresora \\ ValidaImpresora");
    QPrinter& p = ImpresoraActual::Printer();
    const bool doble = Imprimir::SoportaDuplex(ImpresoraActual::DeviceName());
    duplex_->setEnabled(doble);
    // Without duplex support the box keeps its old tick, greyed; aplicar tests the support again
    // and does not send it.
    if (doble) duplex_->setChecked(p.duplex() != QPrinter::DuplexNone);
    color_->setEnabled(true);
    color_->setChecked(p.colorMode() == QPrinter::Color);
    const int z = ImpresoraActual::Zoom();
    // Zoom 0 stands for none set and shows as 100. The box limits other values to 30..200, so 20
    // would show as 30.
    zoom_->setValue(z == 0 ? 100 : z);
}

void ControlesImpresora::aplicar(int orientacion) {
    QPrinter& p = ImpresoraActual::Printer();
    const int z = zoom_->value();
    // A printer whose zoom is 0 keeps it when the box says 100; 100 is written only to replace a
    // zoom set earlier.
    if (z > 0 && z != 100) ImpresoraActual::setZoom(z);
    else if (ImpresoraActual::Zoom() != 0) ImpresoraActual::setZoom(100);
    if (Imprimir::SoportaDuplex(ImpresoraActual::DeviceName()))
        p.setDuplex(duplex_->isChecked() ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    p.setColorMode(color_->isChecked() ? QPrinter::Color : QPrinter::GrayScale);
    for (int i = 0; i < 4; ++i)
        if (calidad_[i]->isChecked()) {
            // Qualities are passed as negative numbers, -1 for "Borrador" to -4 for "Alta";
            // "Normal", index 2, gives -3.
            ImpresoraActual::setPrintQuality(-(i + 1));
            break;
        }
    ImpresoraActual::setOrientation(orientacion);
    p.setCopyCount(copias_->value());
}

Imprimir::Resultado ControlesImpresora::enviar(bool preview, IImprimible& form,
                                               const std::function<void(const Seguir&)>& preparar) {
    // This is also the answer when `preparar` returns without calling `seguir`.
    Imprimir::Resultado r = Imprimir::Resultado::Fallo;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        preparar([&] {
            QApplication::restoreOverrideCursor();
            r = Imprimir::ImprimirPreview(preview, form);
        });
    } catch (...) {
        glbErrores.ManejoError();
    }
    // An error before `seguir` leaves the wait cursor set. The loop empties the whole stack of
    // override cursors, so one set by the caller goes as well.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return r;
}
