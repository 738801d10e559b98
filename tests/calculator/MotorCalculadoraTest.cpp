/*
 * Plays key sequences on MotorCalculadora and compares its display, its message line, the line's
 * colour and the number of sounds. The fixture sets a Spanish locale, counts sounds through a
 * listener and turns a written sequence into calls on the engine. Message boxes are not shown but
 * read back from `EntornoAbx::mostrados()`, which grows during a test, so counts are compared
 * before and after. The last test goes through the editing box, whose text reaches the engine in
 * steps: open, change, Enter or operator, close.
 */
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MotorCalculadora.h"

#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

using namespace abx;

namespace {

// Both settings made in `SetUp` are global and outlast the test, so `TearDown` has to put them
// back. GoogleTest builds a new fixture for each test, so `sonidos` starts at 0 every time.
class CalculadoraEs : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts depend on this locale: 10 / 4 shows as "2,5", not "2.5".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        FuncionesAPI::ponerOyenteSonido([this] { ++sonidos; });
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        // The listener holds `this`; left in place, it would point to a destroyed fixture once the
        // test is over.
        FuncionesAPI::ponerOyenteSonido({});
    }

    // Presses the keys written in `teclas`, separated by blanks: numbers are
    // typed digit by digit ("." is the decimal key), the rest are key names.
    void pulsa(MotorCalculadora& m, const char* teclas) {
        // Tokens are compared whole, so "+/-" is not taken for "+" followed by other keys, and
        // extra blanks are skipped.
        for (const QString& t : QString::fromUtf8(teclas).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (t == QLatin1String("+") || t == QLatin1String("-") || t == QLatin1String("*") || t == QLatin1String("/"))
                m.operador(t.at(0));
            else if (t == QLatin1String("=")) m.resultado();
            else if (t == QLatin1String("C")) m.borrar();
            else if (t == QLatin1String("+/-")) m.masMenos();
            else if (t == QLatin1String("1/X")) m.inverso();
            else if (t == QLatin1String("BS")) m.retroceso();
            else if (t == QLatin1String("!")) m.factorial();
            else if (t == QLatin1String("e^x")) m.exponencial();
            else if (t == QLatin1String("x^y")) m.potencias();
            else if (t == QLatin1String("sen")) m.seno();
            else if (t == QLatin1String("cos")) m.coseno();
            else if (t == QLatin1String("grd")) m.grados();
            else if (t == QLatin1String("rad")) m.radianes();
            else if (t == QLatin1String("Ln")) m.logNatural();
            else if (t == QLatin1String("Log")) m.logDecimal();
            else if (t == QLatin1String("Euros")) m.euros();
            else if (t == QLatin1String("Pts")) m.pts();
            else
                for (const QChar c : t) {
                    // 1000 becomes four `digito` calls. A misspelt key name also ends up here, and
                    // its letters reach `digito` as -1, since `digitValue` gives -1 for anything
                    // that is no digit.
                    if (c == QLatin1Char('.')) m.puntoDecimal();
                    else m.digito(c.digitValue());
                }
        }
    }

    // Counts over the whole test, not per engine; tests with several engines compare it with an
    // earlier value.
    int sonidos = 0;
};

struct Caso {
    const char* teclas;
    const char* pantalla;
    const char* mensaje; // "" when the line shows the web address
};

} // namespace

