#include "calculator/VariosFormato.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/ErrorAbx.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

namespace abx::Varios {

namespace {

constexpr double LimiteDecimal = 7.9228162514264337593543950335e28;

// |x| rounded to 15 significant digits: its digits without the point and the
// exponent of the first one.
struct Digitos15 {
    QString cifras; // 15 digits, trailing zeros removed (at least one digit)
    int exponente = 0;
};

Digitos15 digitos15(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.14e", std::fabs(x));
    const QString s = QString::fromLatin1(b);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    Digitos15 d;
    d.cifras = s.left(e).remove(QLatin1Char('.'));
    d.exponente = s.mid(e + 1).toInt();
    while (d.cifras.size() > 1 && d.cifras.endsWith(QLatin1Char('0'))) d.cifras.chop(1);
    return d;
}

QString conSeparador(QString texto) {
    return texto.replace(QLatin1Char('.'), ConfigPuntoDecimal::SeparadorDecimal());
}

// Group marks every three digits of a whole part written in plain digits.
QString agrupa(const QString& entera) {
    const QString marca = QLocale().groupSeparator();
    QString r;
    const qsizetype n = entera.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += marca;
        r += entera.at(i);
    }
    return r;
}

QString fija(double v, int decimales, bool agrupar) {
    char b[400];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    QString s = QString::fromLatin1(b);
    bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo) s.remove(0, 1);
    // A value that rounds to zero carries no sign.
    if (negativo && s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) == s.size()) negativo = false;
    const qsizetype punto = s.indexOf(QLatin1Char('.'));
    QString entera = punto < 0 ? s : s.left(punto);
    const QString fraccion = punto < 0 ? QString() : s.mid(punto + 1);
    if (agrupar) entera = agrupa(entera);
    QString r = entera;
    if (!fraccion.isEmpty()) r += ConfigPuntoDecimal::SeparadorDecimal() + fraccion;
    return negativo ? QStringLiteral("-") + r : r;
}

// "#.0" plus n - 7 "#", then "E-": the mantissa to n - 6 decimals, at least one shown.
QString cientifica(double v, int numDigitos) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*e", numDigitos - 6, v);
    const QString s = QString::fromLatin1(b);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString mantisa = s.left(e);
    const int exponente = s.mid(e + 1).toInt();
    if (!mantisa.contains(QLatin1Char('.'))) mantisa += QStringLiteral(".0");
    while (mantisa.endsWith(QLatin1Char('0')) && !mantisa.endsWith(QStringLiteral(".0"))) mantisa.chop(1);
    return conSeparador(mantisa) + QLatin1Char('E') + QString::number(exponente);
}

} // namespace

QString TextoNumero(double valor) {
    if (std::isnan(valor)) return QStringLiteral("Error");
    if (std::isinf(valor)) return valor > 0 ? QStringLiteral("Infinito") : QStringLiteral("-Infinito");
    char b[64];
    std::snprintf(b, sizeof b, "%.15G", valor);
    QString s = QString::fromLatin1(b);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return conSeparador(s);
}

bool LeeNumero(const QString& texto, double& valor) {
    const QString sep = ConfigPuntoDecimal::SeparadorDecimal();
    QString s = texto.trimmed();
    if (s.isEmpty()) return false;
    // Only the locale's separator is a decimal point here.
    if (sep != QLatin1String(".") && s.contains(QLatin1Char('.'))) return false;
    if (!sep.isEmpty()) s.replace(sep, QStringLiteral("."));
    for (const QChar c : s) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

double NumDigitosEnteros(double x) { return std::floor(std::log(std::fabs(x) + 1) / std::log(10.0)) + 1; }

double ParteDecimal(double x) {
    const double a = std::fabs(x);
    if (!(a < LimiteDecimal)) return 0;
    if (a == 0) return 0;
    const Digitos15 d = digitos15(a);
    // Digits after the point start at index exponente + 1.
    const int inicio = d.exponente + 1;
    if (inicio >= d.cifras.size()) return 0;
    QString fraccion;
    if (inicio >= 0)
        fraccion = d.cifras.mid(inicio);
    else
        fraccion = QString(-inicio, QLatin1Char('0')) + d.cifras;
    return QLocale::c().toDouble(QStringLiteral("0.") + fraccion);
}

int NumDecimales(double x) {
    const double a = std::fabs(x);
    if (ParteDecimal(a) == 0) return 0;
    const Digitos15 d = digitos15(a);
    return int(d.cifras.size()) - 1 - d.exponente;
}

QString FormateaHastaNumDig(double valor, int numDigitos, bool agrupar) {
    if (numDigitos < 7)
        throw ErrorAbx(300, QStringLiteral("FormateaHastaNumDig"), QStringLiteral("El valor mínimo para NumDigitos es 7"));
    if (!std::isfinite(valor))
        throw ErrorAbx(6, QStringLiteral("FormateaHastaNumDig"), QStringLiteral("Desbordamiento"));
    const int e = int(NumDigitosEnteros(valor));
    const int d = NumDecimales(valor);
    const int s = agrupar ? (e - 1) / 3 : 0;
    if (e + s > numDigitos) return cientifica(valor, numDigitos);
    if (e + d + 1 + s <= numDigitos) return fija(valor, d, agrupar);
    if (std::floor(valor) != 0) {
        int decimales = numDigitos - (e + 1 + s);
        // The whole part fills the width: the usual two decimals.
        if (decimales < 0) decimales = 2;
        return fija(valor, decimales, agrupar);
    }
    const double z = ParteDecimal(valor) * std::pow(10.0, d);
    if (d > NumDigitosEnteros(z) + 2) return cientifica(valor, numDigitos);
    return fija(valor, numDigitos - 2, agrupar);
}

} // namespace abx::Varios
