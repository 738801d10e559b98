/*
 * Checks how a colour is split and darkened, and how a shift type's stretches are loaded into a
 * time bar. The bar tests store a type in a test company, call RellenaKVHor with its id and read
 * the stretches back from the same bar. SetUp has to open the company as the connection first,
 * since one test also writes to its tables directly.
 */
#include "core/VariosHorario.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "outside/KVHor.h"

#include <gtest/gtest.h>

namespace {

TEST(ColoresTest, DarkerColourTakesTwentyFromEachComponent) {
    struct Caso {
        int color;
        int oscuro;
    };
    // Red sits in the lowest byte, then green, then blue. Darkening takes 20 from each and stops
    // at 0, so 10, 100, 255 becomes 0, 80, 235.
    const int rgb = 10 + 100 * 256 + 255 * 65536;
    for (const Caso c :
         {Caso{rgb, 0 + 80 * 256 + 235 * 65536}, Caso{0, 0},
          Caso{0xFFFFFF, 235 + 235 * 256 + 235 * 65536}, Caso{int(0x8000000Fu), 0}}) {
        EXPECT_EQ(Varios::Oscurece(c.color), c.oscuro) << std::hex << c.color;
    }
    // As an int this value is negative, and a C++ remainder keeps that sign: -2147483633 % 256 is
    // -241, not 15.
    EXPECT_EQ(Varios::Red(int(0x8000000Fu)), -241);
    EXPECT_EQ(Varios::Green(int(0x8000000Fu)), 0);
    EXPECT_EQ(Varios::Blue(rgb), 255);
    EXPECT_EQ(Varios::ColorAQColor(rgb), QColor(10, 100, 255));
    EXPECT_EQ(Varios::QColorAColor(QColor(10, 100, 255)), rgb);
}

class BarraTipoTest : public ::testing::Test {
protected:
    void SetUp() override { empresa.abrirComoConexion(); }
    QStringList textos() const {
        QStringList r;
        for (int i = 0; i < barra.NumTramos(); ++i)
            r << barra.TextoDeTramo(i);
        return r;
    }
    EmpresaPrueba empresa;
    KVHor barra;
};

TEST_F(BarraTipoTest, RangesOfAShiftTypeWithTheirTexts) {
    struct Caso {
        std::pair<int, int> tramo;
        int inicio, fin;
        const char* texto;
    };
    // Times are minutes of the day. An end not after its start falls on the next day, so 1440 is
    // added: 360 becomes 1800. An end at exactly 1440 is written 24:00, without the next-day note.
    const std::vector<Caso> casos = {
        {{1320, 360}, 1320, 1800, "22:00 a 06:00 (del día siguiente)"},
        {{960, 0}, 960, 1440, "16:00 a 24:00"},
        {{480, 480}, 480, 1920, "08:00 a 08:00 (del día siguiente)"},
        {{0, 0}, 0, 1440, "00:00 a 24:00"},
        {{510, 840}, 510, 840, "08:30 a 14:00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const int id = empresa.tipoTurno(QStringLiteral("T%1").arg(++n), {c.tramo});
        Varios::RellenaKVHor(id, &barra, false);
        ASSERT_EQ(barra.NumTramos(), 1);
        EXPECT_EQ(barra.InicioTramo(0), c.inicio);
        EXPECT_EQ(barra.FinTramo(0), c.fin);
        EXPECT_EQ(barra.TextoDeTramo(0), QString::fromUtf8(c.texto));
    }
}

TEST_F(BarraTipoTest, SplitShiftLoadsInStartOrderAndAbsencesClearTheBar) {
    // The evening stretch is given first, so the order read back comes from the loading.
    const int partido = empresa.tipoTurno(QStringLiteral("P"), {{1020, 1380}, {540, 780}});
    Varios::RellenaKVHor(partido, &barra, false);
    EXPECT_EQ(textos(), (QStringList{"09:00 a 13:00", "17:00 a 23:00"}));
    for (int id = 0; id <= 4; ++id) {
        // The bar is filled again before each id, so an empty bar can only come from the second
        // call.
        Varios::RellenaKVHor(partido, &barra, false);
        Varios::RellenaKVHor(id, &barra, true);
        EXPECT_EQ(barra.NumTramos(), 0) << id;
    }
    const int sinTramos = empresa.tipoTurno(QStringLiteral("S"), {});
    Varios::RellenaKVHor(sinTramos, &barra, false);
    EXPECT_EQ(barra.NumTramos(), 0);
}

TEST_F(BarraTipoTest, ColourOfTheTypeOrDarkBlueWhenAutomatic) {
    const int automatico = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
    const int rojo = empresa.tipoTurno(QStringLiteral("R"), {{480, 900}});
    glbConexion.prepare("UPDATE TiposDia SET Color = 255 WHERE IdTipoDia = ?").bindAll(rojo).exec();
    // 123 is a marker: it survives a load with false, while a load with true replaces it.
    barra.setColortramo(123);
    Varios::RellenaKVHor(automatico, &barra, false);
    EXPECT_EQ(barra.colortramo(), 123);
    Varios::RellenaKVHor(automatico, &barra, true);
    // 11534336 is 176 * 65536: blue 176 with no red or green.
    EXPECT_EQ(barra.colortramo(), 11534336);
    Varios::RellenaKVHor(rojo, &barra, true);
    EXPECT_EQ(barra.colortramo(), 255);
}

} // namespace
