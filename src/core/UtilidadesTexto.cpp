/*
 * Converts numbers, checks and tidies typed text, and shows two shared message boxes. The numeric
 * conversions meet in aEntero, which rounds and checks the range, while the text overloads first
 * pass through leerNumero; both raise errors built by ErrorEjecucion and leave them to the caller.
 * The text functions instead catch a failure and return an empty, false or partial result. No
 * state is kept between calls, but results depend on the user's locale and separator.
 */
#include "core/UtilidadesTexto.h"

#include "core/Globales.h"
#include "core/InfoSistema.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Rounds before checking the range, so the limits apply to the result: for qint16, 32767.4 gives
// 32767, while 32767.5 ties to the even 32768 and is error 6. An infinity fails the same check;
// NaN needs its own test because its comparisons are all false.
template <typename T> T aEntero(double valor) {
    if (std::isnan(valor)) throw Utilidades::ErrorEjecucion(6);
    const double r = std::nearbyint(valor); // default rounding: nearest, ties to even
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw Utilidades::ErrorEjecucion(6);
    return T(r);
}

double leerNumero(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    // The default QLocale decides which separators are valid, so the same text can be a number for
    // one user and error 13 for another.
    const double v = QLocale().toDouble(t, &ok);
    if (!ok || t.isEmpty()) throw Utilidades::ErrorEjecucion(13);
    return v;
}

// The plain vowel of an accented one (same case), or the character itself.
QChar sinAcento(QChar c) {
    static const struct {
        const char16_t* acentuadas;
        char16_t llana;
    } tabla[] = {
        {u"áàäâ", u'a'}, {u"ÁÀÄÂ", u'A'}, {u"éèëê", u'e'}, {u"ÉÈËÊ", u'E'}, {u"íìïî", u'i'},
        {u"ÍÌÏÎ", u'I'}, {u"óòöô", u'o'}, {u"ÓÒÖÔ", u'O'}, {u"úùüû", u'u'}, {u"ÚÙÜÛ", u'U'},
    };
    // Compares single UTF-16 units, so a vowel followed by a separate combining accent is not
    // matched; letters outside the table, such as ñ, come back unchanged.
    for (const auto& f : tabla)
        for (const char16_t* p = f.acentuadas; *p; ++p)
            if (c.unicode() == *p) return QChar(f.llana);
    return c;
}

bool esCaracterProhibido(QChar c) {
    static const QString prohibidos = QStringLiteral("/\\|:;<>?¿%$&\"'=()+* .,");
    return prohibidos.contains(c);
}

} // namespace

namespace Utilidades {

// Builds the error without throwing it; the caller writes the throw. A number not listed keeps its
// value and gets the general text.
KvError ErrorEjecucion(int numero, const QString& fuente) {
    QString d;
    switch (numero) {
    case 5:
        d = QStringLiteral("Llamada a procedimiento o argumento no válidos");
        break;
    case 6:
        d = QStringLiteral("Desbordamiento");
        break;
    case 9:
        d = QStringLiteral("Subíndice fuera del intervalo");
        break;
    case 11:
        d = QStringLiteral("División por cero");
        break;
    case 13:
        d = QStringLiteral("No coinciden los tipos");
        break;
    case 94:
        d = QStringLiteral("Uso no válido de Null");
        break;
    default:
        d = QStringLiteral("Error de la aplicación");
        break;
    }
    return KvError(numero, fuente, d);
}

qint16 CInt(double valor) {
    return aEntero<qint16>(valor);
}
qint32 CLng(double valor) {
    return aEntero<qint32>(valor);
}
qint16 CInt(const QString& texto) {
    return CInt(leerNumero(texto));
}
qint32 CLng(const QString& texto) {
    return CLng(leerNumero(texto));
}

qint32 Int(double valor) {
    if (std::isnan(valor)) throw ErrorEjecucion(6);
    // Floor comes first, leaving the rounding in aEntero nothing to change: 2.9 becomes 2 here,
    // where CLng gives 3.
    return aEntero<qint32>(std::floor(valor));
}

bool CheckNumeric(const QString& texto, bool permitirDecimal) {
    ErrorScope scope("Utilidades \\ CheckNumeric");
    try {
        const QString separador = InfoSistema::SeparadorDecimal();
        bool separadorVisto = false;
        for (const QChar c : texto) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                // Fails on a separator that is not allowed, is the second one, or is not the
                // user's own: with a decimal comma "1,5" passes, "1.5" and "1,5,2" do not. Signs
                // and spaces fail at the end of the loop.
                if (!permitirDecimal || separadorVisto || separador != QString(c)) return false;
                separadorVisto = true;
                continue;
            }
            return false;
        }
        return !texto.isEmpty();
    } catch (...) {
        manejarYSeguir();
    }
    return false;
}

