#include "platform/Registro.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(RegistroTest, NamesWithSeparatorsStayInTheirSection) {
    Registro::escribir(QStringLiteral("UltimoDpto"), QStringLiteral("a/b\\c"), QStringLiteral("x"));
    Registro::escribir(QStringLiteral("UltimoDpto"), QStringLiteral("a"), QStringLiteral("y"));
    EXPECT_EQ(std::get<QString>(Registro::leer(QStringLiteral("UltimoDpto"), QStringLiteral("a/b\\c"))),
              QStringLiteral("x"));
    Registro::almacen().beginGroup(QStringLiteral("UltimoDpto"));
    EXPECT_TRUE(Registro::almacen().childGroups().isEmpty());
    Registro::almacen().endGroup();
}

TEST(RegistroTest, TopLevelIsTheEmptySection) {
    Registro::escribir(QString(), QStringLiteral("contExe"), qint32(3));
    Registro::reiniciar();
    const auto v = Registro::leer(QString(), QStringLiteral("contExe"));
    ASSERT_FALSE(std::holds_alternative<std::monostate>(v));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        Registro::leer(QStringLiteral("General"), QStringLiteral("contExe"))));
}

} // namespace
