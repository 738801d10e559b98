/*
 * Turns the shifts of a period into rows of statistics, per employee or per department.
 * PorEmpleados and PorDepartamentos pass a lambda to calcular, which fetches the staff and the
 * type catalogue, runs the lambda and turns an exception into a Fallo result. The lambda reads the
 * ranges and hands them to FilasEmpleados or FilasDepartamentos, which load them into a clsTotales
 * engine (a fresh one per department), run it and then ask it for each employee's totals. Totales
 * adds up finished rows.
 */
#include "statistics/CalculoEstadisticas.h"

#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "database/CargaPeriodo.h"
#include "incidences/ConsultasIncidencias.h"
#include "platform/Collation.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

std::vector<int> activos(Database& db, int desde, int hasta, bool porNombre) {
    return ConsultasIncidencias::EmpleadosActivos(db, desde, hasta, porNombre);
}

// filas runs inside the try, so a failure while reading or counting ends as Fallo too. With no
// employees the result is SinEmpleados, and neither the catalogue nor the shifts are read.
template <typename F>
CalculoEstadisticas::Resultado calcular(Database& db, int desde, int hasta, bool porNombre,
                                        F&& filas) {
    using R = CalculoEstadisticas::Resultado;
    R r;
    try {
        const std::vector<int> empleados = activos(db, desde, hasta, porNombre);
        if (empleados.empty()) {
            r.estado = R::SinEmpleados;
            return r;
        }
        const CatalogoTipos catalogo = CatalogoTipos::cargar(db);
        r.filas = filas(catalogo, empleados);
    } catch (...) {
        glbErrores.ManejoError();
        // Starts again from an empty result, so nothing set before the exception reaches the
        // caller.
        r = R{};
        r.estado = R::Fallo;
        r.numeroError = glbErrores.ErrorNumber();
        r.descripcionError = glbErrores.ErrorDescription();
    }
    return r;
}

} // namespace

