#pragma once

#include "outside/ConjuntoDias.h"
#include "outside/autogen/PeriodosGen.h"

#include <QDate>
#include <utility>
#include <vector>

// A shift the caller keeps: on a day the generator does not fill (an omitted
// day, a kept absence, a day outside the employment dates) or just outside
// the period. Generated shifts keep every rule towards it as towards one of
// their own: its rest days, the day after a shift past midnight, overlaps.
struct TurnoFijoGen {
    QDate dia;
    int descanso = 0;                        // days without shift after it
    std::vector<std::pair<int, int>> tramos; // minutes of its day; an end above 1440 is on the next day
};

// An employee as the generator sees it. A new one forbids nothing: no
// weekday, no holiday, no shift type (TiposProhib has no element until the
// caller sizes it to the shift types; element i stands for the type at
// position i + 1), no absence and no employment bounds.
class EmpleadoGen {
public:
    EmpleadoGen() : tiposProhib_(0) {}

    qint32 IdEmpleado() const { return idEmpleado_; }
    void setIdEmpleado(qint32 id) { idEmpleado_ = id; }

    // Position in the priority order, from 0 (earlier is preferred).
    int Orden() const { return orden_; }
    void setOrden(int orden) { orden_ = orden; }

    // True: no shift on holidays.
    bool ProhibFest() const { return prohibFest_; }
    void setProhibFest(bool prohibido) { prohibFest_ = prohibido; }

    // Weekdays without shift (element 0 Monday ... 6 Sunday; True = excluded).
    ConjuntoDias& DiasProhib() { return diasProhib_; }
    const ConjuntoDias& DiasProhib() const { return diasProhib_; }

    // Shift types the employee must not be given (True = excluded).
    ConjuntoDias& TiposProhib() { return tiposProhib_; }
    const ConjuntoDias& TiposProhib() const { return tiposProhib_; }

    // Absence runs: days on which the employee is away.
    PeriodosGen& TramosVacs() { return tramosVacs_; }
    const PeriodosGen& TramosVacs() const { return tramosVacs_; }

    // The first and the last day of employment; a null date leaves that side
    // open. No shift is given outside them.
    const QDate& FechaAntig() const { return fechaAntig_; }
    void setFechaAntig(const QDate& fecha) { fechaAntig_ = fecha; }
    const QDate& Cese() const { return cese_; }
    void setCese(const QDate& fecha) { cese_ = fecha; }

    // Shifts the caller keeps around the generated ones.
    std::vector<TurnoFijoGen>& TurnosFijos() { return turnosFijos_; }
    const std::vector<TurnoFijoGen>& TurnosFijos() const { return turnosFijos_; }

private:
    qint32 idEmpleado_ = 0;
    int orden_ = 0;
    bool prohibFest_ = false;
    ConjuntoDias diasProhib_;
    ConjuntoDias tiposProhib_;
    PeriodosGen tramosVacs_;
    QDate fechaAntig_;
    QDate cese_;
    std::vector<TurnoFijoGen> turnosFijos_;
};
