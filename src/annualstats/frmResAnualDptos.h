#pragma once

#include "annualstats/VentanaAnual.h"

class QComboBox;

// "Estadísticas Anuales por Departamentos": the year by department worked
// and employee, for one department or all of them (the chooser and its
// wrapping arrows). A view of the main window, one instance.
class frmResAnualDptos : public VentanaAnual {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmResAnualDptos";
    explicit frmResAnualDptos(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    void RellenaListas() override;

    QComboBox* Combo2() const { return combo_; }
    // The arrows: -1 the previous department, +1 the next (wrapping round).
    void cambiarDpto(int paso);

protected:
    QString titulo() const override;
    QString tituloImpresion() const override;
    QString dptoResumen() const override;
    QString dptoHoja() const override;
    void closeEvent(QCloseEvent* e) override;

private:
    QComboBox* combo_ = nullptr;
};
