#include "employees/RegistroListaEmpleados.h"

#include "employees/AsistenteListado.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"
#include "printing/RegistroImpresion.h"
#include "printing/frmImpresora.h"

#include <QPointer>

void registrarListaEmpleados() {
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("FrmPrincipalEmpleados"),
                                             [] { return new FrmPrincipalEmpleados; });
    RegistroImpresion::ponerDialogo(
        PresetImpresion::ListadoEmpleados,
        [](IVista& vista, IImprimible& imprimible, const PresetImpresion&) {
            auto* lista = dynamic_cast<FrmPrincipalEmpleados*>(&vista);
            if (!lista) return;
            QPointer<QWidget> ventana = lista;
            // The list closed meanwhile: step 2 says so and stays open.
            const auto listaAbierta = [&ventana, &vista] {
                if (ventana && RegistroVistas::instancia().abierta(&vista)) return true;
                MsgBox(QStringLiteral("Debería estar abierto el formulario 'Listado Empleados' "
                                      "para poder imprimir la relación de empleados"),
                       Msg::Information);
                return false;
            };
            const std::optional<DisposicionListado> columnas =
                elegirDisposicionListado(ventanaPropietaria(), listaAbierta);
            if (!columnas || !ventana) return;
            lista->logica().varAnchuras = *columnas;
            frmImpresora::Opciones o;
            o.ocultarMostrar = true;
            o.ocultarOrientacion = true;
            frmImpresora::Mostrar(imprimible, o);
        });
}
