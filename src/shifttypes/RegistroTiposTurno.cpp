#include "shifttypes/RegistroTiposTurno.h"

void registrarTiposTurno() {
}
