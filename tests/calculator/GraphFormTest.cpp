#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/GraphForm.h"
#include "calculator/GraphFormLogica.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>

using namespace abx;
using namespace abx::GraphFormLogica;

namespace {
class Funciones : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
};

Resultado dibujar(int modo, const char* f1, const char* f2, const char* a, const char* b, bool area = false,
                  int ancho = 401) {
    QImage img(ancho, 200, QImage::Format_RGB32);
    Peticion p;
    p.modo = modo;
    p.funcion1 = QString::fromUtf8(f1);
    p.funcion2 = QString::fromUtf8(f2);
    p.desde = QString::fromUtf8(a);
    p.hasta = QString::fromUtf8(b);
    p.area = area;
    return Dibujar(img, p);
}
} // namespace

// The input check: rewrites, the word test, parentheses and a missing "*".
TEST_F(Funciones, ComprobacionDeLaFuncion) {
    const QString palabra = QStringLiteral("El controlador de funciones no entiende la expresión ");
    const QString mult =
        QStringLiteral("Error de sintaxis: Es posible que no hayas utilizado el operador * para multiplicar algo");
    struct Caso {
        const char* entrada;
        bool recortar;
        const char* texto;
        bool aceptada;
        QString mensaje;
        int sel, largo;
    } casos[] = {
        {"sen(X)+ln(X)", true, "sin(X)+log(X)", true, {}, -1, 0},
        {"1,5*X", true, "1.5*X", true, {}, -1, 0},
        {"2(X+1)", true, "2(X+1)", false, mult, -1, 0},
        {"(X+1)2", true, "(X+1)2", false, mult, -1, 0},
        {"1e5", true, "1e5", false, mult, -1, 0},
        {"2X", true, "2X", false, palabra + QStringLiteral("\"2X\""), 0, 2},
        {"y+X", true, "y+X", false, palabra + QStringLiteral("\"y\""), 0, 1},
        {"X+ foo *2", true, "X+ foo *2", false, palabra + QStringLiteral("\"foo\""), 2, 5},
        {"(X+1", true, "(X+1", false, QStringLiteral("Error: Sobra o falta algún paréntesis"), -1, 0},
        {"5 mod 3", true, "5 mod 3", false, palabra + QStringLiteral("\"5 mod 3\""), 0, 7},
        {"(X)mod(3)", true, "(X)mod(3)", true, {}, -1, 0},
        {")X(", true, ")X(", true, {}, -1, 0},
        {"  X*2 ", true, "X*2", true, {}, -1, 0},
        {"  X*2 ", false, "  X*2 ", true, {}, -1, 0},
    };
    for (const auto& c : casos) {
        const auto r = ComprobarFuncion(QString::fromUtf8(c.entrada), c.recortar);
        EXPECT_EQ(r.texto, QString::fromUtf8(c.texto)) << c.entrada;
        EXPECT_EQ(r.aceptada, c.aceptada) << c.entrada;
        EXPECT_EQ(r.mensaje, c.mensaje) << c.entrada;
        EXPECT_EQ(r.selInicio, c.sel) << c.entrada;
        if (c.sel >= 0) {
            EXPECT_EQ(r.selLargo, c.largo) << c.entrada;
        }
    }
    EXPECT_EQ(NormalizarIntervalo(QStringLiteral("2.5")), QStringLiteral("2,5"));
    EXPECT_EQ(NormalizarIntervalo(QStringLiteral("1.2.3")), QStringLiteral("1,2.3"));
}

