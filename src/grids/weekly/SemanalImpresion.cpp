#include "grids/weekly/SemanalExcel.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "grids/weekly/ImpresionSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "printing/DestinoImpresion.h"

#include <QHeaderView>
#include <QTableView>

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
    // The grid's widths and row height, 15 twips to the pixel; the name
    // column as the grid would be for the printed names.
    constexpr int kTwipsPixel = 15;
    o.anchos[0] = anchoNombres(datos) * kTwipsPixel;
    const QHeaderView* h = rejilla_->horizontalHeader();
    for (int c = 1; c < Semanal::kColumnas; ++c)
        o.anchos[std::size_t(c)] = h->sectionSize(ModeloSemanal::columnaModelo(c)) * kTwipsPixel;
    o.altoFila = rejilla_->verticalHeader()->defaultSectionSize() * kTwipsPixel;
    Semanal::imprimir(d, datos, o);
}
