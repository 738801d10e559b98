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

// How a file is checked before it replaces another, the cheapest check that
// proves it whole: a full integrity check (every page, record and index
// entry); a quick check (every page and record: enough for a file whose
// indexes the engine has just built or copied page by page); or, for a copy
// the engine itself just wrote from a sound connection and counted page by
// page, that it opens with its key and reads its schema.
enum class Comprobacion { Completa, Rapida, Apertura };

// Throws unless the file opens with the key (read-only) and passes the check.
// A long check keeps the wait window of the caller drawn.
void ComprobarArchivo(const QString& ruta, const QByteArray& clave,
                      Comprobacion nivel = Comprobacion::Rapida);

// Copies the open database `origen` (encrypted with `clave`, empty for none)
// to `destino`, replacing it only once the copy is complete and checked.
void CopiarEmpresa(Database& origen, const QString& destino, const QByteArray& clave);
// Writes the whole database `origen` into the new file `destino` (replaced),
// encrypted with `clave` (plain when empty), through the engine's export: the
// new file is compact and its indexes are built afresh. A large file shows
// the wait window with the part written.
void ExportarEmpresa(Database& origen, const QString& destino, const QByteArray& clave);
// Copies a closed company file to `destino` the same way (a byte copy of a
// file nobody holds), checked with `clave` before it replaces the target
// (Apertura: the source was itself checked just before).
void CopiarArchivoCerrado(const QString& origen, const QString& destino, const QByteArray& clave,
                          Comprobacion nivel = Comprobacion::Rapida);
// Copies a closed file to `destino` as it is, without checking it (the kept
// copy of a file that may be damaged); the target is replaced only once the
// copy is complete and synced.
void CopiarLiteral(const QString& origen, const QString& destino);
// Puts `nuevo` (a file beside `destino`) in the place of `destino`: syncs it,
// checks it with `clave`, renames it over the target and syncs the folder.
// On failure `destino` is untouched and `nuevo` stays for the caller to drop.
void ReemplazarArchivo(const QString& nuevo, const QString& destino, const QByteArray& clave,
                       Comprobacion nivel = Comprobacion::Rapida);

// A work file beside `destino` ("<destino>.<pid>.<etiqueta>.tmp", the pid of
// this program), deleted with its journal when the object goes away.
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

// Deletes the work files that runs of the program which are gone left behind
// (a killed copy or replace): those of the company file beside it, and those
// of the backup folder. Work files of a running program stay. Returns how many
// were deleted. Never raises.
int BorrarTrabajosHuerfanos(const QString& rutaEmpresa);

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
