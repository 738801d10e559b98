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

void ponerPuntoDeControl(std::function<void(int)> punto) { puntoDeControl() = std::move(punto); }

void Escribir(const QList<Archivo>& archivos) {
    if (archivos.isEmpty()) return;
    const QString carpeta = QFileInfo(archivos.first().ruta).absolutePath();
    Recuperar(carpeta);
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
    for (const Archivo& a : archivos) {
        // Should a rename fail now, the journal stays and the next load completes the change.
        if (!renombra(a.ruta + kNuevo, a.ruta))
            throw ErrorAbx(75, a.ruta, QString::fromLocal8Bit(std::strerror(errno)));
        paso(n);
    }
    // The new files are in place: the change is made. The journal stays until
    // the renames are on the disk; when that flush fails, the next Recuperar
    // (the next start, window load or change) flushes again and removes it.
    if (!Disco::sincronizar(carpeta)) return;
    QFile::remove(diario);
    // A journal whose removal is lost names no new text any more: harmless.
    Disco::sincronizar(carpeta);
    paso(n);
}

void Recuperar(const QString& carpeta) {
    QDir dir(carpeta);
    const QString diario = dir.filePath(kDiario);
    if (QFileInfo::exists(diario)) {
        QFile f(diario);
        // A journal that cannot be read keeps the new texts it names for a later try.
        if (!f.open(QIODevice::ReadOnly)) return;
        const QList<QByteArray> nombres = f.readAll().split('\n');
        f.close();
        for (const QByteArray& nombre : nombres) {
            const QString n = QFile::decodeName(nombre);
            // Only names of this folder; a journal cannot point elsewhere.
            if (n.isEmpty() || n.contains(QLatin1Char('/')) || n == QLatin1String("..")) continue;
            if (QFileInfo::exists(dir.filePath(n + kNuevo))) renombra(dir.filePath(n + kNuevo), dir.filePath(n));
        }
        // The journal stays for the next start until the renames are on the disk.
        if (!Disco::sincronizar(carpeta)) return;
        QFile::remove(diario);
        Disco::sincronizar(carpeta);
    }
    // What is left is a change never decided, or a temporary file of an
    // interrupted replacement ("ud.abx.AbC123"): none of it is data.
    static const QRegularExpression temporal(QStringLiteral("^(ud|cat|diario)\\.abx(\\.nuevo|\\.[A-Za-z0-9]{6})$"));
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporal.match(nombre).hasMatch()) QFile::remove(dir.filePath(nombre));
}

} // namespace abx::DiarioConvertidor
