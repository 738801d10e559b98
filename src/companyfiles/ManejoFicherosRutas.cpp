#include "companyfiles/ManejoFicherosRutas.h"

#include "core/clsErrores.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// "Descripción (*.a *.b)" for a description and a pattern list ("*.a;*.b").
QString filtroQt(const QString& descripcion, const QString& patron) {
    const QString p = QString(patron).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    if (p.isEmpty() || descripcion.contains(QLatin1Char('('))) return descripcion;
    return descripcion + QStringLiteral(" (") + p + QLatin1Char(')');
}

QStringList filtrosDe(const QString& filtro1, const QString& filtro2) {
    const QChar nul(u'\0');
    if (!filtro1.contains(nul)) return {filtroQt(filtro1, filtro2)};
    QStringList r;
    for (const QString& par : {filtro1, filtro2}) {
        if (par.isEmpty()) continue;
        const QStringList partes = par.split(nul);
        r << filtroQt(partes.value(0), partes.value(1));
    }
    return r;
}

QString rutaElegida(const Dialogos::Solicitud& s) {
    const Dialogos::Respuesta r = Dialogos::mostrar(s);
    return r.aceptada ? r.ruta : QString();
}

} // namespace

namespace ManejoFicheros {

bool ExisteCarpeta(const QString& ruta) {
    try {
        const QString r = ruta.trimmed();
        if (r.isEmpty()) return false;
        const QFileInfo fi(r);
        return fi.exists() && fi.isDir();
    } catch (...) {
        return false;
    }
}

bool ExisteArchivo(const QString& ruta) {
    try {
        if (ruta.isEmpty()) return false;
        const QFileInfo fi(ruta);
        return fi.exists() && fi.isFile() && !fi.isHidden();
    } catch (...) {
        return false;
    }
}

QString NombreFichero(const QString& ruta) {
    ErrorScope scope("ManejoFicheros \\ NombreFichero");
    return ruta.mid(ruta.lastIndexOf(QLatin1Char('/')) + 1);
}

QString NombreSinExtension(const QString& ruta) {
    ErrorScope scope("ManejoFicheros \\ NombreSinExtension");
    const qsizetype s = ruta.lastIndexOf(QLatin1Char('/')) + 1; // start of the name
    const qsizetype d = ruta.lastIndexOf(QLatin1Char('.'));
    return s < d ? ruta.mid(s, d - s) : ruta.mid(s);
}

QString DialogoArchivo(bool guardar, const QString& titulo, const QString& filtro1,
                       const QString& filtro2, const QString& extension) {
    ErrorScope scope("ManejoFicheros \\ DialogoArchivo");
    try {
        Dialogos::Solicitud s;
        s.tipo = guardar ? Dialogos::Tipo::Guardar : Dialogos::Tipo::Abrir;
        s.titulo = titulo;
        s.filtros = filtrosDe(filtro1, filtro2);
        s.carpeta = QDir::currentPath();
        s.propietario = ventanaPropietaria();
        for (;;) {
            QString ruta = rutaElegida(s);
            if (ruta.isEmpty() || extension.isEmpty()) return ruta;
            const QFileInfo fi(ruta);
            if (fi.suffix().isEmpty() && !fi.fileName().endsWith(QLatin1Char('.'))) {
                ruta += QLatin1Char('.') + extension;
                return ruta;
            }
            if (fi.suffix().compare(extension, Qt::CaseInsensitive) == 0) return ruta;
            MsgBox(QStringLiteral("El tipo de archivo o extensión elegidos no son correctos"),
                   Msg::Information);
        }
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

} // namespace ManejoFicheros
