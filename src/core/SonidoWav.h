#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <optional>

// A WAV file of plain samples, read whole: its format, its samples and how
// long it plays.
struct SonidoWav {
    QAudioFormat formato;
    QByteArray muestras;
    int duracionMs = 0;

    // nullopt for a file that cannot be read or is not a WAV of 8-, 16- or
    // 32-bit integer or 32-bit float samples.
    static std::optional<SonidoWav> Leer(const QString& ruta);
    static std::optional<SonidoWav> DeBytes(const QByteArray& datos);
};
