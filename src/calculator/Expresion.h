#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace abx {

// A function of X as the plotter takes it: numbers with "." as the decimal
// point, the variable X, the operators + - * / \ ^ and mod, parentheses and
// the functions sin cos tan atn exp log sqr abs int rnd, names in any case.
// Parsed once into a tree, then evaluated at each point; nothing typed is run
// as code. "^" binds more strongly than a leading minus; then come "*" and
// "/", "\", "mod", "+" and "-", all left to right.
class Expresion {
public:
    // nullopt for text that is no expression of this language.
    static std::optional<Expresion> analizar(const QString& texto);

    // The value at x; nullopt for an evaluation failure (division by zero, a
    // logarithm of a number not above 0, a root of a negative number, overflow).
    std::optional<double> evaluar(double x) const;

private:
    enum class Op : std::uint8_t {
        Numero, X, Neg, Suma, Resta, Mul, Div, DivEntera, Mod, Potencia,
        Sin, Cos, Tan, Atn, Exp, Log, Sqr, Abs, Int, Rnd
    };
    struct Nodo {
        Op op;
        int a = -1, b = -1; // children, -1 when absent
        double valor = 0;
    };
    friend class AnalizadorExpresion;

    double valor(int nodo, double x, bool& ok) const;

    std::vector<Nodo> nodos_;
    int raiz_ = -1;
    mutable std::uint64_t semilla_ = 0x2545F4914F6CDD1DULL;
};

} // namespace abx
