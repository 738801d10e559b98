#include "grids/monthly/LeyendaTipos.h"

#include "core/Fechas.h"
#include "database/CargaPeriodo.h"

#include <QSet>
#include <algorithm>

namespace Horario {

namespace {
QString hora(int minutos) {
    return Fechas::FormateaMinutos(((minutos % 1440) + 1440) % 1440, 0);
}

TipoLeyenda bloqueDe(const TipoTurnoCargado& t) {
    TipoLeyenda l;
    l.idTipo = t.id;
    l.abrev = t.abrev;
    l.linea = t.nombre.isEmpty() ? t.abrev : t.abrev + QStringLiteral(" (") + t.nombre + QLatin1Char(')');
    for (const TramoTipo& tr : t.tramos) l.tramos << hora(tr.desde) + QStringLiteral(" a ") + hora(tr.hasta);
    return l;
}

} // namespace

std::vector<TipoLeyenda> tiposLeyenda(const Datos& datos) {
    std::vector<TipoLeyenda> r;
    if (!datos.catalogo) return r;
    if (datos.parametros.modo == 0) {
        QSet<int> vistos;
        for (const Celda& c : datos.celdas) {
            if (c.idTipo <= 0 || vistos.contains(c.idTipo)) continue;
            vistos.insert(c.idTipo);
            if (const TipoTurnoCargado* t = datos.catalogo->buscar(c.idTipo)) r.push_back(bloqueDe(*t));
        }
    } else {
        // Incidence values in the cells: only a type whose abbreviation is
        // one of those texts is listed.
        QSet<QString> textos;
        for (const Celda& c : datos.celdas)
            if (!c.texto.isEmpty()) textos.insert(c.texto.toUpper());
        for (const auto& [id, t] : datos.catalogo->tipos())
            if (textos.contains(t.abrev.toUpper())) r.push_back(bloqueDe(t));
    }
    std::stable_sort(r.begin(), r.end(), [](const TipoLeyenda& a, const TipoLeyenda& b) {
        return a.abrev.compare(b.abrev, Qt::CaseInsensitive) < 0;
    });
    return r;
}

PlanLeyenda planificarLeyenda(const std::vector<int>& alturas, const MedidasLeyenda& m) {
    PlanLeyenda plan;
    int pagina = 0, k = 0;
    int arriba = m.arriba;
    int y = arriba;
    const bool trasCuadro = m.trasCuadro;
    // Column k + 1 opens while its left edge lies 100 or more inside the panel.
    const auto cabeOtraColumna = [&] { return (k + 1) * m.anchoColumna <= m.anchoCuadro - 100; };
    for (std::size_t i = 0; i < alturas.size(); ++i) {
        const int h = alturas[i];
        for (;;) {
            if (y + h < m.limite) {
                plan.huecos.push_back({pagina, k, y});
                y += h;
                break;
            }
            if (y == arriba) { // the column is empty and still too short
                if (trasCuadro && pagina == 0) {
                    plan.reiniciar = true;
                    plan.huecos.clear();
                    plan.omitidos.clear();
                    return plan;
                }
                plan.omitidos.push_back(int(i));
                break;
            }
            if (!cabeOtraColumna()) { // a new page, column 0, placed without a test
                ++pagina;
                k = 0;
                arriba = m.arribaNueva;
                plan.huecos.push_back({pagina, 0, arriba});
                y = arriba + h;
                break;
            }
            ++k;
            y = arriba;
        }
    }
    return plan;
}

} // namespace Horario
