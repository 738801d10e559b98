#include "grids/annual/DetallesAnual.h"

#include "grids/monthly/NavegacionPeriodo.h"

namespace Anual {

Horario::Detalles detalles(const Datos& d, int mes, int dia) {
    const Celda& c = d.celda(mes, dia);
    if (!c.existe) return {};
    // The cell as a one-employee, one-day monthly fill.
    Horario::Datos m;
    m.parametros.modo = d.parametros.modo;
    m.parametros.primerDia = c.dia;
    m.filas.push_back({d.parametros.empleado, {}, {}});
    m.celdas.resize(Horario::kDias);
    m.celdas[0].texto = c.texto;
    m.celdas[0].idTipo = c.idTipo;
    m.celdas[0].notas = c.notas;
    m.dias[0].dia = c.dia;
    m.catalogo = d.catalogo;
    Horario::Detalles r = Horario::detallesCelda(m, 0, 0);
    r.dia = Horario::textoDiaCompleto(c.dia);
    return r;
}

Horario::Datos comoMensual(const Datos& d) {
    Horario::Datos m;
    m.parametros.modo = d.parametros.modo;
    m.filas.push_back({d.parametros.empleado, {}, {}});
    m.catalogo = d.catalogo;
    for (const Celda& c : d.celdas) {
        Horario::Celda k;
        k.texto = c.texto;
        k.idTipo = c.idTipo;
        m.celdas.push_back(std::move(k));
    }
    return m;
}

} // namespace Anual
