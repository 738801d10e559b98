/*
 * Drives the calculator window as a user would, through button clicks, key events, mouse presses
 * and menu actions, and reads the outcome from the display, the message line and the engine. Most
 * tests hand the window an engine of their own, which keeps them apart and lets them inspect its
 * state. A window made without one works on state that outlives it, which one test relies on by
 * closing a window and opening another. Declare an engine before its window, so that it is
 * destroyed after it.
 */
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/Abacorvinex.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/TeclaPotencia.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace abx;

namespace {

// Events go straight to the given widget and are handled before the call returns, so neither focus
// nor an event loop is needed.
void tecla(QWidget* destino, int codigo, const QString& texto = {}) {
    QKeyEvent pulsada(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &soltada);
}

// Qt's key codes for these characters equal the upper-case character's code: "/" gives
// Qt::Key_Slash. The text keeps the character as typed.
void escribe(QWidget* destino, const QString& texto) {
    for (const QChar c : texto) tecla(destino, c.toUpper().unicode(), QString(c));
}

QStringList textos(QMenu* m) {
    QStringList r;
    for (QAction* a : m->actions()) r.append(a->text());
    return r;
}

} // namespace

TEST(VentanaCalculadora, TeclasYTeclado) {
    MotorCalculadora motor;
    Abacorvinex w(motor);
    w.show();
    // Operations are carried out in the order entered, without precedence: 2 + 3 gives 5, then
    // times 4 gives 20, not 14.
    for (const char* n : {"Digits2", "Mas", "Digits3", "Multiplica", "Digits4", "Resultado"}) w.tecla(QString::fromLatin1(n))->click();
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("20"));

    // The keys are sent to a button, not to the window, so this also shows that typing works while
    // a key of the calculator has the focus.
    QWidget* igual = w.tecla(QStringLiteral("Resultado"));
    escribe(igual, QStringLiteral("10/4"));
    tecla(igual, Qt::Key_Return);
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("2.5"));
    // After a result the first digit starts a new number, so the display holds 123, not 2.5123,
    // before backspace.
    escribe(igual, QStringLiteral("123"));
    tecla(igual, Qt::Key_Backspace);
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("12"));
    tecla(igual, Qt::Key_Escape);
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("0"));

    // The entry is 0 after Escape, so its inverse raises the error; the next digit puts the web
    // address back.
    w.tecla(QStringLiteral("Inverso"))->click();
    EXPECT_EQ(w.etiqueta()->text(), QStringLiteral("Error: No se puede dividir entre cero"));
    w.tecla(QStringLiteral("Digits1"))->click();
    EXPECT_EQ(w.etiqueta()->text(), FuncionesAPI::DireccionWeb());
}

// Typing 12+ in the editing box ends the entry with 12 and carries out "+".
TEST(VentanaCalculadora, CajaDeEdicion) {
    MotorCalculadora motor;
    Abacorvinex w(motor);
    w.show();
    w.tecla(QStringLiteral("Digits2"))->click();
    w.tecla(QStringLiteral("Mas"))->click();
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.pantalla(), &clic);
    ASSERT_TRUE(w.edicion()->isVisible());
    // The box opens empty even though the display still holds the 2 entered before.
    EXPECT_EQ(w.edicion()->text(), QString());
    // Each text stands for the box after one more key. The operator at the end closes the box,
    // completes 2 + 12 = 14 and stays pending itself.
    for (const char* t : {"1", "12", "12+"}) w.edicion()->setText(QString::fromLatin1(t)); // typed key by key
    EXPECT_FALSE(w.edicion()->isVisible());
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("14"));
    EXPECT_EQ(motor.strOperacion, QStringLiteral("+"));

    // The second opening continues from there: 14 + 6 gives 20, and Return closes the box.
    QApplication::sendEvent(w.pantalla(), &clic);
    w.edicion()->setText(QStringLiteral("6"));
    tecla(w.edicion(), Qt::Key_Return);
    EXPECT_FALSE(w.edicion()->isVisible());
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("20"));
}

