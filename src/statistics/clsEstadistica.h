#pragma once

#include <QtGlobal>

// The totals of hours and days of one employee, one day, or of all the rows
// of one count. Times are minutes, summed in 64 bits so that years of a large
// staff never overflow.
struct clsEstadistica {
    qint64 HsTotales = 0;   // minutes worked
    qint64 HsFestivas = 0;  // of those, on holidays
    qint64 HsFestNoct = 0;  // of the holiday minutes, inside the night window
    qint64 HsNocturnas = 0; // inside the night window, holiday or not
    int DiasTot = 0;        // days worked
    int DiasFest = 0;       // of those, holidays
    int Id = 0;             // the employee; the day number in a per-day record; 0 in a total
    int Vacs = 0;           // absence days by type: 1 Vacaciones
    int Libres = 0;         // 4 Libre
    int Permisos = 0;       // 3 Permiso
    int Enf = 0;            // 2 Enfermedad

    qint64 HsLaborables() const { return HsTotales - HsFestivas; }
    int DiasLaborables() const { return DiasTot - DiasFest; }
    qint64 HsDiurnas() const { return HsTotales - HsNocturnas; }
    int Ausencias() const { return Vacs + Enf + Permisos + Libres; }

    // Adds every count of another record (Id is kept).
    void sumar(const clsEstadistica& o) {
        HsTotales += o.HsTotales;
        HsFestivas += o.HsFestivas;
        HsFestNoct += o.HsFestNoct;
        HsNocturnas += o.HsNocturnas;
        DiasTot += o.DiasTot;
        DiasFest += o.DiasFest;
        Vacs += o.Vacs;
        Libres += o.Libres;
        Permisos += o.Permisos;
        Enf += o.Enf;
    }
    friend bool operator==(const clsEstadistica&, const clsEstadistica&) = default;
};
