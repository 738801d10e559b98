/*
 * Reads numbers typed in the user's locale and writes them back in several fixed forms. Leer
 * copies the text into a plain C form while checking it, and converts it only once the whole text
 * has been accepted. The writers print with snprintf and then put in the locale's marks. No state
 * is kept between calls.
 */
#include "calculator/NumerosAnalisis.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

#include <QMenu>
#include <QMenuBar>
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace abx::NumerosAnalisis {

namespace {
// A group mark stands before exactly three digits: "1.000" is a thousand,
// "2.5" is no number at all where "." marks the groups.
bool grupoDeTres(const QString& t, qsizetype desde) {
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps to 0 to 9.
    for (qsizetype k = desde; k < desde + 3; ++k)
        if (k >= t.size() || !t.at(k).isDigit() || t.at(k).unicode() >= 128) return false;
    // A fourth digit means the mark does not stand before a group, so "1.0000" is refused where
    // "." marks the groups.
    return desde + 3 >= t.size() || !t.at(desde + 3).isDigit();
}
} // namespace

std::optional<double> Leer(const QString& texto, bool grupos) {
    const QLocale loc;
    const QString dec = loc.decimalPoint();
    const QString grupo = loc.groupSeparator();
    const QString t = texto.trimmed();
    QByteArray c; // normalised to the C form for strtod
    c.reserve(t.size() + 2);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) c.append(t.at(i++).toLatin1());
    bool digitos = false, separador = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.isDigit() && ch.unicode() < 128) {
            c.append(ch.toLatin1());
            // The decimal separator is accepted once, and group marks only before it and after a
            // digit. The index moves by the mark's length less one because the loop adds the last
            // step.
            digitos = true;
        } else if (!separador && QStringView(t).mid(i, dec.size()) == dec) {
            c.append('.');
            separador = true;
            i += dec.size() - 1;
        } else if (grupos && !separador && digitos && !grupo.isEmpty() && QStringView(t).mid(i, grupo.size()) == grupo &&
                   grupoDeTres(t, i + grupo.size())) {
            i += grupo.size() - 1;
        } else {
            break;
        }
    }
    // One digit on either side of the separator is enough, so "5," and ",5" both pass where "," is
    // the separator, but a lone sign does not.
    if (!digitos) return std::nullopt;
    if (i < t.size() && (t.at(i) == QLatin1Char('E') || t.at(i) == QLatin1Char('e'))) {
        QByteArray e("e");
        qsizetype j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('-') || t.at(j) == QLatin1Char('+'))) e.append(t.at(j++).toLatin1());
        bool expDig = false;
        for (; j < t.size() && t.at(j).isDigit() && t.at(j).unicode() < 128; ++j) {
            e.append(t.at(j).toLatin1());
            expDig = true;
        }
        // An exponent letter needs digits after it: "1E" is refused and not read as 1.
        if (!expDig) return std::nullopt;
        c.append(e);
        i = j;
    }
    // The scan stops at the first character it can't use, so anything left over refuses the whole
    // text.
    if (i != t.size()) return std::nullopt;
    const double v = std::strtod(c.constData(), nullptr);
    // An exponent too large for a double, as in "1E400", gives infinity and counts as no number.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double RedondearPar(double v, int decimales) {
    if (!std::isfinite(v)) return v;
    const double f = std::pow(10.0, decimales);
    const double escalado = v * f;
    // Close to 2^53, about 9.007e15, a double has no room for a fraction, so a value scaled that
    // far returns unchanged.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9e15) return v;
    // The printed 15-digit form takes away the binary noise before rounding a half.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", escalado);
    // For 1.015 at two places the product is 101.49999999999999; printed it is 101.5, which goes
    // to the even 102 and gives 1.02. nearbyint follows the current rounding mode, ties to even by
    // default.
    return std::nearbyint(std::strtod(buf, nullptr)) / f;
}

QString Miles(double v) {
    const double r = std::round(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
    const QString digitos = QString::fromLatin1(buf);
    const QString grupo = QLocale().groupSeparator();
    QString out;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // A mark goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digitos.size() - i) % 3 == 0) out += grupo;
        out += digitos.at(i);
    }
    // The sign comes from the rounded value, so -0.4 gives "0" and not "-0".
    return (r < 0 ? QStringLiteral("-") : QString()) + out;
}

QString Cientifico(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.2E", v);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), ConfigPuntoDecimal::SeparadorDecimal());
    return s;
}

QString TextoSimple(float v) {
    char buf[40];
    // Seven digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a double and
    // still prints as 0.1.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), ConfigPuntoDecimal::SeparadorDecimal());
    return s;
}

} // namespace abx::NumerosAnalisis
