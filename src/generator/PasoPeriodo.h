#pragma once

#include "generator/OpcionesGeneracion.h"

#include <QWidget>
#include <array>

class CajaOffset;
class CalendarioMes;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Step 3 of the wizard: the period on two month calendars that mark the
// holidays and weekly rest days in red, the kind of generation, the offset
// and five options changed in their dialogs. The options live here while the
// step is shown; going back to step 2 hands them to the wizard to remember.
class PasoPeriodo : public QWidget {
    Q_OBJECT
public:
    PasoPeriodo(const OpcionesGen& opciones, int empleadosElegidos, QWidget* parent = nullptr);
    // The options with the period of the calendars.
    OpcionesGen opciones() const;
    CalendarioMes* desde() const { return desde_; }
    CalendarioMes* hasta() const { return hasta_; }
    QLabel* etiqueta(int fila) const { return valores_[std::size_t(fila)]; }
    // The caption of an option row; a click on it opens the option's dialog
    // as a click on its value does.
    QLabel* titulo(int fila) const { return titulos_[std::size_t(fila)]; }
    // The value of an option, a link that opens its dialog.
    QLabel* valor(int fila) const { return valores_[std::size_t(fila)]; }
    CajaOffset* offset() const { return offset_; }
    // The most the run may take, in seconds.
    QSpinBox* segundos() const { return segundos_; }
    void abrirDialogo(int fila);
    // The run's progress line and its cancel button.
    void mostrarProgreso(bool visible);
    QProgressBar* progreso() const { return progreso_; }
    QPushButton* cancelarRun() const { return cancelarRun_; }

private:
    void refrescar();
    OpcionesGen opc_;
    int elegidos_;
    CalendarioMes* desde_;
    CalendarioMes* hasta_;
    std::array<QRadioButton*, 4> tipos_{};
    bool eventFilter(QObject* o, QEvent* e) override;
    CajaOffset* offset_;
    QSpinBox* segundos_;
    QLabel* lblOffset_;
    std::array<QLabel*, 5> titulos_{};
    std::array<QLabel*, 5> valores_{};
    QProgressBar* progreso_;
    QPushButton* cancelarRun_;
};
