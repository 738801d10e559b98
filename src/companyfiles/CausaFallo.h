#pragma once

#include <QString>

// Why a company file, a copy or an export could not be written or opened,
// told in the user's words: what the file system says about the path.
namespace ManejoFicheros {

// The reason a file at `ruta` cannot be written: "" when none is found.
// `codigo` is what the failing call said when known: an errno value, or an
// SQLite result code given as -(code) (e.g. -13 for a full disk).
QString CausaEscritura(const QString& ruta, int codigo = 0);

// The reason the permissions of an existing company file or of its folder
// keep it from being opened for work: "" when they do not.
QString CausaPermisos(const QString& ruta);

// The reason an existing company file cannot be opened for work, checked
// before the company that is open is closed: "" when it can be opened.
// Tells apart a file that cannot be read, a read-only file, a folder that
// cannot be written (the engine writes its journal there), a file held by
// another program, and a damaged or foreign file. `noEsEmpresa`, when given,
// is set when the file is readable but not a company file.
QString CausaApertura(const QString& ruta, bool* noEsEmpresa = nullptr);

// "No se ha podido <que> <ruta>." followed by the reason on a new line when
// one is found.
QString MensajeFallo(const QString& que, const QString& ruta, int codigo = 0);

} // namespace ManejoFicheros
