#include "core/SonidoWav.h"

#include <QFile>
#include <QtEndian>

namespace {

quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }

} // namespace

std::optional<SonidoWav> SonidoWav::Leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return DeBytes(f.readAll());
}

std::optional<SonidoWav> SonidoWav::DeBytes(const QByteArray& datos) {
    if (datos.size() < 12 || !datos.startsWith("RIFF") || datos.mid(8, 4) != "WAVE") return std::nullopt;
    const char* const base = datos.constData();
    std::optional<QAudioFormat> formato;
    QByteArray muestras;
    bool hayDatos = false;
    // The chunks one after another, each padded to an even length.
    for (qsizetype i = 12; i + 8 <= datos.size();) {
        const QByteArray id = datos.mid(i, 4);
        const qsizetype largo = qsizetype(u32(base + i + 4));
        const qsizetype inicio = i + 8;
        const qsizetype disponible = std::min<qsizetype>(largo, datos.size() - inicio);
        if (id == "fmt " && disponible >= 16) {
            const char* c = base + inicio;
            const quint16 tipo = u16(c);
            const int canales = u16(c + 2);
            const int frecuencia = int(u32(c + 4));
            const int bits = u16(c + 14);
            QAudioFormat::SampleFormat muestra = QAudioFormat::Unknown;
            if (tipo == 1 && bits == 8) muestra = QAudioFormat::UInt8;
            if (tipo == 1 && bits == 16) muestra = QAudioFormat::Int16;
            if (tipo == 1 && bits == 32) muestra = QAudioFormat::Int32;
            if (tipo == 3 && bits == 32) muestra = QAudioFormat::Float;
            if (muestra == QAudioFormat::Unknown || canales < 1 || frecuencia < 1) return std::nullopt;
            QAudioFormat f;
            f.setSampleRate(frecuencia);
            f.setChannelCount(canales);
            f.setSampleFormat(muestra);
            formato = f;
        } else if (id == "data") {
            muestras = datos.mid(inicio, disponible);
            hayDatos = true;
        }
        i = inicio + largo + (largo & 1);
    }
    if (!formato || !hayDatos) return std::nullopt;
    SonidoWav s;
    s.formato = *formato;
    const int bytesPorSegundo = formato->bytesPerFrame() * formato->sampleRate();
    s.muestras = muestras.left(muestras.size() - muestras.size() % formato->bytesPerFrame());
    s.duracionMs = int((qint64(s.muestras.size()) * 1000 + bytesPorSegundo - 1) / bytesPorSegundo);
    return s;
}
