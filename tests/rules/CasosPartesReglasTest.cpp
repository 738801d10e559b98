/*
 * Runs a table of cases through the rule review and compares the rows it returns. Each case pairs
 * a function that fills a company with employees, shift types and shifts with one rule line, a
 * period and the expected rows. The fixture opens a fresh company as the global connection before
 * the case fills it, because both the filling and the review work on that connection. The
 * parameter of the test is an index into the table. Expected and obtained rows are compared as
 * text, in order, so a missing, extra or misplaced row fails the case.
 */
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "platform/Transaction.h"
#include "rules/Revision.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
namespace partes {

// What a case builds in its own fresh company: employees, shift types and
// shifts over runs of days.
class Datos {
public:
    explicit Datos(EmpresaPrueba& e) : e_(e) {}
    // -1 stands for no date. `antig` is the first day of employment and `cese` the last one, both
    // as day numbers.
    int emp(const char* apodo, int antig = -1, int cese = -1) {
        return e_.empleado(QString::fromUtf8(apodo), {}, antig, cese);
    }
    // Each range is a start and an end time from h(). An end earlier than its start lies past
    // midnight, as in 22-02.
    int tipo(const char* abrev, std::initializer_list<std::pair<int, int>> tramos) {
        return e_.tipoTurno(QString::fromUtf8(abrev), tramos);
    }
    // One shift of the type on every day from `desde` to `hasta`.
    void dias(int empleado, int desde, int hasta, int idTipo) {
        // One transaction covers the whole run, since some cases insert thousands of shifts. It is
        // opened on the global connection, so the company must already be open as such. Both ends
        // of the run are included: a run from day 1 to day 5 gives five shifts.
        Transaction t(glbConexion);
        for (int d = desde; d <= hasta; ++d) e_.turno(empleado, d, idTipo);
        t.commit();
    }

private:
    EmpresaPrueba& e_;
};

// Shift type id of vacations. The cases use it without creating it, so a new company must already
// contain that type.
constexpr int kVacaciones = 1;

// One expected row. The date is kept as numbers and turned into text only in the test, once the
// locale is set; `a` equal to 0 selects the text "Varios" in its place.
struct Fila {
    const char* empleado;
    int a, m, d; // the row's first day; 0 for "Varios"
    const char* mensaje;
};

// The rule is a line of a rule file: the kind comes first, the limit third, and "ExclVac" in the
// last field leaves out periods with vacations. `desde` and `hasta` are both part of the period.
struct Caso {
    const char* nombre;
    std::function<void(Datos&)> preparar;
    const char* regla;
    int desde, hasta;
    // For kind 13, true counts touching ranges as one run: 08-10, 10-12, 16-20 are then two, not
    // three.
    bool contiguos;
    std::vector<Fila> filas;
    // True where the review is expected to give summary rows under "Varios" instead of one row per
    // shift, as with 4001 short shifts for kind 3 or 499 shifts for kinds 11 to 13.
    bool demasiados = false;
};

// Ana works 8-hour shifts from Monday to Friday of the second week of
// January 2024 only.
void segundaSemana(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    // Five shifts of 8 hours make exactly 40, so with a limit of 40 this week is not listed, while
    // the empty weeks on either side are.
    d.dias(d.emp("Ana"), dia(2024, 1, 8), dia(2024, 1, 12), o);
}

// Ana: a vacation Monday and 32 worked hours in the first week of 2024.
// Bea: only vacation days in the second.
void semanaConVacaciones(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    const int ana = d.emp("Ana");
    const int bea = d.emp("Bea");
    // The vacation Monday adds no hours: the week has 4 * 8 = 32. It is listed against a limit of
    // 40, but disappears once weeks with vacations are excluded.
    d.dias(ana, dia(2024, 1, 1), dia(2024, 1, 1), kVacaciones);
    d.dias(ana, dia(2024, 1, 2), dia(2024, 1, 5), o);
    // A week of nothing but vacations reads as not worked. With the exclusion only Bea's other
    // week, which has no shifts at all, stays in the list.
    d.dias(bea, dia(2024, 1, 8), dia(2024, 1, 14), kVacaciones);
}

// Over the four weeks of January 1-28, 2024: Ana works the first two weeks
// and leaves on the 14th; Carla joins on the 15th and works the last two;
// Dani is active without any shift; Eva left before the period.
void altasYBajas(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    // The 14th is a Sunday, so Ana's last week is complete and the weeks of the 15th and 22nd lie
    // wholly after her leaving. They are expected in the list all the same, even with a limit of
    // 0.
    const int ana = d.emp("Ana", -1, dia(2024, 1, 14));
    // Carla mirrors Ana: her two weeks before joining are listed with a limit of 40, but not with
    // a limit of 0.
    const int carla = d.emp("Carla", dia(2024, 1, 15));
    // No shifts in the whole period gives Dani a single row for the period, not one for each of
    // the four weeks.
    d.emp("Dani");
    // Eva's last day is the day before the period starts, so she must give no row at all.
    d.emp("Eva", -1, dia(2023, 12, 31));
    for (int semana = 0; semana < 2; ++semana) {
        // Monday to Friday, moved on by a week each turn: 1-5 and 8-12 January, 40 hours a week,
        // so a limit of 40 is just met.
        d.dias(ana, dia(2024, 1, 1) + 7 * semana, dia(2024, 1, 5) + 7 * semana, o);
        d.dias(carla, dia(2024, 1, 15) + 7 * semana, dia(2024, 1, 19) + 7 * semana, o);
    }
}

// February 2024: Ana works 15 8-hour days, Beto 10.
void febrero(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    // 15 * 8 = 120 hours, above the limit of 100, so Ana's February is not listed and only the
    // months around it are.
    d.dias(d.emp("Ana"), dia(2024, 2, 1), dia(2024, 2, 15), o);
    // 10 * 8 = 80 hours: worked, yet under 100, so the message gives the hours instead of saying
    // that the month was not worked.
    d.dias(d.emp("Beto"), dia(2024, 2, 1), dia(2024, 2, 10), o);
}

// February 2024: Ana a vacation day and 80 worked hours; Bea only vacation.
void mesConVacaciones(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    const int ana = d.emp("Ana");
    d.dias(ana, dia(2024, 2, 1), dia(2024, 2, 1), kVacaciones);
    // Ten days of 8 hours make the 80 hours of the expected message; the vacation day before them
    // counts for nothing. Excluding vacations removes the month of both employees, hence the case
    // with no rows.
    d.dias(ana, dia(2024, 2, 2), dia(2024, 2, 11), o);
    d.dias(d.emp("Bea"), dia(2024, 2, 1), dia(2024, 2, 5), kVacaciones);
}

// Ana works every day of January 2023 (248 hours) and takes a vacation day
// on 1 February 2023; nothing in 2024. Gil joins on the last day of 2024 and
// works it; Hugo joins on the first day after 2024.
void anyos(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    const int ana = d.emp("Ana");
    // 31 * 8 = 248 hours, the figure expected for 2023.
    d.dias(ana, dia(2023, 1, 1), dia(2023, 1, 31), o);
    // This day would drop Ana's 2023 if kind 9 honoured the vacation exclusion. The rows with and
    // without "ExclVac" are the same, so it does not.
    d.dias(ana, dia(2023, 2, 1), dia(2023, 2, 1), kVacaciones);
    // Joining on the last day of the period still gives Gil a row for each year: none worked in
    // 2023, 8 hours in 2024.
    d.dias(d.emp("Gil", dia(2024, 12, 31)), dia(2024, 12, 31), dia(2024, 12, 31), o);
    // Hugo joins one day after the period and is nevertheless expected, with the single row for
    // someone without work in the whole period.
    d.emp("Hugo", dia(2025, 1, 1));
}

// Shift types judged by their ranges, one shift of each in January 2024:
// T3 08-10, 10-12, 16-20 (three ranges, two runs); A 06-08, 09-10, 10-14 and
// B 14-18; G2 08-12, 14-18 (a gap of 2 hours); G3 08-12, 14:05-18; T 08-12,
// 12-16 (touching); U 08-12, 12:30-16; N 08-12, 22-02 (a gap of 10 hours).
void formas(Datos& d) {
    // One employee takes every type on successive days, so the date in an expected row tells the
    // type: T3 on the 1st, A on the 2nd, B on the 3rd, G2 on the 4th, G3 on the 5th, T on the 6th,
    // U on the 7th and N on the 8th. Changing the order of the table below moves these dates.
    const int ana = d.emp("Ana");
    // The types sit on the edges of the limits. With 2 hours as the longest gap, G2 (exactly 2)
    // passes and G3 (2 hours 5 minutes) does not. With 1 hour as the shortest, A (exactly 1)
    // passes and U (30 minutes) does not, while T has no gap at all.
    const struct {
        const char* abrev;
        std::initializer_list<std::pair<int, int>> tramos;
    } tipos[] = {
        {"T3", {{h(8), h(10)}, {h(10), h(12)}, {h(16), h(20)}}},
        {"A", {{h(6), h(8)}, {h(9), h(10)}, {h(10), h(14)}}},
        {"B", {{h(14), h(18)}}},
        {"G2", {{h(8), h(12)}, {h(14), h(18)}}},
        {"G3", {{h(8), h(12)}, {h(14, 5), h(18)}}},
        {"T", {{h(8), h(12)}, {h(12), h(16)}}},
        {"U", {{h(8), h(12)}, {h(12, 30), h(16)}}},
        {"N", {{h(8), h(12)}, {h(22), h(2)}}},
    };
    int d0 = dia(2024, 1, 1);
    for (const auto& t : tipos) {
        const int id = d.tipo(t.abrev, t.tramos);
        d.dias(ana, d0, d0, id);
        ++d0;
    }
    // A vacation on the 9th, inside the periods reviewed: it must not appear even with a limit of
    // 0 ranges, which finds every worked shift.
    d.dias(ana, d0, d0, kVacaciones);
}

// 499 shifts of G5 (08-10, 13-15, 18-20: two gaps of 3 hours) from 1 January
// 2024; G6 (08-12, 15-19) and T3 (three ranges in two runs) have no shift.
void muchos(Datos& d) {
    // Three ranges that do not touch, so they stay three runs: this type exceeds a limit of 2
    // whichever way ranges are counted.
    const int g5 = d.tipo("G5", {{h(8), h(10)}, {h(13), h(15)}, {h(18), h(20)}});
    // Neither this type nor T3 has any shift, yet both are named in the summaries for gaps: those
    // judge the shift types, not the shifts. Their gaps of 3 and 4 hours are over the limit of 2
    // and under the limit of 5.
    d.tipo("G6", {{h(8), h(12)}, {h(15), h(19)}});
    // Three ranges but two runs, so with a limit of 2 it is in the plain summary of kind 13 and
    // absent from the summary of runs.
    d.tipo("T3", {{h(8), h(10)}, {h(10), h(12)}, {h(16), h(20)}});
    // Adding 498 gives 499 days, as both ends count. 499 is the number that brings the summary; a
    // period starting one day later holds 498 shifts and gets a row for each.
    d.dias(d.emp("Ana"), dia(2024, 1, 1), dia(2024, 1, 1) + 498, g5);
}

// Runs of worked days in January 2024.
void rachas(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    d.dias(d.emp("Ana"), dia(2024, 1, 1), dia(2024, 1, 5), o);   // 5 days
    d.dias(d.emp("Beto"), dia(2024, 1, 1), dia(2024, 1, 6), o);  // 6 days
    // 14 days give one row against a limit of 5, not one for every further day. Reviewed from the
    // 3rd, 12 of them remain and the row starts on that day, while Beto keeps only four and
    // passes.
    d.dias(d.emp("Carla"), dia(2024, 1, 1), dia(2024, 1, 14), o); // 14 days
    const int dani = d.emp("Dani"); // 4 days, a vacation day, 4 days
    d.dias(dani, dia(2024, 1, 1), dia(2024, 1, 4), o);
    // Eight worked days surround this one. If a vacation did not break the run, Dani would exceed
    // the limit of 5.
    d.dias(dani, dia(2024, 1, 5), dia(2024, 1, 5), kVacaciones);
    d.dias(dani, dia(2024, 1, 6), dia(2024, 1, 9), o);
    const int eva = d.emp("Eva"); // 4 days, a day without shift, 4 days
    d.dias(eva, dia(2024, 1, 1), dia(2024, 1, 4), o);
    // The 5th has no shift at all, which has to break the run just as a vacation does.
    d.dias(eva, dia(2024, 1, 6), dia(2024, 1, 9), o);
    // Fran's last days and Gil's first follow each other.
    d.dias(d.emp("Fran"), dia(2024, 1, 1), dia(2024, 1, 3), o);
    // Three days each, and six if the two employees were joined, which would wrongly exceed the
    // limit of 5.
    d.dias(d.emp("Gil"), dia(2024, 1, 4), dia(2024, 1, 6), o);
}

// Ana: 1, 2, 3 and 5 January 2024; Beto: 10 January alone.
void diasSueltos(Datos& d) {
    const int o = d.tipo("O", {{h(8), h(16)}});
    const int ana = d.emp("Ana");
    d.dias(ana, dia(2024, 1, 1), dia(2024, 1, 3), o);
    // After the gap on the 4th a new run begins. With a limit of 0, Ana's rows are expected to
    // start on the 1st, 3rd and 5th: three rows, as many as her worked days after the first.
    d.dias(ana, dia(2024, 1, 5), dia(2024, 1, 5), o);
    // A single worked day, the employee's first, gives no row even with a limit of 0.
    d.dias(d.emp("Beto"), dia(2024, 1, 10), dia(2024, 1, 10), o);
}

// These texts replace the row for each week, month or year when an employee has no work in the
// whole period; the date of the row is then the first day of the period.
const char* const kSinTrabajoSem = "No trabaja en todo el periodo considerado (revisión horas mínimas semanales)";
const char* const kSinTrabajoMes = "No trabaja en todo el periodo considerado (revisión horas mínimas mensuales)";
const char* const kSinTrabajoAnyo = "No trabaja en todo el periodo considerado (revisión horas mínimas anuales)";

const std::vector<Caso>& casos() {
    // Built on the first call, which comes while the tests are being registered and no company is
    // open. The preparing functions are only stored here and run later, inside the test. The order
    // of the rows in each case is part of what is checked.
    static const std::vector<Caso> c = {
        // Kind 3.
        {"3: a type of exactly the limit passes, one minute less does not",
         [](Datos& d) {
             const int ocho = d.tipo("E8", {{h(8), h(16)}});
             // 08:00 to 15:59 is 7 hours 59 minutes, one minute under the limit of 8.
             const int menos = d.tipo("C", {{h(8), h(15, 59)}});
             const int ana = d.emp("Ana");
             d.dias(ana, dia(2024, 1, 2), dia(2024, 1, 2), ocho);
             d.dias(ana, dia(2024, 1, 3), dia(2024, 1, 3), menos);
         },
         "3;;8;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false, {{"Ana", 2024, 1, 3, "Menos de 8 hs. en un turno."}}},
        {"3: 4001 shifts give one summary row",
         [](Datos& d) { d.dias(d.emp("Ana"), dia(2020, 1, 1), dia(2020, 1, 1) + 4000, d.tipo("C", {{h(8), h(12)}})); },
         "3;;8;;;;", dia(2020, 1, 1), dia(2031, 12, 31), false, {{"Varios", 0, 0, 0, "Hay 4001 turnos con menos de 8 hs."}},
         true},
        // Kind 5.
        {"5: shifts in the second of three weeks only", segundaSemana, "5;;40;;;;", dia(2024, 1, 1), dia(2024, 1, 21),
         false,
         {{"Ana", 2024, 1, 1, "Menos de 40 hs. en la semana del: 1/1/24 al 7/1/24 (no trabaja esa semana)"},
          {"Ana", 2024, 1, 15, "Menos de 40 hs. en la semana del: 15/1/24 al 21/1/24 (no trabaja esa semana)"}}},
        {"5: vacation weeks counted", semanaConVacaciones, "5;;40;;;;", dia(2024, 1, 1), dia(2024, 1, 14), false,
         {{"Ana", 2024, 1, 1, "32 hs. (menos de 40 hs.) en la semana del: 1/1/24 al 7/1/24"},
          {"Ana", 2024, 1, 8, "Menos de 40 hs. en la semana del: 8/1/24 al 14/1/24 (no trabaja esa semana)"},
          {"Bea", 2024, 1, 1, "Menos de 40 hs. en la semana del: 1/1/24 al 7/1/24 (no trabaja esa semana)"},
          {"Bea", 2024, 1, 8, "Menos de 40 hs. en la semana del: 8/1/24 al 14/1/24 (no trabaja esa semana)"}}},
        {"5: vacation weeks left out", semanaConVacaciones, "5;;40;;;;ExclVac", dia(2024, 1, 1), dia(2024, 1, 14), false,
         {{"Ana", 2024, 1, 8, "Menos de 40 hs. en la semana del: 8/1/24 al 14/1/24 (no trabaja esa semana)"},
          {"Bea", 2024, 1, 1, "Menos de 40 hs. en la semana del: 1/1/24 al 7/1/24 (no trabaja esa semana)"}}},
        {"5: leaving and joining inside the period, active without shifts, left before", altasYBajas, "5;;40;;;;",
         dia(2024, 1, 1), dia(2024, 1, 28), false,
         {{"Ana", 2024, 1, 15, "Menos de 40 hs. en la semana del: 15/1/24 al 21/1/24 (no trabaja esa semana)"},
          {"Ana", 2024, 1, 22, "Menos de 40 hs. en la semana del: 22/1/24 al 28/1/24 (no trabaja esa semana)"},
          {"Carla", 2024, 1, 1, "Menos de 40 hs. en la semana del: 1/1/24 al 7/1/24 (no trabaja esa semana)"},
          {"Carla", 2024, 1, 8, "Menos de 40 hs. en la semana del: 8/1/24 al 14/1/24 (no trabaja esa semana)"},
          {"Dani", 2024, 1, 1, kSinTrabajoSem}}},
        {"5: limit 0 lists the weeks after the last day and those without shifts", altasYBajas, "5;;0;;;;",
         dia(2024, 1, 1), dia(2024, 1, 28), false,
         {{"Ana", 2024, 1, 15, "Menos de 0 hs. en la semana del: 15/1/24 al 21/1/24 (no trabaja esa semana)"},
          {"Ana", 2024, 1, 22, "Menos de 0 hs. en la semana del: 22/1/24 al 28/1/24 (no trabaja esa semana)"},
          {"Dani", 2024, 1, 1, kSinTrabajoSem}}},
        // Kind 7.
        {"7: months before and after the shifts; a month of 80 hours", febrero, "7;;100;;;;", dia(2024, 1, 1),
         dia(2024, 3, 31), false,
         {{"Ana", 2024, 1, 1, "Menos de 100 hs. en enero del 2024 (no trabaja ese mes)"},
          {"Ana", 2024, 3, 1, "Menos de 100 hs. en marzo del 2024 (no trabaja ese mes)"},
          {"Beto", 2024, 1, 1, "Menos de 100 hs. en enero del 2024 (no trabaja ese mes)"},
          {"Beto", 2024, 2, 1, "Menos de 100 hs. en febrero del 2024 (80 hs.)"},
          {"Beto", 2024, 3, 1, "Menos de 100 hs. en marzo del 2024 (no trabaja ese mes)"}}},
        {"7: limit 0 lists only the months after the last day", febrero, "7;;0;;;;", dia(2024, 1, 1), dia(2024, 3, 31),
         false,
         {{"Ana", 2024, 3, 1, "Menos de 0 hs. en marzo del 2024 (no trabaja ese mes)"},
          {"Beto", 2024, 3, 1, "Menos de 0 hs. en marzo del 2024 (no trabaja ese mes)"}}},
        {"7: vacation months counted", mesConVacaciones, "7;;100;;;;", dia(2024, 2, 1), dia(2024, 2, 29), false,
         {{"Ana", 2024, 2, 1, "Menos de 100 hs. en febrero del 2024 (80 hs.)"},
          {"Bea", 2024, 2, 1, "Menos de 100 hs. en febrero del 2024 (no trabaja ese mes)"}}},
        {"7: vacation months left out", mesConVacaciones, "7;;100;;;;ExclVac", dia(2024, 2, 1), dia(2024, 2, 29), false,
         {}},
        {"7: joining the day after the period without shifts; left before",
         [](Datos& d) {
             // The period ends on 29 February, so Carla joins the day after it and is still listed
             // as not working in all of it.
             d.emp("Carla", dia(2024, 3, 1));
             // Eva's last day is the one before the period, so no row is expected.
             d.emp("Eva", -1, dia(2024, 1, 31));
             // One day later than Carla, and no longer listed: the day after the period is the
             // last joining date that counts.
             d.emp("Fran", dia(2024, 3, 2));
         },
         "7;;100;;;;", dia(2024, 2, 1), dia(2024, 2, 29), false, {{"Carla", 2024, 2, 1, kSinTrabajoMes}}},
        // Kind 9.
        {"9: a year after the last shift is not worked; joining on the last day or the day after", anyos,
         "9;;1600;;;;", dia(2023, 1, 1), dia(2024, 12, 31), false,
         {{"Ana", 2023, 1, 1, "248 hs. (menos de 1600 hs.) en 2023"},
          {"Ana", 2024, 1, 1, "Menos de 1600 hs. en 2024 (no trabaja ese año)"},
          {"Gil", 2023, 1, 1, "Menos de 1600 hs. en 2023 (no trabaja ese año)"},
          {"Gil", 2024, 1, 1, "8 hs. (menos de 1600 hs.) en 2024"},
          {"Hugo", 2023, 1, 1, kSinTrabajoAnyo}}},
        {"9: the vacation exclusion plays no part", anyos, "9;;1600;;;;ExclVac", dia(2023, 1, 1), dia(2024, 12, 31),
         false,
         {{"Ana", 2023, 1, 1, "248 hs. (menos de 1600 hs.) en 2023"},
          {"Ana", 2024, 1, 1, "Menos de 1600 hs. en 2024 (no trabaja ese año)"},
          {"Gil", 2023, 1, 1, "Menos de 1600 hs. en 2023 (no trabaja ese año)"},
          {"Gil", 2024, 1, 1, "8 hs. (menos de 1600 hs.) en 2024"},
          {"Hugo", 2023, 1, 1, kSinTrabajoAnyo}}},
        // Kinds 11 to 13.
        {"13: three ranges counted one by one", formas, "13;;2;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 1, "Turno con más de 2 tramos (Tipo de Turno \"T3\")"},
          {"Ana", 2024, 1, 2, "Turno con más de 2 tramos (Tipo de Turno \"A\")"}}},
        {"13: runs of touching ranges", formas, "13;;1;;;;", dia(2024, 1, 1), dia(2024, 1, 31), true,
         {{"Ana", 2024, 1, 1, "Turno con más de 1 tramos (Tipo de Turno \"T3\")"},
          {"Ana", 2024, 1, 2, "Turno con más de 1 tramos (Tipo de Turno \"A\")"},
          {"Ana", 2024, 1, 4, "Turno con más de 1 tramos (Tipo de Turno \"G2\")"},
          {"Ana", 2024, 1, 5, "Turno con más de 1 tramos (Tipo de Turno \"G3\")"},
          {"Ana", 2024, 1, 7, "Turno con más de 1 tramos (Tipo de Turno \"U\")"},
          {"Ana", 2024, 1, 8, "Turno con más de 1 tramos (Tipo de Turno \"N\")"}}},
        {"13: limit 0 finds every worked shift", formas, "13;;0;;;;", dia(2024, 1, 3), dia(2024, 1, 9), false,
         {{"Ana", 2024, 1, 3, "Turno con más de 0 tramos (Tipo de Turno \"B\")"},
          {"Ana", 2024, 1, 4, "Turno con más de 0 tramos (Tipo de Turno \"G2\")"},
          {"Ana", 2024, 1, 5, "Turno con más de 0 tramos (Tipo de Turno \"G3\")"},
          {"Ana", 2024, 1, 6, "Turno con más de 0 tramos (Tipo de Turno \"T\")"},
          {"Ana", 2024, 1, 7, "Turno con más de 0 tramos (Tipo de Turno \"U\")"},
          {"Ana", 2024, 1, 8, "Turno con más de 0 tramos (Tipo de Turno \"N\")"}}},
        {"11: a gap of exactly the limit passes", formas, "11;;2;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 1, "Más de 2 hs. entre tramos seguidos (Tipo de Turno \"T3\")"},
          {"Ana", 2024, 1, 5, "Más de 2 hs. entre tramos seguidos (Tipo de Turno \"G3\")"},
          {"Ana", 2024, 1, 8, "Más de 2 hs. entre tramos seguidos (Tipo de Turno \"N\")"}}},
        {"11: a gap up to a range past midnight", formas, "11;;9;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 8, "Más de 9 hs. entre tramos seguidos (Tipo de Turno \"N\")"}}},
        {"12: touching ranges are no gap", formas, "12;;1;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 7, "Menos de 1 hs. entre tramos seguidos (Tipo de Turno \"U\")"}}},
        {"12: a gap up to a range past midnight", formas, "12;;11;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 1, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"T3\")"},
          {"Ana", 2024, 1, 2, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"A\")"},
          {"Ana", 2024, 1, 4, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"G2\")"},
          {"Ana", 2024, 1, 5, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"G3\")"},
          {"Ana", 2024, 1, 7, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"U\")"},
          {"Ana", 2024, 1, 8, "Menos de 11 hs. entre tramos seguidos (Tipo de Turno \"N\")"}}},
        {"11: 499 shifts give one summary row per offending type", muchos, "11;;2;;;;", dia(2024, 1, 1),
         dia(2025, 12, 31), false,
         {{"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G5\" tienen más de 2 hs. entre un tramo y el siguiente."},
          {"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G6\" tienen más de 2 hs. entre un tramo y el siguiente."},
          {"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"T3\" tienen más de 2 hs. entre un tramo y el siguiente."}},
         true},
        {"12: 499 shifts give one summary row per offending type", muchos, "12;;5;;;;", dia(2024, 1, 1),
         dia(2025, 12, 31), false,
         {{"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G5\" tienen menos de 5 hs. entre un tramo y el siguiente."},
          {"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G6\" tienen menos de 5 hs. entre un tramo y el siguiente."},
          {"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"T3\" tienen menos de 5 hs. entre un tramo y el siguiente."}},
         true},
        {"13: 499 shifts, plain summary", muchos, "13;;2;;;;", dia(2024, 1, 1), dia(2025, 12, 31), false,
         {{"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G5\" tienen más de 2 tramos"},
          {"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"T3\" tienen más de 2 tramos"}},
         true},
        {"13: 499 shifts, summary of runs", muchos, "13;;2;;;;", dia(2024, 1, 1), dia(2025, 12, 31), true,
         {{"Varios", 0, 0, 0, "Todos los turnos con Tipo de Turno \"G5\" tienen más de 2 tramos."}}, true},
        {"13: 498 shifts in the period are listed", muchos, "13;;2;;;;", dia(2024, 1, 2), dia(2025, 12, 31), true, {}},
        // Kind 14.
        {"14: runs of 5, 6 and 14 days, runs broken by a vacation or a free day, employees never joined", rachas,
         "14;;5;;;;", dia(2024, 1, 1), dia(2024, 1, 31), false,
         {{"Beto", 2024, 1, 1, "Más de 5 días seguidos a partir del 1/1/24"},
          {"Carla", 2024, 1, 1, "Más de 5 días seguidos a partir del 1/1/24"}}},
        {"14: a run under way counts from the first day of the period", rachas, "14;;5;;;;", dia(2024, 1, 3),
         dia(2024, 1, 31), false, {{"Carla", 2024, 1, 3, "Más de 5 días seguidos a partir del 3/1/24"}}},
        {"14: limit 0 lists every worked day after the employee's first", diasSueltos, "14;;0;;;;", dia(2024, 1, 1),
         dia(2024, 1, 31), false,
         {{"Ana", 2024, 1, 1, "Más de 0 días seguidos a partir del 1/1/24"},
          {"Ana", 2024, 1, 3, "Más de 0 días seguidos a partir del 3/1/24"},
          {"Ana", 2024, 1, 5, "Más de 0 días seguidos a partir del 5/1/24"}}},
    };
    return c;
}

