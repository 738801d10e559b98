#pragma once

#include "platform/DiaNumero.h"

#include <QDate>

// Days and times as the tests write them: a date's day number, and hours (and
// minutes) as minutes after midnight.
inline int dia(int a, int m, int d) {
    return DiaNumero::deFecha(QDate(a, m, d));
}
constexpr int h(int horas, int minutos = 0) {
    return horas * 60 + minutos;
}
