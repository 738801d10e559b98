/*
 * Checks a generator's settings, period, shift types and employees, and flattens them into one
 * DatosGen of plain arrays. LeerDatosGen validates first, then fills the result in passes that
 * build on each other: the types give rest days and clashes, the days give holidays and omissions,
 * and both feed the posts and finally the cells of permitido. The helpers count minutes from
 * midnight of the shift's own day, so an end above 1440 falls on the next day. Input that fails a
 * check leaves through ErrorEntradaGen, which throws, so later passes index without repeating
 * those checks.
 */
#include "outside/autogen/DatosGen.h"

#include "outside/autogen/ErroresGen.h"
#include "outside/autogen/GeneradorTurnos.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {

constexpr int MinutosDiaDatos = 1440;
constexpr int DiasSemanaDatos = 7;

// Weekday of a date, 0 Monday ... 6 Sunday.
int diaSemana(const QDate& f) {
    return f.dayOfWeek() - 1;
}

// Parts that are not a number are dropped without an error, and repeated ids collapse: "4, x,,7,4"
// gives 4 and 7.
QSet<qint32> idsDeTexto(const QString& texto) {
    QSet<qint32> ids;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint32 id = parte.trimmed().toInt(&ok);
        if (ok) ids.insert(id);
    }
    return ids;
}

// The abbreviation in quotes, or the position counted from 1 when the type has none.
QString nombreTipo(const TipoTurnoGen& t, int pos) {
    if (!t.Abrev().isEmpty()) return QStringLiteral("\"%1\"").arg(t.Abrev());
    return QString::number(pos);
}

void comprobarAjustes(const GeneradorTurnos& gen) {
    auto fuera = [](int v, int min, int max) { return v < min || v > max; };
    if (fuera(gen.TipoGen(), 0, 3))
        ErrorEntradaGen(QStringLiteral("El tipo de generación %1 no es válido.").arg(gen.TipoGen()));
    // The omit setting takes any value: one outside its list (-1, the list
    // with no entry chosen) omits no day, as the preview and the write-back
    // read it.
    if (fuera(gen.ModoVacs(), 1, 3))
        ErrorEntradaGen(QStringLiteral("La opción de vacaciones (%1) no es válida.").arg(gen.ModoVacs()));
    if (fuera(gen.Recuperar(), 0, 2))
        ErrorEntradaGen(QStringLiteral("La opción de recuperar turnos (%1) no es válida.").arg(gen.Recuperar()));
    if (fuera(gen.RotarTiposTurno(), 0, 5))
        ErrorEntradaGen(
            QStringLiteral("La opción de rotar tipos de turno (%1) no es válida.").arg(gen.RotarTiposTurno()));
    if (fuera(gen.FinDeSaltar(), 0, 2))
        ErrorEntradaGen(QStringLiteral("La opción de fines de semana (%1) no es válida.").arg(gen.FinDeSaltar()));
    // The two weekend numbers are checked only while the option is on. At least one weekend must
    // be free and at least one worked: 1 of 4 passes, 4 of 4 does not.
    if (gen.FinDeSaltar() != 0 && (gen.FinDeNum() < 1 || gen.FinDeTot() <= gen.FinDeNum()))
        ErrorEntradaGen(QStringLiteral("No es posible librar %1 de cada %2 fines de semana.")
                            .arg(gen.FinDeNum())
                            .arg(gen.FinDeTot()));
    // Type 3 passes with any offset; LeerDatosGen then raises a value below 1 to 1.
    if (gen.TipoGen() != 3 && gen.Offset() < 1)
        ErrorEntradaGen(QStringLiteral("El offset (%1) debe ser un número mayor que cero.").arg(gen.Offset()));
}

