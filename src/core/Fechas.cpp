/*
 * Converts between day numbers, calendar fields and text. The month and year functions pass the
 * date through fechaDe, whose diaDe floors the time away and raises error 6 outside the program's
 * dates; QDate then does the calendar arithmetic. LeerFecha splits a closing time off a typed text
 * and leaves the rest to leerDia, and FormateaFecha asks that same reader whether a text needs
 * cleaning. Some functions log an error and raise it again while others return a fallback value,
 * so a caller must know which kind it uses.
 */
#include "core/Fechas.h"

#include "core/Globales.h"
#include "core/InfoSistema.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "outside/KVUtils7.h"
#include "platform/DiaNumero.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

// The dates the program can hold: 1 January 100 to 31 December 9999.
constexpr double PrimerDia = -657434.0;
constexpr double UltimoDia = 2958465.0;

const QString NombresMes[12] = {
    QStringLiteral("enero"),   QStringLiteral("febrero"),   QStringLiteral("marzo"),
    QStringLiteral("abril"),   QStringLiteral("mayo"),      QStringLiteral("junio"),
    QStringLiteral("julio"),   QStringLiteral("agosto"),    QStringLiteral("septiembre"),
    QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre"),
};

// The whole day of a date-time; a value outside the program's dates is an overflow.
int diaDe(double fecha) {
    // The upper bound is the day after the last one, so a time on the last day still counts:
    // 2958465.75 passes and 2958466 does not. NaN needs its own test because both comparisons are
    // false for it.
    if (!std::isfinite(fecha) || fecha < PrimerDia || fecha >= UltimoDia + 1)
        throw Utilidades::ErrorEjecucion(6);
    // Rounds down, not towards zero, so times before day 0 stay on their own day: -0.75 is 06:00
    // of day -1, where a plain cast would give day 0.
    return int(std::floor(fecha));
}

QDate fechaDe(double fecha) {
    return DiaNumero::aFecha(diaDe(fecha));
}

int dia(const QDate& f) {
    return DiaNumero::deFecha(f);
}

// Round(n / 3) for the integer n, away from halves (a third is never a half).
qint64 tercioRedondeado(qint64 n) {
    // Works on the magnitude so that both signs round alike: 100 gives 33, 110 gives 37 and -50
    // gives -17.
    const qint64 a = n < 0 ? -n : n;
    const qint64 q = a / 3 + (a % 3 == 2 ? 1 : 0);
    return n < 0 ? -q : q;
}

