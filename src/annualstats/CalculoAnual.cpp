/*
 * Turns one year's shifts and absences into twelve month tables and a year table. PorEmpleados and
 * PorDepartamentos both go through calcular, which reads the active staff and the type catalogue,
 * runs the table builder it is handed and turns an exception into a Fallo result. The builders,
 * TablasEmpleados and TablasDepartamentos, split the rows by month, let CalculoEstadisticas count
 * each month and then add the months up for the year. The employee tables can be added row by row
 * because they line up; the department ones are matched by employee and department.
 */
#include "annualstats/CalculoAnual.h"

#include "core/clsErrores.h"
#include "database/CargaPeriodo.h"
#include "incidences/ConsultasIncidencias.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace {

// Looks every name up once, however many tables show it.
CalculoEstadisticas::NombreDe memoria(const CalculoEstadisticas::NombreDe& nombreDe) {
    // The cache sits behind a shared pointer, so copies of the returned function fill and read the
    // same table. nombreDe is captured by value and need not outlive this call. With an empty
    // nombreDe the id itself is shown as text.
    auto nombres = std::make_shared<QHash<int, QString>>();
    return [nombres, nombreDe](int id) {
        auto it = nombres->constFind(id);
        if (it == nombres->cend())
            it = nombres->insert(id, nombreDe ? nombreDe(id) : QString::number(id));
        return *it;
    };
}

// Zero-based month of a day number, or -1 when the day falls outside anyo: 15 March of that year
// gives 2. Callers drop the rows that give -1.
int mesDe(int dia, int anyo) {
    const QDate d = DiaNumero::aFecha(dia);
    return d.year() == anyo ? d.month() - 1 : -1;
}

// Reports the share of months done as a rounded percentage: month 0 gives 8, month 5 gives 50,
// month 11 gives 100. An empty callback is allowed.
void avisar(const CalculoEstadisticas::Progreso& progreso, int mes) {
    if (progreso) progreso(int(std::lround((mes + 1) * 100.0 / 12.0)));
}

// The frame shared by both public entry points. tablas is called with the catalogue and a staff
// list that is not empty, and whatever it throws ends up in the result instead of reaching the
// caller.
template <typename F>
CalculoAnual::Resultado calcular(Database& db, int anyo, bool porNombre, F&& tablas) {
    using R = CalculoAnual::Resultado;
    R r;
    try {
        const std::vector<int> empleados = ConsultasIncidencias::EmpleadosActivos(
            db, CalculoAnual::PrimerDia(anyo, 0), CalculoAnual::UltimoDia(anyo, 11), porNombre);
        // Leaves before the catalogue and the shifts are read; the tables stay empty.
        if (empleados.empty()) {
            r.estado = R::SinEmpleados;
            return r;
        }
        const CatalogoTipos catalogo = CatalogoTipos::cargar(db);
        r.tablas = tablas(catalogo, empleados);
    } catch (...) {
        // Has to run inside the handler, while the exception is still the current one, and before
        // the number and description are fetched from glbErrores.
        glbErrores.ManejoError();
        // Starts again from a blank result, so that a failure carries no tables along.
        r = R{};
        r.estado = R::Fallo;
        r.numeroError = glbErrores.ErrorNumber();
        r.descripcionError = glbErrores.ErrorDescription();
    }
    return r;
}

} // namespace

