#include "grids/weekly/SemanalExcel.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "grids/weekly/ImpresionSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "printing/DestinoImpresion.h"

// Printing: the general print dialog with the weekly choices (compact mode,
// secondary lines); the orientation chosen there selects the layout.

PresetImpresion SemanalExcel::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::Impresora;
    return p;
}

void SemanalExcel::imprimir(DestinoImpresion& d) {
    // The printout reads a fill of its own (names as the dialog chose), so
    // the screen keeps what it shows.
    Semanal::Parametros p = modelo_->datos().parametros;
    p.nombreCompleto = nombreCompletoImpresion_;
    const Semanal::Datos datos = Semanal::rellenar(glbConexion, p);
    Semanal::OpcionesImpresion o;
    o.vertical = d.impresora().Orientation == 1;
    o.compacto = glbImpCompacto;
    o.lineas = lineasImpresion_;
    o.empresa = glbNombreEmpresa;
    Semanal::imprimir(d, datos, o);
}
