#include "employees/ComandosFicha.h"

#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"

namespace ComandosFicha {

void OrdenRapido::campoActivo(const QString& campo, bool reiniciar) {
    campoActivo_ = campo;
    if (reiniciar) ascendente_ = true;
}

std::optional<OrdenRapido::Orden> OrdenRapido::ordenar() {
    campoOrden_ = campoActivo_;
    if (campoOrden_.isEmpty()) return std::nullopt;
    const Orden orden{campoOrden_, ascendente_};
    ascendente_ = !ascendente_;
    return orden;
}

namespace {
constexpr int kAyudaUltimo = 1031;

bool confirmar() {
    return MsgBox(QStringLiteral("¿Confirma que quiere eliminar el registro de este empleado?"),
                  Msg::YesNo | Msg::Question) == Msg::Yes;
}
} // namespace

TrasEliminar Eliminar(int filasVisibles, bool hayFiltro, const AccionesEliminar& acciones) {
    if (filasVisibles > 1) {
        if (!confirmar()) return TrasEliminar::Nada;
        acciones.borrarActual();
        return TrasEliminar::Primero;
    }
    if (!hayFiltro) {
        MsgBox(QStringLiteral("No es posible borrar este empleado. Al menos tiene que haber un "
                              "empleado en la empresa."),
               Msg::Information | Msg::HelpButton, {}, kAyudaUltimo);
        return TrasEliminar::Nada;
    }
    if (!confirmar()) return TrasEliminar::Nada;
    acciones.borrarActual();
    acciones.quitarFiltro();
    if (acciones.filasRestantes() > 0) return TrasEliminar::Primero;
    MsgBox(QStringLiteral("Acaba de eliminar el último empleado y al menos\ntiene que haber un "
                          "empleado en la empresa.\n\nSe le pedirá que introduzca sus datos."),
           Msg::Information | Msg::HelpButton, {}, kAyudaUltimo);
    return TrasEliminar::PrimerEmpleado;
}

void AbreMeStats(int idEmpleado) {
    ErrorScope pila("frmDetallesEmpleados \\ AbreMeStats");
    try {
        if (idEmpleado <= 0) throw Utilidades::ErrorEjecucion(94);
        const int primero = BaseDatos::PrimerTurno();
        const int ultimo = BaseDatos::UltimoTurno();
        Ventanas::IrStatIndividual(idEmpleado, primero, ultimo);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace ComandosFicha
