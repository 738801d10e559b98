#pragma once

#include "outside/ConjuntoDias.h"
#include "outside/TramosGen.h"

#include <QString>

// A shift type as the generator library sees it: its id, abbreviation, name,
// the number of employees it needs each day, the days of rest it asks for
// after it, the weekdays on which it must not be given (DiasProhib: element
// True = excluded weekday), whether it must not be given on holidays, and its
// time ranges. The daily staffing posts of a company are also kept as objects
// of this class (without ranges).
class TipoTurnoGen {
public:
    TipoTurnoGen() = default;

    qint16 Id() const { return id_; }
    void setId(qint16 id) { id_ = id; }

    const QString& Abrev() const { return abrev_; }
    void setAbrev(const QString& abrev) { abrev_ = abrev; }

    const QString& Nombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }

    // Employees needed per day.
    qint16 Num() const { return num_; }
    void setNum(qint16 num) { num_ = num; }

    // Days without any shift that follow a day of this type.
    qint16 Descanso() const { return descanso_; }
    void setDescanso(qint16 dias) { descanso_ = dias; }

    // True: not given on holidays.
    bool ProhibFest() const { return prohibFest_; }
    void setProhibFest(bool prohibido) { prohibFest_ = prohibido; }

    // The weekday set exists from creation (seven elements, all False).
    ConjuntoDias& DiasProhib() { return diasProhib_; }
    const ConjuntoDias& DiasProhib() const { return diasProhib_; }
    void setDiasProhib(const ConjuntoDias& dias) { diasProhib_ = dias; }

    // Appends a range, minutes from 00:00 of the shift's day (an end above
    // 1440 lies on the next day).
    void AddTramo(int inicio, int fin, const QString& clave = {});
    const TramosGen& Tramos() const { return tramos_; }

    // Minutes over all ranges, and the part of them after midnight.
    int MinutosTotales() const;
    int MinutosDiaSig() const;
    // The minutes inside the night window from `inicioNoche` to `finNoche`
    // (minutes of the day; an end not above the start runs over midnight;
    // 0 as the end stands for 1440), and the part of them after midnight.
    int MinutosNocturnos(int inicioNoche, int finNoche) const;
    int MinutosNocturnosDiaSig(int inicioNoche, int finNoche) const;
    // True when a range ends on the next day.
    bool Especial() const;

private:
    qint16 id_ = 0;
    QString abrev_;
    QString nombre_;
    qint16 num_ = 0;
    qint16 descanso_ = 0;
    bool prohibFest_ = false;
    ConjuntoDias diasProhib_;
    TramosGen tramos_;
};
