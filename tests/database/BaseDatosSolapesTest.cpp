/*
 * Checks whether a shift about to be written collides with those of the day before and the day
 * after for the same employee. The answer is 0 for no collision, 1 for the day before and 2 for
 * the day after, and the day before is tested first. One-sided functions and a batch version must
 * agree with the two-sided one. The global option prohibDiaSig makes the rule stricter, so the
 * tests set it before asking and the fixture switches it off afterwards.
 */
#include "database/BaseDatosSolapes.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "core/Globales.h"
#include "platform/KvError.h"

#include <gtest/gtest.h>

namespace {

using namespace BaseDatos;

constexpr int Dia = 45293; // the day being written

class SolapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        // Names the types so that the cases can refer to them by text. Equal start and end, 08:00
        // to 08:00, means a full day ending at 08:00 on the next one, and type 1 is a built-in
        // absence with no hours.
        tipos = {
            {"noche", empresa.tipoTurno(QStringLiteral("N"), {{h(22), h(6)}})},
            {"tarde a medianoche", empresa.tipoTurno(QStringLiteral("T"), {{h(16), 0}})},
            {"24 horas", empresa.tipoTurno(QStringLiteral("G"), {{h(8), h(8)}})},
            {"dia", empresa.tipoTurno(QStringLiteral("D"), {{h(8), h(16)}})},
            {"desde 6", empresa.tipoTurno(QStringLiteral("S"), {{h(6), h(14)}})},
            {"desde 5", empresa.tipoTurno(QStringLiteral("C"), {{h(5), h(13)}})},
            {"vacaciones", 1},
        };
    }
    // The option is global and would stay on for later tests.
    void TearDown() override { glbOpciones.prohibDiaSig = false; }
    EmpresaPrueba empresa;
    int ana = 0;
    std::map<std::string, int> tipos;
};

struct CasoSolape {
    const char* nombre;
    const char* anterior; // type on the day before, nullptr none
    const char* posterior;
    int inicio, fin;
    // diaSiguiente says that the proposed shift reaches into the next day; when it is false the
    // day after is not looked at. prohib is the value given to the option for that case.
    bool diaSiguiente, prohib;
    int esperado;
};

TEST_F(SolapesTest, NeighbouringDays) {
    // With the option off, hours are compared and touching is allowed. A night ends at 06:00, so a
    // start at 05:30 (330 against 360) collides and one at 06:00 does not. With it on, a shift
    // that reaches midnight or later blocks any shift on the next day whatever its hours: the one
    // ending at midnight rules out even a 10:00 start. Absences have no hours and never collide.
    const CasoSolape casos[] = {
        {"no neighbours", nullptr, nullptr, h(0), h(6), true, false, 0},
        {"no neighbours, option on", nullptr, nullptr, h(0), h(6), true, true, 0},
        {"absences only", "vacaciones", "vacaciones", h(0), h(6), true, false, 0},
        {"absences only, option on", "vacaciones", "vacaciones", h(0), h(6), true, true, 0},
        {"night before, start when it ends", "noche", nullptr, h(6), h(14), false, false, 0},
        {"night before, start before it ends", "noche", nullptr, h(5, 30), h(14), false, false, 1},
        {"ends at midnight, option off", "tarde a medianoche", nullptr, h(0), h(8), false, false,
         0},
        {"ends at midnight, option on", "tarde a medianoche", nullptr, h(10), h(18), false, true,
         1},
        {"24 hours before, start at 07:00", "24 horas", nullptr, h(7), h(15), false, false, 1},
        {"24 hours before, start at 08:00", "24 horas", nullptr, h(8), h(15), false, false, 0},
        {"day shift before, option off", "dia", nullptr, h(0), h(8), false, false, 0},
        {"day shift before, option on", "dia", nullptr, h(0), h(8), false, true, 0},
        {"night, day after starts when it ends", nullptr, "desde 6", h(22), h(6), true, false, 0},
        {"night, day after starts before it ends", nullptr, "desde 5", h(22), h(6), true, false, 2},
        {"night, option on, touching", nullptr, "desde 6", h(22), h(6), true, true, 2},
        {"night, option on", nullptr, "desde 5", h(22), h(6), true, true, 2},
        {"not special, option on: day after not read", nullptr, "desde 5", h(8), h(16), false, true,
         0},
        {"midnight end, day after from 00:00", nullptr, "desde 5", h(16), h(0), true, false, 0},
        {"both collide: the day before wins", "noche", "desde 5", h(5), h(6), true, false, 1},
    };
    for (const CasoSolape& c : casos) {
        // Every case uses the same employee and days, so the neighbours of the previous case must
        // go first.
        glbConexion.exec("DELETE FROM Turnos");
        if (c.anterior) empresa.turno(ana, Dia - 1, tipos.at(c.anterior));
        if (c.posterior) empresa.turno(ana, Dia + 1, tipos.at(c.posterior));
        // A shift on the day itself plays no part.
        empresa.turno(ana, Dia, tipos.at("24 horas"));
        glbOpciones.prohibDiaSig = c.prohib;
        EXPECT_EQ(BuscaSolapes(Dia, ana, c.inicio, c.fin, c.diaSiguiente), c.esperado) << c.nombre;
    }
}

