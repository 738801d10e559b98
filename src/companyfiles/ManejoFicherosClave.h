#pragma once

#include "platform/Database.h"

#include <QString>

// The company password: the key that encrypts the company file.
//
// A plain database (its first 16 bytes are the SQLite header) opens without a
// key; any other file asks for the password, and "file is not a database"
// after keying means the password is wrong (3031), which asks again. An empty
// answer cancels. A key never reaches SQL text, the log or a message.
namespace ManejoFicheros {

// The password prompt of one protected file: names the file (its name when it
// has at most 15 characters) and answers what was typed; the empty text when
// the user cancelled or typed nothing.
QString PedirClave(const QString& ruta);

// The outcome of opening a company file that may be protected.
struct ArchivoEmpresa {
    enum Estado {
        Abierto,     // db is open; clave holds the key that opened it
        Cancelado,   // the password prompt was cancelled
        NoEsEmpresa, // it opened, but its schema is not a company's
        Fallido,     // it could not be opened (numero/descripcion say why)
    };
    Estado estado = Fallido;
    Database db;
    QString clave;
    int numero = 0;
    QString descripcion;

    ArchivoEmpresa() = default;
    ArchivoEmpresa(ArchivoEmpresa&&) = default;
    ArchivoEmpresa& operator=(ArchivoEmpresa&&) = default;
    ~ArchivoEmpresa() { borrarClave(); }
    void borrarClave();
};

// Opens a company file: without a key when it is a plain database; otherwise
// with `claveInicial` first, then asking for the password until it opens or
// the user cancels. `avisoReintento`, when not empty, is shown (warning icon)
// before every prompt that follows a wrong password. The schema is checked
// before the file is handed over.
ArchivoEmpresa AbrirArchivoEmpresa(const QString& ruta, Database::Modo modo,
                                   const QString& claveInicial = {},
                                   const QString& avisoReintento = {});

// Sets, changes or removes the password of the open company (glbConexion):
// the file is really encrypted, re-keyed or decrypted. On success glbPwdEmpresa
// holds the new password and the connection is open with it; glbModificado is
// set before anything changes and glbCompactar once it is done. On failure
// the connection is open again with the key that opens the file, and the
// error is raised to the caller.
void CambiarClaveEmpresa(const QString& nueva);

// The checks and the change behind the "Establecer contraseña" window: the
// two new texts must be equal, and the current password (when the company has
// one) must be the one typed, and neither may hold "]". Empty new texts
// remove the password. Shows the window's messages; true when the password
// was changed (the window then closes).
bool EstablecerClave(const QString& actual, const QString& nueva1, const QString& nueva2);

// True when the open company is encrypted (asks for the current password).
bool EmpresaConClave();

} // namespace ManejoFicheros
