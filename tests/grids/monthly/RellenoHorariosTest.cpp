#include "FixtureHorarios.h"
#include "grids/monthly/AnchosHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RellenoHorarios.h"

#include <QColor>

namespace {

using namespace Horario;

class RellenoHorariosTest : public FixtureHorarios {
protected:
    Datos rellenarCon(int modo = 0, int color = 0, int campo = 4, bool asc = true, const QString& dpto = {}) {
        Parametros p;
        p.primerDia = kPrimer;
        p.modo = modo;
        p.colorModo = color;
        p.campoOrden = campo;
        p.ordenAsc = asc;
        p.filtroDpto = dpto;
        return rellenar(*db, p);
    }
    static QStringList nombres(const Datos& d) {
        QStringList n;
        for (const Fila& f : d.filas) n << f.nombre;
        return n;
    }
};

TEST_F(RellenoHorariosTest, ShowsTheEmployeesActiveOnSomeDayOfThe31) {
    empresa.turno(ido, kPrimer, manana); // a shift of someone not shown changes nothing
    const Datos d = rellenarCon();
    EXPECT_TRUE(d.fallos.isEmpty());
    // Cesa leaves on the first day and Entra joins on the last: both shown.
    EXPECT_EQ(nombres(d), (QStringList{"Ana", "Bea", "Cesa", "Entra"}));
    EXPECT_EQ(d.fila(ido), -1);
    EXPECT_EQ(d.fila(futuro), -1);
    EXPECT_EQ(d.dias[0].dia, kPrimer);
    EXPECT_EQ(d.dias[30].dia, kUltimo);
}

TEST_F(RellenoHorariosTest, DepartmentFilterIsAValueComparedWithoutCase) {
    EXPECT_EQ(nombres(rellenarCon(0, 0, 4, true, QStringLiteral("Cocina"))), (QStringList{"Bea", "Cesa"}));
    // A name that would change the query if it were pasted into it is only a value.
    EXPECT_TRUE(nombres(rellenarCon(0, 0, 4, true, QStringLiteral("x' OR '1'='1"))).isEmpty());
}

TEST_F(RellenoHorariosTest, SortsByTheFieldWithEmptyValuesFirstAndDescendingReversed) {
    // Sorted by leaving date: the three without one first, in the stored order.
    const Datos asc = rellenarCon(0, 0, 7, true);
    EXPECT_EQ(nombres(asc), (QStringList{"Ana", "Bea", "Entra", "Cesa"}));
    EXPECT_EQ(asc.filas[0].valorOrden, QString());
    EXPECT_EQ(asc.filas[3].valorOrden, QStringLiteral("01/01/2024"));
    const Datos desc = rellenarCon(0, 0, 7, false);
    EXPECT_EQ(nombres(desc), (QStringList{"Cesa", "Ana", "Bea", "Entra"}));
    // By department; the nickname column has no sort value.
    const Datos dpto = rellenarCon(0, 0, 1, true);
    EXPECT_EQ(nombres(dpto), (QStringList{"Entra", "Bea", "Cesa", "Ana"}));
    EXPECT_EQ(rellenarCon().filas[0].valorOrden, QString());
}

TEST_F(RellenoHorariosTest, ASortFieldNotOfferedFallsBackToTheNickname) {
    for (int campo : {0, 16, 18, 20, -3, 99}) {
        const Datos d = rellenarCon(0, 0, campo);
        EXPECT_EQ(d.parametros.campoOrden, kCampoApodo) << campo;
        EXPECT_EQ(nombres(d), (QStringList{"Ana", "Bea", "Cesa", "Entra"})) << campo;
    }
}

TEST_F(RellenoHorariosTest, DayHeadersHolidayColumnsAndTheSecondMonth) {
    const Datos d = rellenarCon();
    EXPECT_EQ(d.dias[0].cabecera, QStringLiteral(" L\r\n 1"));
    EXPECT_EQ(d.dias[1].cabecera, QStringLiteral(" M\r\n 2"));
    EXPECT_EQ(d.dias[2].cabecera, QStringLiteral(" X\r\n 3"));
    EXPECT_EQ(d.dias[6].cabecera, QStringLiteral(" D\r\n 7"));
    for (int i = 0; i < kDias; ++i) {
        const bool esperado = i == 9 || i % 7 == 5 || i % 7 == 6;
        EXPECT_EQ(d.dias[std::size_t(i)].festivo, esperado) << i;
    }
    EXPECT_FALSE(d.dosMeses); // 1 January: one month only
    EXPECT_EQ(d.fondo(0, 5), kColorFestivo);
    EXPECT_EQ(d.fondo(0, 4), kColorBlanco);

    Parametros p;
    p.primerDia = 44958; // 1 February 2023, a common year
    const Datos feb = rellenar(*db, p);
    EXPECT_TRUE(feb.dosMeses);
    EXPECT_EQ(feb.colMes2, 28); // 1 March
}

TEST_F(RellenoHorariosTest, ShiftModeCellsColoursAndDarkeningPerColourMode) {
    empresa.turno(ana, kPrimer, manana);      // white day, type colour green
    empresa.turno(ana, kPrimer + 1, noche);   // type colour automatic
    empresa.turno(ana, kSabado, manana);      // a rest day
    empresa.turno(bea, kPrimer, 1);           // absence
    extra(ana, kPrimer + 1, {}, 0, {{1, 2.0}});        // incidence on a white day
    extra(ana, kFestivo, {}, 0, {{2, 1.0}});           // incidence on a holiday
    extra(bea, kSabado, {}, 0x0000FF);                 // user colour on a rest day
    extra(bea, kPrimer + 2, QStringLiteral("Médico"), 0x0000FF, {{2, 3.0}}); // all at once

    struct Caso {
        int color;
        int fila, dia;
        int fondo;
    };
    const int a = 0, b = 1;
    const Caso casos[] = {
        {0, a, 0, kColorBlanco},
        {0, a, 1, 0xEBEBEB},       // white darkened by its incidence
        {0, a, 9, 0xD0CCEB},       // holiday pink darkened
        {0, b, 5, kColorFestivo},  // user colour not shown in mode 0
        {2, b, 5, 0x0000FF},       // user colour over the holiday colour
        {2, b, 2, 0x0000EB},       // user colour darkened
        {2, a, 0, kColorBlanco},   // no user colour
        {3, a, 0, 0x00FF00},       // type colour
        {3, a, 5, 0x00FF00},       // type colour over the holiday
        {3, a, 1, 0xEBEBEB},       // automatic type colour: white, darkened
        {3, b, 5, kColorFestivo},  // user colours not in mode 3
    };
    for (const Caso& c : casos) {
        const Datos d = rellenarCon(0, c.color);
        EXPECT_EQ(d.fondo(c.fila, c.dia), c.fondo) << c.color << " " << c.fila << " " << c.dia;
    }
    const Datos d = rellenarCon();
    EXPECT_EQ(d.celda(a, 0).texto, QStringLiteral("M"));
    EXPECT_EQ(d.celda(a, 1).texto, QStringLiteral("N"));
    EXPECT_EQ(d.celda(b, 0).texto, QStringLiteral("V"));
    EXPECT_TRUE(d.celda(b, 2).comentario());
    EXPECT_FALSE(d.celda(a, 1).comentario());
    EXPECT_EQ(d.largoMax[0], 1);
    EXPECT_TRUE(d.dias[5].festivo); // the header stays a holiday's under a user colour
}

TEST_F(RellenoHorariosTest, IncidenceModeShowsValuesAndDarkensOnlyOtherTypes) {
    empresa.turno(ana, kPrimer, manana);
    extra(ana, kPrimer, {}, 0, {{1, 1.5}});
    extra(ana, kPrimer + 1, {}, 0, {{1, 2.0}, {2, 4.0}});
    extra(bea, kPrimer, {}, 0, {{2, 0.25}});
    const Datos d = rellenarCon(1, 3);
    EXPECT_EQ(d.celda(0, 0).texto, QStringLiteral("1,5"));
    EXPECT_FALSE(d.celda(0, 0).oscura);          // only the type shown
    EXPECT_EQ(d.fondo(0, 0), kColorBlanco);      // mode 3 paints nothing here
    EXPECT_EQ(d.celda(0, 1).texto, QStringLiteral("2"));
    EXPECT_TRUE(d.celda(0, 1).oscura);
    EXPECT_EQ(d.celda(1, 0).texto, QString());
    EXPECT_TRUE(d.celda(1, 0).oscura);
}

TEST_F(RellenoHorariosTest, TheModelShowsTheFillAndOneChangedDayIsReadAlone) {
    empresa.turno(ana, kPrimer + 3, manana);
    extra(ana, kPrimer + 3, QStringLiteral("Nota"), 0);
    ModeloHorarios m;
    m.ponerDatos(rellenarCon(0, 3));
    ASSERT_EQ(m.rowCount(), 4);
    ASSERT_EQ(m.columnCount(), kDias);
    const QModelIndex i = m.index(0, 3);
    EXPECT_EQ(i.data().toString(), QStringLiteral("M"));
    EXPECT_TRUE(i.data(ModeloHorarios::ComentarioRole).toBool());
    EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(m.headerData(0, Qt::Vertical, ModeloHorarios::IdEmpleadoRole).toInt(), ana);
    EXPECT_TRUE(m.headerData(9, Qt::Horizontal, ModeloHorarios::FestivoRole).toBool());

    db->prepare("UPDATE Turnos SET IdTipoDia = ? WHERE IdEmpleado = ?").bindAll(noche, ana).exec();
    db->exec("DELETE FROM DiaEmple");
    EXPECT_TRUE(refrescarDia(*db, m.datos(), ana, kPrimer + 3));
    EXPECT_EQ(i.data().toString(), QStringLiteral("N"));
    EXPECT_FALSE(i.data(ModeloHorarios::ComentarioRole).toBool());
    EXPECT_EQ(i.data(ModeloHorarios::ColorFondoRole).toInt(), kColorBlanco);
    EXPECT_FALSE(refrescarDia(*db, m.datos(), ido, kPrimer));      // not shown
    EXPECT_FALSE(refrescarDia(*db, m.datos(), ana, kUltimo + 1));  // outside the month
}

TEST_F(RellenoHorariosTest, AFailedStepIsReportedNotShownAsAnEmptyMonth) {
    db->exec("ALTER TABLE DiaEmple RENAME TO DiaEmpleRoto");
    const Datos d = rellenarCon();
    EXPECT_FALSE(d.fallos.isEmpty());
    EXPECT_EQ(d.numFilas(), 4); // what could be read is still shown
}

// Widths, with every character 100 twips wide.
int medir(const QString& t) {
    int ancho = 0;
    for (const QString& l : t.split(QStringLiteral("\r\n"))) ancho = std::max(ancho, int(l.size()) * 100);
    return ancho;
}

TEST(AnchosHorarios, SmallGridsMeasureLargeOnesCountCharacters) {
    Datos d;
    d.parametros.campoOrden = 7;
    d.filas.resize(3, Fila{1, QStringLiteral("Nombre"), QStringLiteral("01/01/2024")});
    d.celdas.assign(3 * kDias, Celda{});
    d.celdas[0].texto = QStringLiteral("MMMM");
    Anchos a = calcularAnchos(d, QStringLiteral("Cese"), true, medir);
    EXPECT_EQ(a[0], 690);
    EXPECT_EQ(a[1], 1090);
    EXPECT_EQ(a[2], 490);  // widest text "MMMM" + 90
    EXPECT_EQ(a[3], 320);  // empty: the minimum
    EXPECT_EQ(calcularAnchos(d, QStringLiteral("Cese"), false, medir)[1], 0);
    d.parametros.campoOrden = kCampoApodo;
    EXPECT_EQ(calcularAnchos(d, QStringLiteral("Apodo"), true, medir)[1], 0);

    // 60 employees make 61 rows: widths from the longest text in characters.
    d.filas.resize(60, Fila{1, QStringLiteral("N"), {}});
    d.celdas.assign(60 * kDias, Celda{});
    const int largos[] = {0, 1, 2, 3, 4};
    const int esperados[] = {340, 340, 400, 500, 340};
    for (int i = 0; i < 5; ++i) d.largoMax[std::size_t(i)] = largos[i];
    a = calcularAnchos(d, {}, false, medir);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[std::size_t(i + 2)], esperados[i]) << largos[i];
    d.filas.resize(59);
    d.celdas.resize(59 * kDias);
    EXPECT_EQ(calcularAnchos(d, {}, false, medir)[4], 320); // 60 rows: measured
}

TEST(AnchosHorarios, NarrowingForPrintGoesStepByStep) {
    struct Caso {
        int sobrante;
        int col0, col1, dia;
        bool capitalizado;
    };
    const Caso casos[] = {
        {0, 2000, 800, 500, false},
        {500, 2000, 0, 500, false},          // within column 1
        {800 + 1240, 2000, 0, 460, false},   // days 40 narrower
        {800 + 1240 + 300, 1700, 0, 460, true},
        {800 + 1240 + 5000, 600, 0, 460, true}, // never under 600
    };
    for (const Caso& c : casos) {
        Datos d;
        d.filas.push_back(Fila{1, QStringLiteral("ANA MARÍA"), {}});
        Anchos a{};
        a.fill(500);
        a[0] = 2000;
        a[1] = 800;
        estrechar(d, a, c.sobrante);
        EXPECT_EQ(a[0], c.col0) << c.sobrante;
        EXPECT_EQ(a[1], c.col1) << c.sobrante;
        EXPECT_EQ(a[10], c.dia) << c.sobrante;
        EXPECT_EQ(d.filas[0].nombre, c.capitalizado ? QStringLiteral("Ana maría") : QStringLiteral("ANA MARÍA"));
    }
}

} // namespace
