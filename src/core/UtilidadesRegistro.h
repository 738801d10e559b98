#pragma once

#include <QString>

// Reading and writing the user's settings. Every value is written only when
// it differs from the stored one (texts without regard to case).
namespace Utilidades {
QString LeerStrRegistro(const QString& seccion, const QString& nombre);
qint32 LeerLngRegistro(const QString& seccion, const QString& nombre, qint32 porDefecto);
bool LeerBoolRegistro(const QString& seccion, const QString& nombre, bool porDefecto);
void EscribirStrRegistro(const QString& seccion, const QString& nombre, const QString& texto);
void EscribirLngRegistro(const QString& seccion, const QString& nombre, qint32 valor);
// Records the open company (glbRutaEmpresa) as the last one and in the recent files.
void EscribirEmpresa();
} // namespace Utilidades
