#pragma once

#include "statistics/VentanaEstadisticas.h"

// The statistics of an interval: one row per employee on the staff with the
// days worked, holidays worked, the four absence types, the days without a
// shift and the hours (total, holiday, night, holiday night), then TOTALES.
// A view of the main window, one instance.
class frmEstadisticas : public VentanaEstadisticas {
    Q_OBJECT
public:
    static constexpr const char* Clase = "frmEstadisticas";
    explicit frmEstadisticas(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }
    void RellenarLista() override;
};
