/*
 * Rewrites whole numbers between positional bases and to and from Roman numerals. CambiaBase
 * checks the digits, gathers them into a 64-bit value and splits that again by powers of the
 * target base. The Roman routines work on their own, one writing a decimal place at a time and the
 * other adding letters up from the right.
 */
#include "calculator/Numeros.h"

#include <cfenv>
#include <cmath>
#include <cstring>

namespace abx::Numeros {

namespace {

const QString& alfabeto() {
    static const QString a = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return a;
}

int valorCifra(QChar c) { return int(alfabeto().indexOf(c.toUpper())); }

QString sinEspaciosExtremos(const QString& t) {
    qsizetype i = 0, j = t.size();
    while (i < j && t.at(i) == QLatin1Char(' ')) ++i;
    while (j > i && t.at(j - 1) == QLatin1Char(' ')) --j;
    return t.mid(i, j - i);
}

} // namespace

// Sets round-to-nearest for the call and then puts the caller's mode back, since nearbyint follows
// the current mode: 2.5 gives 2 and 3.5 gives 4.
double RedondeaPar(double x) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(modo);
    return r;
}

QString CambiaBase(const QString& texto, std::int32_t origen, std::int32_t destino) {
    if (origen < 2 || origen > 36 || destino < 2 || destino > 36) return {};
    const QString t = sinEspaciosExtremos(texto);
    if (t.isEmpty()) return {};
    for (const QChar c : t) {
        const int v = valorCifra(c);
        if (v < 0 || v >= origen) return {};
    }
    // The same base returns the trimmed text with its case and leading zeros, before the length
    // limit applies.
    if (origen == destino) return t;
    // Leading zeros count too. In base 2, 46 digits come to 13.8 and pass, 47 come to 14.1 and
    // don't; this keeps valor well inside 64 bits.
    if (double(t.size()) * std::log10(double(origen)) > 14) return {};

    std::int64_t valor = 0;
    for (const QChar c : t) valor = valor * origen + valorCifra(c);
    if (destino == 10) return QString::number(valor);
    if (valor == 0) return QStringLiteral("0");

    // Estimates the digit count, exact or one too many: 12 in base 2 gives 4.585, hence 5. The
    // leading zero this causes is removed at the end.
    const double k = RedondeaPar(RedondeaPar((std::log(double(valor)) / std::log(double(destino)) + 1) * 10000) / 10000);
    constexpr std::int64_t Maximo = 2147483647;
    std::int64_t p = 1;
    for (int i = 1; i < int(k); ++i) {
        p *= destino;
        // Testing after each step keeps p small enough that the next product cannot overflow 64
        // bits.
        if (p > Maximo) return {};
    }
    if (valor > Maximo) return {};
    QString r;
    // Takes digits from the highest power down; p ends at 1 / destino = 0. For 12 in base 2, p
    // starts at 16 and the digits are 01100.
    while (p > 0) {
        const std::int64_t cifra = valor / p;
        r += alfabeto().at(cifra);
        valor -= cifra * p;
        p /= destino;
    }
    while (r.size() > 1 && r.startsWith(QLatin1Char('0'))) r.remove(0, 1);
    return r;
}

QString ARomano(std::int32_t n) {
    if (n <= 0) return {};
    QString r(n / 1000, QLatin1Char('M'));
    int resto = n % 1000;
    struct Letras {
        char uno, cinco, diez;
        int peso;
    };
    const Letras grupos[] = {{'C', 'D', 'M', 100}, {'X', 'L', 'C', 10}, {'I', 'V', 'X', 1}};
    // Each decimal place uses its own three letters, and a 0 adds nothing: 1994 gives M, then CM,
    // XC and IV.
    for (const Letras& g : grupos) {
        const int k = resto / g.peso;
        resto %= g.peso;
        if (k >= 1 && k <= 3) r += QString(k, QLatin1Char(g.uno));
        else if (k == 4) r += QLatin1Char(g.uno) + QString(QLatin1Char(g.cinco));
        else if (k >= 5 && k <= 8) r += QLatin1Char(g.cinco) + QString(k - 5, QLatin1Char(g.uno));
        else if (k == 9) r += QLatin1Char(g.uno) + QString(QLatin1Char(g.diez));
    }
    return r;
}

std::int16_t DeRomano(const QString& texto) {
    int total = 0;
    QChar derecha; // the letter read just before, standing at the right
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i).toUpper();
        const char d = char(derecha.unicode());
        // strchr also finds the closing null of letras, so d != 0 is needed while no letter has
        // been read yet.
        const auto grande = [d](const char* letras) { return d != 0 && std::strchr(letras, d) != nullptr; };
        // A smaller letter is subtracted according to its right neighbour alone: XIV adds 5, then
        // -1, then 10, giving 14.
        int suma = 0;
        switch (c.unicode()) {
        case 'M': suma = 1000; break;
        case 'D':
            if (grande("M")) return 0;
            suma = 500;
            break;
        case 'C': suma = grande("DM") ? -100 : 100; break;
        case 'L':
            if (grande("CDM")) return 0;
            suma = 50;
            break;
        case 'X':
            if (grande("DM")) return 0;
            suma = grande("LC") ? -10 : 10;
            break;
        case 'V':
            if (grande("LCDM")) return 0;
            suma = 5;
            break;
        case 'I':
            if (grande("LCDM")) return 0;
            suma = grande("XV") ? -1 : 1;
            break;
        default: return 0;
        }
        // A sum that would pass the 16-bit range is left out.
        if (total + suma <= 32767 && total + suma >= -32768) total += suma;
        derecha = c;
    }
    return std::int16_t(total);
}

} // namespace abx::Numeros
