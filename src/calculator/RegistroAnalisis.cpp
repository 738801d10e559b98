#include "calculator/RegistroAnalisis.h"

#include "calculator/CambioHerramienta.h"
#include "calculator/Estadisticas.h"
#include "calculator/GraphForm.h"
#include "calculator/Prestamos.h"

namespace abx {

void RegistrarHerramientasAnalisis() {
    CambioHerramienta::registrar(Herramienta::Prestamos, [] { return new Prestamos; });
    CambioHerramienta::registrar(Herramienta::Estadisticas, [] { return new Estadisticas; });
    CambioHerramienta::registrar(Herramienta::Funciones, [] { return new GraphForm; });
}

} // namespace abx
