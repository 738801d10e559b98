#include "exchange/TextoWeb.h"

namespace TextoWeb {

QString html(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QLatin1String("&amp;"); break;
        case u'<': r += QLatin1String("&lt;"); break;
        case u'>': r += QLatin1String("&gt;"); break;
        case u'"': r += QLatin1String("&quot;"); break;
        case u'\'': r += QLatin1String("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

QString js(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'\'': r += QLatin1String("\\'"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'<': r += QLatin1String("\\x3C"); break;
        default:
            if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029)
                r += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    return r;
}

} // namespace TextoWeb
