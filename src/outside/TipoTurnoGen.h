#pragma once

#include "outside/ConjuntoDias.h"

#include <QString>

// A shift type as the generator library sees it: its id, abbreviation, name,
// the number of employees it needs each day and the weekdays on which it must
// not be given (DiasProhib: element True = excluded weekday). The daily
// staffing posts of a company are also kept as objects of this class.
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

    // The weekday set exists from creation (seven elements, all False).
    ConjuntoDias& DiasProhib() { return diasProhib_; }
    const ConjuntoDias& DiasProhib() const { return diasProhib_; }
    void setDiasProhib(const ConjuntoDias& dias) { diasProhib_ = dias; }

private:
    qint16 id_ = 0;
    QString abrev_;
    QString nombre_;
    qint16 num_ = 0;
    ConjuntoDias diasProhib_;
};
