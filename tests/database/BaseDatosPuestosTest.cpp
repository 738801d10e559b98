/*
 * Checks which days of a period lack the staff that the daily-posts entries ask for.
 * PuestosIncompletos returns one flag per day, true when some entry that applies that day has
 * fewer shifts of its type than required. The entries are passed in or, when left out, taken from
 * the global glbPuestosDiarios, and the shifts come from the company open as glbConexion.
 */
#include "database/BaseDatosPuestos.h"
#include "EmpresaPrueba.h"
#include "core/Globales.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace BaseDatos;

// This day is a Monday, so an offset from it is also a weekday: 0 is Monday and 5 is Saturday.
constexpr int LunesPuestos = 45292; // 1 January 2024
constexpr int Sabado = LunesPuestos + 5;
// One bit per weekday starting with Monday at 1: 31 is 1+2+4+8+16, Monday to Friday, and 127 adds
// 32 and 64 for the weekend.
constexpr quint8 TodaLaSemana = 127;
constexpr quint8 DeLunesAViernes = 31;

// A daily-posts entry as the company's options are loaded into memory.
TipoTurnoGen puesto(int idTipoDia, int num, quint8 diasQueAplica) {
    TipoTurnoGen p;
    p.setId(qint16(idTipoDia));
    p.setNum(qint16(num));
    // The entry stores the days on which it does not apply, so the mask is set with the wanted
    // days and then inverted. Passing 31 leaves only Saturday and Sunday prohibited.
    p.DiasProhib().setMascara(diasQueAplica);
    p.DiasProhib().Invertir();
    return p;
}

class PuestosTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        tipo = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
        otroTipo = empresa.tipoTurno(QStringLiteral("T"), {{900, 1320}});
        // Four employees are enough for the tests; trabajan indexes this list, so its n must not
        // go above 4.
        for (int i = 0; i < 4; ++i)
            empleados.push_back(empresa.empleado(QStringLiteral("E%1").arg(i)));
    }
    // The entries are global and would otherwise carry over into the next test, where
    // WithoutEntriesEveryDayIsComplete relies on finding none.
    void TearDown() override { glbPuestosDiarios.clear(); }
    // n employees on the type that day.
    void trabajan(int dia, int n, int idTipo) {
        // Takes the first n employees and gives each a shift, so a second call for the same day
        // would use the same people again.
        for (int i = 0; i < n; ++i)
            empresa.turno(empleados[std::size_t(i)], dia, idTipo);
    }
    bool incompleto(int dia, const std::vector<TipoTurnoGen>& puestos) {
        const auto r = PuestosIncompletos(dia, dia, puestos);
        return r.size() == 1 && r[0];
    }
    EmpresaPrueba empresa;
    int tipo = 0, otroTipo = 0;
    std::vector<int> empleados;
};

TEST_F(PuestosTest, WithoutEntriesEveryDayIsComplete) {
    // Both ends count, so an offset of 30 gives 31 flags.
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos + 30), std::vector<bool>(31, false));
}

TEST_F(PuestosTest, OneEntryOnWeekdays) {
    // Two are needed from Monday to Friday. Monday has 2 and is complete, Tuesday has 1, Wednesday
    // has 3 of another type, and Thursday and Friday have nobody. The weekend is complete because
    // the entry does not apply there.
    const std::vector<TipoTurnoGen> puestos = {puesto(tipo, 2, DeLunesAViernes)};
    trabajan(LunesPuestos, 2, tipo);
    trabajan(LunesPuestos + 1, 1, tipo);
    trabajan(LunesPuestos + 2, 3, otroTipo); // other types do not count
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos + 6, puestos),
              (std::vector<bool>{false, true, true, true, true, false, false}));
}