void comprobarTipo(const TipoTurnoGen& t, int pos) {
    if (t.Num() < 0)
        ErrorEntradaGen(QStringLiteral("El número de empleados del tipo de turno %1 no es válido.")
                            .arg(nombreTipo(t, pos)));
    if (t.Descanso() < 0)
        ErrorEntradaGen(QStringLiteral("Los días de descanso del tipo de turno %1 no son válidos.")
                            .arg(nombreTipo(t, pos)));
    const TramosGen& tramos = t.Tramos();
    if (tramos.Count() == 0)
        ErrorEntradaGen(QStringLiteral("El tipo de turno %1 no tiene tramos horarios.").arg(nombreTipo(t, pos)));
    // Ranges must come in time order without overlap, though one may start on the minute the last
    // one ended. As a start must lie below 1440, a range that reaches midnight or passes it can
    // only be the last one.
    int anterior = -1;
    int total = 0;
    for (const TramoGen& r : tramos) {
        if (r.Inicio() < 0 || r.Inicio() >= MinutosDiaDatos || r.Fin() <= r.Inicio() || r.Fin() > 2 * MinutosDiaDatos ||
            r.Inicio() < anterior)
            ErrorEntradaGen(QStringLiteral("El tipo de turno %1 tiene tramos horarios no válidos.")
                                .arg(nombreTipo(t, pos)));
        anterior = r.Fin();
        total += r.Minutos();
    }
    // The checks on each range alone would let one run from 0 to 2880, so the sum is bounded too.
    if (total > MinutosDiaDatos)
        ErrorEntradaGen(
            QStringLiteral("Los tramos del tipo de turno %1 suman más de 24 horas.").arg(nombreTipo(t, pos)));
}

// True when type a on one day and type b on the next overlap in time.
bool solapan(const TipoTurnoGen& a, const TipoTurnoGen& b) {
    for (const TramoGen& ra : a.Tramos()) {
        // A range that ends by midnight cannot reach the next day. The others are moved back 1440
        // minutes to compare on that day's clock: 1320-1800 becomes -120-360, which overlaps a
        // range starting at 300 but not one starting at 360, since the comparison is strict.
        if (ra.Fin() <= MinutosDiaDatos) continue;
        for (const TramoGen& rb : b.Tramos())
            if (std::min(ra.Fin() - MinutosDiaDatos, rb.Fin()) > std::max(ra.Inicio() - MinutosDiaDatos, rb.Inicio()))
                return true;
    }
    return false;
}

// Minutes in common between ranges of one day (a) and ranges of the next (b).
bool solapanRangos(const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b) {
    for (const auto& ra : a) {
        // Same shift by 1440 as in solapan, here on plain pairs because kept shifts carry their
        // ranges in that form.
        if (ra.second <= MinutosDiaDatos) continue;
        for (const auto& rb : b)
            if (std::min(ra.second - MinutosDiaDatos, rb.second) > std::max(ra.first - MinutosDiaDatos, rb.first))
                return true;
    }
    return false;
}

// An end of exactly 1440 does not count as passing midnight, and a shift without ranges gives
// false.
bool pasaMedianocheRangos(const std::vector<std::pair<int, int>>& r) {
    return std::any_of(r.begin(), r.end(), [](const auto& x) { return x.second > MinutosDiaDatos; });
}

