#pragma once

#include "printing/ImprimirPreview.h"

#include <QObject>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class IImprimible;
class MuestraZoom;

// The printer choice and its settings that both print dialogs show: the
// printer list, the copies box and the "Avanzado" tab (printer name, print
// quality, colour, both sides, zoom with its sample). The dialog places the
// controls; this keeps them in step with the current printer and applies
// them to it. The copies and zoom boxes take no typing: only their arrows
// change them.
class ControlesImpresora : public QObject {
    Q_OBJECT
public:
    explicit ControlesImpresora(QWidget* padre);

    QComboBox* Combo1() const { return combo1_; }
    QSpinBox* copias() const { return copias_; }
    QLabel* Label5() const { return label5_; }
    QGroupBox* Frame1() const { return frame1_; }
    QRadioButton* Option5(int i) const { return calidad_[i]; }
    QCheckBox* ChkModeColor() const { return color_; }
    QCheckBox* ChkDuplex() const { return duplex_; }
    QLabel* Label4() const { return label4_; }
    QSpinBox* Text2() const { return zoom_; }
    MuestraZoom* Picture1() const { return muestra_; }

    // A row of the dialogs' three buttons ("&Imprimir", "&Vista previa",
    // "&Cancelar"), none of them a default button.
    static QWidget* filaBotones(QPushButton*& imprimir, QPushButton*& vista, QPushButton*& cancelar);
    // The footnote box of the dialogs under its caption "Nota a pi&e de página",
    // both added to `capa`; the caption is given back through `rotulo`.
    static QPlainTextEdit* cajaNota(QWidget* padre, QBoxLayout* capa, QLabel** rotulo = nullptr);
    // The "Avanzado" tab's content, above the dialog's buttons.
    QWidget* pestanyaAvanzado(QWidget* botones);

    // Lists the printers and chooses the current one; quality "Normal".
    void cargar();
    // After a printer is chosen: both sides only where the printer can, its
    // colour mode and zoom.
    void ValidaImpresora();
    // Applies zoom, both sides, colour, quality, orientation (1 portrait, 2
    // landscape) and copies to the current printer.
    void aplicar(int orientacion);

    // A dialog's print or preview: under the wait cursor, `preparar` readies
    // the job and calls `seguir` while whatever it holds (a guard) must stay
    // alive; `seguir` drops the cursor and runs the dispatcher. A raised error
    // is logged and counts as a failure; the cursor is always given back.
    using Seguir = std::function<void()>;
    static Imprimir::Resultado enviar(bool preview, IImprimible& form,
                                      const std::function<void(const Seguir& seguir)>& preparar);

private:
    QComboBox* combo1_;
    QSpinBox* copias_;
    QLabel* label5_;
    QGroupBox* frame1_;
    QRadioButton* calidad_[4];
    QCheckBox* color_;
    QCheckBox* duplex_;
    QLabel* label4_;
    QSpinBox* zoom_;
    MuestraZoom* muestra_;
};