namespace CalculoEstadisticas {

int PorcentajeDepartamentos(std::size_t i, std::size_t n) {
    if (n == 0) return 100;
    // nearbyint follows the current rounding mode, by default halves to even: 1 of 8 is 12.5 and
    // gives 12, 3 of 8 is 37.5 and gives 38. The cap keeps 100 if i goes beyond n.
    return std::min(100, int(std::nearbyint(double(i) * 100.0 / double(n))));
}

int PorcentajeEmpleados(std::size_t i, std::size_t n) {
    const int p = PorcentajeDepartamentos(i, n);
    // 199 of 200 is 99.5, already rounded to 100, so nothing is added there.
    return p < 100 ? p + 1 : 100;
}

std::vector<FilaEstadistica> FilasEmpleados(FuentesEstadistica::Filas f,
                                            const std::vector<int>& empleados, int desde,
                                            int hasta, const NombreDe& nombreDe,
                                            const Progreso& progreso,
                                            const std::optional<ReglasCuenta>& reglas,
                                            std::size_t plantilla) {
    clsTotales motor;
    motor.reglas = reglas;
    motor.rstDatos = std::move(f.tramos);
    motor.rstLibres = std::move(f.ausencias);
    motor.bolPorEmples = true;
    // One step for each employee the count meets, out of the whole staff.
    std::size_t contados = 0;
    // The hook has to be set before ProcesaStats, which calls it. A plantilla of 0 falls back on
    // the size of empleados, as n = 0 would show 100 at every step.
    if (progreso)
        motor.CambiandoEmpleado = [&] {
            progreso(PorcentajeEmpleados(contados++, plantilla ? plantilla : empleados.size()));
        };
    motor.ProcesaStats();

    // Both ends belong to the period: days 101 to 131 make 31, so 20 worked and 8 of absence leave
    // 3 gaps.
    const int dias = hasta - desde + 1;
    std::vector<FilaEstadistica> filas;
    filas.reserve(empleados.size());
    for (std::size_t i = 0; i < empleados.size(); ++i) {
        FilaEstadistica fila;
        fila.idEmpleado = empleados[i];
        fila.nombre = nombreDe ? nombreDe(fila.idEmpleado) : QString::number(fila.idEmpleado);
        fila.e = motor.TotalEmple(fila.idEmpleado);
        fila.huecos = dias - fila.e.DiasTot - fila.e.Ausencias();
        filas.push_back(std::move(fila));
    }
    return filas;
}

std::vector<FilaEstadistica> FilasDepartamentos(std::vector<FuentesEstadistica::GrupoDepartamento> grupos,
                                                const std::vector<int>& empleados,
                                                const QStringList& departamentos,
                                                const QString& solo, const NombreDe& nombreDe,
                                                const Progreso& progreso,
                                                const std::optional<ReglasCuenta>& reglas,
                                                std::size_t plantilla) {
    // The groups in the order of the chooser, the ranges without one first.
    QHash<QString, std::size_t> porClave;
    // Group 0 holds the ranges without a department and gets no key. If two groups share a key the
    // later one wins here, and the earlier is appended by the last loop over the groups.
    for (std::size_t g = 1; g < grupos.size(); ++g)
        porClave.insert(Collation::clave(grupos[g].nombre), g);
    std::vector<std::pair<QString, std::size_t>> orden; // (name shown, group; npos: no ranges)
    constexpr std::size_t ninguno = std::size_t(-1);
    const QString soloClave = Collation::clave(solo.trimmed());
    // Group 0 is indexed further down without a check, so grupos needs at least that element, even
    // an empty one, whenever solo is blank.
    if (solo.trimmed().isEmpty()) orden.emplace_back(SinDepartamento, 0);
    QHash<std::size_t, bool> usado;
    for (const QString& d : departamentos) {
        const QString nombre = d.trimmed();
        const QString clave = Collation::clave(nombre);
        if (!soloClave.isEmpty() && clave != soloClave) continue;
        const auto it = porClave.constFind(clave);
        // A group enters the order only once, even if its department is listed twice: its ranges
        // are moved out when it is counted, so a second entry would find them gone.
        if (it != porClave.cend() && usado.contains(*it)) continue;
        orden.emplace_back(nombre, it == porClave.cend() ? ninguno : *it);
        if (it != porClave.cend()) usado.insert(*it, true);
    }
    for (std::size_t g = 1; g < grupos.size(); ++g)
        if (!usado.contains(g) &&
            (soloClave.isEmpty() || Collation::clave(grupos[g].nombre) == soloClave))
            orden.emplace_back(grupos[g].nombre, g);

    std::vector<FilaEstadistica> filas;
    QHash<int, QString> nombres;
    // An employee may have rows in several departments, so nombreDe is asked once per id and the
    // answer kept.
    const auto nombre = [&](int id) {
        auto it = nombres.constFind(id);
        if (it == nombres.cend())
            it = nombres.insert(id, nombreDe ? nombreDe(id) : QString::number(id));
        return *it;
    };
    // The progress runs from 0 for each department, one step for each
    // employee the count meets, out of the whole staff.
    for (std::size_t k = 0; k < orden.size(); ++k) {
        if (orden[k].second == ninguno) continue;
        if (progreso) progreso(0);
        clsTotales motor;
        motor.reglas = reglas;
        motor.rstDatos = std::move(grupos[orden[k].second].tramos);
        motor.bolPorEmples = true;
        std::size_t contados = 0;
        if (progreso)
            motor.CambiandoEmpleado = [&] { progreso(PorcentajeDepartamentos(contados++, plantilla)); };
        motor.ProcesaStats();
        for (std::size_t i = 0; i < empleados.size(); ++i) {
            const int id = empleados[i];
            const clsEstadistica e = motor.TotalEmple(id);
            // An employee without counted days in this department gets no row. Absences are not
            // given to the engine here and huecos is not computed, so it stays 0.
            if (e.DiasTot <= 0) continue;
            FilaEstadistica f;
            f.idEmpleado = id;
            f.nombre = nombre(id);
            f.departamento = orden[k].first;
            f.e = e;
            filas.push_back(std::move(f));
        }
    }
    return filas;
}

Resultado PorEmpleados(Database& db, int desde, int hasta, bool porNombre,
                       const NombreDe& nombreDe, const Progreso& progreso) {
    // pila outlives the call to calcular, so it is still in place when the catch there records the
    // error.
    ErrorScope pila("frmEstadisticas \\ RellenarLista");
    return calcular(db, desde, hasta, porNombre,
                    [&](const CatalogoTipos& c, const std::vector<int>& empleados) {
                        return FilasEmpleados(FuentesEstadistica::LeerPeriodo(db, c, desde, hasta),
                                              empleados, desde, hasta, nombreDe, progreso, {},
                                              std::size_t(glbColEmpl.Count()));
                    });
}

Resultado PorDepartamentos(Database& db, int desde, int hasta, bool porNombre,
                           const QStringList& departamentos, const QString& solo,
                           const NombreDe& nombreDe, const Progreso& progreso) {
    ErrorScope pila("frmEstadisticasDpto \\ RellenarLista");
    return calcular(db, desde, hasta, porNombre,
                    [&](const CatalogoTipos& c, const std::vector<int>& empleados) {
                        return FilasDepartamentos(
                            FuentesEstadistica::LeerPorDepartamento(db, c, desde, hasta), empleados,
                            departamentos, solo, nombreDe, progreso, {}, std::size_t(glbColEmpl.Count()));
                    });
}

// An employee with rows in two departments adds both to the sums. An empty list still gives the
// row, with 0 gaps.
FilaEstadistica Totales(const std::vector<FilaEstadistica>& filas) {
    FilaEstadistica t;
    t.nombre = QStringLiteral("TOTALES");
    for (const FilaEstadistica& f : filas) {
        t.e.sumar(f.e);
        t.huecos += f.huecos;
    }
    return t;
}

} // namespace CalculoEstadisticas
