#include "grids/annual/DetallesAnual.h"

#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/NavegacionPeriodo.h"

namespace Anual {

Horario::Detalles detalles(const Datos& d, int mes, int dia) {
    const Celda& c = d.celda(mes, dia);
    if (!c.existe) return {};
    Horario::Detalles r;
    r.dia = Horario::textoDiaCompleto(c.dia);
    r.comentario = c.notas;
    const int modo = d.parametros.modo;
    if (modo != 0) {
        // The incidence type and the cell's value.
        r.etiqueta = BaseDatos::BuscaNombreIncidencia(modo) + QStringLiteral("\r\n") + c.texto;
        return r;
    }
    if (c.texto.isEmpty() || c.idTipo == 0) return r;
    if (c.idTipo >= 1 && c.idTipo <= 4) {
        r.etiqueta = glbTiposEspeciales[std::size_t(c.idTipo)].Nombre;
        return r;
    }
    // Up to four ranges, "etc..." for a fifth.
    Horario::detallesTurno(r, c.texto, d.catalogo ? d.catalogo->buscar(c.idTipo) : nullptr, 4,
                           QStringLiteral("  etc..."));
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