// The cells (day * numTipos + type) that the employee's kept shifts rule
// out: the kept shift's own day, its rest days, the day after it when it
// passes midnight (prohibDiaSig), the types whose rest would reach it, and
// the types that overlap it on the day before or after.
std::vector<std::uint8_t> vetosFijos(const EmpleadoGen& emp, const TiposTurnoGen& tipos,
                                     const std::vector<std::vector<std::pair<int, int>>>& rangos,
                                     const DatosGen& d, bool prohibDiaSig) {
    const int D = d.numDias;
    const int T = d.numTipos;
    std::vector<std::uint8_t> veto;
    // An empty vector stands for "nothing ruled out"; the caller must test for it before indexing.
    if (emp.TurnosFijos().empty()) return veto;
    veto.assign(std::size_t(D) * std::size_t(T), 0);
    auto vetarDia = [&](qint64 i) {
        // Kept shifts may lie outside the period, and so may the days counted from them; those
        // days have no cell.
        if (i < 0 || i >= D) return;
        for (int t = 0; t < T; ++t) veto[std::size_t(i * T + t)] = 1;
    };
    for (const TurnoFijoGen& f : emp.TurnosFijos()) {
        if (!f.dia.isValid()) continue;
        // Negative for a shift before the period. With fd = -1 and two rest days, days 0 and 1 of
        // the period are still ruled out.
        const qint64 fd = d.fechaIni.daysTo(f.dia);
        vetarDia(fd);
        for (int k = 1; k <= f.descanso; ++k) vetarDia(fd + k);
        if (prohibDiaSig && pasaMedianocheRangos(f.tramos)) vetarDia(fd + 1);
        for (int t = 0; t < T; ++t) {
            const TipoTurnoGen& tipo = tipos.Item(t + 1);
            // Generated the day after the kept shift.
            if (fd + 1 >= 0 && fd + 1 < D && solapanRangos(f.tramos, rangos[std::size_t(t)]))
                veto[std::size_t((fd + 1) * T + t)] = 1;
            // Generated the day before it: overlap, past midnight, or rest
            // that reaches it.
            if (fd - 1 >= 0 && fd - 1 < D &&
                ((prohibDiaSig && tipo.Especial()) || solapanRangos(rangos[std::size_t(t)], f.tramos)))
                veto[std::size_t((fd - 1) * T + t)] = 1;
            // The rest here belongs to the generated type, so it looks backwards: with the kept
            // shift on day 5, a type with two rest days is ruled out on days 4 and 3.
            for (int k = 1; k <= d.descanso[std::size_t(t)]; ++k)
                if (fd - k >= 0 && fd - k < D) veto[std::size_t((fd - k) * T + t)] = 1;
        }
    }
    return veto;
}

// The weekdays of one weekend, and the weekday on which a weekend begins:
// the first of its days after the largest gap between them.
int inicioFinde(const std::vector<bool>& dias) {
    int mejor = -1;
    int mayorHueco = -1;
    for (int w = 0; w < DiasSemanaDatos; ++w) {
        if (!dias[std::size_t(w)]) continue;
        // Counts back, round the end of the week, to the previous marked day. For Sunday and
        // Monday (6 and 0), Monday has a gap of 1 and Sunday one of 6, so the weekend begins on
        // Sunday. A single marked day finds itself after 7 steps, which ends the loop.
        int hueco = 1;
        while (!dias[std::size_t((w - hueco + DiasSemanaDatos) % DiasSemanaDatos)]) ++hueco;
        // Strictly greater, so on a tie the earlier weekday wins: days 0, 3 and 6 have gaps 1, 3
        // and 3, and 3 is chosen. With no day marked the result stays -1.
        if (hueco > mayorHueco) {
            mayorHueco = hueco;
            mejor = w;
        }
    }
    return mejor;
}

// Rotation block of a date, a number that grows with the date.
int bloqueRotacion(const QDate& f, int rotar) {
    // Consecutive blocks get consecutive numbers, also across a year's end, so the caller can
    // subtract the first one and use the difference as an index.
    switch (rotar) {
    case 1: return int((f.toJulianDay()) / DiasSemanaDatos); // Monday to Sunday
    // Days 1-10, 11-20 and 21 to the end. Without the cap, day 31 would give 3 and share its
    // number with the first ten days of the next month.
    case 2: return (f.year() * 12 + f.month()) * 3 + std::min(2, (f.day() - 1) / 10);
    case 3: return (f.year() * 12 + f.month()) * 2 + (f.day() > 15 ? 1 : 0);
    case 4: return f.year() * 12 + f.month();
    case 5: return f.year() * 4 + (f.month() - 1) / 3;
    default: return -1;
    }
}

} // namespace

