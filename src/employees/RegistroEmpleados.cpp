#include "employees/RegistroEmpleados.h"

void registrarEmpleados()
{
}
