#include "exchange/TextoICal.h"

#include <QStringView>

namespace {

struct Sustitucion {
    char16_t letra;
    const char* por;
};

constexpr Sustitucion TablaAcentos[] = {
    {u'á', "a"}, {u'Á', "A"}, {u'é', "e"}, {u'É', "E"}, {u'í', "i"}, {u'Í', "I"},
    {u'ó', "o"}, {u'Ó', "O"}, {u'ú', "u"}, {u'Ú', "U"}, {u'à', "a"}, {u'è', "e"},
    {u'ì', "i"}, {u'ò', "o"}, {u'ù', "u"}, {u'ü', "u"}, {u'Ü', "U"}, {u'ñ', "ny"},
    {u'Ñ', "NY"}, {u'ç', "c"}, {u'Ç', "C"}, {u'º', ""},  {u'ª', ""},
};

} // namespace

namespace TextoICal {

QString escapar(const QString& valor) {
    QString r;
    r.reserve(valor.size() + 8);
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case ';': r += QLatin1String("\\;"); break;
        case ',': r += QLatin1String("\\,"); break;
        case '\r':
            if (i + 1 < valor.size() && valor.at(i + 1) == QLatin1Char('\n')) ++i;
            r += QLatin1String("\\n");
            break;
        case '\n': r += QLatin1String("\\n"); break;
        default: r += c;
        }
    }
    return r;
}

void anadirLinea(QByteArray& texto, QByteArrayView linea) {
    qsizetype inicio = 0;
    qsizetype limite = 75; // the first line; the next ones begin with a blank
    while (linea.size() - inicio > limite) {
        qsizetype corte = inicio + limite;
        // Never inside a character: back to the first byte of the one cut.
        while (corte > inicio && (uchar(linea[corte]) & 0xC0) == 0x80) --corte;
        texto += linea.sliced(inicio, corte - inicio);
        texto += "\r\n ";
        inicio = corte;
        limite = 74;
    }
    texto += linea.sliced(inicio);
    texto += "\r\n";
}

QString sinAcentos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const Sustitucion* s = nullptr;
        for (const Sustitucion& t : TablaAcentos)
            if (t.letra == c.unicode()) s = &t;
        if (s)
            r += QLatin1String(s->por);
        else
            r += c;
    }
    return r;
}

} // namespace TextoICal
