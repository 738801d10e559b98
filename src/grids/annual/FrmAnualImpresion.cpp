#include "grids/annual/FrmAnual.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "grids/annual/ImpresionAnual.h"
#include "platform/Statement.h"

#include <algorithm>

// How the annual grid prints: through the schedule print dialog, the current
// employee's year or the year of every employee active in it (on paper only,
// one document each).

namespace {

std::vector<int> activosEnElAnyo(int anyo) {
    std::vector<int> r;
    Statement s = glbConexion.prepare(
        "SELECT IdEmpleado FROM Empleados WHERE (Cese IS NULL OR Cese >= ?1)"
        " AND (FechaAntig IS NULL OR FechaAntig <= ?2) ORDER BY Apodo COLLATE ES, IdEmpleado");
    s.bind(1, Anual::primerDia(anyo)).bind(2, Anual::ultimoDia(anyo));
    while (s.step()) r.push_back(s.getInt(0));
    return r;
}

} // namespace

PresetImpresion FrmAnual::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::ImprimirHor;
    p.eleccionEmpleados = true;
    p.leyendaFija = modo_ > 0; // no legend of shift types for incidence values
    return p;
}

GuardaImpresion FrmAnual::prepararImpresion(const EleccionHorario& e) {
    auto t = std::make_shared<Anual::TrabajoImpresion>();
    t->empleados = e.periodo == 1 ? activosEnElAnyo(anyo_) : std::vector<int>{empleado_};
    t->anyo = anyo_;
    t->modo = modo_;
    t->colorModo = modelo_->datos().parametros.colorModo;
    t->leyenda = modo_ > 0 ? 0 : e.leyenda;
    t->margenY = e.margenY;
    t->nombreCompleto = e.nombreCompleto;
    t->nombreEmpresa = glbNombreEmpresa;
    t->nombreIncidencia = modo_ > 0 ? cmbIncidencias_->currentText() : QString();
    impresion_ = std::move(t);
    return GuardaImpresion([this] { impresion_.reset(); });
}

void FrmAnual::imprimir(DestinoImpresion& d) {
    if (!impresion_) {
        EleccionHorario e;
        e.nombreCompleto = glbImpNombreCompleto;
        e.leyenda = modo_ > 0 ? 0 : (glbImpLeyenda == 0 ? 0 : glbImpLeyenda == 1 ? 1 : 2);
        e.periodo = 0;
        const GuardaImpresion guarda = prepararImpresion(e);
        imprimir(d);
        return;
    }
    const Anual::TrabajoImpresion t = *impresion_;
    if (t.empleados.size() <= 1) {
        Anual::ImprimirAnual(d, glbConexion, t);
        return;
    }
    // Every employee goes to paper only (the dialog offers no preview of
    // it), each employee's year a document of its own, under the hourglass.
    if (!d.esImpresora()) return;
    EnlacesPrincipal::RelojArena reloj;
    for (std::size_t i = 0; i < t.empleados.size(); ++i) {
        if (i > 0) d.NuevoDocumento();
        Anual::TrabajoImpresion uno = t;
        uno.empleados = {t.empleados[i]};
        Anual::ImprimirAnual(d, glbConexion, uno);
    }
}

int FrmAnual::documentosImpresion() const {
    return impresion_ ? std::max<int>(1, int(impresion_->empleados.size())) : 1;
}
