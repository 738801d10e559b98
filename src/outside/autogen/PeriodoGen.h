#pragma once

#include <QDate>

// A run of days of the generator library, both ends included.
class PeriodoGen {
public:
    PeriodoGen() = default;
    PeriodoGen(const QDate& ini, const QDate& fin) : fechaIni_(ini), fechaFin_(fin) {}

    const QDate& FechaIni() const { return fechaIni_; }
    void setFechaIni(const QDate& fecha) { fechaIni_ = fecha; }
    const QDate& FechaFin() const { return fechaFin_; }
    void setFechaFin(const QDate& fecha) { fechaFin_ = fecha; }

    // Days from FechaIni to FechaFin counting both; 0 while either date is
    // missing or the end comes before the start.
    int NumDias() const {
        if (!fechaIni_.isValid() || !fechaFin_.isValid() || fechaFin_ < fechaIni_) return 0;
        return int(fechaIni_.daysTo(fechaFin_)) + 1;
    }

private:
    QDate fechaIni_;
    QDate fechaFin_;
};
