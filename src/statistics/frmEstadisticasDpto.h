#pragma once

#include "statistics/VentanaEstadisticas.h"

class QComboBox;
class QToolButton;

// The statistics of an interval by department worked: for every department
// (the ranges without one under "? (no asignado)" first) one row per
// employee who worked in it, with days, working days, holidays and hours,
// then TOTALES. The chooser shows one department or all; the arrows beside
// it step through them. A view of the main window, one instance.
class frmEstadisticasDpto : public VentanaEstadisticas {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmEstadisticasDpto";
    explicit frmEstadisticasDpto(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    void RellenarLista() override;

    QComboBox* Combo2() const { return combo_; }
    // The arrows: -1 the previous department, +1 the next (wrapping round).
    void cambiarDpto(int paso);

protected:
    QString tituloImpresion() const override;
    QString dptoHoja() const override;
    void closeEvent(QCloseEvent* e) override;

private:
    QComboBox* combo_ = nullptr;
};
