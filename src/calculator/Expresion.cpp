/*
 * Parses a formula in x into a tree once, which can then be evaluated for many values of x. The
 * parser's methods call each other from the weakest binding to the strongest: sums, mod, integer
 * division, products, signs, powers, then numbers, names and parentheses, whose contents start
 * again at sums. Nodes sit in one vector and refer to their operands by index; -1 stands for no
 * operand and -2 for a syntax error, which the levels pass up. valor walks the tree from raiz_ and
 * reports a failed calculation through ok, which evaluar turns into nullopt.
 */
#include "calculator/Expresion.h"

#include <cmath>
#include <limits>

namespace abx {

// Recursive descent over the text, one level per binding strength.
class AnalizadorExpresion {
public:
    // Keeps only a reference, so the text must outlive the parser.
    explicit AnalizadorExpresion(const QString& t) : t_(t) {}

    std::optional<Expresion> analizar() {
        const int raiz = sumas();
        saltarBlancos();
        // The whole text must be used up: 2x stops after the 2 and is refused, as there is no
        // implied product.
        if (raiz < 0 || p_ != t_.size()) return std::nullopt;
        e_.raiz_ = raiz;
        return std::move(e_);
    }

private:
    using Op = Expresion::Op;

    void saltarBlancos() {
        while (p_ < t_.size() && t_.at(p_).isSpace()) ++p_;
    }
    bool toma(QChar c) {
        saltarBlancos();
        if (p_ < t_.size() && t_.at(p_) == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // A name of letters at the current place, without consuming it.
    QString nombre() {
        saltarBlancos();
        qsizetype q = p_;
        while (q < t_.size() && t_.at(q).isLetter() && t_.at(q).unicode() < 128) ++q;
        return t_.mid(p_, q - p_).toLower();
    }
    int nodo(Op op, int a = -1, int b = -1, double v = 0) {
        // A failed operand makes the new node fail too, so no stored node refers to an invalid
        // index.
        if (a == -2 || b == -2) return -2;
        e_.nodos_.push_back({op, a, b, v});
        return static_cast<int>(e_.nodos_.size()) - 1;
    }

    // Levels return -2 on a syntax error.
    int sumas() {
        int izq = modulos();
        // Looping instead of recursing on the right groups from the left: 8-3-2 is (8-3)-2, which
        // is 3.
        while (izq >= 0) {
            if (toma(QLatin1Char('+'))) izq = nodo(Op::Suma, izq, modulos());
            else if (toma(QLatin1Char('-'))) izq = nodo(Op::Resta, izq, modulos());
            else break;
        }
        return izq;
    }
    int modulos() {
        int izq = divEnteras();
        while (izq >= 0 && nombre() == QLatin1String("mod")) {
            // nombre has already skipped the blanks, so p_ stands on the first letter of mod.
            p_ += 3;
            izq = nodo(Op::Mod, izq, divEnteras());
        }
        return izq;
    }
    int divEnteras() {
        // Products bind tighter: 7\2*3 is 7\6, which gives 1.
        int izq = productos();
        while (izq >= 0 && toma(QLatin1Char('\\'))) izq = nodo(Op::DivEntera, izq, productos());
        return izq;
    }
    int productos() {
        int izq = signos();
        while (izq >= 0) {
            if (toma(QLatin1Char('*'))) izq = nodo(Op::Mul, izq, signos());
            else if (toma(QLatin1Char('/'))) izq = nodo(Op::Div, izq, signos());
            else break;
        }
        return izq;
    }
    // Nesting of parentheses and signs is bounded, so no text can exhaust the stack.
    struct Nivel {
        int& n;
        // The count goes up on entry and down on every way out, so it measures nesting and not
        // length: 199 parentheses around x reach 200 and pass, one more is refused.
        explicit Nivel(int& p) : n(++p) {}
        ~Nivel() { --n; }
        bool excedido() const { return n > 200; }
    };

    int signos() {
        const Nivel nivel(prof_);
        if (nivel.excedido()) return -2;
        // The sign takes in the power after it, so -2^2 is -(2^2), or -4.
        if (toma(QLatin1Char('-'))) return nodo(Op::Neg, signos());
        if (toma(QLatin1Char('+'))) return signos();
        return potencias();
    }
    int potencias() {
        // Powers group from the left: 2^3^2 is 8^2, or 64.
        int base = primario();
        while (base >= 0 && toma(QLatin1Char('^'))) base = nodo(Op::Potencia, base, exponente());
        return base;
    }
    // An exponent may carry its own sign: 2^-1.
    int exponente() {
        const Nivel nivel(prof_);
        if (nivel.excedido()) return -2;
        if (toma(QLatin1Char('-'))) return nodo(Op::Neg, exponente());
        if (toma(QLatin1Char('+'))) return exponente();
        return primario();
    }
    int primario() {
        saltarBlancos();
        if (p_ >= t_.size()) return -2;
        const QChar c = t_.at(p_);
        if (c == QLatin1Char('(')) {
            ++p_;
            const int dentro = sumas();
            if (dentro < 0 || !toma(QLatin1Char(')'))) return -2;
            return dentro;
        }
        if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.')) return numero();
        // Adjoining letters are taken as one name, so sinx is an unknown name and not the sine of
        // x.
        const QString n = nombre();
        if (n.isEmpty()) return -2;
        p_ += n.size();
        if (n == QLatin1String("x")) return nodo(Op::X);
        static const struct {
            const char* nombre;
            Op op;
        } funciones[] = {{"sin", Op::Sin}, {"cos", Op::Cos}, {"tan", Op::Tan}, {"atn", Op::Atn}, {"exp", Op::Exp},
                         {"log", Op::Log}, {"sqr", Op::Sqr}, {"abs", Op::Abs}, {"int", Op::Int}, {"rnd", Op::Rnd}};
        for (const auto& f : funciones) {
            if (n != QLatin1String(f.nombre)) continue;
            if (f.op == Op::Rnd) {
                // rnd, rnd() or rnd(n): the argument only has to be well formed.
                if (!toma(QLatin1Char('('))) return nodo(Op::Rnd);
                if (toma(QLatin1Char(')'))) return nodo(Op::Rnd);
                // The argument's nodes are not linked to the result, so it is never evaluated:
                // rnd(1/0) still gives a number.
                const int arg = sumas();
                if (arg < 0 || !toma(QLatin1Char(')'))) return -2;
                return nodo(Op::Rnd);
            }
            if (!toma(QLatin1Char('('))) return -2;
            const int arg = sumas();
            if (arg < 0 || !toma(QLatin1Char(')'))) return -2;
            return nodo(f.op, arg);
        }
        return -2;
    }
    int numero() {
        QByteArray c;
        bool punto = false, digitos = false;
        while (p_ < t_.size()) {
            const QChar ch = t_.at(p_);
            if (ch.isDigit() && ch.unicode() < 128) {
                digitos = true;
                c.append(ch.toLatin1());
            } else if (ch == QLatin1Char('.') && !punto) {
                punto = true;
                c.append('.');
            } else {
                break;
            }
            ++p_;
        }
        // A lone point is no number, while .5 and 5. are. A second point ends the number, and
        // 1.2.3 then fails on what is left over.
        if (!digitos) return -2;
        return nodo(Op::Numero, -1, -1, std::strtod(c.constData(), nullptr));
    }

    const QString& t_;
    qsizetype p_ = 0;
    int prof_ = 0;
    Expresion e_;
};

std::optional<Expresion> Expresion::analizar(const QString& texto) { return AnalizadorExpresion(texto).analizar(); }

namespace {
// Whole numbers for "\" and mod: rounded half to even, in the 32-bit range.
bool entero32(double v, double& r) {
    r = std::nearbyint(v);
    return r >= -2147483648.0 && r <= 2147483647.0;
}
} // namespace

double Expresion::valor(int i, double x, bool& ok) const {
    const Nodo& n = nodos_[static_cast<std::size_t>(i)];
    // After a failure, operands not yet calculated are skipped and count as 0.
    auto hijo = [&](int c) { return ok ? valor(c, x, ok) : 0.0; };
    double r = 0;
    switch (n.op) {
    case Op::Numero: return n.valor;
    case Op::X: return x;
    case Op::Neg: r = -hijo(n.a); break;
    case Op::Suma: r = hijo(n.a) + hijo(n.b); break;
    case Op::Resta: r = hijo(n.a) - hijo(n.b); break;
    case Op::Mul: r = hijo(n.a) * hijo(n.b); break;
    case Op::Div: {
        const double a = hijo(n.a), b = hijo(n.b);
        if (b == 0) ok = false;
        else r = a / b;
        break;
    }
    case Op::DivEntera:
    case Op::Mod: {
        double a = 0, b = 0;
        if (!entero32(hijo(n.a), a) || !entero32(hijo(n.b), b) || b == 0) {
            ok = false;
            break;
        }
        r = n.op == Op::DivEntera ? std::trunc(a / b) : std::fmod(a, b);
        break;
    }
    case Op::Potencia: {
        const double a = hijo(n.a), b = hijo(n.b);
        if (a == 0 && b < 0) ok = false;
        else r = std::pow(a, b);
        break;
    }
    case Op::Sin: r = std::sin(hijo(n.a)); break;
    case Op::Cos: r = std::cos(hijo(n.a)); break;
    case Op::Tan: r = std::tan(hijo(n.a)); break;
    case Op::Atn: r = std::atan(hijo(n.a)); break;
    case Op::Exp: r = std::exp(hijo(n.a)); break;
    case Op::Log: {
        const double a = hijo(n.a);
        if (a <= 0) ok = false;
        else r = std::log(a);
        break;
    }
    case Op::Sqr: {
        const double a = hijo(n.a);
        if (a < 0) ok = false;
        else r = std::sqrt(a);
        break;
    }
    case Op::Abs: r = std::fabs(hijo(n.a)); break;
    // Rounds down, so int(-2.5) is -3.
    case Op::Int: r = std::floor(hijo(n.a)); break;
    case Op::Rnd:
        // xorshift64*: uniform in [0, 1).
        semilla_ ^= semilla_ >> 12;
        semilla_ ^= semilla_ << 25;
        semilla_ ^= semilla_ >> 27;
        // The upper 53 bits, as many as a double holds exactly, are divided by 2^53, so 1 is never
        // reached.
        r = static_cast<double>((semilla_ * 0x2545F4914F6CDD1DULL) >> 11) * (1.0 / 9007199254740992.0);
        break;
    }
    // Catches what the cases above let through, such as (-8)^0.5, which is NaN, or an exp that
    // overflows.
    if (!std::isfinite(r)) ok = false;
    return r;
}

std::optional<double> Expresion::evaluar(double x) const {
    bool ok = true;
    const double v = valor(raiz_, x, ok);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace abx
