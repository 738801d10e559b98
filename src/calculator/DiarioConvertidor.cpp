#include "calculator/DiarioConvertidor.h"

#include "calculator/Disco.h"
#include "calculator/ErrorAbx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

namespace abx::DiarioConvertidor {

namespace {

const QString kDiario = QStringLiteral("diario.abx");
const QString kNuevo = QStringLiteral(".nuevo");

std::function<void(int)>& puntoDeControl() {
    static std::function<void(int)> p;
    return p;
}

void paso(int& n) {
    ++n;
    if (puntoDeControl()) puntoDeControl()(n);
}

constexpr int kErrorDispositivo = 57; // device I/O error

ErrorAbx errorDeDisco(const QString& ruta) {
    return ErrorAbx(kErrorDispositivo, ruta, QString::fromLocal8Bit(std::strerror(errno)));
}

// Writes the whole content and puts it on the disk before returning.
void escribeEntero(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw ErrorDeArchivo(f, ruta);
    if (f.write(datos) != datos.size() || !f.flush()) throw ErrorDeArchivo(f, ruta);
    f.close();
    if (!Disco::sincronizar(ruta)) throw errorDeDisco(ruta);
}

// rename(2) replaces the target in one step.
bool renombra(const QString& de, const QString& a) {
    return ::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

} // namespace

namespace {

// The names a journal of the folder lists (empty when there is none or it
// cannot be read); only names of this folder.
QStringList nombresDelDiario(const QDir& dir, bool* legible = nullptr) {
    QFile f(dir.filePath(kDiario));
    if (legible) *legible = true;
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly)) {
        if (legible) *legible = false;
        return {};
    }
    QStringList r;
    for (const QByteArray& nombre : f.readAll().split('\n')) {
        const QString n = QFile::decodeName(nombre);
        if (n.isEmpty() || n.contains(QLatin1Char('/')) || n == QLatin1String("..")) continue;
        r << n;
    }
    return r;
}

// Makes the renames a journal of the folder still lists. False when one
// fails (its path and reason in `fallo`): the journal and the new texts stay,
// the change still decided.
bool completar(const QDir& dir, ErrorAbx* fallo) {
    bool completo = true;
    for (const QString& n : nombresDelDiario(dir)) {
        if (!QFileInfo::exists(dir.filePath(n + kNuevo))) continue;
        if (renombra(dir.filePath(n + kNuevo), dir.filePath(n))) continue;
        if (completo && fallo)
            *fallo = ErrorAbx(75, dir.filePath(n), QString::fromLocal8Bit(std::strerror(errno)));
        completo = false;
    }
    return completo;
}

} // namespace

void ponerPuntoDeControl(std::function<void(int)> punto) { puntoDeControl() = std::move(punto); }

QString Vigente(const QString& ruta) {
    const QFileInfo info(ruta);
    const QDir dir = info.absoluteDir();
    if (!QFileInfo::exists(dir.filePath(kDiario))) return ruta;
    if (!nombresDelDiario(dir).contains(info.fileName())) return ruta;
    const QString nuevo = ruta + kNuevo;
    return QFileInfo(nuevo).isFile() ? nuevo : ruta;
}

void Escribir(const QList<Archivo>& archivos) {
    if (archivos.isEmpty()) return;
    const QString carpeta = QFileInfo(archivos.first().ruta).absolutePath();
    // A change still waiting for its renames is completed first; while it
    // cannot be, no other change is written over it.
    {
        ErrorAbx fallo(75, archivos.first().ruta, {});
        if (!Recuperar(carpeta, &fallo)) throw fallo;
    }
    const QString diario = carpeta + QLatin1Char('/') + kDiario;
    int n = 0;
    QByteArray nombres;
    try {
        for (const Archivo& a : archivos) {
            // Only a file can be replaced: a folder in its place stops the change here.
            const QFileInfo destino(a.ruta);
            if (destino.exists() && !destino.isFile())
                throw ErrorAbx(75, a.ruta, QStringLiteral("No es un archivo que se pueda reemplazar"));
            escribeEntero(a.ruta + kNuevo, a.datos);
            nombres += QFile::encodeName(QFileInfo(a.ruta).fileName()) + '\n';
            paso(n);
        }
        escribeEntero(diario + kNuevo, nombres);
        paso(n);
    } catch (const ErrorAbx& e) {
        for (const Archivo& a : archivos) QFile::remove(a.ruta + kNuevo);
        QFile::remove(diario + kNuevo);
        // The failure is told with the data file's own path.
        QString ruta = e.origen;
        if (ruta.endsWith(kNuevo)) ruta.chop(kNuevo.size());
        throw ErrorAbx(e.numero, ruta, e.descripcion);
    }
    // From here on the change is decided: a cut-short run is completed by Recuperar.
    if (!renombra(diario + kNuevo, diario)) {
        for (const Archivo& a : archivos) QFile::remove(a.ruta + kNuevo);
        QFile::remove(diario + kNuevo);
        throw ErrorAbx(75, archivos.first().ruta, QStringLiteral("No se pudo completar la escritura"));
    }
    // The journal counts only once its entry is on the disk: until then no
    // data file is touched, and a failure takes the change back.
    if (!Disco::sincronizar(carpeta)) {
        const ErrorAbx error = errorDeDisco(archivos.first().ruta);
        QFile::remove(diario);
        for (const Archivo& a : archivos) QFile::remove(a.ruta + kNuevo);
        Disco::sincronizar(carpeta);
        throw error;
    }
    paso(n);
    // From here on the change is made: every reader of the files takes the
    // new texts (Vigente). Should a rename fail now, it is tried once more;
    // failing again, the journal stays and the next start, window load or
    // change completes it.
    bool renombrados = true;
    for (const Archivo& a : archivos) {
        if (!renombra(a.ruta + kNuevo, a.ruta)) {
            renombrados = false;
            break;
        }
        paso(n);
    }
    if (!renombrados && !completar(QDir(carpeta), nullptr)) return;
    // The new files are in place: the change is made. The journal stays until
    // the renames are on the disk; when that flush fails, the next Recuperar
    // (the next start, window load or change) flushes again and removes it.
    if (!Disco::sincronizar(carpeta)) return;
    QFile::remove(diario);
    // A journal whose removal is lost names no new text any more: harmless.
    Disco::sincronizar(carpeta);
    paso(n);
}

bool Recuperar(const QString& carpeta, ErrorAbx* fallo) {
    QDir dir(carpeta);
    const QString diario = dir.filePath(kDiario);
    if (QFileInfo::exists(diario)) {
        // A journal that cannot be read keeps the new texts it names for a later try.
        bool legible = true;
        nombresDelDiario(dir, &legible);
        if (!legible) {
            if (fallo) *fallo = ErrorAbx(75, diario, QStringLiteral("No se puede leer el diario"));
            return false;
        }
        // A rename that fails keeps the journal and the new texts: the change
        // stays decided, never half made.
        if (!completar(dir, fallo)) return false;
        // The journal stays for the next start until the renames are on the disk.
        if (!Disco::sincronizar(carpeta)) return true;
        QFile::remove(diario);
        Disco::sincronizar(carpeta);
    }
    // What is left is a change never decided, or a temporary file of an
    // interrupted replacement ("ud.abx.AbC123"): none of it is data.
    static const QRegularExpression temporal(QStringLiteral("^(ud|cat|diario)\\.abx(\\.nuevo|\\.[A-Za-z0-9]{6})$"));
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporal.match(nombre).hasMatch()) QFile::remove(dir.filePath(nombre));
    return true;
}

} // namespace abx::DiarioConvertidor
