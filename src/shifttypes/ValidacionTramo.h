#pragma once

#include <QString>

// Checks and rounds one typed time range ("hh:mm" to "hh:mm"). The start is a
// time of day 00:00-23:59; the end is one too, or "24:00". Minutes are rounded
// down to the step. An end at or before the start lies on the next day; equal
// typed texts make a range of 24 hours, but a range that only collapses through
// the rounding (08:00-08:07 at 15 minutes) is refused.
struct TramoValidado {
    bool valido = false;
    QString texto1; // the texts after rounding (as typed when refused)
    QString texto2;
    int inicio = 0; // minutes after 00:00
    int fin = 0;    // minutes after 00:00 of the day; above 1440 on the next day
};

// A valid time text "hh:mm"; with conVeinticuatro "24:00" counts too.
bool EsHoraValida(const QString& texto, bool conVeinticuatro);
TramoValidado ValidarTramo(const QString& texto1, const QString& texto2, int redondeo);
