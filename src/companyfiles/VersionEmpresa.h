#pragma once

#include "companyfiles/EsperaLarga.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class Database;
class QProgressBar;

// The format of a company file and the conversion of older formats.
//
// The format is read from the file's tables and columns: without
// TiposDia.Color and without the day tables (DiaEmple, TipoIncidencia,
// Incidencias) version 1, with the day tables but without the colour
// version 2. Each conversion step runs in one transaction; a failed step
// leaves the file as it was before that step and a later check resumes from
// there. PRAGMA user_version is stamped with the version reached; a stamp
// above VersionActual marks a newer program's file, any other stamp is not
// read.
namespace BaseDatos {

constexpr int VersionActual = 3;

// True when the file starts with the plain SQLite header (no key needed).
bool EsArchivoSQLite(const QString& ruta);
// True when a file without that header can be an encrypted company: whole
// pages of bytes that do not start as text. A text or an empty file cannot,
// so nobody is asked for its password.
bool PuedeSerEmpresaCifrada(const QString& ruta);
// True when the database holds only the program's tables, indexes and view,
// with no trigger and no virtual table, and holds Empleados and TiposDia.
// Older formats (fewer tables) pass.
bool EsquemaEmpresaValido(Database& db);
// The format version of the open file: 0 when it is not a company file, a
// value above VersionActual for a file of a newer program.
int VersionEmpresa(Database& db);

// True when the file is a company file of the current format, already or
// after the conversion the user accepted. False when it is not a company
// file, comes from a newer program, or the user declined (the file is then
// unchanged). A failure is logged and raised again.
// `clave` is the file's key, used to compact it before the first format is
// converted (the compaction closes and reopens `db`). Without it the shared
// connection uses glbPwdEmpresa and any other connection no key; a ciphered
// file whose key is not known is converted without the compaction.
bool ComprobarVersion(Database& db);
bool ComprobarVersion(Database& db, const QString& clave);
// Brings a version-1 file to version 2 under the wait window: compacts the
// file (its outcome does not stop the conversion), then in one transaction
// creates the day tables, seeds the first incidence type, moves the shift
// comments into day rows and drops the comment column of Turnos. Rolls back,
// unloads the wait window and raises on failure; `db` stays open.
void ConvertirVersion(Database& db);
void ConvertirVersion(Database& db, const QString& clave);

// The wait window of the conversion: BaseDatos::ponerVentanaEspera
// (companyfiles/EsperaLarga.h).

// What the open sequence does: the check with its errors taken as False, and
// on False the warning "No es posible convertir " and the path.
// A refusal is remembered for the open command (TomarRechazoApertura).
bool ComprobarVersionEmpresa(Database& db, const QString& ruta);
// True once after the open sequence's check refused the file (not a company,
// conversion declined or failed): the open command then leaves the program
// without a company instead of going back to the one open before.
bool TomarRechazoApertura();
// "No es posible convertir " and the path, with its help.
void AvisoNoConvertible(const QString& ruta);
// The same for a file not yet open: a file that is not SQLite (and has no
// key given), or cannot be opened, is refused with the same warning.
bool ComprobarVersionArchivo(const QString& ruta, const QByteArray& clave = {});

} // namespace BaseDatos
