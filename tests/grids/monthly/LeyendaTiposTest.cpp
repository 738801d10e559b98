#include "FixtureHorarios.h"
#include "grids/monthly/LeyendaTipos.h"

namespace {

using namespace Horario;

class LeyendaTiposTest : public FixtureHorarios {};

TEST_F(LeyendaTiposTest, ListsEachShownTypeOnceByAbbreviationWithItsRanges) {
    const int sinNombre = empresa.tipoTurno(QStringLiteral("a2"), {{0, 0}});
    db->prepare("UPDATE TiposDia SET Nombre = '' WHERE IdTipoDia = ?").bindAll(sinNombre).exec();
    Parametros p;
    p.primerDia = kPrimer;
    EXPECT_TRUE(tiposLeyenda(rellenar(*db, p)).empty()); // no shift: nothing to list
    for (int d = 0; d < 5; ++d) empresa.turno(ana, kPrimer + d, partido);
    empresa.turno(bea, kPrimer, noche);
    empresa.turno(bea, kPrimer + 1, manana);
    empresa.turno(bea, kPrimer + 2, 1);
    empresa.turno(cesa, kPrimer, sinNombre);
    empresa.turno(ana, kUltimo + 1, manana); // outside the 31 days
    const std::vector<TipoLeyenda> l = tiposLeyenda(rellenar(*db, p));
    QStringList lineas;
    for (const TipoLeyenda& t : l) lineas << t.linea + QLatin1Char('|') + t.tramos.join(QLatin1Char(';'));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("a2|00:00 a 00:00"), QStringLiteral("M (Mañana)|07:00 a 15:00"),
                                   QStringLiteral("N (Noche)|22:00 a 06:00"),
                                   QStringLiteral("PT (PT)|10:00 a 14:00;17:00 a 21:00"),
                                   QStringLiteral("V (Vacaciones)|")}))
        << lineas.join(QLatin1String(" / ")).toStdString();
}

TEST_F(LeyendaTiposTest, BlocksFillColumnsThenPagesAndRestartWhenTooTallUnderTheGrid) {
    MedidasLeyenda m;
    m.arriba = 1000;
    m.arribaNueva = 500;
    m.limite = 2000;
    m.anchoCuadro = 6000; // columns 0 to 2 (column 3 would start at 6000, past 6000 - 100)
    // Four blocks of 400 per column of 1000: two per column (the third would touch the limit).
    const PlanLeyenda p = planificarLeyenda({400, 400, 400, 400, 400, 400, 400}, m);
    ASSERT_EQ(p.huecos.size(), 7u);
    EXPECT_EQ(p.huecos[1].columna, 0);
    EXPECT_EQ(p.huecos[1].y, 1400);
    EXPECT_EQ(p.huecos[2].columna, 1);
    EXPECT_EQ(p.huecos[2].y, 1000);
    EXPECT_EQ(p.huecos[5].columna, 2);
    EXPECT_EQ(p.huecos[6].pagina, 1); // no fourth column: a new page, column 0
    EXPECT_EQ(p.huecos[6].columna, 0);
    EXPECT_EQ(p.huecos[6].y, 500);
    EXPECT_FALSE(p.reiniciar);
    // A grid 14,000 wide holds seven columns, and so does one of 12,100:
    // column 6 starts at 12,000, no less than 100 inside the panel. At 12,099
    // it would not: six columns.
    for (const int cuadro : {14000, 13900, 12100}) {
        m.anchoCuadro = cuadro;
        const PlanLeyenda ancho = planificarLeyenda(std::vector<int>(16, 400), m);
        EXPECT_EQ(ancho.huecos[13].columna, 6) << cuadro;
        EXPECT_EQ(ancho.huecos[14].pagina, 1) << cuadro;
    }
    m.anchoCuadro = 12099;
    const PlanLeyenda estrecho = planificarLeyenda(std::vector<int>(16, 400), m);
    EXPECT_EQ(estrecho.huecos[11].columna, 5);
    EXPECT_EQ(estrecho.huecos[12].pagina, 1);
    EXPECT_EQ(estrecho.huecos[12].columna, 0);
    m.anchoCuadro = 6000;
    // A block taller than a fresh column: under the grid, start again on a new page;
    // on a page of its own, it is left out.
    m.trasCuadro = true;
    EXPECT_TRUE(planificarLeyenda({400, 1200}, m).reiniciar);
    m.trasCuadro = false;
    const PlanLeyenda solo = planificarLeyenda({400, 1200, 400}, m);
    EXPECT_EQ(solo.omitidos, std::vector<int>{1});
    EXPECT_EQ(solo.huecos.size(), 2u);
}

} // namespace
