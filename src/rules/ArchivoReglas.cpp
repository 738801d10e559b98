#include "rules/ArchivoReglas.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace ArchivoReglas {

bool EsArchivoReglas(const QString& ruta) {
    const QFileInfo f(ruta);
    return !ruta.isEmpty() && f.isFile() && !f.isSymLink() &&
           f.suffix().compare(QLatin1String("rgl"), Qt::CaseInsensitive) == 0;
}

std::optional<std::vector<Regla>> Leer(const QString& ruta, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se puede leer el archivo ") + ruta + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    const QByteArray datos = f.readAll();
    QString texto;
    if (datos.startsWith("\xFF\xFE"))
        texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(datos.constData() + 2),
                                   (datos.size() - 2) / 2);
    else if (datos.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(datos.mid(3));
    else
        texto = QString::fromUtf8(datos);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::vector<Regla> reglas;
    const QStringList lineas = texto.split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty()) continue;
        QString motivo;
        const auto r = Regla::desdeLinea(lineas[i], &motivo);
        if (!r) {
            if (error)
                *error = QStringLiteral("Línea ") + QString::number(i + 1) + QStringLiteral(" del archivo de reglas: ") + motivo;
            return std::nullopt;
        }
        reglas.push_back(*r);
    }
    return reglas;
}

bool Escribir(const QString& ruta, const std::vector<Regla>& reglas, QString* error) {
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) {
        QByteArray datos;
        for (const Regla& r : reglas) datos += r.linea().toUtf8() + "\r\n";
        if (f.write(datos) == datos.size() && f.commit()) return true;
    }
    if (error) *error = QStringLiteral("No se pudo guardar el archivo ") + ruta + QStringLiteral(": ") + f.errorString();
    return false;
}

} // namespace ArchivoReglas
