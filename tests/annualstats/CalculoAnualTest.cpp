/*
 * Checks the yearly figures of CalculoAnual against a small company built in a real database, and
 * against the sample company. The helpers reduce the tables, twelve months and then the year, to
 * one sum per employee, and compruebaAnyo uses them to compare months with year and departments
 * with employees. The fixture sets the global options first, then writes staff and shifts, and
 * finally refreshes the collections, and the tests count through glbConexion. The sample company
 * test swaps that connection for another database and has to repeat the refresh.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "annualstats/CalculoAnual.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

int fechaAnual(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

QString nombreAnual(int id) {
    return BaseDatos::BuscaApodoONombre(id);
}

// The sum of the twelve month rows of each employee, by employee.
QHash<int, clsEstadistica> sumaMeses(const CalculoAnual::TablasAnuales& t) {
    // Indexing creates a zeroed entry for an employee seen for the first time, and several rows of
    // one employee in a month, as the department tables have, run together into one sum.
    QHash<int, clsEstadistica> r;
    for (int m = 0; m < 12; ++m)
        for (const FilaEstadistica& f : t[std::size_t(m)])
            r[f.idEmpleado].sumar(f.e);
    return r;
}

// In the department tables an employee can have a row for each department. This merges them, so
// that the result can be set against the employee tables.
QHash<int, clsEstadistica> porEmpleado(const std::vector<FilaEstadistica>& filas) {
    QHash<int, clsEstadistica> r;
    for (const FilaEstadistica& f : filas)
        r[f.idEmpleado].sumar(f.e);
    return r;
}

// Id is compared along with the figures but is not one of them, so it is cleared where two sums
// are compared whole.
void sinId(QHash<int, clsEstadistica>& h) {
    for (clsEstadistica& e : h)
        e.Id = 0;
}

// What must hold of any year: the months add up to the year, row by row; the
// departments add up to the employees' totals (hours always, days when no
// employee worked one date in two departments).
void compruebaAnyo(Database& db, int anyo, bool diasPartidos) {
    auto e = CalculoAnual::PorEmpleados(db, anyo, false, nombreAnual);
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_EQ(e.estado, CalculoAnual::Resultado::Lleno) << e.descripcionError.toStdString();
    const auto& anual = e.tablas[CalculoAnual::TablaAnyo];
    for (int m = 0; m < 12; ++m) {
        // Every month must list the same people in the same order as the year, including those
        // without shifts, so a row index means one employee in all the tables.
        ASSERT_EQ(e.tablas[std::size_t(m)].size(), anual.size()) << "month " << m;
        for (std::size_t i = 0; i < anual.size(); ++i)
            ASSERT_EQ(e.tablas[std::size_t(m)][i].idEmpleado, anual[i].idEmpleado);
    }
    int huecos = 0;
    auto meses = sumaMeses(e.tablas);
    for (const FilaEstadistica& f : anual) {
        clsEstadistica esperado = meses.value(f.idEmpleado);
        // The sum has no meaningful Id, so it takes the row's own and the comparison is left to
        // the figures.
        esperado.Id = f.e.Id;
        EXPECT_EQ(f.e, esperado) << f.nombre.toStdString();
        // The empty days are kept outside e, so the comparison above does not cover them. They are
        // checked as one total for the whole staff.
        huecos += f.huecos;
    }
    int huecosMeses = 0;
    for (int m = 0; m < 12; ++m)
        for (const FilaEstadistica& f : e.tablas[std::size_t(m)])
            huecosMeses += f.huecos;
    EXPECT_EQ(huecos, huecosMeses);
    // Each day of the year is worked, an absence or empty, and falls in exactly one of the three.
    // In 2024 they must add up to 366 even for Bea, whose days before joining count as empty.
    const int diasAnyo = QDate(anyo, 1, 1).daysInYear();
    for (const FilaEstadistica& f : anual)
        EXPECT_EQ(f.e.DiasTot + f.e.Ausencias() + f.huecos, diasAnyo) << f.nombre.toStdString();

    // The two empty arguments give no department order and no department filter, so every
    // department is counted.
    auto d = CalculoAnual::PorDepartamentos(db, anyo, false, {}, {}, nombreAnual);
    ASSERT_EQ(d.estado, CalculoAnual::Resultado::Lleno);
    for (int t = 0; t < CalculoAnual::Tablas; ++t) {
        auto dptos = porEmpleado(d.tablas[std::size_t(t)]);
        auto emples = porEmpleado(e.tablas[std::size_t(t)]);
        for (auto it = emples.begin(); it != emples.end(); ++it) {
            // An employee without shifts may have no row in a department table. value() then gives
            // zeros, which is what the employee table must show too.
            const clsEstadistica a = dptos.value(it.key());
            const clsEstadistica& b = it.value();
            EXPECT_EQ(a.HsTotales, b.HsTotales) << "table " << t << " employee " << it.key();
            EXPECT_EQ(a.HsFestivas, b.HsFestivas);
            EXPECT_EQ(a.HsNocturnas, b.HsNocturnas);
            EXPECT_EQ(a.HsFestNoct, b.HsFestNoct);
            // A day split between two departments counts once in each. Ana's 5 February is one day
            // in the employee table but one in Cocina and another in Sala, while its hours are
            // divided and still add up.
            if (!diasPartidos) {
                EXPECT_EQ(a.DiasTot, b.DiasTot) << "table " << t << " employee " << it.key();
                EXPECT_EQ(a.DiasFest, b.DiasFest);
            }
        }
    }
    auto dMeses = sumaMeses(d.tablas);
    auto dAnyo = porEmpleado(d.tablas[CalculoAnual::TablaAnyo]);
    sinId(dMeses);
    sinId(dAnyo);
    EXPECT_EQ(dMeses, dAnyo);
}

// A year of 2024 on a small company: Ana works a night from 31 January to
// 1 February and split shifts in two departments, Bea joins in June and has
// absences, Cris left in 2023.
class CalculoAnualTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Database& db = empresa.abrirComoConexion();
        // Starts from default options, so nothing set by an earlier test changes the count.
        glbOpciones = TipoOpciones{};
        // Day 1 is Sunday and day 7 Saturday, so weekends are holidays.
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        // Night hours run from 21:00 (1260 minutes) to 06:00 (360).
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        Fechas::FestivosAMatriz();
        ana = empresa.empleado("Ana", {}, fechaAnual(2020, 1, 1));
        bea = empresa.empleado("Bea", {}, fechaAnual(2024, 6, 10));
        cris = empresa.empleado("Cris", {}, fechaAnual(2020, 1, 1), fechaAnual(2023, 12, 31));
        // The end is before the start, so the shift crosses midnight: 120 minutes before it and
        // 360 after, 480 in all. The split shift below also makes 480, in two blocks of 240.
        const int noche = empresa.tipoTurno("N", {{1320, 360}});
        partido = empresa.tipoTurno("P", {{480, 720}, {780, 1020}});
        empresa.turno(ana, fechaAnual(2024, 1, 31), noche);
        empresa.turno(cris, fechaAnual(2024, 1, 2), noche); // left: counted nowhere
        // Every ninth day: 5, 14 and 23 February, 3 March and so on up to 16 December.
        for (int d = fechaAnual(2024, 2, 5); d < fechaAnual(2024, 12, 20); d += 9)
            empresa.turno(ana, d, partido);
        // Ten days that alternate between the split shift on even offsets and type 1 on odd ones.
        // Type 1 counts as vacation, which gives the five days expected for June.
        for (int d = fechaAnual(2024, 6, 10); d < fechaAnual(2024, 6, 20); ++d)
            empresa.turno(bea, d, (d - fechaAnual(2024, 6, 10)) % 2 ? 1 : partido);
        empresa.turno(bea, fechaAnual(2024, 12, 31), noche);
        // Sorted by start time, so index 0 is the morning block and index 1 the afternoon one.
        Statement tramos = db.prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        tramos.bindAll(partido);
        while (tramos.step())
            idsTramo.push_back(tramos.getInt(0));
        // These two calls come after the inserts, so that what they build takes in the whole staff
        // and its shifts.
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Assigns one block of an existing shift to a department. The block ids are those of the split
    // shift, so the day given must hold one. A block without such a row counts as worked without a
    // department.
    void departamento(int idEmpleado, int dia, int tramo, const QString& dpto) {
        Database& db = glbConexion;
        Statement s = db.prepare("SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        s.bindAll(idEmpleado, dia);
        ASSERT_TRUE(s.step());
        db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
            .bindAll(s.getInt(0), idsTramo.at(std::size_t(tramo)), dpto)
            .exec();
    }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0, cris = 0, partido = 0;
    std::vector<int> idsTramo;
};

// The night of 31 January counts its 480 minutes in January and nothing in
// February; the staff of the year is in every table; whoever left before the
// year is in none.
TEST_F(CalculoAnualTest, CadaMesCuentaSusTurnos) {
    auto r = CalculoAnual::PorEmpleados(glbConexion, 2024, false, nombreAnual);
    ASSERT_EQ(r.estado, CalculoAnual::Resultado::Lleno);
    for (const auto& t : r.tablas) {
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].nombre, "Ana");
        EXPECT_EQ(t[1].nombre, "Bea");
    }
    // The first index is the month less one and the second the row: 0 for Ana, 1 for Bea.
    EXPECT_EQ(r.tablas[0][0].e.HsTotales, 480);
    EXPECT_EQ(r.tablas[0][0].e.DiasTot, 1);
    // 31 days less the one worked. The hours after midnight do not turn 1 February into a worked
    // day.
    EXPECT_EQ(r.tablas[0][0].huecos, 30);
    // If the night were cut at midnight, February would have 360 minutes more.
    EXPECT_EQ(r.tablas[1][0].e.HsTotales, 3 * 480) << "5, 14 and 23 February";
    EXPECT_EQ(r.tablas[0][1].huecos, 31) << "Bea, before joining, shows the whole month empty";
    EXPECT_EQ(r.tablas[5][1].e.Vacs, 5);
    EXPECT_EQ(r.tablas[11][1].e.HsTotales, 480) << "the night of 31 December stays in the year";
}

// Months add up to the year, departments to the employees, on this company
// with and without split days, and on the sample company.
TEST_F(CalculoAnualTest, MesesYDepartamentosSumanElAnyo) {
    SCOPED_TRACE("without departments");
    // With no department assigned yet, no day can be split, so the days are compared as well as
    // the hours.
    compruebaAnyo(glbConexion, 2024, false);
    departamento(ana, fechaAnual(2024, 2, 5), 0, "Cocina");
    departamento(ana, fechaAnual(2024, 2, 5), 1, "Sala");
    // Only the morning block gets a department, so the day is split between Sa'la and none. The
    // quote in the name checks that the count copes with it.
    departamento(ana, fechaAnual(2024, 2, 14), 0, "Sa'la");
    departamento(bea, fechaAnual(2024, 6, 10), 1, "Cocina");
    {
        SCOPED_TRACE("days split between departments");
        compruebaAnyo(glbConexion, 2024, true);
    }
    // The list gives the order of the departments. Sa'la is not in it, and must still be counted,
    // after those that are.
    auto d = CalculoAnual::PorDepartamentos(glbConexion, 2024, false, {"Sala", "Cocina"}, {},
                                            nombreAnual);
    const auto& anual = d.tablas[CalculoAnual::TablaAnyo];
    ASSERT_GE(anual.size(), 4u);
    EXPECT_EQ(anual[0].idEmpleado, ana);
    EXPECT_EQ(anual[0].departamento, CalculoEstadisticas::SinDepartamento);
    EXPECT_EQ(anual[1].departamento, "Sala") << "in the chooser's order";
    EXPECT_EQ(anual[1].e.DiasTot, 1);
    EXPECT_EQ(anual[2].departamento, "Cocina");
    EXPECT_EQ(anual[3].departamento, "Sa'la");
    // The fifth argument limits the count to one department. Cocina has Ana on 5 February and Bea
    // on 10 June: two rows in the year and one in February.
    auto solo = CalculoAnual::PorDepartamentos(glbConexion, 2024, false, {"Sala", "Cocina"}, "Cocina",
                                               nombreAnual);
    ASSERT_EQ(solo.tablas[CalculoAnual::TablaAnyo].size(), 2u);
    EXPECT_EQ(solo.tablas[1].size(), 1u);
    // Unlike the employee tables, these do not list staff who have nothing to count.
    EXPECT_TRUE(solo.tablas[0].empty()) << "no range of Cocina in January";
}

// The sample company replaces the one made in SetUp, so the holidays and the collections built
// from the old one are built again before counting.
TEST_F(CalculoAnualTest, EjemploSumaElAnyo) {
    glbConexion.abrir(EmpresaPrueba::crearEjemplo());
    Fechas::FestivosAMatriz();
    Utilidades::NuevaColEmpl();
    BaseDatos::ActualizaVacios();
    // The first shift decides the year, so the test does not depend on a fixed date. The days are
    // not compared between departments, since the sample may have split ones.
    Statement s = glbConexion.prepare("SELECT MIN(Dia) FROM Turnos");
    ASSERT_TRUE(s.step());
    compruebaAnyo(glbConexion, DiaNumero::aFecha(s.getInt(0)).year(), true);
}

// Everyone joined in 2020 or later, so 2019 has no staff. That is a result of its own, distinct
// from a failure.
TEST_F(CalculoAnualTest, AnyoSinPlantilla) {
    EXPECT_EQ(CalculoAnual::PorEmpleados(glbConexion, 2019, false, nombreAnual).estado,
              CalculoAnual::Resultado::SinEmpleados);
    EXPECT_EQ(CalculoAnual::PorDepartamentos(glbConexion, 2019, false, {}, {}, nombreAnual).estado,
              CalculoAnual::Resultado::SinEmpleados);
}

// A count that fails says so and gives no figures.
TEST_F(CalculoAnualTest, FalloSinCifras) {
    // The table goes once the company is complete, so there is staff to count and the failure
    // comes from reading the shift blocks.
    glbConexion.exec("DROP TABLE Tramos");
    auto r = CalculoAnual::PorEmpleados(glbConexion, 2024, false, nombreAnual);
    EXPECT_EQ(r.estado, CalculoAnual::Resultado::Fallo);
    for (const auto& t : r.tablas)
        EXPECT_TRUE(t.empty());
}

} // namespace