namespace CalculoAnual {

int PrimerDia(int anyo, int mes) {
    // Months are counted from 0 here but from 1 in QDate.
    return DiaNumero::deFecha(QDate(anyo, mes + 1, 1));
}

int UltimoDia(int anyo, int mes) {
    // The day before the first of the next month, which takes care of month lengths and leap
    // years: for February 2024 it is 1 March minus one, the 29th. December rolls over into January
    // of the next year.
    return DiaNumero::deFecha(QDate(anyo, mes + 1, 1).addMonths(1)) - 1;
}

std::array<FilasTramos, 12> TramosPorMes(FilasTramos tramos, int anyo) {
    // All twelve months get the conEmpleado flag, including those that end up without rows.
    std::array<FilasTramos, 12> r;
    for (FilasTramos& m : r)
        m.conEmpleado = tramos.conEmpleado;
    // Days of other years give -1 and are left out; the rest are appended in reading order.
    for (const TramoTrabajado& t : tramos.filas)
        if (const int m = mesDe(t.dia, anyo); m >= 0) r[std::size_t(m)].filas.push_back(t);
    return r;
}

std::array<FuentesEstadistica::Filas, 12> PorMeses(FuentesEstadistica::Filas filas, int anyo) {
    std::array<FuentesEstadistica::Filas, 12> r;
    const auto tramos = TramosPorMes(std::move(filas.tramos), anyo);
    for (std::size_t m = 0; m < 12; ++m) {
        r[m].tramos = std::move(tramos[m]);
        r[m].ausencias.conEmpleado = filas.ausencias.conEmpleado;
    }
    // Only filas.tramos was moved from above, so the absences are still whole here.
    for (const DiaAusencia& a : filas.ausencias.filas)
        if (const int m = mesDe(a.dia, anyo); m >= 0) r[std::size_t(m)].ausencias.filas.push_back(a);
    return r;
}

TablasAnuales TablasEmpleados(FuentesEstadistica::Filas filas, const std::vector<int>& empleados,
                              int anyo, const CalculoEstadisticas::NombreDe& nombreDe,
                              const CalculoEstadisticas::Progreso& progreso,
                              const std::optional<ReglasCuenta>& reglas) {
    // The rules are settled once, before the loop, so that all the months of a run are counted
    // under the same ones; from here on r holds a value.
    const std::optional<ReglasCuenta> r = reglas ? reglas : std::optional(ReglasCuenta::actuales());
    const auto nombre = memoria(nombreDe);
    auto meses = PorMeses(std::move(filas), anyo);
    TablasAnuales t;
    for (int m = 0; m < 12; ++m) {
        t[std::size_t(m)] = CalculoEstadisticas::FilasEmpleados(
            std::move(meses[std::size_t(m)]), empleados, PrimerDia(anyo, m), UltimoDia(anyo, m),
            nombre, {}, r);
        avisar(progreso, m);
    }
    std::vector<FilaEstadistica>& anyoT = t[TablaAnyo];
    // The year starts as a copy of January, which also brings the employee and name of each row.
    // The loop below then adds February to December by index, so row i must be the same employee
    // in every month: gaps of 2 in January and 1 in February make 3.
    anyoT = t[0];
    for (int m = 1; m < 12; ++m)
        for (std::size_t i = 0; i < anyoT.size(); ++i) {
            anyoT[i].e.sumar(t[std::size_t(m)][i].e);
            anyoT[i].huecos += t[std::size_t(m)][i].huecos;
        }
    return t;
}

TablasAnuales TablasDepartamentos(std::vector<FuentesEstadistica::GrupoDepartamento> grupos,
                                  const std::vector<int>& empleados, const QStringList& departamentos,
                                  const QString& solo, int anyo,
                                  const CalculoEstadisticas::NombreDe& nombreDe,
                                  const CalculoEstadisticas::Progreso& progreso,
                                  const std::optional<ReglasCuenta>& reglas) {
    const std::optional<ReglasCuenta> r = reglas ? reglas : std::optional(ReglasCuenta::actuales());
    const auto nombre = memoria(nombreDe);
    // Each department's ranges split by month, the groups kept in their order.
    std::array<std::vector<FuentesEstadistica::GrupoDepartamento>, 12> meses;
    // A department enters all twelve months even where it has no ranges, so the order of the
    // groups is the same in each.
    for (FuentesEstadistica::GrupoDepartamento& g : grupos) {
        auto porMes = TramosPorMes(std::move(g.tramos), anyo);
        for (std::size_t m = 0; m < 12; ++m)
            meses[m].push_back({g.nombre, std::move(porMes[m])});
    }
    TablasAnuales t;
    for (int m = 0; m < 12; ++m) {
        t[std::size_t(m)] = CalculoEstadisticas::FilasDepartamentos(
            std::move(meses[std::size_t(m)]), empleados, departamentos, solo, nombre, {}, r);
        avisar(progreso, m);
    }

    // The year: per employee (in staff order), per department, the sums of
    // the months.
    QHash<int, std::size_t> posicion;
    // Place of each employee in the staff list, used as the first sort key of the year table.
    for (std::size_t j = 0; j < empleados.size(); ++j)
        posicion.insert(empleados[j], j);
    // Departments in the chooser's order, those without one first, any other
    // after them in the order met.
    QHash<QString, int> rango;
    // Ranks are keyed by the collation key, not by the text as written. The row without department
    // takes 0 and the listed names take 1, 2 and so on; a name whose key is already there keeps
    // its first rank.
    rango.insert(Collation::clave(CalculoEstadisticas::SinDepartamento), 0);
    for (const QString& d : departamentos)
        if (const QString k = Collation::clave(d.trimmed()); !rango.contains(k))
            rango.insert(k, int(rango.size()));
    // A year row being summed, together with the two keys it will be sorted by.
    struct Acumulado {
        std::size_t empleado;
        int dpto;
        FilaEstadistica fila;
    };
    std::vector<Acumulado> anyoT;
    // Holds positions rather than pointers or iterators, because anyoT may move its elements when
    // it grows.
    QHash<QPair<int, int>, std::size_t> indice; // (employee, department) -> row
    for (int m = 0; m < 12; ++m)
        for (const FilaEstadistica& f : t[std::size_t(m)]) {
            const QString clave = Collation::clave(f.departamento);
            auto rg = rango.constFind(clave);
            // A department missing from the list gets the next free rank, which puts it behind all
            // those ranked so far.
            if (rg == rango.cend()) rg = rango.insert(clave, int(rango.size()));
            const QPair<int, int> k(f.idEmpleado, *rg);
            auto it = indice.constFind(k);
            if (it == indice.cend()) {
                it = indice.insert(k, anyoT.size());
                // The copy keeps the descriptive fields, but its figures restart from zero: the
                // addition after this block also runs for the first month met, which would
                // otherwise count twice.
                FilaEstadistica nueva = f;
                nueva.e = clsEstadistica{};
                nueva.e.Id = f.idEmpleado;
                anyoT.push_back({posicion.value(f.idEmpleado), *rg, std::move(nueva)});
            }
            anyoT[*it].fila.e.sumar(f.e);
        }
    // By staff position, then by department rank: an employee first met in rank 2 and later in
    // rank 0 is listed with rank 0 first.
    std::stable_sort(anyoT.begin(), anyoT.end(), [](const Acumulado& a, const Acumulado& b) {
        return a.empleado != b.empleado ? a.empleado < b.empleado : a.dpto < b.dpto;
    });
    for (Acumulado& a : anyoT)
        t[TablaAnyo].push_back(std::move(a.fila));
    return t;
}

Resultado PorEmpleados(Database& db, int anyo, bool porNombre,
                       const CalculoEstadisticas::NombreDe& nombreDe,
                       const CalculoEstadisticas::Progreso& progreso) {
    ErrorScope pila("frmResAnual \\ RellenaListas");
    // The whole year is read in a single LeerPeriodo call, made inside the lambda so that calcular
    // also catches a failed read.
    return calcular(db, anyo, porNombre,
                    [&](const CatalogoTipos& c, const std::vector<int>& empleados) {
                        return TablasEmpleados(FuentesEstadistica::LeerPeriodo(
                                                   db, c, PrimerDia(anyo, 0), UltimoDia(anyo, 11)),
                                               empleados, anyo, nombreDe, progreso);
                    });
}

Resultado PorDepartamentos(Database& db, int anyo, bool porNombre, const QStringList& departamentos,
                           const QString& solo, const CalculoEstadisticas::NombreDe& nombreDe,
                           const CalculoEstadisticas::Progreso& progreso) {
    ErrorScope pila("frmResAnualDptos \\ RellenaListas");
    // Same path as PorEmpleados, but the ranges arrive already grouped by department.
    return calcular(db, anyo, porNombre,
                    [&](const CatalogoTipos& c, const std::vector<int>& empleados) {
                        return TablasDepartamentos(
                            FuentesEstadistica::LeerPorDepartamento(db, c, PrimerDia(anyo, 0),
                                                                    UltimoDia(anyo, 11)),
                            empleados, departamentos, solo, anyo, nombreDe, progreso);
                    });
}

} // namespace CalculoAnual
