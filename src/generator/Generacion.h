#pragma once

#include "generator/ValidacionTipos.h"

#include <QtGlobal>
#include <functional>
#include <vector>

// A generated schedule not yet written: the period, the chosen employees in
// the generator's order, the shift types of step 1 and the result matrix
// (v > 0: the type at position v, from 1; v <= 0: no shift), with the two
// settings that decide which days and shifts the write leaves alone.
struct Generacion {
    int primerDia = 0; // day number
    int numDias = 0;
    std::vector<int> empleados;
    std::vector<TipoGenerado> tipos;
    std::vector<qint16> matriz; // day-major: [d * empleados.size() + e]
    int omitFest = 0;
    int modoVacs = 1;

    int valor(int d, int e) const { return matriz[std::size_t(d) * empleados.size() + std::size_t(e)]; }
    const TipoGenerado* tipo(int v) const {
        return v > 0 && std::size_t(v) <= tipos.size() ? &tipos[std::size_t(v - 1)] : nullptr;
    }
};

// The company's calendar as the generation reads it.
struct CalendarioGen {
    std::function<bool(int dia)> esFestivo;         // rest days, yearly and dated holidays
    std::function<bool(int dia)> esDescansoSemanal; // weekly rest days alone
    // That of the open company.
    static CalendarioGen actual();
};

// A day that the generator leaves alone by the omit setting: its shifts stay
// as they are and nothing is written on it.
inline bool DiaOmitido(int omitFest, bool festivo, bool descanso) {
    switch (omitFest) {
    case 1: return festivo;
    case 2: return !festivo;
    case 3: return descanso;
    case 4: return !descanso;
    default: return false;
    }
}

// n * 100 / total rounded to the nearest whole number, halves to the even one.
inline int PorcentajePar(int n, int total) {
    if (total <= 0) return 0;
    const long long p = 100LL * n;
    long long q = p / total;
    const long long r2 = 2 * (p % total);
    if (r2 > total || (r2 == total && (q & 1))) ++q;
    return int(q);
}