TEST(VentanaCalculadora, ModoAvanzadoYMenus) {
    MotorCalculadora motor;
    Abacorvinex w(motor);
    auto* utilidades = w.findChild<QMenu*>(QStringLiteral("MnuOpciones"));
    ASSERT_NE(utilidades, nullptr);
    EXPECT_EQ(textos(utilidades), (QStringList{"&Calculadora avanzada", "&Funciones", "Convertir &unidades",
                                               "&Estadísticas", "&Préstamos"}));
    EXPECT_EQ(w.accionAvanzada()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QPushButton* euros = w.tecla(QStringLiteral("Euros"));
    QPushButton* pts = w.tecla(QStringLiteral("Pts"));
    // The key opens 1000 twips wide but measures 1355 after a round trip through the advanced
    // mode, checked below. Both figures are pinned, so a change to the layout must keep the two
    // apart.
    EXPECT_EQ(euros->width(), Abacorvinex::tw(1000));
    // The window is never shown in this test, so isVisible() would be false for every key;
    // isVisibleTo() tells whether the key would appear with its window.
    EXPECT_FALSE(w.tecla(QStringLiteral("Factorial"))->isVisibleTo(&w));

    // Leaves 5 + pending, so that the two changes of mode have a calculation they could disturb.
    w.tecla(QStringLiteral("Digits5"))->click();
    w.tecla(QStringLiteral("Mas"))->click();
    w.accionAvanzada()->trigger();
    EXPECT_TRUE(w.tecla(QStringLiteral("Factorial"))->isVisibleTo(&w));
    EXPECT_EQ(pts->geometry(), QRect(Abacorvinex::tw(2770), Abacorvinex::tw(180), Abacorvinex::tw(1755), Abacorvinex::tw(400)));
    w.accionAvanzada()->trigger();
    EXPECT_FALSE(w.tecla(QStringLiteral("Factorial"))->isVisibleTo(&w));
    EXPECT_EQ(euros->geometry(), QRect(Abacorvinex::tw(120), Abacorvinex::tw(180), Abacorvinex::tw(1355), Abacorvinex::tw(400)));
    EXPECT_EQ(pts->x(), Abacorvinex::tw(1680));
    // The mode leaves the calculation alone.
    EXPECT_EQ(motor.strOperacion, QStringLiteral("+"));
    EXPECT_EQ(motor.dblValor, 5);
}

// A new window finds the entry and the pending operation as they were left,
// in the standard mode.
TEST(VentanaCalculadora, ElEstadoSobreviveALaVentana) {
    {
        // Uses the constructor without an engine, whose state is shared between windows. The block
        // destroys this window before the next one is made.
        Abacorvinex w;
        w.tecla(QStringLiteral("Digits7"))->click();
        w.tecla(QStringLiteral("Multiplica"))->click();
        w.tecla(QStringLiteral("Digits3"))->click();
        w.accionAvanzada()->trigger();
    }
    Abacorvinex w;
    EXPECT_FALSE(w.modoAvanzado());
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("3"));
    // The second window completes 7 x 3 without either number being entered again, so operand,
    // operator and entry all survived.
    w.tecla(QStringLiteral("Resultado"))->click();
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("21"));
}

// Left with a message showing, the window comes back with the web address
// flashing until a key resets the line.
TEST(VentanaCalculadora, VueltaConMensaje) {
    MotorCalculadora motor;
    {
        Abacorvinex w(motor);
        // A fresh engine holds 0, so the inverse leaves a message pending when the window closes.
        w.tecla(QStringLiteral("Inverso"))->click();
        EXPECT_TRUE(motor.hayMensaje());
    }
    Abacorvinex w(motor);
    EXPECT_EQ(w.etiqueta()->text(), FuncionesAPI::DireccionWeb());
    // The address replaces the message text, yet the engine still counts the message as pending;
    // only the next key clears it.
    EXPECT_TRUE(motor.hayMensaje());
    w.tecla(QStringLiteral("Digits4"))->click();
    EXPECT_FALSE(motor.hayMensaje());
}

// The message line is the link to the maker's page only while it shows no message.
TEST(VentanaCalculadora, EnlaceDeLaEtiqueta) {
    QStringList abiertas;
    // Catches the pages that would be opened and puts them in a list, so the test can count them.
    FuncionesAPI::ponerOyenteWeb([&abiertas](const QString& p) { abiertas.append(p); });
    MotorCalculadora motor;
    Abacorvinex w(motor);
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.etiqueta(), &clic);
    EXPECT_EQ(abiertas, QStringList{FuncionesAPI::PaginaWeb()});
    w.tecla(QStringLiteral("Inverso"))->click();
    // The same click now falls on a message, so the list must stay at one entry.
    QApplication::sendEvent(w.etiqueta(), &clic);
    EXPECT_EQ(abiertas.size(), 1);
    // The listener holds a reference to the local list, so it must be removed before the list goes
    // away.
    FuncionesAPI::ponerOyenteWeb({});
}

