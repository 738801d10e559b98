/*
 * Reads the shift types joined with their ranges and folds the joined rows into one entry per
 * type, then turns entries and ranges into display text.
 */
#include "shifttypes/CatalogoTipos.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "platform/Statement.h"

namespace CatalogoTipos {

std::vector<TipoCatalogo> Leer() {
    std::vector<TipoCatalogo> r;
    Statement s = glbConexion.prepare(
        "SELECT TiposDia.IdTipoDia, TiposDia.TipoDia, TiposDia.Nombre, TiposDia.Color, "
        "Tramos.Desde, Tramos.Hasta FROM TiposDia LEFT JOIN Tramos ON Tramos.IdTipoDia = TiposDia.IdTipoDia "
        "ORDER BY TiposDia.TipoDia COLLATE ES, TiposDia.IdTipoDia, Tramos.Desde, Tramos.Hasta");
    while (s.step()) {
        const int id = s.getInt(0);
        // The query's order keeps the rows of one type together, so comparing with the last entry
        // is enough to tell when a new type starts.
        if (r.empty() || r.back().idTipoDia != id)
            r.push_back({id, s.isNull(1) ? QString() : s.getText(1), s.isNull(2) ? QString() : s.getText(2),
                         s.isNull(3) ? 0 : s.getInt(3), {}});
        // The left join returns a type without ranges as one row with a null start; it stays in
        // the list with empty tramos.
        if (!s.isNull(4)) r.back().tramos.emplace_back(s.getInt(4), s.getInt(5));
    }
    return r;
}

QString Etiqueta(const TipoCatalogo& t) {
    return t.nombre.isEmpty() ? t.tipoDia : t.tipoDia + QStringLiteral(" (") + t.nombre + QLatin1Char(')');
}

QString Hora(int minutos) {
    // The remainder brings minutes past midnight back into the day: 1440 reads as 0 and 1500 as
    // 60.
    return Fechas::FormateaMinutos(minutos % 1440, 0);
}

QString TextoTramo(const std::pair<int, int>& tramo) {
    return Hora(tramo.first) + QStringLiteral(" a ") + Hora(tramo.second);
}

} // namespace CatalogoTipos