class CasosPartesReglasTest : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        // The expected messages contain Spanish month names and dates such as 1/1/24, and the test
        // formats its own dates with this default locale too.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        glbOpciones = TipoOpciones{};
        empresa.emplace();
        // Makes the new company the global connection, which Datos::dias() and the review both
        // use; it must come before any case is prepared.
        empresa->abrirComoConexion();
    }
    void TearDown() override {
        // The company goes away after each case, so no employee or shift reaches the next one.
        empresa.reset();
        QLocale::setDefault(QLocale::c());
    }
    std::optional<EmpresaPrueba> empresa;
};

// Each case is reviewed through the review driver, in a company of its own.
TEST_P(CasosPartesReglasTest, RowsOfTheCase) {
    const Caso& c = casos()[GetParam()];
    // The test itself is named by a number, so the name of the case is added to every failure
    // message.
    SCOPED_TRACE(c.nombre);
    Datos datos(*empresa);
    c.preparar(datos);
    QString error;
    const auto regla = Regla::desdeLinea(QString::fromUtf8(c.regla), &error);
    // Stops here on a rule line that cannot be read, because the result is dereferenced in the
    // next statement.
    ASSERT_TRUE(regla) << error.toStdString();
    const ResultadoRevision r = Varios::Revision(glbConexion, {*regla}, c.desde, c.hasta, c.contiguos);
    EXPECT_TRUE(r.errores.isEmpty());
    EXPECT_EQ(r.demasiados, c.demasiados);
    // Built as a std::string so that the text is compared, not the pointers. The name must stay
    // the same as in the table: otherwise this case would be compared with its empty list of rows.
    if (c.nombre == std::string("13: 498 shifts in the period are listed")) {
        // 498 of the 499 shifts of G5 lie in the period: each has its row.
        ASSERT_EQ(r.filas.size(), 498u);
        EXPECT_EQ(r.filas.front().mensaje.toStdString(), "Turno con más de 2 tramos (Tipo de Turno \"G5\")");
        // The period leaves out the first shift, so the first row belongs to 2 January.
        EXPECT_EQ(r.filas.front().diaNum, dia(2024, 1, 2));
        return;
    }
    // Rows become single lines of text, so a failure prints both lists in readable form.
    std::vector<std::string> obtenidas, esperadas;
    for (const FilaResultado& f : r.filas)
        obtenidas.push_back((f.empleado + QStringLiteral(" | ") + f.dia + QStringLiteral(" | ") + f.mensaje).toStdString());
    for (const Fila& f : c.filas) {
        // Uses the default locale's short format, the same form as the day text of the obtained
        // rows.
        const QString d = f.a ? QLocale().toString(QDate(f.a, f.m, f.d), QLocale::ShortFormat) : QStringLiteral("Varios");
        esperadas.push_back((QString::fromUtf8(f.empleado) + QStringLiteral(" | ") + d + QStringLiteral(" | ") +
                             QString::fromUtf8(f.mensaje))
                                .toStdString());
    }
    // Comparing whole lists checks the number of rows and their order as well as their contents.
    EXPECT_EQ(obtenidas, esperadas);
    EXPECT_EQ(r.total, r.filas.size());
    for (const FilaResultado& f : r.filas) {
        // Summary rows carry the kind and the limit of their rule too, so the loop makes no
        // exception for them.
        EXPECT_EQ(f.tipo, regla->tipo);
        EXPECT_EQ(f.valor, regla->valor);
        // Column 4: the exclusion of kinds 5 and 7; nothing for kind 9.
        EXPECT_EQ(f.extra, regla->tipo == 5 || regla->tipo == 7 ? regla->excl : QString());
    }
}

// The range gives one test per index, from 0 to the last case, so a case added to the table is run
// without further changes. One inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Casos, CasosPartesReglasTest, ::testing::Range<std::size_t>(0, casos().size()));

} // namespace partes
} // namespace
