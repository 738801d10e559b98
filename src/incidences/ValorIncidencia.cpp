/*
 * Converts between the text typed for an incidence value and the float that stands for it. Leer
 * turns both clock and decimal input into one C-locale number before parsing it.
 */
#include "incidences/ValorIncidencia.h"

#include "core/Fechas.h"
#include "core/InfoSistema.h"
#include "core/UtilidadesTexto.h"
#include "incidences/FormatoIncidencias.h"

#include <QLocale>
#include <cmath>

namespace ValorIncidencia {

std::optional<float> Leer(const QString& entrada) {
    QString texto = entrada.isEmpty() ? QStringLiteral("0") : entrada;
    if (texto.contains(QLatin1Char(':'))) texto = Fechas::Time2Dec(texto);
    bool digito = false;
    for (const QChar c : texto)
        if (c.isDigit()) digito = true;
    if (!digito || !Utilidades::CheckNumeric(texto, true)) return std::nullopt;
    const QString sep = InfoSistema::SeparadorDecimal();
    QString normal = texto;
    // The C locale takes a point as its decimal mark, so with a comma separator "7,5" becomes
    // "7.5" here.
    if (!sep.isEmpty() && sep != QLatin1String(".")) normal.replace(sep, QStringLiteral("."));
    bool ok = false;
    const double v = QLocale::c().toDouble(normal, &ok);
    // The bound lies just under the largest float, so a large value cannot become infinity when
    // narrowed below.
    if (!ok || !std::isfinite(v) || v > 3.4e38) return std::nullopt;
    return float(v);
}

QString Tecla(const QString& texto) {
    if (texto == QLatin1String(",") || texto == QLatin1String(".")) {
        const QString sep = InfoSistema::SeparadorDecimal();
        return sep.isEmpty() ? texto : sep;
    }
    return texto;
}

QString Texto(double valor) {
    return FormatoIncidencias::TextoValor(float(valor));
}

} // namespace ValorIncidencia
