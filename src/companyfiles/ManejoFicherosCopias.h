#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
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
// page, that it opens with its key and reads its schema; or none, for a file
// the thread that made it already checked and flushed (ComprobarYVolcar).
enum class Comprobacion { Completa, Rapida, Apertura, Hecha };

// Throws unless the file opens with the key (read-only) and passes the check.
// A long check keeps the wait window of the caller drawn.
void ComprobarArchivo(const QString& ruta, const QByteArray& clave,
                      Comprobacion nivel = Comprobacion::Rapida);
// The same check without a wait window, then the file flushed to disk: for a
// worker thread that has just made the file, so that its replace later needs
// neither (Comprobacion::Hecha). With `parar`, its setting cuts the check and
// stops the wait for the flush (which ends on its own) with Detenido.
void ComprobarYVolcar(const QString& ruta, const QByteArray& clave, Comprobacion nivel,
                      const std::atomic<bool>* parar = nullptr);

// The open company as it stood right after its file was checked whole (a
// password change checks the file it puts in place before it opens it): a
// compaction that finds it unchanged since, on the same opening, has nothing
// to check again.
void AnotarComprobada(const Database& db);
bool ComprobadaSinCambios(const Database& db);

// Copies the open database `origen` (encrypted with `clave`, empty for none)
// to `destino`, replacing it only once the copy is complete and checked (at
// `nivel`: a page-by-page copy of a sound connection need only open; one
// that must not replace a sound file with a damaged one is quick-checked).
void CopiarEmpresa(Database& origen, const QString& destino, const QByteArray& clave,
                   Comprobacion nivel = Comprobacion::Apertura);
// The first half of CopiarEmpresa: the copy of `origen` (with `clave`, as it
// goes to the file) made in a work file beside `destino`, which stays as it
// was; the work file goes when the object returned does.
class ArchivoTrabajo;
std::unique_ptr<ArchivoTrabajo> CopiarEmpresaATrabajo(Database& origen, const QString& destino,
                                                      const QByteArray& clave);
// Copies `origen` (with `clave` as CopiarEmpresa takes it) into `trabajo`, a
// work file the caller holds, showing the wait window; the copy is neither
// checked nor synced: the caller's own checked replace does both.
void CopiarEmpresaEn(Database& origen, const QString& trabajo, const QByteArray& clave);
// Writes the whole database `origen` into the new file `destino` (replaced),
// encrypted with `clave` (plain when empty): a plain company given a key is
// written by ExportacionCifrada, anything else through the engine's export.
// The new file is compact and its indexes are built afresh. A large file
// shows the wait window with the part written. A press of the wait window's
// "Detener", or `parar` set, cuts it short with Detenido.
void ExportarEmpresa(Database& origen, const QString& destino, const QByteArray& clave,
                     const std::atomic<bool>* parar = nullptr);
// Copies a closed company file to `destino` the same way (a byte copy of a
// file nobody holds), checked with `clave` before it replaces the target
// (Apertura: the source was itself checked just before).
void CopiarArchivoCerrado(const QString& origen, const QString& destino, const QByteArray& clave,
                          Comprobacion nivel = Comprobacion::Rapida);
// Copies the closed file `origen` to the work file `trabajo` (owner may read
// and write it, others read it); throws when it cannot. Any thread.
void CopiarAArchivoTrabajo(const QString& origen, const QString& trabajo);
// Copies a closed file to `destino` as it is, without checking it (the kept
// copy of a file that may be damaged); the target is replaced only once the
// copy is complete and synced.
void CopiarLiteral(const QString& origen, const QString& destino);
// Puts `nuevo` (a file beside `destino`) in the place of `destino`: syncs it,
// checks it with `clave`, renames it over the target and syncs the folder.
// The flush runs while the file is checked; `aLaVez`, when given, runs after
// the flush on the same worker thread, still before the rename (it must touch
// neither the shared connection nor a window; what it throws fails the
// replacement). On failure `destino` is untouched and `nuevo` stays for the
// caller to drop.
void ReemplazarArchivo(const QString& nuevo, const QString& destino, const QByteArray& clave,
                       Comprobacion nivel = Comprobacion::Rapida,
                       const std::function<void()>& aLaVez = {});
// The last step of ReemplazarArchivo: renames the checked and flushed file
// `nuevo` over `destino` and flushes the folder. Any thread, no window.
void PonerEnSuLugar(const QString& nuevo, const QString& destino);

// A work file beside `destino` ("<destino>.<pid>.<etiqueta>.tmp", the pid of
// this program), deleted with its journal when the object goes away. While
// the object lives it holds an advisory lock on a companion file
// ("<work file>.lock"): the lock, which goes with the process that holds it
// (even one killed and not yet reaped), tells a work file in use from one
// that was left behind. Making one first clears its folder of what runs that
// are gone left there.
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
    int bloqueo_ = -1; // the companion file, locked
};

// Deletes a database file and its journal; true when none is left.
bool BorrarBaseDatos(const QString& ruta);

// Deletes the work files, their journals and lock files, and the company
// locks that runs of the program which are gone left in `carpeta`. Work files
// of a running program stay. Work files without a lock file (an older
// program's) are judged by the pid in their name, and only those of the
// company whose file name is `empresa` (the caller holds that company), or
// all of them with `todosPorPid`. A company lock goes once its lock is free
// and its holder has ended. Returns how many files were deleted. Never raises.
int BorrarTrabajosHuerfanosEn(const QString& carpeta, const QString& empresa = {},
                              bool todosPorPid = false);
// Deletes the company lock file `rutaBloqueo` when its holder is gone (ended,
// or killed and not yet reaped); true when deleted.
bool BorrarBloqueoAbandonado(const QString& rutaBloqueo);
// What runs that are gone left beside the company file, in the backup folder,
// in the folder of the splits and in the folders of the last Save as (its
// source and target) and merge. Returns how many files were deleted.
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
// ("copia", "reemplazo", "compactacion", "clave", "bloqueo" while the lock
// probe holds a company's lock, "detener" at each look of a long step at its
// stop, on the thread that runs the step); a test throws from it
// to fail the operation half-way.
void ponerInterruptor(std::function<void(const QString& etapa)> f);
void puntoInterrupcion(const QString& etapa);

} // namespace ManejoFicheros
