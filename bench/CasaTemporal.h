#pragma once

// A benchmark that runs the program's windows keeps its settings, documents
// and data in a home folder of its own (a temporary one), so that nothing of
// the user's is read or written; without a display it runs offscreen. Call
// before the application object is made.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Medicion {

inline void casaTemporal(const QString& casa) {
    qputenv("HOME", casa.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (casa + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (casa + QStringLiteral("/data")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace Medicion