TEST_F(PuestosTest, EveryShiftCountsWhateverTheEmployeesStatus) {
    // The leaving date is earlier than every day tested, so a count that looked at the employee's
    // status would find nobody.
    glbConexion.exec("UPDATE Empleados SET Cese = 45000"); // all left long ago
    trabajan(LunesPuestos, 2, tipo);
    EXPECT_FALSE(incompleto(LunesPuestos, {puesto(tipo, 2, TodaLaSemana)}));
}

TEST_F(PuestosTest, EntriesOfOneTypeAddUpAlsoOverEntriesThatDoNotApply) {
    const TipoTurnoGen cadaDia = puesto(tipo, 2, TodaLaSemana);
    const TipoTurnoGen laborables = puesto(tipo, 1, DeLunesAViernes);
    struct Caso {
        const char* nombre;
        std::vector<TipoTurnoGen> puestos;
        int dia, trabajando;
        bool incompleto;
    };
    // Needs of one type accumulate in list order, and the running sum is checked only at entries
    // that apply that day. On Saturday with 2 working, every day first checks 2 against 2 and
    // skips the weekday entry, so it is complete; weekdays first has already added 1, so the check
    // is 2 against 3.
    const Caso casos[] = {
        {"every day then weekdays, Monday, 2", {cadaDia, laborables}, LunesPuestos, 2, true},
        {"every day then weekdays, Monday, 3", {cadaDia, laborables}, LunesPuestos, 3, false},
        {"every day then weekdays, Saturday, 2", {cadaDia, laborables}, Sabado, 2, false},
        {"weekdays then every day, Monday, 2", {laborables, cadaDia}, LunesPuestos, 2, true},
        {"weekdays then every day, Monday, 3", {laborables, cadaDia}, LunesPuestos, 3, false},
        // The skipped weekday entry still adds to the sum.
        {"weekdays then every day, Saturday, 2", {laborables, cadaDia}, Sabado, 2, true},
        {"weekdays then every day, Saturday, 3", {laborables, cadaDia}, Sabado, 3, false},
    };
    for (const Caso& c : casos) {
        // Several cases share the same Monday or Saturday, so shifts left from the previous case
        // would change the count.
        glbConexion.exec("DELETE FROM Turnos");
        trabajan(c.dia, c.trabajando, tipo);
        EXPECT_EQ(incompleto(c.dia, c.puestos), c.incompleto) << c.nombre;
    }
}

TEST_F(PuestosTest, NobodyWorking) {
    // The two entries cover the week between them, 32 and 64 being the weekend bits. A day with no
    // shifts at all must still count as zero people, not be skipped for lack of rows.
    glbPuestosDiarios = {puesto(tipo, 1, DeLunesAViernes), puesto(otroTipo, 1, 32 | 64)};
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos + 6), std::vector<bool>(7, true));
    glbPuestosDiarios = {puesto(tipo, 1, DeLunesAViernes)};
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos + 6),
              (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(PuestosTest, PeriodBoundsAndFailures) {
    glbPuestosDiarios = {puesto(tipo, 1, TodaLaSemana)};
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos).size(), 1u);
    // A period that ends before it starts has no days, so the result is empty and the bounds are
    // not swapped.
    EXPECT_TRUE(PuestosIncompletos(LunesPuestos + 1, LunesPuestos).empty());
    // Ten years in one call.
    trabajan(LunesPuestos + 3000, 1, tipo);
    // Both ends included, 3652 days on makes 3653 flags. Only day 3000 has its one shift, which
    // leaves 3652 incomplete.
    const auto diez = PuestosIncompletos(LunesPuestos, LunesPuestos + 3652);
    ASSERT_EQ(diez.size(), 3653u);
    EXPECT_FALSE(diez[3000]);
    EXPECT_EQ(std::count(diez.begin(), diez.end(), true), 3652);
    // A failed read is logged and leaves the days complete.
    glbConexion.cerrar();
    // The entry still asks for one person every day and nobody works on these three, so a
    // successful read would have marked them all incomplete.
    EXPECT_EQ(PuestosIncompletos(LunesPuestos, LunesPuestos + 2), std::vector<bool>(3, false));
}

} // namespace
