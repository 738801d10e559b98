#include "calculator/RegistroAnalisis.h"

#include "calculator/CambioHerramienta.h"

namespace abx {

void RegistrarHerramientasAnalisis() {}

} // namespace abx
