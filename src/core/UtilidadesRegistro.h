#pragma once

#include <QString>
#include <functional>

// Reading and writing the user's settings. Every value is written only when
// it differs from the stored one: texts without regard to case, paths as the
// file system compares them (letter case counts).
namespace Utilidades {
QString LeerStrRegistro(const QString& seccion, const QString& nombre);
qint32 LeerLngRegistro(const QString& seccion, const QString& nombre, qint32 porDefecto);
bool LeerBoolRegistro(const QString& seccion, const QString& nombre, bool porDefecto);
void EscribirStrRegistro(const QString& seccion, const QString& nombre, const QString& texto);
// A path (a company, a folder): written when it is spelled otherwise than the
// stored one, so a company whose name differs only in letter case is another.
void EscribirRutaRegistro(const QString& seccion, const QString& nombre, const QString& ruta);
void EscribirLngRegistro(const QString& seccion, const QString& nombre, qint32 valor);
// Settings written together: the file on the disk is replaced once, when the
// outermost batch ends (a failure is logged), not once per value.
class LoteRegistro {
public:
    LoteRegistro();
    ~LoteRegistro();
    LoteRegistro(const LoteRegistro&) = delete;
    LoteRegistro& operator=(const LoteRegistro&) = delete;
};
// Records the open company (glbRutaEmpresa) as the last one and in the recent files.
void EscribirEmpresa();
// What puts a company first in the recent files. The list lives in a higher
// layer, which hands it in at start (registrarArchivosEmpresa); unset, only
// the last company is recorded.
void ponerAnotarReciente(std::function<void(const QString& ruta)> anotar);
} // namespace Utilidades
