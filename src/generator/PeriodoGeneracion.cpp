/*
 * Works out what a period of days means for the chosen employees: absences, days outside their
 * employment, holidays and shifts already stored. Days are whole numbers and periods include both
 * ends. The database is only read, and nothing is kept between calls. In Turnos, types 1 to 4 are
 * read as absences and those above 4 as shifts. Ausencias groups the result of DiasAusencia into
 * runs with Juntar, while FueraDePlantilla and Inactivos both start from fechasEmpleados.
 */
#include "generator/PeriodoGeneracion.h"

#include "core/Fechas.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <QStringList>
#include <algorithm>
#include <unordered_set>

namespace PeriodoGeneracion {

// Gives 0 for a valid period, 1 when a date is zero or negative and 2 when the dates do not
// ascend. Equal dates also give 2, so a period needs at least two days.
int Validado(int desde, int hasta) {
    if (desde <= 0 || hasta <= 0) return 1;
    return desde < hasta ? 0 : 2;
}

// Needs the days in ascending order; repeated days are absorbed. For example 3, 4, 4, 5, 9 gives
// (3,5) and (9,9).
Rachas Juntar(const std::vector<int>& dias) {
    Rachas r;
    for (int d : dias) {
        if (!r.empty() && (d == r.back().second + 1 || d == r.back().second)) r.back().second = d;
        else r.emplace_back(d, d);
    }
    return r;
}

QHash<qint64, int> DiasAusencia(Database& db, const std::vector<int>& empleados, int desde, int hasta) {
    const std::unordered_set<int> elegidos(empleados.begin(), empleados.end());
    QHash<qint64, int> r;
    auto s = db.prepare("SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN ? AND ? "
                        "AND IdTipoDia BETWEEN 1 AND 4");
    s.bindAll(desde, hasta);
    // The query filters by day and type only; employees are filtered here. The employee goes in
    // the high 32 bits and the day in the low ones, and the quint32 cast keeps a negative day from
    // spilling into the employee's half. A second row for the same cell replaces the first.
    while (s.step())
        if (elegidos.count(s.getInt(0))) r.insert((qint64(s.getInt(0)) << 32) | quint32(s.getInt(1)), s.getInt(2));
    return r;
}

std::map<int, Rachas> Ausencias(Database& db, const std::vector<int>& empleados, int desde, int hasta) {
    std::map<int, std::vector<int>> dias;
    const auto todos = DiasAusencia(db, empleados, desde, hasta);
    for (auto it = todos.begin(); it != todos.end(); ++it) dias[int(it.key() >> 32)].push_back(int(quint32(it.key())));
    std::map<int, Rachas> r;
    for (auto& [id, d] : dias) {
        // The hash yields its keys in no fixed order, and Juntar needs them ascending.
        std::sort(d.begin(), d.end());
        r[id] = Juntar(d);
    }
    return r;
}

namespace {
// A date of -1 stands for a null column or an employee without a row.
struct FechasPlantilla {
    int antig = -1;
    int cese = -1;
};
std::map<int, FechasPlantilla> fechasEmpleados(Database& db, const std::vector<int>& empleados) {
    std::map<int, FechasPlantilla> r;
    auto s = db.prepare("SELECT FechaAntig, Cese FROM Empleados WHERE IdEmpleado = ?");
    for (int id : empleados) {
        // One statement serves all employees, so it is reset before each new id is bound.
        s.reset();
        s.bind(1, id);
        FechasPlantilla f;
        if (s.step()) {
            if (!s.isNull(0)) f.antig = s.getInt(0);
            if (!s.isNull(1)) f.cese = s.getInt(1);
        }
        // Stored even when no row was found, so Inactivos can use at() for any id of the list.
        r[id] = f;
    }
    return r;
}
} // namespace

std::map<int, Rachas> FueraDePlantilla(Database& db, const std::vector<int>& empleados,
                                                          int desde, int hasta) {
    std::map<int, Rachas> r;
    for (const auto& [id, f] : fechasEmpleados(db, empleados)) {
        // For the period 100 to 130, a start on 110 gives (100,109). A start after the period is
        // cut to its end, which gives all of it.
        if (f.antig > desde) r[id].emplace_back(desde, std::min(hasta, f.antig - 1));
        // The leaving day itself still counts as employed: in the same period, leaving on 120
        // gives (121,130), and leaving on 50 gives the whole period.
        if (f.cese >= 0 && f.cese < hasta) r[id].emplace_back(std::max(desde, f.cese + 1), hasta);
    }
    return r;
}

std::vector<int> Inactivos(Database& db, const std::vector<int>& empleados, int desde, int hasta) {
    std::vector<int> r;
    const auto fechas = fechasEmpleados(db, empleados);
    for (int id : empleados) {
        const FechasPlantilla& f = fechas.at(id);
        // Only employees with no employed day in the period are listed; leaving on its first day
        // or starting on its last is enough to stay out.
        if ((f.cese >= 0 && f.cese < desde) || f.antig > hasta) r.push_back(id);
    }
    return r;
}

std::vector<int> Festivos(int desde, int hasta, const std::function<bool(int)>& esFestivoNoSemanal) {
    std::vector<int> r;
    for (int d = desde; d <= hasta; ++d)
        if (esFestivoNoSemanal(d)) r.push_back(d);
    return r;
}

QString TextoInactivos(const QStringList& apodos) {
    return QStringLiteral("Hay empleados cuyas fechas de cese o antiguedad\nno son compatibles con el período "
                          "introducido:  \n\n") +
           apodos.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nModifique las fechas o deseleccione los empleados referidos.  ");
}

std::vector<int> EspecialesDia(Database& db, int dia) {
    std::vector<int> r;
    auto s = db.prepare("SELECT t.IdEmpleado, r.Desde, r.Hasta FROM Turnos t JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia "
                        "WHERE t.Dia = ? AND t.IdTipoDia > 4 ORDER BY t.IdEmpleado");
    s.bind(1, dia);
    // The order by employee puts one person's ranges together, so comparing with the last entry is
    // enough to list each once.
    while (s.step())
        if (Fechas::PasaMedianoche(s.getInt(1), s.getInt(2)) && (r.empty() || r.back() != s.getInt(0)))
            r.push_back(s.getInt(0));
    return r;
}

std::vector<TurnoConservado> TurnosConservados(Database& db, const std::vector<int>& empleados, int desde,
                                               int hasta, const std::function<bool(int)>& seConserva) {
    const std::unordered_set<int> elegidos(empleados.begin(), empleados.end());
    std::vector<TurnoConservado> r;
    auto s = db.prepare("SELECT t.IdEmpleado, t.Dia, d.TipoDia, r.Desde, r.Hasta FROM Turnos t "
                        "JOIN TiposDia d ON d.IdTipoDia = t.IdTipoDia JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia "
                        "WHERE t.Dia BETWEEN ? AND ? AND t.IdTipoDia > 4 ORDER BY t.IdEmpleado, t.Dia, r.Desde, r.IdTramo");
    s.bindAll(desde, hasta);
    while (s.step()) {
        const int id = s.getInt(0);
        const int dia = s.getInt(1);
        if (!elegidos.count(id) || !seConserva(dia)) continue;
        // Rows come one per range, sorted by employee and day; a change in either opens a new
        // entry, and further ranges join the open one.
        if (r.empty() || r.back().empleado != id || r.back().dia != dia)
            r.push_back({id, dia, s.getText(2), {}});
        // Brings the start below 1440 before the end is worked out from it: 1500 becomes 60.
        const int inicio = s.getInt(3) % 1440;
        r.back().tramos.emplace_back(inicio, Fechas::FinTramo(inicio, s.getInt(4)));
    }
    return r;
}

std::vector<int> TrabajanDia(Database& db, int dia) {
    std::vector<int> r;
    // DISTINCT lists an employee with several shifts that day once; the order of the result is not
    // fixed.
    auto s = db.prepare("SELECT DISTINCT IdEmpleado FROM Turnos WHERE Dia = ? AND IdTipoDia > 4");
    s.bind(1, dia);
    while (s.step()) r.push_back(s.getInt(0));
    return r;
}

} // namespace PeriodoGeneracion
