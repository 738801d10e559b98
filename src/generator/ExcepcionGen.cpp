#include "generator/ExcepcionGen.h"

#include "core/clsErrores.h"

QString ExcepcionGen(const char* ventana, const char* modulo) {
    return QStringLiteral("Excepción no controlada en %1.\n\nMódulo: %2\nDescripción: %3\n\n"
                          "Si el problema se repite, puede ponerse en contacto\ncon nosotros desde la página de "
                          "soporte del programa. ")
        .arg(QLatin1String(ventana), QLatin1String(modulo), glbErrores.ErrorDescription());
}
