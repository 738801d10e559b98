#include "grids/annual/ColocacionAnual.h"

#include <algorithm>

namespace Anual {

Colocacion colocar(int ancho, int alto, int anchoFecha) {
    Colocacion c;
    const int abajo = alto - 1440; // top of the panel under the grid
    c.barra = {0, 0, ancho, 360};
    c.eleccion = {300, 640, ancho - 600, 420};
    c.grid = {300, 1160, ancho - 620, alto - 2800};
    // The date whole: a date wider than its place pushes the type's label right.
    const int fecha = std::max(2440, anchoFecha);
    c.lblDia = {300, abajo, fecha, 300};
    c.lblNombre = {300, alto - 1100, 2440, 600};
    const int izquierdaTipo = std::max(2780, 300 + fecha + 40);
    c.label4 = {izquierdaTipo, abajo, kAnchoBarraHoras + 600 - izquierdaTipo - 60, 1040};
    c.kvhor = {300, alto - 400, kAnchoBarraHoras, 330};
    c.foto = {kAnchoBarraHoras + 600, abajo, 1380, 1380};
    c.comentario = {6100, abajo, ancho - 6400, 1380};
    return c;
}

QRect enPixeles(const QRect& t) {
    return {t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15};
}

} // namespace Anual
