#pragma once

#include "platform/Registro.h"

// Low-level access to the settings store, by root, key path and value name.
namespace InfoSistema {
enum RaizRegistro { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
// Key paths are "Software\Kavrelo" or "Software\Kavrelo\<section>".
Registro::Valor RegistryGetKeyValue(RaizRegistro raiz, const QString& clave, const QString& nombre);
void RegistrySetKeyValue(RaizRegistro raiz, const QString& clave, const QString& nombre,
                         const QVariant& valor, int tipo);
// Logs that the settings file on the disk missed a change (it is kept and
// goes with the next write).
void AnotarAjustesNoGuardados();
} // namespace InfoSistema
