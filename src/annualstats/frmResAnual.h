#pragma once

#include "annualstats/VentanaAnual.h"

// "Estadísticas Anuales": the year of every employee active in it, month by
// month and in total. A view of the main window, one instance.
class frmResAnual : public VentanaAnual {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmResAnual";
    explicit frmResAnual(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    void RellenaListas() override;

protected:
    QString titulo() const override;
};