// Extremes, scale and labels of a plot; the trapezoid integral and its sign.
TEST_F(Funciones, ExtremosEtiquetasEIntegral) {
    auto r = dibujar(1, "5", "", "-3", "3");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.maximo, 7);
    EXPECT_EQ(r.minimo, 3);
    auto et = EtiquetasEjes(r.a, r.b, r.maximo, r.minimo);
    EXPECT_EQ(et.yArriba, QStringLiteral("7"));
    EXPECT_EQ(et.yCentro, QStringLiteral("5"));
    EXPECT_EQ(et.yAbajo, QStringLiteral("3"));
    EXPECT_EQ(et.xCentro, QStringLiteral("0"));

    r = dibujar(1, "X", "", "0", "1", true);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.integral, 0.5, 1e-12);
    r = dibujar(1, "X", "", "1", "0", true);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.integral, -0.5, 1e-12);
    EXPECT_EQ(r.titulo, QStringLiteral("f(X) = X    para   X=[1,0]"));
    r = dibujar(2, "X", "X*X", "0", "3", true);
    EXPECT_NEAR(r.integral, 9, 1e-3);

    r = dibujar(3, "Exp(2/X)*Cos(2*X)", "Cos(3*X)*Sin(5*X)", "2", "10");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.titulo, QStringLiteral("f(X) = Cos(3*X)*Sin(5*X)  y  f(X) = Exp(2/X)*Cos(2*X)    para   X=[2,10]"));

    // Labels: scientific beyond a million; a bottom above ten million keeps three digits.
    et = EtiquetasEjes(0, 1, 23456789, 12345678);
    EXPECT_EQ(et.yArriba, QStringLiteral("2,35E+07"));
    EXPECT_EQ(et.yAbajo, QStringLiteral("1,23E+07"));
    EXPECT_EQ(et.yCentro, QStringLiteral("1,79E+07"));
    et = EtiquetasEjes(2, 10, 0.123456, -0.5);
    EXPECT_EQ(et.yArriba, QStringLiteral("0,12"));
    EXPECT_EQ(et.yCentro, QStringLiteral("-0,19"));
    EXPECT_EQ(et.xCentro, QStringLiteral("6"));
}

// Failures end through the evaluation message, never a crash.
TEST_F(Funciones, FallosDeEvaluacion) {
    const QString una = QStringLiteral("Hubo un error al evaluar la función\n(función mal escrita, división entre cero, "
                                       "desbordamiento, etc ...)");
    struct Caso {
        int modo;
        const char *f1, *f2, *a, *b;
        bool dosFunciones;
    } casos[] = {
        {1, "log(X)", "", "-1", "1", false}, // a domain error at some points
        {1, "1/(X-1)", "", "0", "2", false}, // division by zero at the middle point
        {1, "X", "", "", "1", false},        // an empty interval end
        {1, "X", "", "abc", "1", false},
        {1, "X", "", "2", "2", false},       // equal ends: no width
        {1, ")X(", "", "0", "1", false},
        {1, "exp(X)", "", "0", "100", false}, // beyond single precision
        {3, "X", "sqr(X)", "-1", "1", true},
    };
    for (const auto& c : casos) {
        const auto r = dibujar(c.modo, c.f1, c.f2, c.a, c.b);
        EXPECT_FALSE(r.ok) << c.f1 << " " << c.a;
        if (c.dosFunciones) {
            EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Hubo un error al evaluar una de las funciones")));
        } else {
            EXPECT_EQ(r.mensaje, una) << c.f1;
        }
    }
}

// The window: keypad, focus check, the area option after a two-function plot.
TEST_F(Funciones, VentanaTecladoYOpcionArea) {
    GraphForm w;
    w.show();
    // Before a function box lost the focus the keys write into function 2.
    w.tecla(27);
    EXPECT_TRUE(w.funcion(2)->text().isEmpty());
    w.funcion(2)->setText(QStringLiteral("X+"));
    w.funcion(2)->setCursorPosition(2);
    for (int k : {8, 25, 9, 24}) w.tecla(k);
    EXPECT_EQ(w.funcion(2)->text(), QStringLiteral("X+sin(X)"));
    EXPECT_EQ(w.funcion(2)->cursorPosition(), 8);
    w.funcion(2)->setSelection(2, 3);
    w.tecla(7);
    EXPECT_EQ(w.funcion(2)->text(), QStringLiteral("X+cos(X)"));

    // A refused box stops the plot command with its message.
    w.funcion(1)->setText(QStringLiteral("y+X"));
    w.funcion(1)->setFocus();
    w.dibujar(1);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("\"y\"")));
    EXPECT_EQ(w.funcion(1)->selectedText(), QStringLiteral("y"));
    EXPECT_TRUE(w.etiquetaPlot().isEmpty());

    w.funcion(1)->setText(QStringLiteral("X"));
    w.intervalo(0)->setText(QStringLiteral("0"));
    w.intervalo(1)->setText(QStringLiteral("1"));
    w.dibujar(3);
    EXPECT_EQ(w.etiquetaPlot(), QStringLiteral("3"));
    w.alternarArea();
    EXPECT_TRUE(w.areaActiva());
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("no es posible calcular la integral ni dibujar su área")));
    w.dibujar(1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("f(X) = X    para   X=[0,1]"));
    EXPECT_EQ(w.etiqueta(3)->text(), QStringLiteral("0"));
    EXPECT_EQ(w.etiqueta(4)->text(), QStringLiteral("0,5"));
    // The area is drawn in its colour under the curve.
    const QImage& img = w.imagen();
    int area = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(x, y) == kAreaFuncion1) ++area;
    EXPECT_GT(area, img.width() * img.height() / 4);
}

