#include "grids/monthly/ExportacionesHorarios.h"

#include "grids/monthly/ExportarTextoHorarios.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/LibroHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/RejillaHorarios.h"

namespace Horario {

CuadroExportado cuadroDe(const Horarios& v) {
    const Datos& d = v.rejilla()->modelo()->datos();
    return {d, v.rejilla()->cabeceraOrden(),
            v.MostrarColOrden() && d.parametros.campoOrden != kCampoApodo};
}

} // namespace Horario

void registrarExportacionesHorarios() {
    OperacionesHorarios::poner(QStringLiteral("ExpExcelHorarios"),
                               [](Horarios& v) { Horario::ExpExcelHorarios(Horario::cuadroDe(v)); });
    OperacionesHorarios::poner(QStringLiteral("ExpHorariosCSV"),
                               [](Horarios& v) { Horario::ExpHorariosCSV(Horario::cuadroDe(v)); });
}
