/*
 * Turns a generator's settings into plain data and tests a finished schedule against that copy,
 * adding one line of text per breach. CopiarEntrada is the only place that reads the generator;
 * ComprobarHorario works on the copy and the result alone. Values in the result count types from
 * 1, so value v is entry v - 1 of tipos, and zero or less means no shift. Shift times are minutes
 * from midnight of the day the shift starts, with anything above 1440 falling on the next day. The
 * shape of the result is tested first, since the later rules index it without bounds checks.
 */
#include "outside/autogen/ComprobadorTurnos.h"

#include <algorithm>

namespace {

constexpr int MinutosDiaComp = 1440;

// Pieces that don't parse as a whole number are dropped without notice and repeats merge in the
// set, so "3, x,,3" gives just {3}.
QSet<qint32> idsComprobador(const QString& texto) {
    QSet<qint32> r;
    for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (ok) r.insert(id);
    }
    return r;
}

// Position 0 is Monday, to match dayOfWeek() - 1 in the check. A shorter source leaves the
// remaining weekdays false, and elements past the seventh are ignored.
std::array<bool, 7> semana(const ConjuntoDias& c) {
    std::array<bool, 7> r{};
    for (int i = 0; i < 7 && i < c.NumElementos(); ++i) r[std::size_t(i)] = c.Elemento(i);
    return r;
}

// The comparison is strict: a stretch ending at 1440, midnight itself, stays within its day, while
// 1320 to 1800 (22:00 to 06:00) passes it.
bool pasaMedianoche(const EntradaComprobador::Tipo& t) {
    return std::any_of(t.tramos.begin(), t.tramos.end(), [](const auto& r) { return r.second > MinutosDiaComp; });
}

using Rangos = std::vector<std::pair<int, int>>;

bool pasaMedianoche(const Rangos& r) {
    return std::any_of(r.begin(), r.end(), [](const auto& x) { return x.second > MinutosDiaComp; });
}

// Minutes in common between a shift of one day and one of the next.
int solapeConSiguiente(const Rangos& a, const Rangos& b) {
    // The arguments are not interchangeable: `a` belongs to the earlier day and is moved back 1440
    // minutes to share the clock of `b`. For 1320-1800 followed by 300-780, the first becomes -120
    // to 360, and the common part runs from 300 to 360, giving 60 minutes.
    int total = 0;
    for (const auto& ra : a)
        for (const auto& rb : b) {
            const int ini = std::max(ra.first - MinutosDiaComp, rb.first);
            const int fin = std::min(ra.second - MinutosDiaComp, rb.second);
            // Pairs that don't meet give a negative length; clamping it at zero keeps them from
            // cancelling a real overlap of another pair.
            total += std::max(0, fin - ini);
        }
    return total;
}

} // namespace

EntradaComprobador CopiarEntrada(const GeneradorTurnos& gen) {
    EntradaComprobador r;
    r.inicio = gen.Periodo().FechaIni();
    r.fin = gen.Periodo().FechaFin();
    r.festivos = gen.Festivos();
    r.descansoSemanal = semana(gen.FestivosSemanales());
    r.omitFest = gen.OmitFest();
    r.modoVacs = gen.ModoVacs();
    // The rule is on when either the generator or its type collection asks for it; the pointer is
    // tested first because there may be no collection.
    r.prohibDiaSig = gen.prohibDiaSig() || (gen.TiposTurno() && gen.TiposTurno()->prohibDiaSig());
    // The collection counts from 1 and the copy from 0, so the order must be kept for value v to
    // find its type at v - 1. Without a collection tipos stays empty, and any positive value in
    // the result is then reported as out of range.
    if (gen.TiposTurno())
        for (int i = 1; i <= gen.TiposTurno()->Count(); ++i) {
            const TipoTurnoGen& t = gen.TiposTurno()->Item(i);
            EntradaComprobador::Tipo c;
            c.num = t.Num();
            c.descanso = t.Descanso();
            c.prohibFest = t.ProhibFest();
            c.diasProhib = semana(t.DiasProhib());
            for (const TramoGen& tr : t.Tramos()) c.tramos.emplace_back(tr.Inicio(), tr.Fin());
            r.tipos.push_back(c);
        }
    // An employee's position here is also the column of the result, so adding, skipping or sorting
    // employees would tie shifts to the wrong person.
    for (int i = 1; i <= gen.Empleados().Count(); ++i) {
        const EmpleadoGen& e = gen.Empleados().Item(i);
        EntradaComprobador::Empleado c;
        c.id = e.IdEmpleado();
        c.prohibFest = e.ProhibFest();
        c.diasProhib = semana(e.DiasProhib());
        for (int k = 0; k < e.TiposProhib().NumElementos(); ++k) c.tiposProhib.push_back(e.TiposProhib().Elemento(k));
        for (int k = 1; k <= e.TramosVacs().Count(); ++k)
            c.ausencias.emplace_back(e.TramosVacs().Item(k).FechaIni(), e.TramosVacs().Item(k).FechaFin());
        c.antig = e.FechaAntig();
        c.cese = e.Cese();
        c.fijos = e.TurnosFijos();
        r.empleados.push_back(c);
    }
    r.especialDiaAnt = idsComprobador(gen.EmplesEspecialDiaAnt());
    r.trabajanDiaSig = idsComprobador(gen.EmplesTrabajanDiaSig());
    return r;
}