// Leaving a function box for a button checks it; a refusal shows its message
// once, gives the focus back to the box, and the plot does not run.
TEST_F(Funciones, SalirDeLaCajaLaComprueba) {
    GraphForm w;
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QPushButton* boton = nullptr;
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("F&unción 1")) boton = b;
    ASSERT_NE(boton, nullptr);
    boton->setFocusPolicy(Qt::StrongFocus);
    w.funcion(1)->setFocus();
    w.funcion(1)->setText(QStringLiteral("sen(X)+z"));
    boton->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(EntornoAbx::mostrados().size(), 1);
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("\"z\"")));
    EXPECT_EQ(w.funcion(1)->text(), QStringLiteral("sin(X)+z")); // the rewrite stays
    EXPECT_TRUE(w.funcion(1)->hasFocus());
    w.dibujar(1);
    EXPECT_EQ(EntornoAbx::mostrados().size(), 1);
    EXPECT_TRUE(w.etiquetaPlot().isEmpty());
    // Mended, the box is accepted when left and the plot runs.
    w.funcion(1)->setText(QStringLiteral("ln(X)"));
    boton->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(EntornoAbx::mostrados().size(), 1);
    EXPECT_EQ(w.funcion(1)->text(), QStringLiteral("log(X)"));
    w.dibujar(1);
    EXPECT_EQ(w.etiquetaPlot(), QStringLiteral("1"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("f(X) = log(X)    para   X=[2,10]"));
}

// The keypad writes into the function box that last had the focus, key after
// key, whichever box that is; the other box stays as it was.
TEST_F(Funciones, TecladoEscribeEnLaCajaDelFoco) {
    GraphForm w;
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    auto pulsar = [&w](const QString& rotulo) {
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->text() == rotulo && b->focusPolicy() == Qt::NoFocus) return b->click();
        ADD_FAILURE() << rotulo.toStdString();
    };
    for (int caja : {1, 2}) {
        QLineEdit* destino = w.funcion(caja);
        QLineEdit* otra = w.funcion(3 - caja);
        const QString antes = otra->text();
        destino->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        for (const char* k : {"C", "X", "+", "sen", "(", "X", ")"}) pulsar(QString::fromUtf8(k));
        EXPECT_EQ(destino->text(), QStringLiteral("X+sin(X)")) << caja;
        EXPECT_EQ(otra->text(), antes) << caja;
        EXPECT_TRUE(destino->hasFocus());
    }
}

// The integral's figure is drawn whole inside the plot, whatever the font:
// the dark pixels of its line span the whole text.
TEST_F(Funciones, IntegralSeLeeEntera) {
    GraphForm w;
    w.show();
    w.funcion(1)->setText(QStringLiteral("exp(X)"));
    w.intervalo(0)->setText(QStringLiteral("0,5"));
    w.intervalo(1)->setText(QStringLiteral("1,5"));
    w.alternarArea();
    w.dibujar(1);
    ASSERT_EQ(w.etiquetaPlot(), QStringLiteral("1"));
    const QImage& img = w.imagen();
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetricsF fm(negrita);
    const QString texto = QStringLiteral("La integral definida vale : 2,833");
    const double esperado = std::min<double>(fm.tightBoundingRect(texto).width(), 0.9 * img.width());
    int izquierda = img.width(), derecha = -1;
    for (int y = std::max(0, img.height() - 2 * int(fm.height())); y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
        }
    ASSERT_GE(derecha, 0);
    EXPECT_GE(derecha - izquierda + 1, esperado - 3) << izquierda << ".." << derecha << " de " << img.width();
    EXPECT_LT(derecha, img.width() - 1);
}

// An interval end such as -100 shows whole in its box: the box looks the
// same with the caret at the start or at the end, so nothing scrolled away.
TEST_F(Funciones, ExtremosDelIntervaloSeVenEnteros) {
    GraphForm w;
    w.show();
    for (const char* t : {"-100", "-100,25", "2"}) {
        for (int extremo : {0, 1}) {
            QLineEdit* caja = w.intervalo(extremo);
            caja->setText(QString::fromUtf8(t));
            caja->setCursorPosition(0);
            const QImage alPrincipio = caja->grab().toImage();
            caja->setCursorPosition(int(caja->text().size()));
            EXPECT_EQ(caja->grab().toImage(), alPrincipio) << t << " " << extremo;
        }
    }
    EXPECT_LE(w.intervalo(0)->geometry().right(), w.intervalo(1)->geometry().left());
}