TEST_F(SolapesTest, OneSidedTestsOfAPastedBlock) {
    empresa.turno(ana, Dia - 1, tipos.at("noche"));
    empresa.turno(ana, Dia + 1, tipos.at("desde 6"));
    // The left test needs only the start of the block and the right one only its end. The night
    // before ends at 06:00, so 05:00 collides and 06:00 does not; the day after begins at 06:00,
    // so an end at 06:00 fits and 07:00 does not.
    EXPECT_TRUE(BuscaSolapesIzq(Dia, ana, h(5)));
    EXPECT_FALSE(BuscaSolapesIzq(Dia, ana, h(6)));
    EXPECT_FALSE(BuscaSolapesDcha(Dia, ana, h(6)));
    EXPECT_TRUE(BuscaSolapesDcha(Dia, ana, h(7)));
    glbOpciones.prohibDiaSig = true;
    // With the option on the hours no longer matter: 23:00 is long after the night ended, and an
    // end at 00:00 comes before anything on the day after, yet both collide.
    EXPECT_TRUE(BuscaSolapesIzq(Dia, ana, h(23)));
    EXPECT_TRUE(BuscaSolapesDcha(Dia, ana, h(0)));
    // Only an absence on the day after: nothing to collide with.
    glbConexion.exec("DELETE FROM Turnos");
    empresa.turno(ana, Dia + 1, 1);
    EXPECT_FALSE(BuscaSolapesDcha(Dia, ana, h(6)));
    EXPECT_FALSE(BuscaSolapesIzq(Dia, ana, h(0)));
}

TEST_F(SolapesTest, ManyShiftsAtOnceGiveTheSameAnswersAsOneByOne) {
    const int luis = empresa.empleado(QStringLiteral("Luis"));
    empresa.turno(ana, Dia - 1, tipos.at("noche"));
    empresa.turno(luis, Dia + 3, tipos.at("desde 5"));
    empresa.turno(luis, Dia + 5, tipos.at("tarde a medianoche"));
    // Ana's first shift follows a stored night and her second has no stored neighbour. Luis's same
    // night is asked for both sides, for the day before alone and for the day after alone, where
    // the start is not used and is left at 0. His last one follows a shift ending at midnight,
    // which matters only with the option on. Employee 999 has no shifts.
    const std::vector<TurnoPropuesto> turnos = {
        {ana, Dia, h(5), h(13), false, LadoSolape::Ambos},
        {ana, Dia + 1, h(5), h(13), false, LadoSolape::Ambos},
        {luis, Dia + 2, h(22), h(6), true, LadoSolape::Ambos},
        {luis, Dia + 2, h(22), h(6), true, LadoSolape::Anterior},
        {luis, Dia + 2, 0, h(6), true, LadoSolape::Posterior},
        {luis, Dia + 6, h(7), h(15), false, LadoSolape::Ambos},
        {999, Dia, h(0), h(8), true, LadoSolape::Ambos},
    };
    // Runs the whole list under both settings, since the option changes some of the answers.
    for (bool prohib : {false, true}) {
        glbOpciones.prohibDiaSig = prohib;
        const std::vector<int> juntos = BuscaSolapesVarios(turnos);
        ASSERT_EQ(juntos.size(), turnos.size());
        for (std::size_t i = 0; i < turnos.size(); ++i) {
            const TurnoPropuesto& t = turnos[i];
            int uno = 0;
            // The one-sided functions answer yes or no, so their result is turned into the code
            // the batch uses for that side before comparing.
            if (t.lado == LadoSolape::Ambos)
                uno = BuscaSolapes(t.dia, t.idEmpleado, t.inicio, t.fin, t.diaSiguiente);
            else if (t.lado == LadoSolape::Anterior)
                uno = BuscaSolapesIzq(t.dia, t.idEmpleado, t.inicio) ? SolapeAnterior : SinSolape;
            else
                uno = BuscaSolapesDcha(t.dia, t.idEmpleado, t.fin) ? SolapePosterior : SinSolape;
            EXPECT_EQ(juntos[i], uno) << i << (prohib ? " option on" : "");
        }
    }
    glbOpciones.prohibDiaSig = false;
    // Fixed answers as well, because the loop above would also pass if both ways were wrong in the
    // same manner. Asked only about the day before, the night of Luis gives 0 although it collides
    // with the day after.
    EXPECT_EQ(BuscaSolapesVarios(turnos), (std::vector<int>{1, 0, 2, 0, 2, 0, 0}));
    EXPECT_TRUE(BuscaSolapesVarios({}).empty());
}

TEST_F(SolapesTest, AFailedReadReachesTheCaller) {
    // The error must not turn into 0, which the caller would take as permission to write the
    // shift.
    glbConexion.cerrar();
    EXPECT_THROW(BuscaSolapes(Dia, ana, 0, h(8), false), KvError);
}

} // namespace