TEST_F(CalculadoraEs, Secuencias) {
    // Operations run from left to right without precedence: 2 + 3 * 4 gives 5 * 4 = 20. Up to 15
    // digits show in full, and a 16th brings the scientific form. Factorial rounds first, halves
    // going to the even number: 2,5 gives 2! = 2 and 3,5 gives 4! = 24. x^y drops a pending sum,
    // so 2 + 3 x^y 2 is 3 squared, 9. After a failed 171 ! the number stays open and a 2 makes
    // 1712, while after 7 / 0 the next digit starts again.
    const Caso casos[] = {
        {"2 + 3 =", "5", ""},
        {"2 + 3 +", "5", ""},
        {"2 + 3 * 4 =", "20", ""},
        {"10 / 4 =", "2,5", ""},
        {"7 / 0 =", "0", "No es posible hacer una división entre cero."},
        {"7 / 0 = 5 =", "5", ""},
        {"5 + +", "0", "Has pulsado 2 operadores seguidos. Empieza de nuevo"},
        {"5 + + +", "0", "Has pulsado 2 operadores seguidos. Empieza de nuevo"},
        {"2 + C +", "0", "Has pulsado 2 operadores seguidos. Empieza de nuevo"},
        {"5 + 3 +/- =", "-3", ""},
        {"9 1/X", "0,111111111111111", ""},
        {"0 1/X", "0", "Error: No se puede dividir entre cero"},
        {"1 .", "1", ""},
        {"1 . 5", "1,5", ""},
        {"1 . . 5", "1,5", ""},
        {"1000000000000000", "1E+15", ""},
        {"1 / 100000 =", "1E-05", ""},
        {"123456789012345", "123456789012345", ""},
        {"1234567890123456", "1,23456789012346E+15", ""},
        {"123 BS", "12", ""},
        {"5 BS", "5", ""},
        {"5 +/- BS", "-5", ""},
        {"= =", "0", ""},
        {"4 = 5", "5", ""},
        {"2 + 3 = * 2 =", "10", ""},
        {"5 +/- 3", "-53", ""},                     // digits go on after the sign change
        // Scientific and currency keys.
        {"5 !", "120", ""},
        {"0 !", "1", ""},
        {"2 . 5 !", "2", ""},
        {"3 . 5 !", "24", ""},
        {"0 . 4 +/- !", "1", ""},
        {"1 +/- !", "-1", "Error : No existe el factorial de un número menor que cero"},
        {"170 !", "7,257415615308E+306", ""},
        {"171 !", "171", "Error de desbordamiento: número demasiado grande"},
        {"171 ! 2", "1712", ""},
        {"60 cos", "0,500000000000001", ""},
        {"90 cos", "0", ""},
        {"180 sen", "0", ""},
        {"180 rad", "3,14159265358979", ""},
        {"180 rad grd", "180", ""},
        {"1000 Log", "3", ""},
        {"0 Ln", "0", "Error: no es posible hallar el logaritmo de un número menor o igual a cero"},
        {"5 +/- Log", "-5", "Error: no es posible hallar el logaritmo de un número menor o igual a cero"},
        {"2 + 9 Ln =", "4,19722457733622", ""},
        {"1 e^x", "2,71828182845905", ""},
        {"710 e^x", "710", ""},
        {"2 x^y", "2", "... esperando el exponente ..."},
        {"2 x^y 10 =", "1024", ""},
        {"2 + 3 x^y 2 =", "9", ""},
        {"1000 Euros", "6,01012104383782", ""},
        {"6 . 01 Pts", "999,97986", ""},
        {"100 + 1000 Euros =", "106,010121043838", ""},
        {"1000000000000000000000000000000 * 1000000000000000000000000000000 =", "1E+60", ""},
    };
    for (const Caso& c : casos) {
        // A new engine for each row, so no pending operation or message passes to the next one.
        MotorCalculadora m;
        pulsa(m, c.teclas);
        EXPECT_EQ(m.pantalla(), QString::fromUtf8(c.pantalla)) << c.teclas;
        const QString mensaje = QString::fromUtf8(c.mensaje);
        // The line holds either a message or the web address, so a row without a message expects
        // the address.
        EXPECT_EQ(m.etiqueta(), mensaje.isEmpty() ? FuncionesAPI::DireccionWeb() : mensaje) << c.teclas;
        EXPECT_EQ(m.hayMensaje(), !mensaje.isEmpty() && mensaje != FuncionesAPI::DireccionWeb()) << c.teclas;
    }
    // Errors in these sequences, even 7 / 0, use the message line and open no message box.
    EXPECT_TRUE(EntornoAbx::mostrados().isEmpty());
}

// A message flashes and the click sounds with it;
// x^y's waiting line flashes without a sound.
TEST_F(CalculadoraEs, MensajesSuenanYParpadean) {
    MotorCalculadora m;
    pulsa(m, "0 1/X");
    // One failed key gives exactly one sound, and the colour is still black until the first
    // `parpadeo` call swaps it.
    EXPECT_EQ(sonidos, 1);
    EXPECT_EQ(m.colorEtiqueta(), MotorCalculadora::Color::Negro);
    m.parpadeo();
    EXPECT_EQ(m.colorEtiqueta(), MotorCalculadora::Color::Rojo);
    m.parpadeo();
    EXPECT_EQ(m.colorEtiqueta(), MotorCalculadora::Color::Negro);
    m.colorEnlace(true); // no link while a message shows
    EXPECT_EQ(m.colorEtiqueta(), MotorCalculadora::Color::Negro);
    pulsa(m, "2 x^y");
    // Still 1: the same engine now waits for the exponent, and that added no sound.
    EXPECT_EQ(sonidos, 1);
    EXPECT_TRUE(m.hayMensaje());
    // The first digit of the exponent removes the waiting message, so the link colour takes effect
    // again below.
    pulsa(m, "3");
    EXPECT_FALSE(m.hayMensaje());
    m.colorEnlace(true);
    EXPECT_EQ(m.colorEtiqueta(), MotorCalculadora::Color::Azul);
}