// The standard keys stand on their grid: 1, 2, 3 on the top row, then 4, 5, 6
// and 7, 8, 9, with C, 0 and the point at the bottom.
TEST(VentanaCalculadora, RejillaDeTeclas) {
    Abacorvinex w;
    const std::pair<const char*, QPoint> casos[] = {
        {"Digits1", {120, 1320}},   {"Digits2", {720, 1320}},  {"Digits3", {1320, 1320}}, {"MasMenos", {1920, 1320}},
        {"Inverso", {2520, 1320}},  {"Digits4", {120, 1920}},  {"Digits5", {720, 1920}},  {"Digits6", {1320, 1920}},
        {"Mas", {1920, 1920}},      {"Menos", {2520, 1920}},   {"Digits7", {120, 2520}},  {"Digits8", {720, 2520}},
        {"Digits9", {1320, 2520}},  {"Multiplica", {1920, 2520}}, {"Divide", {2520, 2520}}, {"Borrar", {120, 3120}},
        {"Digits0", {720, 3120}},   {"PuntoDecimal", {1320, 3120}}, {"Resultado", {1920, 3120}},
    };
    // Columns and rows are 600 twips apart, starting at 120 across and 1320 down. Each coordinate
    // is converted on its own, so rounding falls on the final position, not on the step.
    for (const auto& [nombre, twips] : casos) {
        QPushButton* b = w.tecla(QString::fromLatin1(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        EXPECT_EQ(b->pos(), QPoint(Abacorvinex::tw(twips.x()), Abacorvinex::tw(twips.y()))) << nombre;
    }
}

// The power keys of the advanced mode keep their captions and show them as
// pictures: each looks unlike a plain key with the same caption, and its
// picture fits inside the key.
TEST(VentanaCalculadora, TeclasDePotenciaConImagen) {
    MotorCalculadora motor;
    Abacorvinex w(motor);
    w.show();
    // The power keys belong to the advanced mode, and the window is shown first because
    // isVisible() needs both.
    w.accionAvanzada()->trigger();
    for (const auto& [nombre, texto] : {std::pair{"Exponencial", "e^x"}, std::pair{"Potencias", "x^y"}}) {
        QPushButton* tecla = w.tecla(QString::fromLatin1(nombre));
        ASSERT_NE(tecla, nullptr) << nombre;
        ASSERT_TRUE(tecla->isVisible()) << nombre;
        EXPECT_EQ(tecla->text(), QString::fromLatin1(texto));
        // The plain key copies the caption, font, style and geometry and has the same parent, so a
        // difference between the two grabs comes from how the key is drawn. It is destroyed at the
        // end of each turn, before the next key is examined.
        QPushButton llana(tecla->text(), tecla->parentWidget());
        llana.setFont(tecla->font());
        llana.setStyleSheet(tecla->styleSheet());
        llana.setGeometry(tecla->geometry());
        llana.show();
        const QImage conImagen = tecla->grab().toImage();
        EXPECT_NE(conImagen, llana.grab().toImage()) << nombre;
        // Ink in the key's middle: the picture is drawn.
        int tinta = 0;
        // Scans the middle half in each direction and adds one for each pixel with a grey level
        // below 100, so a light background doesn't count.
        for (int y = conImagen.height() / 4; y < conImagen.height() * 3 / 4; ++y)
            for (int x = conImagen.width() / 4; x < conImagen.width() * 3 / 4; ++x) tinta += qGray(conImagen.pixel(x, y)) < 100;
        EXPECT_GT(tinta, 5) << nombre;
        const QPixmap imagen = TeclaPotencia::Imagen(tecla->text(), tecla->font());
        // A pixmap's size is in device pixels and a widget's in logical ones; dividing by the
        // ratio makes them comparable. The 4 leaves two pixels on each side when centred.
        EXPECT_LE(imagen.width() / imagen.devicePixelRatio(), tecla->width() - 4) << nombre;
        EXPECT_LE(imagen.height() / imagen.devicePixelRatio(), tecla->height() - 4) << nombre;
    }
    // The keys still work: 2 x^y 10 = gives 1024.
    w.tecla(QStringLiteral("Digits2"))->click();
    w.tecla(QStringLiteral("Potencias"))->click();
    w.tecla(QStringLiteral("Digits1"))->click();
    w.tecla(QStringLiteral("Digits0"))->click();
    w.tecla(QStringLiteral("Resultado"))->click();
    EXPECT_EQ(w.pantalla()->text(), QStringLiteral("1024"));
}
