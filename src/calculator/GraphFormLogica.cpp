/*
 * Turns typed functions and an interval into checked text, a painted plot and axis labels.
 * ComprobarFuncion normalises the spelling and refuses unknown words, unequal parenthesis counts
 * and factors with no operator between them. Dibujar parses the texts and crosses the pixel
 * columns twice: first for the extremes that fix the vertical scale, then to paint and to sum the
 * area. EtiquetasEjes works from the resulting scale. One failed evaluation ends the plot, and the
 * caller learns of it from ok and mensaje in the result.
 */
#include "calculator/GraphFormLogica.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/Expresion.h"
#include "calculator/NumerosAnalisis.h"

#include <QMenu>
#include <QMenuBar>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace abx::GraphFormLogica {

namespace {

const QString kMensajeError2 = QStringLiteral("(función mal escrita, división entre cero, desbordamiento, etc ...)");

// The platform's loose numeric test of a word: a sign, digits with at most one
// point, an exponent.
bool PareceNumero(const QString& palabra) {
    // Takes "2", "2.", ".5" and "2.5E-3", also with D as the exponent letter; a lone "." fails
    // because each alternative needs a digit.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    return re.match(palabra).hasMatch();
}

} // namespace

// True means the word is refused. A blank word passes, since neighbouring operators as in ")*"
// leave nothing between them.
bool NoValido(const QString& palabra) {
    const QString p = palabra.trimmed();
    if (p.isEmpty() || PareceNumero(p)) return false;
    static const char* const nombres[] = {"sen", "mod", "sin", "cos", "tan", "exp", "ln",
                                          "log", "atn", "sqr", "abs", "rnd", "int", "X"};
    for (const char* n : nombres)
        if (p.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return false;
    return true;
}

Comprobacion ComprobarFuncion(const QString& texto, bool recortar) {
    Comprobacion c;
    QString t = texto;
    // Spelling is unified before the scan, so every position reported later counts in the new text
    // and not in the typed one.
    t.replace(QStringLiteral("sen"), QStringLiteral("sin"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("ln"), QStringLiteral("log"), Qt::CaseInsensitive);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (recortar) t = t.trimmed();
    c.texto = t;

    auto rechazarPalabra = [&](int desde, int hasta) {
        c.aceptada = false;
        c.mensaje = QStringLiteral("El controlador de funciones no entiende la expresión \"") +
                    t.mid(desde, hasta - desde).trimmed() + QLatin1Char('"');
        c.selInicio = desde;
        c.selLargo = hasta - desde;
        return c;
    };
    static const QString operadores = QStringLiteral("*-/+()^\\)");
    int anterior = -1, abren = 0, cierran = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch == QLatin1Char('(')) ++abren;
        if (ch == QLatin1Char(')')) ++cierran;
        if (!operadores.contains(ch)) continue;
        // anterior is the last operator's position, -1 at the start, so the word runs from
        // anterior + 1 up to i. In "sin(2X)" the ")" at 6 follows the "(" at 4 - 1 = 3, and the
        // word "2X" starts at 4 with length 2.
        if (NoValido(t.mid(anterior + 1, i - anterior - 1))) return rechazarPalabra(anterior + 1, i);
        anterior = i;
    }
    // The text after the last operator is a word too, and the loop ends without testing it.
    if (NoValido(t.mid(anterior + 1))) return rechazarPalabra(anterior + 1, static_cast<int>(t.size()));
    if (abren != cierran) {
        c.aceptada = false;
        c.mensaje = QStringLiteral("Error: Sobra o falta algún paréntesis");
        return c;
    }
    // Catches what the word test cannot see: in "2(X+1)" the words 2, X and 1 are all valid, but
    // the digit touches the parenthesis.
    static const QRegularExpression pegado(QStringLiteral("\\d[A-Z,(]|[A-Z,)]\\d"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (pegado.match(t).hasMatch()) {
        c.aceptada = false;
        c.mensaje = QStringLiteral("Error de sintaxis: Es posible que no hayas utilizado el operador * para multiplicar algo");
    }
    return c;
}

// Works on a copy because CambiaSeparador changes the string it is given.
QString NormalizarIntervalo(const QString& texto) {
    QString t = texto;
    ConfigPuntoDecimal::CambiaSeparador(t);
    return t;
}

namespace {

// Single-precision drawing: a value beyond its range cannot be drawn.
constexpr double kMaxDibujable = 3.4e38;

struct Funcion {
    std::optional<Expresion> e;
    // Gives nullopt for text that did not parse, for a failed evaluation and for a value too large
    // to draw, so callers test for one kind of failure.
    std::optional<double> operator()(double x) const {
        if (!e) return std::nullopt;
        const auto v = e->evaluar(x);
        if (v && std::fabs(*v) > kMaxDibujable) return std::nullopt;
        return v;
    }
};

// The plot's user scale: (a, maximum) at the top-left pixel, (b, minimum) at the bottom-right.
struct Escala {
    double a, b, maximo, minimo, ancho, alto;
    // With a = 2, b = 10 and ancho = 441, x = 6 falls at 4 / 8 * 441 = 220.5. A reversed interval
    // works as well, because both differences change sign. b must differ from a, and maximo from
    // minimo.
    QPointF p(double x, double y) const { return {(x - a) / (b - a) * ancho, py(y)}; }
    double py(double y) const { return (maximo - y) / (maximo - minimo) * alto; }
};

} // namespace

Resultado Dibujar(QImage& lienzo, const Peticion& pet, const Progreso& progreso,
                  const std::function<void(const QString&)>& avisarTitulo) {
    Resultado r;
    auto titulo = [&](const QString& t) {
        r.titulo = t;
        if (avisarTitulo) avisarTitulo(t);
    };
    auto fallo = [&](bool unaDeDos) {
        r.ok = false;
        r.mensaje = (unaDeDos ? QStringLiteral("Hubo un error al evaluar una de las funciones")
                              : QStringLiteral("Hubo un error al evaluar la función")) +
                    QLatin1Char('\n') + kMensajeError2;
        return r;
    };
    const auto a = NumerosAnalisis::Leer(pet.desde);
    const auto b = NumerosAnalisis::Leer(pet.hasta);
    // Equal ends would give the scale no width.
    if (!a || !b || *a == *b) return fallo(false);
    r.a = *a;
    r.b = *b;

    const Funcion f1{Expresion::analizar(pet.funcion1.trimmed())};
    // Both texts are parsed whatever the mode, but a single plot evaluates only its own function,
    // so the other one cannot make it fail.
    const Funcion f2{Expresion::analizar(pet.funcion2.trimmed())};
    const bool dos = pet.modo == 3;
    const Funcion& f = pet.modo == 2 ? f2 : f1;

    // A bad interval has returned by now and leaves the earlier image untouched; from here on a
    // failure can leave the canvas blank or partly painted.
    lienzo.fill(kFondo);
    r.dibujado = true;
    // n is the last column's index, so n + 1 points are sampled: 442 columns give n = 441.
    const int n = lienzo.width() - 1;
    if (n < 1 || lienzo.height() < 2) return fallo(false);
    // Each x is worked out from a and not by adding a step, so rounding errors do not pile up
    // along the plot.
    auto xi = [&](int i) { return r.a + ((r.b - r.a) * i) / n; };

    titulo(QStringLiteral("Calculando valores extremos..."));
    // Both starting values lie beyond what Funcion lets through, so the first sample replaces
    // both.
    double maximo = -1E+101, minimo = 1E+101;
    auto extremos = [&](double v) {
        if (v > maximo) maximo = v;
        if (v < minimo) minimo = v;
    };
    for (int i = 0; i <= n; ++i) {
        const double x = xi(i);
        if (dos) {
            const auto v1 = f1(x);
            const auto v2 = v1 ? f2(x) : std::nullopt;
            if (!v1 || !v2) return fallo(true);
            extremos(*v1);
            extremos(*v2);
        } else {
            const auto v = f(x);
            if (!v) return fallo(false);
            extremos(*v);
        }
    }
    // A constant function would make the scale divide by zero. A constant 5 gets the range 3 to 7
    // and runs across the middle.
    if (maximo == minimo) {
        maximo += 2;
        minimo -= 2;
    }
    if (std::fabs(maximo) > kMaxDibujable || std::fabs(minimo) > kMaxDibujable) return fallo(false);
    r.maximo = maximo;
    r.minimo = minimo;

    titulo(QStringLiteral("Dibujando la función . . ."));
    const Escala e{r.a, r.b, maximo, minimo, static_cast<double>(n), static_cast<double>(lienzo.height() - 1)};
    QPainter pintor(&lienzo);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    const bool conArea = pet.area && !dos;
    const double paso = (r.b - r.a) / n;

    // One curve: returns false at the first failed evaluation.
    auto curva = [&](const Funcion& g, const QColor& color, const QColor& colorArea, int base, int divisor) {
        const QPen pluma(color);
        const QPen plumaArea(colorArea);
        const auto v0 = g(r.a);
        if (!v0) return false;
        QPointF actual = e.p(r.a, *v0);
        pintor.setPen(pluma);
        pintor.drawPoint(actual);
        double anterior = *v0;
        for (int i = 0; i <= n; ++i) {
            // When two curves are drawn each takes half of the bar: with n = 441 the first goes
            // from 0 to 220 and the second from 220 to 440.
            if (progreso) progreso(base + i / divisor, n);
            const double x = xi(i);
            const auto v = g(x);
            if (!v) return false;
            // Point i stands on pixel column i, so the area lines leave no gaps.
            // The area line goes first, so the curve stays on top of it.
            const QPointF punto(i, e.py(*v));
            if (conArea && i > 0) {
                pintor.setPen(plumaArea);
                pintor.drawLine(QPointF(i, e.py(0)), punto);
                // Trapezoid rule: values 1 and 3 with paso 0.5 add 0.5 * (3 + 1) / 2 = 1. The
                // first column has no left neighbour, hence i > 0. With the ends reversed paso is
                // negative and the integral changes sign.
                r.integral += paso * (*v + anterior) / 2;
            }
            pintor.setPen(pluma);
            pintor.drawLine(actual, punto);
            anterior = *v;
            actual = punto;
        }
        return true;
    };

    if (dos) {
        if (!curva(f1, kColorFuncion1, kAreaFuncion1, 0, 2)) return fallo(false);
        if (!curva(f2, kColorFuncion2, kAreaFuncion2, n / 2, 2)) return fallo(false);
    } else {
        const QColor color = pet.modo == 2 ? kColorFuncion2 : kColorFuncion1;
        const QColor colorArea = pet.modo == 2 ? kAreaFuncion2 : kAreaFuncion1;
        if (!curva(f, color, colorArea, 0, 1)) return fallo(false);
    }
    const double m = (r.b + r.a) / 2;
    if (conArea) {
        // The midpoint can fall between two columns, at 220.5 for n = 441, so it is an x not
        // evaluated before and may fail by itself.
        const auto vm = f(m);
        if (!vm) return fallo(false);
        pintor.setPen(pet.modo == 2 ? kAreaFuncion2 : kAreaFuncion1);
        pintor.drawLine(e.p(m, 0), e.p(m, *vm));
    }
    pintor.setPen(Qt::black);
    pintor.drawLine(e.p(r.a, 0), e.p(r.b, 0));
    // An axis outside the range is simply clipped by the painter: for X from 2 to 10 the Y axis
    // would stand at -2 / 8 * 441, left of the image.
    pintor.drawLine(e.p(0, maximo), e.p(0, minimo));

    // Texts are placed by their top-left corner; measures in pixels stand for
    // the text's size in plot units.
    const QFontMetricsF fm(pintor.font());
    auto texto = [&](QPointF esquina, const QString& s) {
        pintor.drawText(QRectF(esquina, fm.size(0, s) + QSizeF(2, 0)), Qt::AlignLeft | Qt::AlignTop, s);
    };
    texto(e.p(0, 0), QStringLiteral("(0,0)"));
    texto(e.p(r.a, 0), QStringLiteral("0"));
    // The digit's width turned from pixels into X units, so that the scale turns it back and the 0
    // stands half a digit right of the Y axis.
    const double anchoCero = fm.horizontalAdvance(QStringLiteral("0")) * (r.b - r.a) / n;
    texto(e.p(anchoCero / 2, minimo) - QPointF(0, fm.height()), QStringLiteral("0"));
    if (progreso) progreso(-1, n);

    if (conArea) {
        QFont negrita = pintor.font();
        negrita.setBold(true);
        const QString s = QStringLiteral("La integral definida vale : ") +
                          Varios::TextoNumero(NumerosAnalisis::RedondearPar(r.integral, 3));
        const double ancho = lienzo.width();
        QSizeF tam = QFontMetricsF(negrita).size(0, s) + QSizeF(2, 0);
        // The figure is read whole: a text wider than the plot is made smaller,
        // and it moves left from its place when it would run past the edge.
        if (tam.width() > ancho && negrita.pointSizeF() > 0) {
            negrita.setPointSizeF(negrita.pointSizeF() * ancho / tam.width() * 0.95);
            tam = QFontMetricsF(negrita).size(0, s) + QSizeF(2, 0);
        }
        pintor.setFont(negrita);
        QPointF esquina = e.p(m + (r.b - r.a) / 30, minimo) - QPointF(0, tam.height());
        // The inner max keeps the upper bound from going below 0, since std::clamp needs its
        // bounds in order.
        esquina.setX(std::clamp(esquina.x(), 0.0, std::max(0.0, ancho - tam.width())));
        pintor.drawText(QRectF(esquina, tam), Qt::AlignLeft | Qt::AlignTop, s);
    }

    const QString intervalo = QStringLiteral("    para   X=[") + pet.desde + QLatin1Char(',') + pet.hasta + QLatin1Char(']');
    if (dos) titulo(QStringLiteral("f(X) = ") + pet.funcion2 + QStringLiteral("  y  f(X) = ") + pet.funcion1 + intervalo);
    else titulo(QStringLiteral("f(X) = ") + (pet.modo == 2 ? pet.funcion2 : pet.funcion1) + intervalo);
    r.ok = true;
    return r;
}

namespace {
QString EtiquetaY(double v) {
    if (v > 999999 || v < -999999) return NumerosAnalisis::Cientifico(v);
    return Varios::TextoNumero(v);
}
} // namespace

Etiquetas EtiquetasEjes(double a, double b, double maximo, double minimo) {
    Etiquetas et;
    et.xIzquierda = Varios::TextoNumero(a);
    et.xCentro = Varios::TextoNumero(a + (b - a) / 2);
    et.xDerecha = Varios::TextoNumero(b);
    const double arriba = NumerosAnalisis::RedondearPar(maximo, 2);
    double abajo = NumerosAnalisis::RedondearPar(minimo, 2);
    // Printing and reading back leaves three significant digits: 12345678 becomes "1.23E+07" and
    // then 12300000. The centre below is computed from this shortened value.
    if (abajo > 1E+07) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.2E", abajo);
        abajo = std::strtod(buf, nullptr);
    }
    const bool cerca = std::fabs(std::fabs(maximo) - std::fabs(minimo)) < 1;
    // Taken from the rounded ends, so the three labels agree. Extremes 3 and -2.5 differ by 0.5 in
    // absolute value, so 2 is passed instead of 13; their centre is -2.5 + 5.5 / 2 = 0.25.
    const double centro = NumerosAnalisis::RedondearPar(abajo + (arriba - abajo) / 2, cerca ? 2 : 13);
    et.yArriba = EtiquetaY(arriba);
    et.yCentro = EtiquetaY(centro);
    et.yAbajo = EtiquetaY(abajo);
    return et;
}

} // namespace abx::GraphFormLogica
