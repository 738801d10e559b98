#include "LectoresExternos.h"

#include <QProcess>
#include <QStandardPaths>

namespace LectoresExternos {

QString ejecutar(const QString& programa, const QStringList& args) {
    if (QStandardPaths::findExecutable(programa).isEmpty()) return {};
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoPdf(const QString& ruta, bool maqueta) {
    QStringList args;
    if (maqueta) args << QStringLiteral("-layout");
    args << ruta << QStringLiteral("-");
    return compatible(ejecutar(QStringLiteral("pdftotext"), args));
}

QString compatible(const QString& texto) {
    return texto.normalized(QString::NormalizationForm_KC);
}

} // namespace LectoresExternos
