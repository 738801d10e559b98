#include "employees/RegistroEmpleados.h"

#include "employees/RegistroListaEmpleados.h"

void registrarEmpleados()
{
    registrarListaEmpleados();
}
