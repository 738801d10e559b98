#pragma once

#include <QSaveFile>
#include <QString>

// One file of the HTML site: UTF-16 LE text after the mark FF FE, written
// under a temporary name beside it and put in its place only when complete,
// so a failed export leaves the earlier file whole. A link standing at the
// path is taken away first: the text never goes where a link points.
class ArchivoWeb {
public:
    // Raises (error 75, with the path) when the file cannot be created.
    explicit ArchivoWeb(const QString& ruta);
    ArchivoWeb(const ArchivoWeb&) = delete;
    ArchivoWeb& operator=(const ArchivoWeb&) = delete;

    ArchivoWeb& operator<<(const QString& texto);
    // Puts the file in place; raises (error 75) when it cannot.
    void terminar();

    // Writes a whole file at once.
    static void escribir(const QString& ruta, const QString& texto);

private:
    void volcar();
    QString ruta_;
    QSaveFile f_;
    QString pendiente_;
};
