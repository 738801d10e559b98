#include "companyfiles/RegistroDestinos.h"

#include "companyfiles/ManejoFicherosRutas.h"
#include "core/UtilidadesRegistro.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace ManejoFicheros {

namespace {

const QString kDestinos = QStringLiteral("Destinos");
const QString kEnCurso = QStringLiteral("GuardarComoEnCurso");
const QString kDestino = QStringLiteral("Destino");
const QString kPrevio = QStringLiteral("Previo");
const char* const kOperaciones[] = {"GuardarComo", "GuardarComoOrigen", "Combinar"};

// What tells one file at `ruta` from any file that replaces it: a rename puts
// another inode there. Empty when there is no file.
QString huella(const QString& ruta) {
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) return {};
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(qulonglong(st.st_dev))
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec));
}

void escribir(const QString& seccion, const QString& nombre, const QString& valor) {
    Utilidades::EscribirRutaRegistro(seccion, nombre, valor);
}

} // namespace

void AnotarDestino(const QString& operacion, const QString& rutaDestino) {
    escribir(kDestinos, operacion, QFileInfo(rutaDestino).absoluteFilePath());
}

QStringList CarpetasDestino() {
    QStringList carpetas;
    for (const char* op : kOperaciones) {
        const QString ruta = Utilidades::LeerStrRegistro(kDestinos, QLatin1String(op));
        if (ruta.isEmpty()) continue;
        const QString carpeta = QFileInfo(ruta).absolutePath();
        if (!carpetas.contains(carpeta)) carpetas << carpeta;
    }
    return carpetas;
}

void EmpezarGuardarComo(const QString& origen, const QString& destino) {
    const QString ruta = QFileInfo(destino).absoluteFilePath();
    // On the disk, all four, before the copy begins.
    const Utilidades::LoteRegistro lote;
    escribir(kDestinos, QStringLiteral("GuardarComo"), ruta);
    escribir(kDestinos, QStringLiteral("GuardarComoOrigen"), QFileInfo(origen).absoluteFilePath());
    escribir(kEnCurso, kPrevio, huella(ruta));
    escribir(kEnCurso, kDestino, ruta);
}

void TerminarGuardarComo() {
    const Utilidades::LoteRegistro lote;
    escribir(kEnCurso, kDestino, QString());
    escribir(kEnCurso, kPrevio, QString());
}

void RematarGuardarComo() {
    const QString destino = Utilidades::LeerStrRegistro(kEnCurso, kDestino);
    if (destino.isEmpty()) return;
    const QString ahora = huella(destino);
    // Another file than the one that stood there: the new one, checked whole
    // before it was renamed into place.
    if (!ahora.isEmpty() && ahora != Utilidades::LeerStrRegistro(kEnCurso, kPrevio))
        escribir(QStringLiteral("General"), QStringLiteral("Empresa"), destino);
    TerminarGuardarComo();
}

} // namespace ManejoFicheros
