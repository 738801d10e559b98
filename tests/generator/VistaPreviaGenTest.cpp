/*
 * Checks the preview of a generated schedule: its figures per employee, its day marks and its day
 * headings. The figures are computed from the generation in memory, then the same generation is
 * written to a company and the statistics read back from there must agree. The day marks need no
 * company, only a generation and a calendar whose holidays the test sets.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "generator/EscrituraGeneracion.h"
#include "generator/VistaPreviaGen.h"
#include "statistics/CalculoEstadisticas.h"

#include <gtest/gtest.h>

namespace {

constexpr int LunesPrevia = 45292; // 1 January 2024

TipoGenerado tipoPrevia(const char* abrev, FilaTipoGen::Tramos tramos, int num = 1) {
    TipoGenerado t;
    t.abrev = QString::fromUtf8(abrev);
    t.tramos = std::move(tramos);
    t.num = num;
    return t;
}

// The figures of the preview are those the statistics windows show once the
// schedule is written: both come from the same engine.
TEST(VistaPreviaGenTest, FiguresMatchTheStatisticsOfTheWrittenSchedule) {
    EmpresaPrueba empresa;
    const int a = empresa.empleado(QStringLiteral("Ana"));
    const int b = empresa.empleado(QStringLiteral("Beto"));
    const int c = empresa.empleado(QStringLiteral("Ciro"));
    Database& db = empresa.abrirComoConexion();
    Generacion g;
    g.primerDia = LunesPrevia;
    g.numDias = 14;
    g.empleados = {a, b, c};
    g.tipos = {tipoPrevia("M", {{480, 900}}), tipoPrevia("N", {{1320, 1800}}), tipoPrevia("R", {{480, 720}, {960, 1200}})};
    // One cell per day and employee, day by day: day d of employee e is at d * 3 + e. A cell holds
    // the type's position in tipos counted from 1, and 0 means no shift.
    g.matriz.assign(std::size_t(g.numDias) * 3, 0);
    for (int d = 0; d < g.numDias; ++d) {
        // Ana goes through M, N, R and starts again, working all 14 days; Beto has N on odd days
        // only; Ciro keeps his zeros.
        g.matriz[std::size_t(d) * 3 + 0] = qint16(1 + d % 3);
        g.matriz[std::size_t(d) * 3 + 1] = qint16(d % 2 ? 2 : 0);
    }
    const ReglasCuenta reglas = ReglasCuenta::actuales();
    const auto previa = VistaPreviaGen::Calcular(g, reglas);
    ASSERT_TRUE(EscrituraGeneracion::Escribir(db, g, CalendarioGen::actual(), false).ok);
    // Both ends of the period count, hence the - 1: 14 days run from 45292 to 45305.
    const auto escrito = CalculoEstadisticas::PorEmpleados(db, LunesPrevia, LunesPrevia + g.numDias - 1, false,
                                                           [](int id) { return QString::number(id); });
    ASSERT_EQ(escrito.estado, CalculoEstadisticas::Resultado::Lleno);
    for (std::size_t e = 0; e < g.empleados.size(); ++e) {
        SCOPED_TRACE(e);
        const auto it = std::find_if(escrito.filas.begin(), escrito.filas.end(),
                                     [&](const FilaEstadistica& f) { return f.idEmpleado == g.empleados[e]; });
        // Ciro must have a row too, although he has no shifts.
        ASSERT_NE(it, escrito.filas.end());
        const clsEstadistica& p = previa.porEmpleado[e];
        EXPECT_EQ(p.DiasTot, it->e.DiasTot);
        EXPECT_EQ(p.DiasFest, it->e.DiasFest);
        EXPECT_EQ(p.HsTotales, it->e.HsTotales);
        EXPECT_EQ(p.HsNocturnas, it->e.HsNocturnas);
        EXPECT_EQ(p.HsFestivas, it->e.HsFestivas);
        EXPECT_EQ(p.HsFestNoct, it->e.HsFestNoct);
    }
    EXPECT_EQ(previa.porEmpleado[2].DiasTot, 0);
    // The highest DiasTot of the three, Ana's.
    EXPECT_EQ(previa.diasTotMax, 14);
    EXPECT_GT(previa.porEmpleado[0].HsTotales, 0);
}

TEST(VistaPreviaGenTest, DaysOmittedAndDaysWithoutTheirStaff) {
    Generacion g;
    g.primerDia = LunesPrevia;
    g.numDias = 5;
    g.empleados = {1, 2, 3};
    TipoGenerado m = tipoPrevia("M", {{480, 900}}, 2);
    TipoGenerado s = tipoPrevia("S", {{480, 900}}, 1);
    s.diasProhib = 1 << 2; // not on Wednesdays
    s.prohibFest = true;
    g.tipos = {m, s};
    g.matriz = {
        1, 1, 2, // Mon: complete
        1, 1, 1, // Tue: three on M, none on S
        1, 1, 0, // Wed: S excluded that weekday
        1, 0, 2, // Thu: one short on M
        1, 1, 0, // Fri: a holiday, S not on holidays
    };
    g.omitFest = 0;
    CalendarioGen cal;
    // Friday is the only holiday, so prohibFest frees S from its one place that day, as diasProhib
    // does on Wednesday; two on M are then enough.
    cal.esFestivo = [](int dia) { return dia == LunesPrevia + 4; };
    cal.esDescansoSemanal = [](int) { return false; };
    using M = VistaPreviaGen::MarcaDia;
    EXPECT_EQ(VistaPreviaGen::Marcas(g, cal), (std::vector<M>{M::Normal, M::Incompleto, M::Normal, M::Incompleto, M::Normal}));
    g.omitFest = 2; // working days left alone
    // Omission wins over missing staff: Tuesday and Thursday were Incompleto and are now Omitido.
    EXPECT_EQ(VistaPreviaGen::Marcas(g, cal), (std::vector<M>{M::Omitido, M::Omitido, M::Omitido, M::Omitido, M::Normal}));
    // 3 January is a Wednesday: the weekday's letter X, then the day of the month on a second
    // line.
    EXPECT_EQ(VistaPreviaGen::Cabecera(LunesPrevia + 2), "X\n3");
}

} // namespace
