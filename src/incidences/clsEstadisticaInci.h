#pragma once

// The totals of the values of one incidence type: how many values (rows) and
// how many of them fall on holidays, their sums, and the largest one. Sums are
// kept in single precision, rounded after each addition.
struct clsEstadisticaInci {
    int Id = 0;           // the employee (per-employee totals); else 0 or the caller's key
    int DiasTotales = 0;  // values counted
    int DiasFestivos = 0; // of them, on holidays
    float Totales = 0;
    float TotalFestivos = 0;
    float Maximo = 0; // never below 0

    int DiasLaborables() const { return DiasTotales - DiasFestivos; }
    float TotalLaborables() const { return Totales - TotalFestivos; }

    // Counts one value.
    void sumar(float valor, bool festivo);
};
