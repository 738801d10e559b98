#include "employees/RegistroEmpleados.h"

#include "employees/AbrirFicha.h"
#include "employees/RegistroListaEmpleados.h"
#include "employees/frmDetallesEmpleados.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"

void registrarEmpleados()
{
    registrarListaEmpleados();
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmDetallesEmpleados"),
                                             [] { return new frmDetallesEmpleados; });
    ponerAbridorFicha([](int idEmpleado) {
        Preajuste p;
        p.empleado = idEmpleado;
        Ventanas::AbrirVista(QStringLiteral("frmDetallesEmpleados"), p);
    });
}