// "=" reports an overflow or a failed power in a message box and keeps the
// pending operation; an operator key goes on silently.
TEST_F(CalculadoraEs, FallosDeIgual) {
    struct Fallo {
        const char* teclas;
        const char* descripcion;
        const char* pantalla;
    };
    // 170! is about 7,26E+306, so its square is far beyond the range of a double and shows as
    // "Infinito". In the two failed powers the display keeps the exponent instead: "0,5" and
    // "400".
    const Fallo fallos[] = {
        {"8 +/- x^y 0 . 5 =", "Argumento o llamada a procedimiento no válida", "0,5"},
        {"10 x^y 400 =", "Desbordamiento", "400"},
        {"170 ! * 170 ! =", "Desbordamiento", "Infinito"},
    };
    for (const Fallo& f : fallos) {
        MotorCalculadora m;
        const int antes = sonidos;
        const auto vistos = EntornoAbx::mostrados().size();
        pulsa(m, f.teclas);
        // ASSERT rather than EXPECT, because `back()` below needs a list that is not empty.
        ASSERT_EQ(EntornoAbx::mostrados().size(), vistos + 1) << f.teclas;
        EXPECT_EQ(EntornoAbx::mostrados().back().texto,
                  QStringLiteral("Apareció el siguiente error: \r\n") + QString::fromUtf8(f.descripcion));
        EXPECT_EQ(EntornoAbx::mostrados().back().titulo, QStringLiteral("Abacorvinex"));
        EXPECT_EQ(sonidos, antes + 1);
        EXPECT_EQ(m.pantalla(), QString::fromUtf8(f.pantalla)) << f.teclas;
        // These two fields are read directly because the display does not tell whether the
        // operation is still pending.
        EXPECT_FALSE(m.strOperacion.isEmpty()) << f.teclas;
        EXPECT_TRUE(m.bolNuevoNumero);
    }
    // Zero to a negative power, the exponent typed in the editing box.
    MotorCalculadora z;
    pulsa(z, "0 x^y");
    // Enter in the box completes the pending power just as "=" would, so 0 to the power -1 reports
    // its error here.
    z.enterEdicion(QStringLiteral("-1"));
    EXPECT_EQ(EntornoAbx::mostrados().back().texto, QStringLiteral("Apareció el siguiente error: \r\nDivisión por cero"));
    EXPECT_EQ(z.pantalla(), QStringLiteral("-1"));

    // An overflow in an operator key: no message, an infinite running result.
    MotorCalculadora m;
    const auto vistos = EntornoAbx::mostrados().size();
    // The final "+" evaluates the pending product, the same one that "=" reports above.
    pulsa(m, "170 ! * 170 ! +");
    EXPECT_EQ(EntornoAbx::mostrados().size(), vistos);
    EXPECT_EQ(m.pantalla(), QStringLiteral("Infinito"));
}

TEST_F(CalculadoraEs, CajaDeEdicion) {
    using E = MotorCalculadora::Edicion;
    MotorCalculadora m;
    pulsa(m, "2 +");
    // After an operator the box opens empty, ready for the second operand, and not with the 2 on
    // display.
    EXPECT_EQ(m.abrirEdicion(), QString());
    // The second argument is the caret position after the change.
    auto r = m.cambioEdicion(QStringLiteral("3"), 1);
    EXPECT_EQ(r.tipo, E::Aceptado);
    // Enter finishes the pending sum: 2 + 3 = 5.
    m.enterEdicion(QStringLiteral("3"));
    EXPECT_EQ(m.pantalla(), QStringLiteral("5"));
    m.cierreEdicion(QStringLiteral("3")); // the focus loss after Enter converts nothing
    EXPECT_EQ(m.pantalla(), QStringLiteral("5"));

    // A "." under a "," locale turns into "," with the caret behind it.
    m.posicionCursor(1);
    r = m.cambioEdicion(QStringLiteral("1."), 2);
    EXPECT_EQ(r.tipo, E::Aceptado);
    EXPECT_EQ(r.texto, QStringLiteral("1,"));
    EXPECT_EQ(r.cursor, 2);
    // A letter sounds and brings back the last accepted text and caret.
    r = m.cambioEdicion(QStringLiteral("1,a"), 3);
    EXPECT_EQ(r.tipo, E::Rechazado);
    EXPECT_EQ(r.texto, QStringLiteral("1,"));
    EXPECT_EQ(r.cursor, 2);
    // Of the three changes so far only the rejected one sounded; turning "." into "," is silent.
    EXPECT_EQ(sonidos, 1);

    // 12- is 12 followed by the "-" key, not -12; a leading sign is a number.
    MotorCalculadora n;
    EXPECT_EQ(n.cambioEdicion(QStringLiteral("-"), 1).tipo, E::Aceptado);
    // The sign is handed back instead of being applied: the engine has taken 12 as its value, and
    // the caller must close the box and then press the operator, in that order. With 5 = the
    // result is 12 - 5 = 7.
    r = n.cambioEdicion(QStringLiteral("12-"), 3);
    EXPECT_EQ(r.tipo, E::Operador);
    EXPECT_EQ(r.signo, QLatin1Char('-'));
    EXPECT_EQ(n.dblValor, 12);
    n.cierreEdicion(QStringLiteral("12-")); // no number: the value stays 12
    n.operador(r.signo);
    pulsa(n, "5 =");
    EXPECT_EQ(n.pantalla(), QStringLiteral("7"));

    // A value in scientific form cannot be edited: the box goes back.
    MotorCalculadora s;
    // These 16 digits show as 1E+15, which is five characters long, hence the caret at 5.
    pulsa(s, "1000000000000000");
    EXPECT_EQ(s.cambioEdicion(s.abrirEdicion(), 5).tipo, E::Rechazado);
}
