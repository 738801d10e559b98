#pragma once

#include <optional>

// How many employees the shift-type chart shows side by side: the chart's
// width less 2500 twips, divided by the widest name. When they do not all
// fit, a scroll bar from 0 to E − porPagina moves the page one employee at a
// time. Widths in twips.
namespace PaginacionTipos {

struct Pagina {
    int porPagina = 0;
    bool barra = false;
    int maximo = 0;     // the scroll bar's range, 0 to maximo
    int pasoGrande = 1;
};

// nullopt when even one name does not fit: the page stays as it was.
std::optional<Pagina> paginar(int anchoGrafico, int anchoNombre, int empleados);
// The first employee of a page of porPagina from inicial: the last page is
// always full.
int primero(int inicial, int porPagina, int empleados);

} // namespace PaginacionTipos
