#include "core/ManejoFicherosDialogos.h"

#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"

#include <QDir>
#include <QHash>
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

// The name chosen with the default extension added when it has none.
QString conExtension(const QString& ruta, const QString& extension) {
    const QFileInfo fi(ruta);
    if (extension.isEmpty() || !fi.suffix().isEmpty() || fi.fileName().endsWith(QLatin1Char('.')))
        return ruta;
    return ruta + QLatin1Char('.') + extension;
}

bool extensionValida(const QString& ruta, const QString& extension) {
    return extension.isEmpty() ||
           QFileInfo(ruta).suffix().compare(extension, Qt::CaseInsensitive) == 0;
}

// The replace question of the save dialog, asked once about the real files
// that exist among those the save writes (all in the chosen file's folder).
bool reemplazarAceptado(const QStringList& rutas) {
    QStringList existen;
    for (const QString& r : rutas)
        if (QFileInfo::exists(r)) existen << QFileInfo(r).fileName();
    if (existen.isEmpty()) return true;
    const QString carpeta = QDir::toNativeSeparators(QFileInfo(rutas.first()).absolutePath());
    const QString texto =
        existen.size() == 1 ? QStringLiteral("El archivo ") + existen.first() +
                                  QStringLiteral(" ya existe en la carpeta ") + carpeta +
                                  QStringLiteral(".\r\n¿Desea reemplazarlo?")
                            : QStringLiteral("Los archivos ") + existen.join(QStringLiteral(", ")) +
                                  QStringLiteral(" ya existen en la carpeta ") + carpeta +
                                  QStringLiteral(".\r\n¿Desea reemplazarlos?");
    return MsgBox(texto, Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2) == Msg::Yes;
}

// Where the file dialogs were left: the last accepted file's folder for each
// kind of dialog (its file types), and for all of them.
struct CarpetasDialogos {
    QHash<QString, QString> porTipo;
    QString ultima;
};
CarpetasDialogos& carpetas() {
    static CarpetasDialogos c;
    return c;
}

ManejoFicheros::ArchivoRetenido& archivoRetenido() {
    static ManejoFicheros::ArchivoRetenido f;
    return f;
}

// Why the save dialog cannot hand out `ruta` ("" when it can).
QString rechazoGuardar(const QString& ruta, const QString& extension) {
    if (!archivoRetenido()) return QString();
    const ManejoFicheros::Retenido r = archivoRetenido()(ruta);
    if (r == ManejoFicheros::Retenido::EmpresaAbierta &&
        extension.compare(QLatin1String("kvn"), Qt::CaseInsensitive) == 0)
        return QString();
    return ManejoFicheros::MotivoRetenido(r, ruta);
}

QString carpetaInicial(const QString& tipo) {
    const CarpetasDialogos& c = carpetas();
    for (const QString& d : {c.porTipo.value(tipo), c.ultima})
        if (!d.isEmpty() && QFileInfo(d).isDir()) return d;
    return QDir::currentPath();
}

void anotarCarpeta(const QString& tipo, const QString& ruta) {
    const QString d = QFileInfo(ruta).absolutePath();
    carpetas().porTipo.insert(tipo, d);
    carpetas().ultima = d;
}

} // namespace

namespace ManejoFicheros {

QString DialogoArchivo(bool guardar, const QString& titulo, const QString& filtro1,
                       const QString& filtro2, const QString& extension,
                       const Acompanantes& acompanantes) {
    ErrorScope scope("ManejoFicheros \\ DialogoArchivo");
    try {
        Dialogos::Solicitud s;
        s.tipo = guardar ? Dialogos::Tipo::Guardar : Dialogos::Tipo::Abrir;
        s.titulo = titulo;
        s.filtros = filtrosDe(filtro1, filtro2);
        s.extension = extension;
        const QString tipo = s.filtros.join(QLatin1Char('\n'));
        s.carpeta = carpetaInicial(tipo);
        s.propietario = ventanaPropietaria();
        for (;;) {
            const Dialogos::Respuesta r = Dialogos::mostrar(s);
            if (!r.aceptada || r.ruta.isEmpty()) return QString();
            const QString ruta = conExtension(r.ruta, extension);
            s.nombre = ruta;
            QStringList escritos{ruta};
            if (guardar && acompanantes) escritos << acompanantes(ruta);
            if (guardar) {
                QString rechazo;
                for (const QString& e : escritos)
                    if (rechazo.isEmpty()) rechazo = rechazoGuardar(e, extension);
                if (!rechazo.isEmpty()) {
                    MsgBox(rechazo, Msg::Exclamation);
                    continue;
                }
            }
            if (!extensionValida(ruta, extension)) {
                MsgBox(QStringLiteral("El tipo de archivo o extensión elegidos no son correctos"),
                       Msg::Information);
                continue;
            }
            if (guardar && !reemplazarAceptado(escritos)) continue;
            anotarCarpeta(tipo, ruta);
            return ruta;
        }
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

void ponerArchivoRetenido(ArchivoRetenido f) {
    archivoRetenido() = std::move(f);
}

QString MotivoRetenido(Retenido r, const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    const QString otro = QStringLiteral(" y no puede reemplazarse.\r\nElija otro nombre o carpeta.");
    switch (r) {
    case Retenido::No:
        break;
    case Retenido::EmpresaAbierta:
        return QStringLiteral("El archivo ") + nombre + QStringLiteral(" es la empresa abierta") + otro;
    case Retenido::VersionGuardada:
        return QStringLiteral("El archivo ") + nombre +
               QStringLiteral(" es la versión guardada de la empresa abierta") + otro;
    case Retenido::EnUso:
        return QStringLiteral("El archivo ") + nombre + QStringLiteral(" está en uso por Kavrelo") + otro;
    }
    return QString();
}

QString BrowseForFolder(QWidget* propietario, const QString& titulo,
                        const QString& carpetaInicial) {
    ErrorScope pila("ManejoFicheros \\ BrowseForFolder");
    try {
        Dialogos::Solicitud s;
        s.tipo = Dialogos::Tipo::Carpeta;
        s.titulo = titulo;
        s.carpeta = carpetaInicial;
        s.propietario = propietario;
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        return r.aceptada ? r.ruta.trimmed() : QString();
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace ManejoFicheros

namespace Utilidades {

int Abrir_CommonDialog_Color(int colorInicial, QWidget* propietario) {
    ErrorScope pila("Utilidades \\ Abrir_CommonDialog_Color");
    try {
        Dialogos::Solicitud s;
        s.tipo = Dialogos::Tipo::Color;
        s.color = Varios::ColorAQColor(colorInicial);
        s.propietario = propietario;
        const Dialogos::Respuesta r = Dialogos::mostrar(s);
        if (!r.aceptada || !r.color.isValid()) return -1;
        return Varios::QColorAColor(r.color);
    } catch (...) {
        manejarYSeguir();
        return -1;
    }
}

} // namespace Utilidades
