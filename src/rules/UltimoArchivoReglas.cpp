#include "rules/UltimoArchivoReglas.h"

#include "core/Globales.h"
#include "core/clsErrores.h"

namespace UltimoArchivoReglas {

QString Leer() {
    ErrorScope scope("Reglas \\ LeerUltimoArchivo");
    QString ruta;
    intentar([&] {
        Statement s = glbConexion.prepare("SELECT Valor FROM Opciones WHERE IdOpcion = 5");
        if (s.step() && !s.isNull(0)) ruta = s.getText(0);
    });
    return ruta;
}

void Poner(const QString& ruta) {
    ErrorScope scope("Reglas \\ PonerUltimoArchivo");
    intentar([&] {
        Statement s = glbConexion.prepare("UPDATE Opciones SET Valor = ifnull(?, '') WHERE IdOpcion = 5");
        s.bindAll(ruta);
        s.exec();
    });
}

} // namespace UltimoArchivoReglas
