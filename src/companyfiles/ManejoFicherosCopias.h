#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class Database;
class QLockFile;

// Safe copies and replacements of company files.
//
// A copy of the open company goes through SQLite's online backup, never a
// byte copy of a file in use. A file that replaces another is written beside
// it under a temporary name, synced, checked (it opens with its key and passes
// PRAGMA integrity_check), and only then renamed over the target, so a failure
// at any point leaves the target as it was.
namespace ManejoFicheros {

// The backup folder: the personal folder followed by /BackUp.
QString CarpetaBackUp();
// A file of the backup folder named after a company: CarpetaBackUp()/name.ext.
QString RutaBackUp(const QString& nombreEmpresa, const QString& extension);
// The key that opens the file: none for a plain database (the SQLite header
// in its first 16 bytes), `clave` otherwise.
QByteArray claveParaArchivo(const QString& ruta, const QByteArray& clave);

// How a file is checked before it replaces another: a full integrity check
// (every page and index), or, for a copy the engine itself just wrote from a
// sound connection, that it opens with its key and reads its schema.
enum class Comprobacion { Completa, Apertura };

// Throws unless the file opens with the key (read-only) and passes the check.
void ComprobarArchivo(const QString& ruta, const QByteArray& clave,
                      Comprobacion nivel = Comprobacion::Completa);

// Copies the open database `origen` (encrypted with `clave`, empty for none)
// to `destino`, replacing it only once the copy is complete and checked.
void CopiarEmpresa(Database& origen, const QString& destino, const QByteArray& clave);
// Copies a closed company file to `destino` the same way (a byte copy of a
// file nobody holds), checked with `clave` before it replaces the target.
void CopiarArchivoCerrado(const QString& origen, const QString& destino, const QByteArray& clave);
// Copies a closed file to `destino` as it is, without checking it (the kept
// copy of a file that may be damaged); the target is replaced only once the
// copy is complete and synced.
void CopiarLiteral(const QString& origen, const QString& destino);
// Puts `nuevo` (a file beside `destino`) in the place of `destino`: syncs it,
// checks it with `clave`, renames it over the target and syncs the folder.
// On failure `destino` is untouched and `nuevo` stays for the caller to drop.
void ReemplazarArchivo(const QString& nuevo, const QString& destino, const QByteArray& clave,
                       Comprobacion nivel = Comprobacion::Completa);

// A work file beside `destino` ("<destino>.<etiqueta>.tmp"), deleted with its
// journal when the object goes away unless released.
class ArchivoTrabajo {
public:
    ArchivoTrabajo(const QString& destino, const QString& etiqueta);
    ~ArchivoTrabajo();
    ArchivoTrabajo(const ArchivoTrabajo&) = delete;
    ArchivoTrabajo& operator=(const ArchivoTrabajo&) = delete;
    const QString& ruta() const { return ruta_; }
    void borrar();

private:
    QString ruta_;
};

// Deletes a database file and its journal; true when none is left.
bool BorrarBaseDatos(const QString& ruta);

// One holder per company file: a lock file beside it.
class BloqueoEmpresa {
public:
    BloqueoEmpresa();
    ~BloqueoEmpresa();
    // Takes the lock of the company file; false when another program holds it.
    bool tomar(const QString& rutaEmpresa);
    void soltar();
    bool tomado() const;
    const QString& ruta() const { return ruta_; }
    // True when a program other than this one holds the file.
    static bool ocupadoPorOtro(const QString& rutaEmpresa);
    static QString rutaBloqueo(const QString& rutaEmpresa);

private:
    std::unique_ptr<QLockFile> lock_;
    QString ruta_;
};
// The lock of the open company.
BloqueoEmpresa& bloqueoEmpresa();

// Test seam: called at the named points of every copy and replacement
// ("copia", "reemplazo", "compactacion", "clave"); a test throws from it to
// fail the operation half-way.
void ponerInterruptor(std::function<void(const QString& etapa)> f);
void puntoInterrupcion(const QString& etapa);

} // namespace ManejoFicheros