DatosGen LeerDatosGen(const GeneradorTurnos& gen) {
    comprobarAjustes(gen);
    const TiposTurnoGen* tipos = gen.TiposTurno().get();
    if (!tipos || tipos->Count() == 0) ErrorEntradaGen(QStringLiteral("No hay tipos de turno para la generación."));
    if (gen.Empleados().Count() == 0) ErrorEntradaGen(QStringLiteral("No hay empleados para la generación."));
    const PeriodoGen& periodo = gen.Periodo();
    // The end must be later than the start, so a period of a single day is refused.
    if (!periodo.FechaIni().isValid() || !periodo.FechaFin().isValid() || periodo.FechaFin() <= periodo.FechaIni())
        ErrorEntradaGen(QStringLiteral("El período de generación no es válido: la fecha final debe ser "
                                       "posterior a la inicial."));
    if (periodo.NumDias() > std::numeric_limits<qint16>::max())
        ErrorEntradaGen(QStringLiteral("El período de generación es demasiado largo."));
    // The day pass reads an element for each of the seven weekdays.
    if (gen.FestivosSemanales().NumElementos() < DiasSemanaDatos)
        ErrorEntradaGen(QStringLiteral("Los festivos semanales no son válidos."));

    DatosGen d;
    d.numDias = periodo.NumDias();
    d.numEmpleados = gen.Empleados().Count();
    d.numTipos = tipos->Count();
    d.fechaIni = periodo.FechaIni();
    d.tipoGen = gen.TipoGen();
    d.offset = std::max(1, gen.Offset());
    d.finDeNum = gen.FinDeNum();
    d.finDeTot = gen.FinDeTot();
    d.findes = gen.FinDeSaltar() != 0;
    d.recuperar = gen.Recuperar();
    d.modoVacs = gen.ModoVacs();
    d.semilla = gen.Semilla();
    d.limiteSegundos = gen.LimiteSegundos();
    // Either of the two flags is enough to forbid work on the day after a shift past midnight.
    const bool prohibDiaSig = gen.prohibDiaSig() || tipos->prohibDiaSig();
    const int T = d.numTipos;
    const int D = d.numDias;
    const int E = d.numEmpleados;

    // Types.
    std::vector<bool> soloFestivos(static_cast<std::size_t>(T), false);
    // The collections count from 1 and the arrays from 0, hence the t + 1 in each Item call.
    for (int t = 0; t < T; ++t) {
        const TipoTurnoGen& tipo = tipos->Item(t + 1);
        comprobarTipo(tipo, t + 1);
        d.num.push_back(tipo.Num());
        d.descanso.push_back(tipo.Descanso());
        d.minutos.push_back(tipo.MinutosTotales());
        // Relies on comprobarTipo having run: it guarantees a first range and the time order that
        // makes it the earliest.
        d.primerInicio.push_back(tipo.Tramos().Item(1).Inicio());
        bool todos = true;
        // A type barred on all seven weekdays is not dropped; it is taken as one for holidays
        // only, which the posts pass below applies.
        for (int w = 0; w < DiasSemanaDatos; ++w) todos = todos && tipo.DiasProhib().Elemento(w);
        soloFestivos[std::size_t(t)] = todos;
    }
    d.choque.assign(std::size_t(T) * std::size_t(T), 0);
    for (int a = 0; a < T; ++a)
        for (int b = 0; b < T; ++b) {
            const TipoTurnoGen& ta = tipos->Item(a + 1);
            // Row a is the earlier day. With the rule on, a type marked Especial clashes with all
            // types on the next day, itself included.
            d.choque[std::size_t(a * T + b)] = (prohibDiaSig && ta.Especial()) || solapan(ta, tipos->Item(b + 1));
        }

    // Days.
    QSet<QDate> festivos;
    for (const QDate& f : gen.Festivos()) festivos.insert(f);
    std::vector<bool> descansoSemanal(DiasSemanaDatos);
    for (int w = 0; w < DiasSemanaDatos; ++w) descansoSemanal[std::size_t(w)] = gen.FestivosSemanales().Elemento(w);
    std::vector<bool> diasFinde(DiasSemanaDatos, false);
    if (gen.FinDeSaltar() == 2) {
        diasFinde[5] = diasFinde[6] = true;
    } else if (gen.FinDeSaltar() == 1) {
        // Weekends are then whatever weekdays rest each week. At least one is needed, or
        // inicioFinde would have no day to return.
        diasFinde = descansoSemanal;
        if (std::none_of(diasFinde.begin(), diasFinde.end(), [](bool b) { return b; }))
            ErrorEntradaGen(QStringLiteral("No hay festivos semanales con los que alternar los fines de semana."));
    }
    const int inicio = d.findes ? inicioFinde(diasFinde) : -1;
    // The lowest int marks "no block seen yet" for both counters; the first block met becomes
    // number 0.
    int primerBloqueFinde = std::numeric_limits<int>::min();
    int primerBloqueRot = std::numeric_limits<int>::min();
    for (int i = 0; i < D; ++i) {
        const QDate f = d.fechaIni.addDays(i);
        const int w = diaSemana(f);
        const bool fest = descansoSemanal[std::size_t(w)] || festivos.contains(f);
        d.festivo.push_back(fest);
        bool omit = false;
        // A holiday on a Wednesday that is not a weekly rest day shows the difference: 1 omits it,
        // 2 and 3 keep it, 4 omits it.
        switch (gen.OmitFest()) {
        case 1: omit = fest; break;
        case 2: omit = !fest; break;
        case 3: omit = descansoSemanal[std::size_t(w)]; break;
        case 4: omit = !descansoSemanal[std::size_t(w)]; break;
        default: break;
        }
        d.omitido.push_back(omit);
        int finde = -1;
        if (d.findes && diasFinde[std::size_t(w)]) {
            const qint64 desde = f.toJulianDay() - inicio; // Julian day 0 is a Monday
            // Weeks are counted from the weekend's first day, so a weekend that crosses Sunday
            // night stays whole: with inicio 6, Sunday and the Monday after it give 0 and 1 past
            // the same multiple of 7. The second branch rounds down for negative values, where
            // plain division would turn -1 into 0 instead of -1.
            const int b = int(desde >= 0 ? desde / DiasSemanaDatos : (desde - DiasSemanaDatos + 1) / DiasSemanaDatos);
            if (primerBloqueFinde == std::numeric_limits<int>::min()) primerBloqueFinde = b;
            finde = b - primerBloqueFinde;
            // Days are visited in date order, so the last index plus one is the count. A period
            // that starts midway through a weekend still numbers that part 0.
            d.numFindes = finde + 1;
        }
        d.finde.push_back(finde);
        int bloque = -1;
        if (gen.RotarTiposTurno() > 0) {
            const int b = bloqueRotacion(f, gen.RotarTiposTurno());
            if (primerBloqueRot == std::numeric_limits<int>::min()) primerBloqueRot = b;
            // Blocks start at 0 wherever the period begins: by month from 20 March, the rest of
            // March is 0 and April is 1.
            bloque = b - primerBloqueRot;
            d.numBloques = bloque + 1;
        }
        d.bloque.push_back(bloque);
    }

    // Posts per day and type, from the type's own day rules.
    d.cupo.assign(std::size_t(D) * std::size_t(T), 0);
    std::vector<std::uint8_t> tipoDia(std::size_t(D) * std::size_t(T), 0);
    for (int i = 0; i < D; ++i) {
        const int w = diaSemana(d.fechaIni.addDays(i));
        for (int t = 0; t < T; ++t) {
            const TipoTurnoGen& tipo = tipos->Item(t + 1);
            const bool diaSemanaOk = !tipo.DiasProhib().Elemento(w);
            // On a holiday or weekly rest day the type must admit holidays and also be allowed on
            // that weekday, unless it is one for holidays only. On other days just the weekday
            // counts, so a holiday-only type gets no posts there.
            const bool ok = d.festivo[std::size_t(i)] ? !tipo.ProhibFest() && (diaSemanaOk || soloFestivos[std::size_t(t)])
                                                      : diaSemanaOk;
            // Kept apart from cupo because a cupo of 0 could also mean a type whose Num is 0,
            // which employees may still be permitted to work.
            tipoDia[std::size_t(i * T + t)] = ok && !d.omitido[std::size_t(i)];
            if (tipoDia[std::size_t(i * T + t)]) d.cupoDe(i, t) = tipo.Num();
        }
    }

    // Employees.
    std::vector<std::vector<std::pair<int, int>>> rangos(static_cast<std::size_t>(T));
    for (int t = 0; t < T; ++t)
        for (const TramoGen& r : tipos->Item(t + 1).Tramos()) rangos[std::size_t(t)].emplace_back(r.Inicio(), r.Fin());
    const QSet<qint32> especialAnt = idsDeTexto(gen.EmplesEspecialDiaAnt());
    const QSet<qint32> trabajanSig = idsDeTexto(gen.EmplesTrabajanDiaSig());
    d.permitido.assign(std::size_t(E) * std::size_t(D) * std::size_t(T), 0);
    d.ausente.assign(std::size_t(E) * std::size_t(D), 0);
    d.diasDisponibles.assign(std::size_t(E), 0);
    for (int e = 0; e < E; ++e) {
        const EmpleadoGen& emp = gen.Empleados().Item(e + 1);
        d.orden.push_back(e);
        for (int k = 1; k <= emp.TramosVacs().Count(); ++k) {
            const PeriodoGen& p = emp.TramosVacs().Item(k);
            if (!p.FechaIni().isValid() || !p.FechaFin().isValid()) continue;
            // Clips the absence to the period. With 30 days, a run from day -3 to day 4 marks days
            // 0 to 4, while one from 35 to 40 gives a = 35 and b = 29, and the loop does not run.
            const qint64 a = std::max<qint64>(0, d.fechaIni.daysTo(p.FechaIni()));
            const qint64 b = std::min<qint64>(D - 1, d.fechaIni.daysTo(p.FechaFin()));
            // With ModoVacs 3 the absence is not marked and so does not stop the employee from
            // being given shifts.
            for (qint64 i = a; i <= b; ++i) d.ausente[std::size_t(e * D + int(i))] = gen.ModoVacs() != 3;
        }
        const bool trabajaSig = trabajanSig.contains(emp.IdEmpleado());
        // Reads the sizes, first date and rest days already stored in d, so it must follow the
        // type pass.
        const std::vector<std::uint8_t> veto = vetosFijos(emp, *tipos, rangos, d, prohibDiaSig);
        for (int i = 0; i < D; ++i) {
            const QDate f = d.fechaIni.addDays(i);
            const int w = diaSemana(f);
            bool libre = !d.omitido[std::size_t(i)] && !d.ausente[std::size_t(e * D + i)];
            // Both employment dates are themselves workable, and a null date sets no bound.
            libre = libre && !(emp.FechaAntig().isValid() && f < emp.FechaAntig());
            libre = libre && !(emp.Cese().isValid() && f > emp.Cese());
            // A set with too few elements forbids nothing for the missing ones; the same holds for
            // TiposProhib below.
            libre = libre && !(emp.DiasProhib().NumElementos() > w && emp.DiasProhib().Elemento(w));
            libre = libre && !(emp.ProhibFest() && d.festivo[std::size_t(i)]);
            // A shift of the day before that passed midnight: its end is not
            // known here, so the first day stays free.
            libre = libre && !(i == 0 && especialAnt.contains(emp.IdEmpleado()));
            bool alguno = false;
            // When the day is not free the loop is skipped and its cells keep the 0 they were
            // assigned.
            for (int t = 0; libre && t < T; ++t) {
                bool ok = tipoDia[std::size_t(i * T + t)] != 0;
                ok = ok && !(emp.TiposProhib().NumElementos() > t && emp.TiposProhib().Elemento(t));
                ok = ok && (veto.empty() || !veto[std::size_t(i * T + t)]);
                if (trabajaSig) {
                    // The day after the period has a shift whose start is not
                    // known: no shift past midnight on the last day, and no
                    // rest that would run into that day.
                    ok = ok && !(i == D - 1 && tipos->Item(t + 1).Especial());
                    // Index D is the day after the period. With 30 days and two rest days, a shift
                    // on day 27 rests on 28 and 29 and is allowed; one on 28 would rest on day 30
                    // and is not.
                    ok = ok && !(d.descanso[std::size_t(t)] > 0 && i + d.descanso[std::size_t(t)] >= D);
                }
                d.permitido[(std::size_t(e) * std::size_t(D) + std::size_t(i)) * std::size_t(T) + std::size_t(t)] = ok;
                alguno = alguno || ok;
            }
            // Counts days, not cells: a day with three permitted types adds one.
            if (alguno) ++d.diasDisponibles[std::size_t(e)];
        }
    }
    return d;
}
