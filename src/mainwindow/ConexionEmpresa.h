#pragma once

#include <QString>
#include <functional>

class IMarcoPrincipal;

// The shared connection to the company file glbRutaEmpresa, with the
// password prompt and the messages for files that cannot be opened.
namespace ConexionEmpresa {

// Why an attempt failed, as the program tells the user.
enum class Condicion {
    ClaveIncorrecta, // the password prompt follows
    EnUsoExclusivo,  // the file is locked by another user or process
    Bloqueada,       // another program holds the company (its open lock)
    NoValido,        // not a database file of this program
    SinPermiso,      // the file cannot be opened for lack of permission
    Otra,            // anything else: the generic box, the company leaves the recent files
};

// The condition of an engine failure (the program's mapped number and
// SQLite's extended code).
Condicion condicionDe(int numero, int codigoSqlite);

// The texts of the conditions with a message of their own.
QString textoEnUso(const QString& ruta);
QString textoNoValido(const QString& ruta);
QString textoSinPermiso(const QString& ruta);
QString textoBloqueada(const QString& ruta);
// The box of a failure without a message of its own; numero 0 after a prompt.
QString textoSinConexion(const QString& ruta, int numero, const QString& descripcion);

// True when a file without the plain SQLite header cannot be an encrypted
// company either (too small, or not a whole number of database pages).
bool noPuedeSerEmpresa(const QString& ruta);

// The password prompt: answers the typed text, empty for cancel.
using PedirClave = std::function<QString(const QString& ruta)>;
void ponerPedirClave(PedirClave f);

// Principal.AbrirConexionEmpresa, the one way a company is opened: true when
// glbConexion is open (glbPwdEmpresa then holds the password that opened it),
// the company's lock is held and the work files that killed runs left beside
// the company, in the backup folder and in the folder of the splits are gone; false after telling the user,
// with the window in the no-company state.
bool AbrirConexionEmpresa(IMarcoPrincipal& marco);

} // namespace ConexionEmpresa
