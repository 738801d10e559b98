#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Fechas.h"
#include "generator/PeriodoGeneracion.h"
#include "platform/Database.h"

#include <gtest/gtest.h>

namespace {

constexpr int Dia = 45291; // 31 December 2023

struct CasoMedianoche {
    const char* rango;
    int desde;
    int hasta; // minutes as drawn; 1440 is 24:00
    int fin;   // the end, from the start of the day
    bool pasa; // runs past midnight
};

// A shift's end in minutes, as the generator and the time bars read it: an
// end at 24:00 is the end of the day, not past midnight.
class MedianocheTest : public ::testing::TestWithParam<CasoMedianoche> {};

TEST_P(MedianocheTest, TheEndAndMidnightOfAStoredRange) {
    const CasoMedianoche c = GetParam();
    EXPECT_EQ(Fechas::FinTramo(c.desde % 1440, c.hasta % 1440), c.fin) << c.rango;
    EXPECT_EQ(Fechas::PasaMedianoche(c.desde % 1440, c.hasta % 1440), c.pasa) << c.rango;
    // The employees whose shift of the day before the period runs past
    // midnight: only this one when it does.
    EmpresaPrueba empresa;
    const int ana = empresa.empleado(QStringLiteral("Ana"));
    empresa.empleado(QStringLiteral("Beto"));
    empresa.turno(ana, Dia, empresa.tipoTurno(QStringLiteral("X"), {{c.desde, c.hasta}}));
    EXPECT_EQ(PeriodoGeneracion::EspecialesDia(empresa.abrirComoConexion(), Dia), c.pasa ? std::vector<int>{ana} : std::vector<int>{})
        << c.rango;
}

INSTANTIATE_TEST_SUITE_P(Rangos, MedianocheTest,
                         ::testing::Values(CasoMedianoche{"16:00-24:00", 960, 1440, 1440, false},
                                           CasoMedianoche{"00:00-00:00", 0, 0, 1440, false},
                                           CasoMedianoche{"08:00-08:00", 480, 480, 1920, true},
                                           CasoMedianoche{"22:00-06:00", 1320, 360, 1800, true},
                                           CasoMedianoche{"08:00-15:00", 480, 900, 900, false}));

} // namespace
