/*
 * Works out the page size and scroll range of a chart of employees, and the first employee to
 * show.
 */
#include "charts/PaginacionTipos.h"

#include <algorithm>

namespace PaginacionTipos {

std::optional<Pagina> paginar(int anchoGrafico, int anchoNombre, int empleados) {
    const int libre = anchoGrafico - 2500;
    if (libre < anchoNombre || anchoNombre <= 0) return std::nullopt;
    Pagina p;
    p.porPagina = libre / anchoNombre;
    if (p.porPagina < empleados) {
        p.barra = true;
        p.maximo = empleados - p.porPagina;
        // With 7 per page and 20 employees a large step is 6, keeping one in sight; with 8
        // employees it is 1.
        p.pasoGrande = (p.porPagina - 1 < empleados - p.porPagina && p.porPagina > 1) ? p.porPagina - 1 : 1;
    } else {
        p.porPagina = empleados;
    }
    return p;
}

int primero(int inicial, int porPagina, int empleados) {
    if (inicial + porPagina > empleados) inicial = empleados - porPagina;
    return std::max(0, inicial);
}

} // namespace PaginacionTipos
