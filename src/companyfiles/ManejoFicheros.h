#pragma once

#include "companyfiles/ManejoFicherosClave.h"

#include <QString>

// The company file as a file: creating it from the template, closing its
// connection, the saved version ("&Guardar", "Guardar como ...", "Versión guar&dada")
// and the automatic copy made when a company is opened.
namespace ManejoFicheros {

// The template company in the program folder.
QString RutaPlantilla();
// The saved version of a company file: the backup folder, its name, ".lvn".
QString RutaVersionGuardada(const QString& rutaEmpresa);
// True when the saved version of that name exists and was made from this very
// file. Companies of the same name in other folders share the name of their
// saved version: one made from another file is never put back onto this one.
bool VersionGuardadaPropia(const QString& rutaEmpresa);

// Creates a company at `ruta` as a copy of the template, replacing a file
// that is there (unless another program holds it). False when it could not be
// made; a missing template is reported.
bool CrearKVN(const QString& ruta);

// Closes the shared connection and gives up the company's lock.
void DesconectarEmpresa();

// Copies the open company to its saved version, recorded as made from the
// open company's file; false when the copy failed. With `comprobar` the copy
// is quick-checked before it replaces the saved version, and `danada` tells
// whether it failed that check (the company itself is damaged).
bool CopiarVersionGuardada(bool comprobar = false, bool* danada = nullptr);
// The saved version made at open: the open company copied beside its saved
// version now, put in its place once the copy has passed its quick check,
// which runs in the background after the open (VersionGuardadaApertura).
// False when the copy could not be made.
bool CopiarVersionGuardadaAlAbrir();
// The automatic copy made at open: the backup folder, the company name, "_",
// the date and time (ddMMMyyyy_HHmm) and ".kva". False when it failed.
bool CopiaAutomatica();

// "&Guardar": keeps the options as the saved ones, writes the company's last
// values and copies the company to its saved version; only a successful copy
// clears glbModificado. Errors are logged and raised again.
void GuardarMDB();
// "Guardar como ...": the open company, unsaved changes included, goes on in
// a new file; the old file goes back to its saved version. Errors are logged
// and raised again; the shared connection is open on one of the two files
// whatever happened.
void GuardarComo();
// "Versión guar&dada": after the question, closes the views and the
// connection, puts the saved version back and reopens the company.
void Recuperar();

// Writes the company's last department, footer note and filter to the
// settings under the company name.
void EscribirUltimosValores(const QString& nombreEmpresa);

} // namespace ManejoFicheros
