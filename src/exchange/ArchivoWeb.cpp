#include "exchange/ArchivoWeb.h"

#include "platform/Disco.h"
#include "platform/KvError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtEndian>

namespace {

constexpr qsizetype Trozo = 1 << 20;

[[noreturn]] void fallo(const QString& ruta, const QString& motivo) {
    throw KvError(75, QStringLiteral("HTML"),
                  QStringLiteral("No se ha podido escribir el archivo %1 (%2)").arg(ruta, motivo));
}

} // namespace

ArchivoWeb::ArchivoWeb(const QString& ruta) : ruta_(ruta), f_(ruta) {
    if (QFileInfo(ruta).isSymLink()) QFile::remove(ruta);
    if (!f_.open(QIODevice::WriteOnly)) fallo(ruta_, f_.errorString());
    if (f_.write("\xFF\xFE", 2) != 2) fallo(ruta_, f_.errorString());
    pendiente_.reserve(Trozo + 4096);
}

ArchivoWeb& ArchivoWeb::operator<<(const QString& texto) {
    pendiente_ += texto;
    if (pendiente_.size() >= Trozo) volcar();
    return *this;
}

void ArchivoWeb::volcar() {
    if (pendiente_.isEmpty()) return;
    qint64 escrito = 0;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        const auto bytes = qint64(pendiente_.size()) * 2;
        escrito = f_.write(reinterpret_cast<const char*>(pendiente_.constData()), bytes) == bytes ? bytes : -1;
    } else {
        QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
        const QByteArray b = e.encode(pendiente_);
        escrito = f_.write(b) == b.size() ? b.size() : -1;
    }
    if (escrito < 0) fallo(ruta_, f_.errorString());
    pendiente_.clear();
}

void ArchivoWeb::terminar() {
    volcar();
    if (!Disco::confirmar(f_)) fallo(ruta_, f_.errorString());
}

void ArchivoWeb::escribir(const QString& ruta, const QString& texto) {
    ArchivoWeb a(ruta);
    a << texto;
    a.terminar();
}
