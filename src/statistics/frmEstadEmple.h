#pragma once

#include "statistics/VentanaResumen.h"

class SelectorPeriodo;

// "Resumen Empleado": the summary of one employee over a period chosen with
// the period selector (the summary control beside the list of employees, the
// employee's photo and a department filter); the tool bar prints it and
// writes it as text or a workbook. A view of the main window, one instance.
class frmEstadEmple : public VentanaResumen {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmEstadEmple";
    explicit frmEstadEmple(QWidget* parent = nullptr);

    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    // The employee and period of IrStatIndividual, computed once.
    void preajustar(const Preajuste& valores) override;

    void setInicio(int dia);
    void setFin(int dia);

    SelectorPeriodo* selector() const { return selector_; }

protected:
    QString cabeceraTexto() const override;
    QString titulo() const override;
    void antesDeElegir() override;

private:
    SelectorPeriodo* selector_ = nullptr;
};
