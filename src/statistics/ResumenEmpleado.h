#pragma once

#include "incidences/clsEstadisticaInci.h"
#include "statistics/clsEstadistica.h"

#include <QString>
#include <memory>
#include <vector>

class Database;
class LibroExcel;

// What the employee summary computes and writes, without a window: for one
// employee, a period and a department filter, the totals of hours and days
// and, per incidence type (in the order of glbColIncid), the incidence
// totals; then the summary as text and as a workbook.
class ResumenEmpleado {
public:
    int idEmple = 0;
    int inicio = 0;
    int fin = 0;
    QString Dpto;

    // No employee or no period: nothing to compute, the outputs say so.
    bool sinDatos() const { return inicio <= 0 || fin <= 0 || idEmple <= 0; }
    // Computes both totals: two set queries, whatever the count of incidence
    // types. A period that ends before it starts gives zeros. Errors are raised.
    void Calcula(Database& db);
    bool calculado() const { return calculado_; }

    const clsEstadistica& ResultTurnos() const { return turnos_; }
    const std::vector<clsEstadisticaInci>& ResultIncis() const { return incis_; }
    // The name of the incidence type of a result ("" when it is gone).
    static QString nombreTipo(const clsEstadisticaInci& r);

    // The summary as text; "SIN DATOS" before a computation.
    QString ATexto() const;
    // The summary as a workbook: the sheet "TURNOS", then one sheet per
    // incidence type (named after it, cleaned and made unique); nullptr
    // before a computation.
    std::unique_ptr<LibroExcel> AExcel() const;

private:
    clsEstadistica turnos_;
    std::vector<clsEstadisticaInci> incis_;
    bool calculado_ = false;
};
