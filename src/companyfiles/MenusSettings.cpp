#include "companyfiles/MenusSettings.h"

namespace Menus {
void CargarSettings() {}
void CargarOpciones() {}
void EscribirSettings() {}
void EscribirOpciones() {}
} // namespace Menus
