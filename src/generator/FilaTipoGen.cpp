#include "generator/FilaTipoGen.h"

namespace FiltrosFila {

QString Abreviatura(const QString& texto, const QString& anterior, bool* rechazado) {
    const QString t = texto.trimmed().toUpper();
    bool malo = t.size() > 3;
    for (const QChar c : t) {
        if (malo) break;
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QChar(0x00D1);
        if (!ok) malo = true;
    }
    if (rechazado) *rechazado = malo;
    return malo ? anterior : t;
}

QString Numero(const QString& texto, const QString& anterior, bool* rechazado) {
    bool malo = texto.size() > 3;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) malo = true;
    if (rechazado) *rechazado = malo;
    return malo ? anterior : texto;
}

QString AlSalir(const QString& texto, const QString& vacio) { return texto.isEmpty() ? vacio : texto; }

QString Minutos(int minutos) {
    return QStringLiteral("%1:%2")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString TextoTramo(int inicio, int fin) {
    const QString f = fin > 1440 ? Minutos(fin - 1440) + QStringLiteral(" (del día siguiente)") : Minutos(fin);
    return Minutos(inicio) + QStringLiteral(" a ") + f;
}

} // namespace FiltrosFila