QString dosDigitos(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString recortarEspacios(const QString& t) {
    qsizetype ini = 0, fin = t.size();
    while (ini < fin && t[ini] == QLatin1Char(' '))
        ++ini;
    while (fin > ini && t[fin - 1] == QLatin1Char(' '))
        --fin;
    return t.mid(ini, fin - ini);
}

// ------------------------------------------------------ reading typed dates

// 1 to 12 when the word names a month (Spanish, English or the user's locale;
// the full name or its first three letters); 0 otherwise.
int mesDeNombre(const QString& palabra) {
    if (palabra.size() < 3) return 0;
    const QLocale locales[] = {QLocale(), QLocale(QLocale::Spanish, QLocale::Spain),
                               QLocale(QLocale::English, QLocale::UnitedStates)};
    // The names are tried month by month, so an abbreviation shared by two months means the
    // earlier one: with a French user locale "jui" gives 6 (juin), not 7 (juillet).
    for (int m = 1; m <= 12; ++m) {
        QStringList nombres{NombresMes[m - 1]};
        for (const QLocale& l : locales) {
            nombres << l.monthName(m, QLocale::LongFormat)
                    << l.standaloneMonthName(m, QLocale::LongFormat);
        }
        for (const QString& n : nombres) {
            if (n.compare(palabra, Qt::CaseInsensitive) == 0) return m;
            if (palabra.size() == 3 && n.left(3).compare(palabra, Qt::CaseInsensitive) == 0)
                return m;
        }
    }
    return 0;
}

// The length of the text decides, not its value: "29" gives 2029 and "30" gives 1930, but "029"
// stays 29 and diaSiValida then refuses it as below 100.
int anyoCompleto(const QString& texto) {
    const int a = texto.toInt();
    if (texto.size() <= 2) return a < 30 ? 2000 + a : 1900 + a;
    return a;
}

std::optional<int> diaSiValida(int anyo, int mes, int d) {
    if (anyo < 100 || anyo > 9999 || !QDate::isValid(anyo, mes, d)) return std::nullopt;
    return dia(QDate(anyo, mes, d));
}

// The order of day, month and year in the user's short date format, as a
// text such as "dMy" or "Mdy".
QString ordenLocal() {
    const QString formato = InfoSistema::FormatoFechaCorta();
    QString orden;
    for (const QChar c : formato) {
        const QChar l = c == QLatin1Char('M') ? c : c.toLower();
        if ((l == QLatin1Char('d') || l == QLatin1Char('M') || l == QLatin1Char('y')) &&
            !orden.contains(l))
            orden += l;
    }
    // leerDia indexes the three letters directly, so a format lacking one of them falls back to
    // day, month, year.
    return orden.size() == 3 ? orden : QStringLiteral("dMy");
}

// Finds a day from two or three parts, at most one of them a month name. Another word, even "de",
// makes the text unreadable, and FormateaFecha then cleans it.
std::optional<int> leerDia(const QString& texto) {
    static const QRegularExpression separadores(QStringLiteral("[\\s/\\-.,]+"));
    const QStringList partes = texto.split(separadores, Qt::SkipEmptyParts);
    if (partes.size() < 2 || partes.size() > 3) return std::nullopt;

    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,4}$"));
    int mesNombrado = 0;
    QStringList numeros;
    for (const QString& p : partes) {
        if (numero.match(p).hasMatch()) {
            numeros << p;
            continue;
        }
        const int m = mesDeNombre(p);
        if (m == 0 || mesNombrado != 0) return std::nullopt;
        mesNombrado = m;
    }
    const int anyoActual = QDate::currentDate().year();
    // A number that cannot be a day is taken as a year: "45" and "2003" are years, "05" is not.
    const auto esAnyo = [](const QString& n) { return n.size() >= 3 || n.toInt() > 31; };

    if (mesNombrado != 0) {
        if (numeros.size() == 1) {
            // A month with a year alone means its first day: "mayo 2003" is 1 May 2003, while "5
            // mayo" is 5 May of the current year.
            if (esAnyo(numeros[0])) return diaSiValida(anyoCompleto(numeros[0]), mesNombrado, 1);
            return diaSiValida(anyoActual, mesNombrado, numeros[0].toInt());
        }
        // Two numbers: the year is the long (or too large) one, else the second.
        const bool primeroEsAnyo = esAnyo(numeros[0]) && !esAnyo(numeros[1]);
        const QString& d = primeroEsAnyo ? numeros[1] : numeros[0];
        const QString& a = primeroEsAnyo ? numeros[0] : numeros[1];
        return diaSiValida(anyoCompleto(a), mesNombrado, d.toInt());
    }

    const QString orden = ordenLocal();
    if (numeros.size() == 3) {
        if (numeros[0].size() >= 3) // year first
            return diaSiValida(anyoCompleto(numeros[0]), numeros[1].toInt(), numeros[2].toInt());
        int d = 0, m = 0, a = 0;
        for (int i = 0; i < 3; ++i) {
            const QChar c = orden[i];
            if (c == QLatin1Char('d'))
                d = numeros[i].toInt();
            else if (c == QLatin1Char('M'))
                m = numeros[i].toInt();
            else
                a = anyoCompleto(numeros[i]);
        }
        // The swapped reading comes second, so it only serves where the user's order gives no real
        // date: "5/13/2003" under "dMy" fails with month 13 and becomes 13 May 2003.
        if (auto r = diaSiValida(a, m, d)) return r;
        return diaSiValida(a, d, m); // day and month the other way round
    }
    // Two numbers: month and year, or day and month of the current year.
    if (esAnyo(numeros[1])) return diaSiValida(anyoCompleto(numeros[1]), numeros[0].toInt(), 1);
    const bool diaPrimero = orden.indexOf(QLatin1Char('d')) < orden.indexOf(QLatin1Char('M'));
    const int d = (diaPrimero ? numeros[0] : numeros[1]).toInt();
    const int m = (diaPrimero ? numeros[1] : numeros[0]).toInt();
    if (auto r = diaSiValida(anyoActual, m, d)) return r;
    return diaSiValida(anyoActual, d, m);
}

bool esNumero(const QString& texto) {
    bool ok = false;
    QLocale().toDouble(texto.trimmed(), &ok);
    return ok;
}

} // namespace

