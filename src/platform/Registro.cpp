#include "platform/Registro.h"

#include "platform/Disco.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>
#include <utility>

namespace Registro {
namespace {

std::unique_ptr<QSettings>& instancia() {
    static std::unique_ptr<QSettings> s;
    return s;
}

QString clave(const QString& seccion, const QString& nombre) {
    const QString n = escaparNombre(nombre);
    return seccion.isEmpty() ? n : escaparNombre(seccion) + QLatin1Char('/') + n;
}

struct Lote {
    int abiertos = 0;
    bool pendiente = false;
};

Lote& lote() {
    static Lote l;
    return l;
}

// A change is written at once, or with the rest of its batch.
bool llevarAlDisco() {
    if (lote().abiertos > 0) {
        lote().pendiente = true;
        return true;
    }
    return sincronizar();
}

std::unique_ptr<QSettings> nuevoAlmacen() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kavrelo"), QStringLiteral("Kavrelo"));
}

// A store whose write failed keeps telling so (QSettings keeps its first
// error): a new one takes its place, read from the disk and given the values
// the failed one held, so the next write tries them all again and tells its
// own outcome.
void rehacerTrasFallo() {
    std::unique_ptr<QSettings> viejo = std::move(instancia());
    instancia() = nuevoAlmacen();
    QSettings& nuevo = *instancia();
    const QStringList claves = viejo->allKeys();
    for (const QString& k : nuevo.allKeys())
        if (!claves.contains(k)) nuevo.remove(k);
    for (const QString& k : claves) nuevo.setValue(k, viejo->value(k));
}

} // namespace

QSettings& almacen() {
    auto& s = instancia();
    if (!s) {
        s = nuevoAlmacen();
        // The settings' folders made here, each on the disk in its parent,
        // so the records written later are not lost with a folder entry.
        Disco::crearCarpeta(QFileInfo(s->fileName()).absolutePath());
    }
    return *s;
}

bool sincronizar() {
    if (!instancia()) return true;
    // The file is written aside, flushed and renamed over the old one; the
    // rename lasts once the folder is flushed.
    instancia()->sync();
    if (instancia()->status() != QSettings::NoError) {
        rehacerTrasFallo();
        return false;
    }
    return Disco::sincronizarCarpetaDe(instancia()->fileName());
}

void reiniciar() {
    sincronizar();
    instancia().reset();
}

QString escaparNombre(const QString& nombre) {
    QString r;
    r.reserve(nombre.size());
    for (QChar c : nombre) {
        if (c == u'%')
            r += QLatin1String("%25");
        else if (c == u'/')
            r += QLatin1String("%2F");
        else if (c == u'\\')
            r += QLatin1String("%5C");
        else
            r += c;
    }
    return r;
}

Valor leer(const QString& seccion, const QString& nombre) {
    const QVariant v = almacen().value(clave(seccion, nombre));
    if (!v.isValid()) return std::monostate{};
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return qint32(v.toLongLong());
    case QMetaType::QByteArray:
        return v.toByteArray();
    default:
        return std::monostate{}; // lists and other kinds read as missing
    }
}

bool escribir(const QString& seccion, const QString& nombre, const Valor& valor) {
    const QString k = clave(seccion, nombre);
    if (const auto* t = std::get_if<QString>(&valor))
        almacen().setValue(k, *t);
    else if (const auto* n = std::get_if<qint32>(&valor))
        almacen().setValue(k, *n);
    else if (const auto* b = std::get_if<QByteArray>(&valor))
        almacen().setValue(k, *b);
    return llevarAlDisco();
}

bool borrar(const QString& seccion, const QString& nombre) {
    almacen().remove(clave(seccion, nombre));
    return llevarAlDisco();
}

void empezarLote() {
    ++lote().abiertos;
}

bool terminarLote() {
    if (lote().abiertos > 0 && --lote().abiertos > 0) return true;
    if (!std::exchange(lote().pendiente, false)) return true;
    return sincronizar();
}

} // namespace Registro
