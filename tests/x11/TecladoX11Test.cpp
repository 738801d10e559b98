// The Caps Lock state and the pointer buttons as an X display tells them:
// the key pressed with xdotool locks and unlocks, and the lock reads true
// while the key is held down.

#include "EscritorioX11.h"
#include "platform/TecladoX11.h"

#include <gtest/gtest.h>

namespace {

TEST(TecladoX11, CapsLockFollowsTheKeyboardOfTheDisplay) {
    X11::Pantalla pantalla;
    ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
    const QByteArray nombre = pantalla.display().toLatin1();
    auto tecla = [&](const QStringList& a) {
        bool ok = false;
        pantalla.xdotool(a, &ok);
        ASSERT_TRUE(ok) << a.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(TecladoX11::BloqMayusEnPantalla(nombre), std::optional<bool>(false));
    tecla({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    EXPECT_EQ(TecladoX11::BloqMayusEnPantalla(nombre), std::optional<bool>(true));
    tecla({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    EXPECT_EQ(TecladoX11::BloqMayusEnPantalla(nombre), std::optional<bool>(false));
    // Held down from off: true while held.
    tecla({QStringLiteral("keydown"), QStringLiteral("Caps_Lock")});
    EXPECT_EQ(TecladoX11::BloqMayusEnPantalla(nombre), std::optional<bool>(true));
    tecla({QStringLiteral("keyup"), QStringLiteral("Caps_Lock")});
    tecla({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    EXPECT_EQ(TecladoX11::BloqMayusEnPantalla(nombre), std::optional<bool>(false));
}

TEST(TecladoX11, PointerButtonsAreThoseOfThePointerMap) {
    X11::Pantalla pantalla;
    ASSERT_TRUE(pantalla.lista()) << pantalla.error().toStdString();
    bool ok = false;
    const QByteArray mapa = pantalla.ejecutar(QStringLiteral("xmodmap"), {QStringLiteral("-pp")}, &ok);
    if (!ok) GTEST_SKIP() << "xmodmap is not installed";
    // "There are N pointer buttons defined."
    const QList<QByteArray> palabras = mapa.simplified().split(' ');
    const int i = int(palabras.indexOf("are"));
    ASSERT_GE(i, 0) << mapa.toStdString();
    EXPECT_EQ(TecladoX11::BotonesRatonEnPantalla(pantalla.display().toLatin1()),
              std::optional<int>(palabras.value(i + 1).toInt()));
}

} // namespace