namespace Fechas {

int DiaSemanaLunes(double fecha) {
    const int d = diaDe(fecha);
    // The remainder of a negative day can be as low as -6; adding 12 keeps the sum positive and
    // puts Monday at 0. Day 0 gives 12 % 7 + 1 = 6, day 2 gives 1 and day -1 gives 5.
    return ((d % 7) + 12) % 7 + 1; // day 0 was a Saturday
}

double AnteriorLunes(double fecha) {
    ErrorScope scope("Fechas \\ AnteriorLunes");
    try {
        return fecha - DiaSemanaLunes(fecha) + 1;
    } catch (...) {
        manejarYRelanzar();
    }
}

int AnteriorLunes(int d) {
    return int(AnteriorLunes(double(d)));
}

double SiguienteLunes(double fecha) {
    ErrorScope scope("Fechas \\ SiguienteLunes");
    try {
        return fecha + 8 - DiaSemanaLunes(fecha);
    } catch (...) {
        manejarYRelanzar();
    }
}

int SiguienteLunes(int d) {
    return int(SiguienteLunes(double(d)));
}

int InicioMes(double fecha) {
    ErrorScope scope("Fechas \\ InicioMes");
    try {
        const QDate f = fechaDe(fecha);
        return dia(QDate(f.year(), f.month(), 1));
    } catch (...) {
        manejarYRelanzar();
    }
}

int InicioProxMes(double fecha) {
    ErrorScope scope("Fechas \\ InicioProxMes");
    try {
        const QDate f = fechaDe(fecha);
        // The month is added to the first day, which exists in every month, and December rolls
        // over into January of the next year.
        return dia(QDate(f.year(), f.month(), 1).addMonths(1));
    } catch (...) {
        manejarYRelanzar();
    }
}

int InicioAnyo(double fecha) {
    ErrorScope scope("Fechas \\ InicioAnyo");
    try {
        return dia(QDate(fechaDe(fecha).year(), 1, 1));
    } catch (...) {
        manejarYRelanzar();
    }
}

int InicioProxAnyo(double fecha) {
    ErrorScope scope("Fechas \\ InicioProxAnyo");
    try {
        return dia(QDate(fechaDe(fecha).year() + 1, 1, 1));
    } catch (...) {
        manejarYRelanzar();
    }
}

int DiasMes(double fecha) {
    ErrorScope scope("Fechas \\ DiasMes");
    return intentar([&] { return fechaDe(fecha).daysInMonth(); }, 0);
}

bool EsBisiesto(int anyo) {
    return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0;
}

QString NombreMes(int mes) {
    return mes >= 1 && mes <= 12 ? NombresMes[mes - 1] : QString();
}

QString FormatoFecha() {
    return QStringLiteral("dd/MM/yyyy");
}

int MesInverso(const QString& texto) {
    for (int m = 0; m < 12; ++m)
        if (NombresMes[m].compare(texto, Qt::CaseInsensitive) == 0) return m + 1;
    return 0;
}

QString Mes2Digit(int n) {
    return n <= 9 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

bool CheckAnyo(QString& texto) {
    ErrorScope scope("Fechas \\ CheckAnyo");
    return intentar(
        [&] {
            // The caller's text stays trimmed even when the answer is false.
            texto = recortarEspacios(texto);
            return Utilidades::CheckNumeric(texto, false) && texto.size() == 4;
        },
        false);
}

std::optional<double> LeerFecha(const QString& texto) {
    // The word boundary stops the hour from being cut out of a longer number: "114:30" is not read
    // as "1" plus 14:30.
    static const QRegularExpression conHora(
        QStringLiteral("^(.*?)\\s*\\b([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
    QString resto = texto.trimmed();
    if (resto.isEmpty()) return std::nullopt;
    double fraccion = 0;
    const auto m = conHora.match(resto);
    if (m.hasMatch()) {
        const int h = m.captured(2).toInt(), mi = m.captured(3).toInt(),
                  s = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        fraccion = (h * 3600 + mi * 60 + s) / 86400.0;
        resto = m.captured(1).trimmed();
        if (resto.isEmpty()) return fraccion; // a time alone
    }
    const auto d = leerDia(resto);
    if (!d) return std::nullopt;
    return *d + fraccion;
}

QString FormateaFecha(const QString& texto) {
    ErrorScope scope("Fechas \\ FormateaFecha");
    QString t = texto;
    try {
        const auto ci = Qt::CaseInsensitive;
        if (!LeerFecha(t)) {
            t.replace(QStringLiteral(" del "), QStringLiteral("/"), ci);
            t.replace(QStringLiteral(" de "), QStringLiteral("/"), ci);
            t.replace(QStringLiteral(" of "), QStringLiteral(" "), ci);
            // "the" goes before "th", which would otherwise leave a stray "e"; the next step makes
            // "5 May 2003" of "5th May 2003".
            t.replace(QStringLiteral("the"), QStringLiteral(" "), ci);
            t.replace(QStringLiteral("th"), QString(), ci);
            t.replace(QLatin1Char('.'), QLatin1Char('/'));
            t.replace(QLatin1Char(','), QLatin1Char('/'));
        } else if (esNumero(t)) {
            // A text that reads both as a date and as a number, such as "5,3" with a decimal
            // comma, gets slashes and stops being a number; other readable dates stay as typed.
            t.replace(QLatin1Char('.'), QLatin1Char('/'));
            t.replace(QLatin1Char(','), QLatin1Char('/'));
            t.replace(QLatin1Char(':'), QLatin1Char('/'));
        }
    } catch (...) {
        manejarYSeguir();
    }
    return t;
}

int Redondeo(int minutos) {
    ErrorScope scope("Fechas \\ Redondeo");
    try {
        const int paso = glbRedondeoMin;
        // Checked by hand because an integer remainder by zero is undefined in C++ and raises no
        // exception to catch.
        if (paso == 0) throw Utilidades::ErrorEjecucion(11);
        return minutos - minutos % paso; // the remainder keeps the sign of the minutes
    } catch (...) {
        manejarYRelanzar();
    }
}

QString FormateaMinutos(qint32 minutos, qint32 formato) {
    ErrorScope scope("Fechas \\ FormateaMinutos");
    return intentar(
        [&]() -> QString {
            if (formato < 0 || formato > 11) return QString();
            if (formato >= 9) {
                // Widened to 64 bits before the multiplication, which could overflow 32. For 80
                // minutes, 400 / 3 gives 133 hundredths, written as 1 and 33.
                const qint64 centesimas = tercioRedondeado(qint64(minutos) * 5); // count * 100 / 60
                const qint64 a = centesimas < 0 ? -centesimas : centesimas;
                // The sign is written apart because the whole part may be 0: -10 minutes are -17
                // hundredths, so "-0" and then 17.
                QString d =
                    (centesimas < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100);
                const qint64 resto = a % 100;
                // A closing zero is dropped and a leading one kept: the decimals of 90 minutes are
                // "5", those of 65 minutes "08", and full hours have none.
                if (resto != 0)
                    d += InfoSistema::SeparadorDecimal() +
                         (resto % 10 == 0 ? QString::number(resto / 10) : dosDigitos(resto));
                static const char* const sufijos[] = {"", " h", " hs"};
                return d + QLatin1String(sufijos[formato - 9]);
            }
            static const char* const formas[9][2] = {
                {":", ""},   {":", "h"},    {":", " h"},    {":", "hs"},      {":", " hs"},
                {"h:", "m"}, {" h:", " m"}, {"hs:", "min"}, {" hs:", " min"},
            };
            // A negative count is written with one sign in front: -90 gives "-01:30".
            const QString signo = minutos < 0 ? QStringLiteral("-") : QString();
            const qint64 horas = std::abs(qint64(KVUtils7::ParteHoras(minutos)));
            const qint64 resto = std::abs(qint64(KVUtils7::ParteMinutos(minutos)));
            return signo + dosDigitos(horas) + QLatin1String(formas[formato][0]) +
                   dosDigitos(resto) + QLatin1String(formas[formato][1]);
        },
        QString());
}

QString Time2Dec(const QString& texto) {
    ErrorScope scope("Fechas \\ Time2Dec");
    return intentar(
        [&] {
            const qsizetype p = texto.indexOf(QLatin1Char(':'));
            if (p < 0)
                throw KvError(13, QStringLiteral("Kavrelo"),
                              QStringLiteral("No coinciden los tipos. No hay dos puntos"));
            const qint16 h = Utilidades::CInt(texto.left(p));
            const qint16 m = Utilidades::CInt(texto.mid(p + 1));
            if (m >= 60)
                throw KvError(13, QStringLiteral("Kavrelo"),
                              QStringLiteral("No coinciden los tipos. Más de 59 minutos"));
            // At most 59 * 5 / 3, rounded to 98, so the rounding never carries into the hour;
            // "7:05" gives 8, padded to "08". The closing zero of "7,50" stays, unlike in
            // FormateaMinutos.
            QString c = QString::number(tercioRedondeado(qint64(m) * 5)); // m * 100 / 60
            if (c.size() == 1) c.prepend(QLatin1Char('0'));
            return QString::number(h) + InfoSistema::SeparadorDecimal() + c;
        },
        QString());
}

QString FormateaICal(double diaFecha, double hora) {
    ErrorScope scope("Fechas \\ FormateaICal");
    try {
        const QDate f = fechaDe(diaFecha);
        // Called only for its check: error 6 for a time that is not finite or out of range, before
        // it is rounded to an integer.
        diaDe(hora);
        // Only the fraction counts, so hora may carry a date too. The remainder catches rounding
        // up to a full day: 0.999999 gives 86400 seconds, which would be written as 240000.
        const qint64 segundos = qint64(std::llround((hora - std::floor(hora)) * 86400.0)) % 86400;
        return QString::number(f.year()) + dosDigitos(f.month()) + dosDigitos(f.day()) +
               QLatin1Char('T') + dosDigitos(segundos / 3600) + dosDigitos(segundos / 60 % 60) +
               dosDigitos(segundos % 60);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace Fechas
