#include "mainwindow/DespachoImpresion.h"

#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"

#include <array>

namespace {

struct Fila {
    const char* clase;
    PresetImpresion::Dialogo dialogo;
    bool ocultarMostrar;
};

// The views that print, and how. The annual grid's presets depend on its mode.
constexpr std::array<Fila, 19> Tabla{{
    {"FrmAnual", PresetImpresion::ImprimirHor, false},
    {"TurnEmplDia", PresetImpresion::Impresora, false},
    {"TurnosDptos", PresetImpresion::Impresora, false},
    {"TurnEmplMes", PresetImpresion::Impresora, false},
    {"TiposDia", PresetImpresion::Impresora, true},
    {"FrmPrincipalEmpleados", PresetImpresion::ListadoEmpleados, false},
    {"frmDetallesEmpleados", PresetImpresion::Impresora, true},
    {"frmEstadisticas", PresetImpresion::Impresora, true},
    {"frmEstadisticasDpto", PresetImpresion::Impresora, true},
    {"frmEstadInci", PresetImpresion::Impresora, true},
    {"frmResAnualIncis", PresetImpresion::Impresora, true},
    {"frmResAnual", PresetImpresion::Impresora, true},
    {"frmResAnualDptos", PresetImpresion::Impresora, true},
    {"frmResComentarios", PresetImpresion::Impresora, true},
    {"frmResRevisar", PresetImpresion::Impresora, true},
    {"frmInformeFusion", PresetImpresion::Impresora, true},
    {"frmTiposFiltrados", PresetImpresion::Impresora, true},
    {"frmEstadEmple", PresetImpresion::Impresora, false},
    {"frmResAnualEmple", PresetImpresion::Impresora, false},
}};

DespachoImpresion::AbridorDialogo& abridor() {
    static DespachoImpresion::AbridorDialogo a;
    return a;
}

} // namespace

PresetImpresion IVista::comoImprime() const {
    return DespachoImpresion::presetPorNombre(nombreClase(), ambito().modo);
}

namespace DespachoImpresion {

PresetImpresion presetPorNombre(const QString& clase, int modo) {
    PresetImpresion p;
    for (const Fila& f : Tabla) {
        if (clase.compare(QLatin1String(f.clase), Qt::CaseInsensitive) != 0) continue;
        p.dialogo = f.dialogo;
        p.ocultarMostrar = f.ocultarMostrar;
        if (f.dialogo == PresetImpresion::ImprimirHor) {
            p.eleccionEmpleados = true;
            p.leyendaFija = modo > 0;
        }
        break;
    }
    return p;
}

void ponerAbridorDialogo(AbridorDialogo a) {
    abridor() = std::move(a);
}

void mnuImprimir_Click(RegistroVistas& vistas) {
    ErrorScope scope("Principal \\ mnuImprimir_Click");
    try {
        IVista* activa = vistas.activa();
        if (!activa) {
            MsgBox(QString::fromUtf8(SinFormularioActivo), Msg::Information);
            return;
        }
        const PresetImpresion p = activa->comoImprime();
        if (p.dialogo == PresetImpresion::Ninguno) {
            MsgBox(QString::fromUtf8(NoImprimible), Msg::Information);
            return;
        }
        if (abridor()) abridor()(activa, p);
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace DespachoImpresion
