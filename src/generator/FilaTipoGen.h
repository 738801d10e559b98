#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One row of the generator's shift-type list as the planner edits it: the
// abbreviation (at most three of A-Z, 0-9 and Ñ), the name, the staff per day
// and the rest days (at most three digits each), the holiday box, the weekday
// mask (Monday 1 ... Sunday 64) and the ranges in minutes (an end above 1440
// lies on the next day). A row of a company shift type (id above 0) is locked:
// its abbreviation, name and ranges do not change.
struct FilaTipoGen {
    using Tramos = std::vector<std::pair<int, int>>;
    int id = -1;
    QString abrev;
    QString nombre;
    QString num = QStringLiteral("1");
    QString descanso = QStringLiteral("0");
    bool chkF = true;
    int chkDias = 127;
    Tramos tramos;
    bool locked = false;
    bool roja = false; // marked by a failed validation

    // Weekday boxes: a value of 128 or more changes nothing.
    void ponerDias(int mascara) {
        if (mascara >= 0 && mascara < 128) chkDias = mascara;
    }
    bool esNueva() const { return id <= 0; }
};

namespace FiltrosFila {
// The abbreviation box after a change: the text in upper case without outer
// blanks; a text longer than three characters, or holding a character other
// than A-Z, 0-9 and Ñ, gives the last accepted text back (rechazado true).
QString Abreviatura(const QString& texto, const QString& anterior, bool* rechazado = nullptr);
// The staff and rest boxes: digits only, at most three; an empty text stays
// empty; anything else gives the last accepted text back.
QString Numero(const QString& texto, const QString& anterior, bool* rechazado = nullptr);
// What an emptied box reads once it is left: "1" for staff, "0" for rest.
QString AlSalir(const QString& texto, const QString& vacio);
// The tip of a range: "08:00 a 15:00", an end past midnight followed by
// " (del día siguiente)"; 1440 reads 24:00.
QString TextoTramo(int inicio, int fin);
// hh:mm of a minute count, hours not wrapped (1500 gives 25:00).
QString Minutos(int minutos);
} // namespace FiltrosFila
