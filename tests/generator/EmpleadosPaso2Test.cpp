/*
 * Checks how the employee rows of the wizard's second step are read from a company file and how
 * they survive a return to the first step. One test reads a populated company through its
 * connection; the other builds rows by hand, saves them with the shift-type codes of that moment
 * and restores them against changed code lists. Bans are matched by code and not by position.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "generator/EmpleadosPaso2.h"

#include <gtest/gtest.h>

namespace {

TEST(EmpleadosPaso2Test, ListedByNicknameUnmarkedAndUnrestricted) {
    EmpresaPrueba empresa;
    empresa.empleado(QStringLiteral("Zoe"));
    empresa.empleado(QStringLiteral("ana"), QStringLiteral("Caja"));
    empresa.empleado(QStringLiteral("Ñu"), {}, -1, 100); // left long ago: listed like any other
    // The 3 is the number of shift types: it sizes tiposProhib, which must come back as three
    // false values.
    const auto lista = EmpleadosPaso2::Leer(empresa.abrirComoConexion(), 3);
    ASSERT_EQ(lista.size(), 3u);
    // The order ignores case and follows the alphabet: by character code "Zoe" would come before
    // "ana", and "Ñu" after both.
    EXPECT_EQ(lista[0].apodo, "ana");
    EXPECT_EQ(lista[0].dpto, "Caja");
    EXPECT_EQ(lista[1].apodo, QString::fromUtf8("Ñu"));
    EXPECT_EQ(lista[2].apodo, "Zoe");
    for (const auto& e : lista) {
        EXPECT_FALSE(e.sel);
        EXPECT_EQ(e.diasProhib, 0);
        EXPECT_FALSE(e.prohibFest);
        EXPECT_EQ(e.tiposProhib, std::vector<bool>(3, false));
    }
}

TEST(EmpleadosPaso2Test, BackToStepOneAndForwardKeepsOrderMarksAndRestrictions) {
    std::vector<EmpleadoPaso2> lista(3);
    for (int i = 0; i < 3; ++i) {
        lista[std::size_t(i)].id = 10 + i;
        lista[std::size_t(i)].apodo = QStringLiteral("E%1").arg(i);
        lista[std::size_t(i)].tiposProhib.assign(3, false);
    }
    // The ids now run 12, 11, 10, so a restore that sorted by id would be caught.
    std::swap(lista[0], lista[2]); // moved by the planner
    lista[0].sel = true;
    lista[0].diasProhib = 96;
    lista[0].tiposProhib = {true, false, true};
    lista[1].prohibFest = true;
    lista[1].tiposProhib = {false, true, false};
    const QStringList antes = {"M", "T", "N"};
    const auto estado = EmpleadosPaso2::Guardar(lista, antes);

    struct Caso {
        const char* nombre;
        QStringList despues;
        std::vector<bool> prohibidos0; // of the first row
        std::vector<bool> prohibidos1;
    };
    // In the second case the first row's bans on M and N move to positions 2 and 0, while the
    // second row's ban on T goes with the type and the new X starts allowed. In the third, "m" is
    // not "M", so that ban is lost.
    const Caso casos[] = {
        {"same types", {"M", "T", "N"}, {true, false, true}, {false, true, false}},
        {"types reordered, one deleted, one added", {"N", "X", "M"}, {true, false, true}, {false, false, false}},
        {"a code changed", {"m", "T", "N"}, {false, false, true}, {false, true, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto vuelta = EmpleadosPaso2::Restaurar(estado, c.despues);
        ASSERT_EQ(vuelta.size(), 3u);
        EXPECT_EQ(vuelta[0].id, 12);
        EXPECT_EQ(vuelta[1].id, 11);
        EXPECT_EQ(vuelta[2].id, 10);
        EXPECT_TRUE(vuelta[0].sel);
        EXPECT_FALSE(vuelta[1].sel);
        EXPECT_EQ(vuelta[0].diasProhib, 96);
        EXPECT_TRUE(vuelta[1].prohibFest);
        EXPECT_EQ(vuelta[0].tiposProhib, c.prohibidos0);
        EXPECT_EQ(vuelta[1].tiposProhib, c.prohibidos1);
    }
    EXPECT_EQ(EmpleadosPaso2::Seleccionados(EmpleadosPaso2::Restaurar(estado, antes)).size(), 1u);
}

} // namespace