QString Capitaliza(const QString& texto) {
    try {
        // ini and fin enclose the text without its outer spaces: "  mARTA " gives ini 2 and fin 7,
        // so "m" is raised and the four characters "ARTA" lowered, giving "Marta". Tabs are not
        // trimmed.
        qsizetype ini = 0, fin = texto.size();
        while (ini < fin && texto[ini] == QLatin1Char(' '))
            ++ini;
        while (fin > ini && texto[fin - 1] == QLatin1Char(' '))
            --fin;
        if (ini == fin) return QString();
        const QLocale loc;
        return loc.toUpper(texto.mid(ini, 1)) + loc.toLower(texto.mid(ini + 1, fin - ini - 1));
    } catch (...) {
        return QString();
    }
}

QString QuitaEspaciosSeguidos(const QString& texto) {
    ErrorScope scope("Utilidades \\ QuitaEspaciosSeguidos");
    try {
        // Neighbouring spaces produce empty parts, which are skipped: "  a   b " splits into "a"
        // and "b" and is joined as "a b".
        return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

QString MejoraAlDividir(const QString& texto) {
    ErrorScope scope("Utilidades \\ MejoraAlDividir");
    QString r;
    try {
        r.reserve(texto.size());
        // Spaces and dots are dropped too, so "Café S.A." becomes "CafeSA". After a failure the
        // part built so far is returned.
        for (const QChar c : texto) {
            if (esCaracterProhibido(c)) continue;
            r.append(sinAcento(c));
        }
    } catch (...) {
        manejarYSeguir();
    }
    return r;
}

QString MessageText(qint32 codigo) {
    ErrorScope scope("Utilidades \\ MessageText");
    try {
        const std::string m = std::system_category().message(codigo);
        const QString texto = QString::fromLocal8Bit(m.data(), qsizetype(m.size()));
        if (texto.isEmpty() || texto.startsWith(QStringLiteral("Unknown error"))) return QString();
        const QString conFin = texto + CRLF;
        // The limit counts the two characters of the line break, so the message itself may have at
        // most 253.
        if (conFin.size() > 255) return QString();
        return conFin;
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

void MBErrGuardar(const QString& primeraLinea) {
    ErrorScope scope("Utilidades \\ MBErrGuardar");
    try {
        const QStringList lineas{
            primeraLinea,
            QStringLiteral("Entre otras razones es posible que:"),
            QStringLiteral("1.- Haya cancelado la operación."),
            QStringLiteral("2.- El dispositivo sea de solo lectura (CD, DVD ...)   "),
            QStringLiteral("3.- No tenga los permisos necesarios."),
        };
        MsgBox(lineas.join(CRLF), Msg::Exclamation | Msg::OKOnly, QStringLiteral("Kavrelo"));
    } catch (...) {
        manejarYSeguir();
    }
}

void MBSolape(const QString& texto) {
    ErrorScope scope("Utilidades \\ MBSolape");
    try {
        QString t = texto;
        if (glbOpciones.prohibDiaSig)
            t += CRLF + CRLF + QStringLiteral("(Ha configurado el programa de tal manera que se ") +
                 CRLF + QStringLiteral("prohibe trabajar tras haber efectuado un turno especial) ");
        MsgBox(t, Msg::Information | Msg::OKOnly | Msg::HelpButton, QStringLiteral("Kavrelo"),
               1098);
    } catch (...) {
        // Unlike MBErrGuardar, a failure to show this box is raised again, so callers must be
        // ready for it.
        manejarYRelanzar();
    }
}

} // namespace Utilidades
