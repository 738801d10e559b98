/*
 * Turns a typed date into a day number and a day number back into text. LeerFechaTecleada folds
 * the text to small letters without accents, drops joining words and ordinal endings, and expects
 * exactly three parts: year, month, day when the first has four digits, else day, month, year. The
 * user's locale plays no part and day and month are never swapped. An unreadable date gives an
 * empty optional, which the two writing functions show as an empty text.
 */
#include "core/FechasTexto.h"

#include "platform/DiaNumero.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Small letters without accents: "Marzo" and "MÁRZO" both give "marzo".
QString plegar(const QString& texto) {
    // The decomposed form splits an accented letter into its base letter and a mark, which the
    // loop drops. Lower case matters because the later comparisons are exact.
    const QString d = texto.toLower().normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) r.append(c);
    return r;
}

// 1 to 12 for a month name or its first three letters; 0 otherwise.
int mesPlegado(const QString& palabra) {
    static const char* const nombres[12] = {"enero", "febrero", "marzo",     "abril",
                                            "mayo",  "junio",   "julio",     "agosto",
                                            "septiembre", "octubre", "noviembre", "diciembre"};
    // The English names too, as the cleaning of typed dates has always allowed.
    static const char* const ingles[12] = {"january", "february", "march",     "april",
                                           "may",     "june",     "july",      "august",
                                           "september", "october", "november", "december"};
    // These spellings are neither full names nor first three letters in the tables, so the loop
    // would miss them.
    if (palabra == QLatin1String("setiembre") || palabra == QLatin1String("set") ||
        palabra == QLatin1String("sept"))
        return 9;
    for (int m = 0; m < 12; ++m) {
        for (const char* n : {nombres[m], ingles[m]}) {
            const QLatin1String nombre(n);
            if (palabra == nombre || (palabra.size() == 3 && nombre.startsWith(palabra)))
                return m + 1;
        }
    }
    return 0;
}

bool esNumero(const QString& t, int minimo, int maximo) {
    if (t.size() < minimo || t.size() > maximo) return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

std::optional<int> anyoDe(const QString& t) {
    if (esNumero(t, 4, 4)) return t.toInt();
    if (esNumero(t, 2, 2)) {
        const int a = t.toInt();
        // "29" gives 2029 and "30" gives 1930.
        return a < 30 ? 2000 + a : 1900 + a;
    }
    return std::nullopt;
}

std::optional<int> diaSiValido(std::optional<int> anyo, int mes, int dia) {
    // The lower limit refuses four digits with a leading zero, such as "0024".
    if (!anyo || *anyo < 1000 || !QDate::isValid(*anyo, mes, dia)) return std::nullopt;
    return DiaNumero::deFecha(QDate(*anyo, mes, dia));
}

} // namespace

namespace Fechas {

std::optional<int> LeerFechaTecleada(const QString& texto) {
    QString t = plegar(texto.trimmed());
    if (t.isEmpty()) return std::nullopt;
    // "5 de marzo del 2024", "5th of March 2024": the joining words and the
    // ordinal endings go.
    static const QRegularExpression palabras(QStringLiteral("\\s+(del?|of)\\s+|^the\\s+"));
    t.replace(palabras, QStringLiteral(" "));
    static const QRegularExpression ordinal(QStringLiteral("^(\\d{1,2})(st|nd|rd|th)\\b"));
    // Runs before the split because the day must then be digits alone: "5th march 2024" becomes "5
    // march 2024".
    t.replace(ordinal, QStringLiteral("\\1"));
    static const QRegularExpression separadores(QStringLiteral("[\\s/\\-.,]+"));
    const QStringList p = t.split(separadores, Qt::SkipEmptyParts);
    if (p.size() != 3) return std::nullopt;

    if (esNumero(p[0], 4, 4)) { // year first: 2024-03-05
        if (!esNumero(p[1], 1, 2) || !esNumero(p[2], 1, 2)) return std::nullopt;
        return diaSiValido(p[0].toInt(), p[1].toInt(), p[2].toInt());
    }
    if (!esNumero(p[0], 1, 2)) return std::nullopt;
    int mes = 0;
    if (esNumero(p[1], 1, 2)) mes = p[1].toInt();
    else mes = mesPlegado(p[1]);
    if (mes == 0) return std::nullopt;
    // A month above 12 fails here: "5/13/2024" is refused.
    return diaSiValido(anyoDe(p[2]), mes, p[0].toInt());
}

QString TextoFecha(std::optional<int> dia) {
    if (!dia) return QString();
    return DiaNumero::aFecha(*dia).toString(QStringLiteral("dd/MM/yyyy"));
}

QString TextoFechaMedia(std::optional<int> dia) {
    if (!dia) return QString();
    static const QLocale es(QLocale::Spanish, QLocale::Spain);
    // Two digits drop the century: 1925 is written 25, which LeerFechaTecleada would read as 2025.
    return es.toString(DiaNumero::aFecha(*dia), QStringLiteral("dd-MMM-yy"));
}

} // namespace Fechas
