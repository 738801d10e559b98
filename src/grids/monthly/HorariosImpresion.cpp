#include "grids/monthly/Horarios.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "grids/monthly/ImpresionHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RejillaHorarios.h"

#include <QComboBox>

// How the monthly grid prints: through the schedule print dialog, from a fill
// of its own for the chosen period and names.

PresetImpresion Horarios::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::ImprimirHor;
    p.leyendaFija = modo_ > 0; // no legend of shift types for incidence values
    return p;
}

GuardaImpresion Horarios::prepararImpresion(const EleccionHorario& eleccion) {
    Horario::Parametros p = rejilla_->modelo()->datos().parametros;
    p.primerDia = glbPrimerDia;
    auto c = std::make_shared<Horario::CuadroImpresion>(Horario::cuadroImpresion(glbConexion, p, eleccion));
    c->cabeceraOrden = cmbOrdenar_->currentText();
    c->mostrarColOrden = mostrarColOrden_;
    impresion_ = std::move(c);
    return GuardaImpresion([this] { impresion_.reset(); });
}

void Horarios::imprimir(DestinoImpresion& d) {
    if (impresion_) {
        Horario::ImprimirHorarios(d, *impresion_);
        return;
    }
    // Printed without the dialog: the days shown, with the remembered choices.
    EleccionHorario e;
    e.nombreCompleto = glbImpNombreCompleto;
    e.leyenda = glbImpLeyenda == 0 ? 0 : glbImpLeyenda == 1 ? 1 : 2;
    const GuardaImpresion guarda = prepararImpresion(e);
    Horario::ImprimirHorarios(d, *impresion_);
}
