/*
 * Tests the loan tool in two layers. The first tests call the calculation and the field checks
 * directly with texts as a user would type them; the last two drive the real window and watch the
 * instalment, the message line and the focus. The same rules show up in both layers, so a change
 * to a limit or a message in the calculation also alters what the window tests must expect.
 */
#include "EntornoAbx.h"
#include "calculator/EtiquetaEnlace.h"
#include "calculator/Prestamos.h"
#include "calculator/PrestamosCalculo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

using namespace abx;
using namespace abx::PrestamosCalculo;

namespace {
class Prestamo : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
};
} // namespace

TEST_F(Prestamo, Cuotas) {
    // The rate is yearly in percent and the term is in months: 10000 at 12 % over 12 months means
    // 1 % a month, about 888.49, shown as "888". A zero rate, a zero term or an unreadable field
    // gives an empty text.
    struct Caso {
        const char *c, *i, *n, *texto;
    } casos[] = {
        {"100000", "5", "120", "1.061"}, {"10000", "12", "12", "888"}, {"1.500.000", "4,5", "360", "7.600"},
        {"-10000", "12", "12", "-888"},  {"10000", "0", "12", ""},      {"10000", "12", "0", ""},
        {"", "12", "12", ""},            {"abc", "12", "12", ""},       {"10000", "12", "-", ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TextoCuota(QString::fromUtf8(k.c), QString::fromUtf8(k.i), QString::fromUtf8(k.n)), QString::fromUtf8(k.texto))
            << k.c << " " << k.i << " " << k.n;
    // The value behind the text keeps its decimals; only the text form rounds it to "1.061".
    EXPECT_NEAR(*Cuota(QStringLiteral("100000"), QStringLiteral("5"), QStringLiteral("120")), 1060.655, 1e-3);
}

TEST_F(Prestamo, ComprobacionesDeCampos) {
    struct Caso {
        Campo campo;
        const char* texto;
        bool aceptado;
    } casos[] = {
        {Campo::Interes, "0", false},    {Campo::Interes, "100", false},  {Campo::Interes, "-1", false},
        {Campo::Interes, "0,01", true},  {Campo::Interes, "99,99", true}, {Campo::Interes, "abc", false},
        {Campo::Interes, "", true},      {Campo::Plazo, "12,5", false},   {Campo::Plazo, "-12", true},
        {Campo::Capital, "1500,75", true}, {Campo::Capital, "1.000,5", false}, {Campo::Capital, "1e5", false},
    };
    // An empty result means the field is accepted. The rate must lie strictly between 0 and 100,
    // the term must be whole but may be negative, and capital takes decimals but neither group
    // points nor an exponent. An empty rate passes, so a field may be left blank.
    for (const auto& c : casos) EXPECT_EQ(Comprobar(c.campo, QString::fromUtf8(c.texto)).isEmpty(), c.aceptado) << c.texto;
    EXPECT_EQ(Comprobar(Campo::Interes, QStringLiteral("0")), QStringLiteral("Valor erróneo del Interés"));
    EXPECT_EQ(Comprobar(Campo::Plazo, QStringLiteral("12,5")), QStringLiteral("Valor erróneo del plazo"));
    EXPECT_EQ(Comprobar(Campo::Capital, QStringLiteral("x")), QStringLiteral("Valor erróneo de Capital"));

    // Leaving the capital field rounds and groups it; entering it again takes the group points
    // out, since the check refuses them while editing. A text that isn't a number is left as it
    // was.
    EXPECT_EQ(CapitalAlSalir(QStringLiteral("1500,75")), QStringLiteral("1.501"));
    EXPECT_EQ(CapitalAlEntrar(QStringLiteral("1.501")), QStringLiteral("1501"));
    EXPECT_EQ(CapitalAlEntrar(QStringLiteral("2,5")), QStringLiteral("2"));
    EXPECT_EQ(CapitalAlEntrar(QStringLiteral("abc")), QStringLiteral("abc"));
}

// The window: the rate's separator as typed, the blanked result, a refused
// field keeping its blinking message until a field is accepted.
TEST_F(Prestamo, Ventana) {
    Prestamos w;
    w.show();
    w.capital()->setText(QStringLiteral("10000"));
    w.plazo()->setText(QStringLiteral("12"));
    w.interes()->setFocus();
    w.interes()->insert(QStringLiteral("4"));
    w.interes()->insert(QStringLiteral("."));
    w.interes()->insert(QStringLiteral("5"));
    EXPECT_EQ(w.interes()->text(), QStringLiteral("4,5"));
    // Swapping the typed point for a comma must leave the cursor at the end, or the next digit
    // would land in the wrong place.
    EXPECT_EQ(w.interes()->cursorPosition(), 3);
    EXPECT_EQ(w.cuotas()->text(), QStringLiteral("854"));
    // Deleting the first character still recomputes.
    w.interes()->setText(QStringLiteral("14,5"));
    // With the cursor after the "1", backspace turns "14,5" into "4,5", so the instalment must
    // match the earlier one.
    w.interes()->setCursorPosition(1);
    w.interes()->backspace();
    EXPECT_EQ(w.cuotas()->text(), QStringLiteral("854"));
    // An unreadable input blanks the instalment.
    w.interes()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(w.cuotas()->text().isEmpty());
    // The check is called directly, so this part doesn't depend on focus events: false means
    // refused, with the message set.
    EXPECT_FALSE(w.comprobarAlSalir(w.interes()));
    EXPECT_TRUE(w.etiqueta()->hayMensaje());
    EXPECT_EQ(w.etiqueta()->text(), QStringLiteral("Valor erróneo del Interés"));
    w.interes()->setText(QStringLiteral("12"));
    EXPECT_TRUE(w.comprobarAlSalir(w.interes()));
    EXPECT_FALSE(w.etiqueta()->hayMensaje());
    w.capital()->setText(QStringLiteral("10000,4"));
    EXPECT_TRUE(w.comprobarAlSalir(w.capital()));
    EXPECT_EQ(w.capital()->text(), QStringLiteral("10.000"));
    // The capital now reads "10.000", and the calculation must still take it as ten thousand, not
    // ten.
    EXPECT_EQ(w.cuotas()->text(), QStringLiteral("888"));
    w.plazo()->clear();
    EXPECT_TRUE(w.comprobarAlSalir(w.plazo()));
    EXPECT_TRUE(w.cuotas()->text().isEmpty());
}

// Enter moves to the next field; a refused field keeps the focus.
TEST_F(Prestamo, EnterYFocoRetenido) {
    Prestamos w;
    w.show();
    w.activateWindow();
    // A widget has the focus only in an active window, so the window is activated and the events
    // handled before any focus is checked.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    w.capital()->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.capital(), &enter);
    QApplication::processEvents();
    EXPECT_TRUE(w.interes()->hasFocus());
    w.interes()->setText(QStringLiteral("150"));
    w.plazo()->setFocus(Qt::MouseFocusReason);
    // The field takes the focus back after the attempt to leave, so pending events must run before
    // the check. 150 is outside the rate's range.
    QApplication::processEvents();
    EXPECT_TRUE(w.interes()->hasFocus());
    EXPECT_EQ(w.etiqueta()->text(), QStringLiteral("Valor erróneo del Interés"));
}