QStringList ComprobarHorario(const EntradaComprobador& en, const ResultadoGen& res) {
    QStringList fallos;
    // Both end dates belong to the period: from the 1st to the 7th daysTo gives 6, hence the added
    // one.
    const int dias = int(en.inicio.daysTo(en.fin)) + 1;
    const int nEmp = int(en.empleados.size());
    const int nTipos = int(en.tipos.size());
    // A wrong number of days or of employees on a day ends the check at once, because tipoEn would
    // otherwise read past the end of the vectors.
    if (int(res.size()) != dias) {
        fallos << QStringLiteral("El cuadrante tiene %1 días y el período %2.").arg(res.size()).arg(dias);
        return fallos;
    }
    for (int d = 0; d < dias; ++d)
        if (int(res[std::size_t(d)].size()) != nEmp) {
            fallos << QStringLiteral("El día %1 tiene %2 empleados y no %3.").arg(d).arg(res[std::size_t(d)].size()).arg(nEmp);
            return fallos;
        }
    auto tipoEn = [&](int d, int e) { return int(res[std::size_t(d)][std::size_t(e)]); };
    auto donde = [&](int d, int e) {
        return QStringLiteral("%1, empleado %2").arg(en.inicio.addDays(d).toString(Qt::ISODate)).arg(en.empleados[std::size_t(e)].id);
    };

    for (int d = 0; d < dias; ++d) {
        const QDate fecha = en.inicio.addDays(d);
        const int wd = fecha.dayOfWeek() - 1;
        const bool semanal = en.descansoSemanal[std::size_t(wd)];
        const bool festivo = semanal || en.festivos.contains(fecha);
        // Modes 1 and 2 look at all holidays, 3 and 4 only at weekly rest days; any other value
        // omits nothing. A dated holiday on a working Wednesday is omitted by 1 and 4 but not by 2
        // and 3.
        bool omitido = false;
        if (en.omitFest == 1) omitido = festivo;
        if (en.omitFest == 2) omitido = !festivo;
        if (en.omitFest == 3) omitido = semanal;
        if (en.omitFest == 4) omitido = !semanal;
        std::vector<int> cuenta(static_cast<std::size_t>(nTipos), 0);
        for (int e = 0; e < nEmp; ++e) {
            const int v = tipoEn(d, e);
            if (v <= 0) continue;
            // Leaving here protects the lookup in tipos below and the count per type, which both
            // need a value within the collection.
            if (v > nTipos) {
                fallos << donde(d, e) + QStringLiteral(": tipo %1 fuera de la colección.").arg(v);
                continue;
            }
            const EntradaComprobador::Empleado& emp = en.empleados[std::size_t(e)];
            const EntradaComprobador::Tipo& tipo = en.tipos[std::size_t(v - 1)];
            ++cuenta[std::size_t(v - 1)];
            if (omitido) fallos << donde(d, e) + QStringLiteral(": turno en un día omitido.");
            // Mode 3 turns this rule off. Both ends of an absence are included, one with an
            // invalid date is ignored, and the break gives a single line even when absences
            // overlap.
            if (en.modoVacs != 3)
                for (const auto& a : emp.ausencias)
                    if (a.first.isValid() && a.second.isValid() && fecha >= a.first && fecha <= a.second) {
                        fallos << donde(d, e) + QStringLiteral(": turno en una ausencia.");
                        break;
                    }
            // An invalid date sets no limit, and the joining and leaving days themselves can be
            // worked.
            if (emp.antig.isValid() && fecha < emp.antig) fallos << donde(d, e) + QStringLiteral(": antes de su alta.");
            if (emp.cese.isValid() && fecha > emp.cese) fallos << donde(d, e) + QStringLiteral(": después de su cese.");
            if (emp.diasProhib[std::size_t(wd)]) fallos << donde(d, e) + QStringLiteral(": día de la semana prohibido al empleado.");
            if (emp.prohibFest && festivo) fallos << donde(d, e) + QStringLiteral(": festivo prohibido al empleado.");
            // The employee's list may be shorter than the collection; a type beyond its end counts
            // as allowed.
            if (std::size_t(v - 1) < emp.tiposProhib.size() && emp.tiposProhib[std::size_t(v - 1)])
                fallos << donde(d, e) + QStringLiteral(": tipo prohibido al empleado.");
            // A type barred on all seven weekdays that admits holidays passes on a holiday Tuesday
            // and fails on an ordinary one. A type barred only on Tuesdays fails on both.
            const bool soloFestivos = std::all_of(tipo.diasProhib.begin(), tipo.diasProhib.end(), [](bool b) { return b; });
            const bool permitido = festivo ? !tipo.prohibFest && (!tipo.diasProhib[std::size_t(wd)] || soloFestivos)
                                           : !tipo.diasProhib[std::size_t(wd)];
            if (!permitido) fallos << donde(d, e) + QStringLiteral(": el tipo no se admite ese día.");
            // Rest and clashes with the following days.
            for (int k = 1; k <= tipo.descanso; ++k) {
                if (d + k < dias && tipoEn(d + k, e) > 0)
                    fallos << donde(d, e) + QStringLiteral(": turno durante el descanso del tipo.");
                if (d + k == dias && en.trabajanDiaSig.contains(emp.id))
                    fallos << donde(d, e) + QStringLiteral(": el descanso llega al día siguiente al período, "
                                                           "en que el empleado trabaja.");
            }
            // The upper limit guards the lookup of the next day's type; an out-of-range value
            // there is reported when the loop reaches that day.
            if (d + 1 < dias && tipoEn(d + 1, e) > 0 && tipoEn(d + 1, e) <= nTipos) {
                const EntradaComprobador::Tipo& sig = en.tipos[std::size_t(tipoEn(d + 1, e) - 1)];
                if (en.prohibDiaSig && pasaMedianoche(tipo))
                    fallos << donde(d, e) + QStringLiteral(": turno el día siguiente a uno especial.");
                if (solapeConSiguiente(tipo.tramos, sig.tramos) > 0)
                    fallos << donde(d, e) + QStringLiteral(": se solapa con el turno del día siguiente.");
            }
            for (const TurnoFijoGen& f : emp.fijos) {
                if (!f.dia.isValid()) continue;
                // Negative when the kept shift came earlier: on the 10th, one kept on the 8th
                // gives -2, a breach if its rest is 2 days or more. Working with dates rather than
                // positions lets kept shifts outside the period count too.
                const qint64 df = fecha.daysTo(f.dia); // the kept shift's day, from this one
                if (df == 0) fallos << donde(d, e) + QStringLiteral(": turno en el día de un turno que se conserva.");
                if (df < 0 && -df <= f.descanso)
                    fallos << donde(d, e) + QStringLiteral(": turno durante el descanso de un turno que se conserva.");
                if (df > 0 && df <= tipo.descanso)
                    fallos << donde(d, e) + QStringLiteral(": el descanso del tipo llega a un turno que se conserva.");
                // The kept shift is the earlier of the two here and the later one in the next
                // test, so the arguments of solapeConSiguiente swap places.
                if (df == -1 && ((en.prohibDiaSig && pasaMedianoche(f.tramos)) ||
                                 solapeConSiguiente(f.tramos, tipo.tramos) > 0))
                    fallos << donde(d, e) + QStringLiteral(": choca con el turno que se conserva el día anterior.");
                if (df == 1 && ((en.prohibDiaSig && pasaMedianoche(tipo.tramos)) ||
                                solapeConSiguiente(tipo.tramos, f.tramos) > 0))
                    fallos << donde(d, e) + QStringLiteral(": choca con el turno que se conserva el día siguiente.");
            }
            if (d == 0 && en.especialDiaAnt.contains(emp.id))
                fallos << donde(d, e) + QStringLiteral(": el turno del día anterior pasa de medianoche.");
            if (d == dias - 1 && pasaMedianoche(tipo) && en.trabajanDiaSig.contains(emp.id))
                fallos << donde(d, e) + QStringLiteral(": pasa de medianoche y el empleado trabaja el día siguiente.");
        }
        // Only an excess is a breach; a type with too few employees passes. The added one turns
        // the position back into the type's number as the result uses it.
        for (int t = 0; t < nTipos; ++t)
            if (cuenta[std::size_t(t)] > en.tipos[std::size_t(t)].num)
                fallos << QStringLiteral("%1: %2 empleados en el tipo %3, que pide %4.")
                              .arg(fecha.toString(Qt::ISODate))
                              .arg(cuenta[std::size_t(t)])
                              .arg(t + 1)
                              .arg(en.tipos[std::size_t(t)].num);
    }
    return fallos;
}
