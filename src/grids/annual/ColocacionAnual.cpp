#include "grids/annual/ColocacionAnual.h"

namespace Anual {

Colocacion colocar(int ancho, int alto) {
    Colocacion c;
    const int abajo = alto - 1440; // top of the panel under the grid
    c.barra = {0, 0, ancho, 360};
    c.eleccion = {300, 640, ancho - 600, 420};
    c.grid = {300, 1160, ancho - 620, alto - 2800};
    c.lblDia = {300, abajo, 2440, 300};
    c.lblNombre = {300, alto - 1100, 2440, 600};
    c.label4 = {2780, abajo, kAnchoBarraHoras + 600 - 2780 - 60, 1000};
    c.kvhor = {300, alto - 400, kAnchoBarraHoras, 330};
    c.foto = {kAnchoBarraHoras + 600, abajo, 1380, 1380};
    c.comentario = {6100, abajo, ancho - 6400, 1380};
    return c;
}

QRect enPixeles(const QRect& t) {
    return {t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15};
}

} // namespace Anual
