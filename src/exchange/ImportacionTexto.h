#pragma once

#include "exchange/ArchivoImportacion.h"
#include "exchange/TablaImportacion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the employee import window works on: the file's bytes read once, their
// text in the encoding detected or chosen, its lines, the fixed-width column
// ends found in them (changed by "Combinar"), and the rows of the preview.
class ImportacionTexto {
public:
    enum class Modo { Delimitado, AnchoFijo };

    explicit ImportacionTexto(QByteArray bytes);

    // Decodes the bytes again and looks for the columns again.
    void ponerCodificacion(ArchivoImportacion::Codificacion c);
    ArchivoImportacion::Codificacion codificacion() const { return codificacion_; }
    ArchivoImportacion::Codificacion detectada() const { return detectada_; }

    bool esTexto() const { return esTexto_; }
    // A text of fewer than 3 characters cannot be imported.
    bool legible() const { return esTexto_ && largo_ >= 3; }
    // Fixed width is offered when the columns found are two or more.
    bool anchoFijoPosible() const { return separadores_.size() > 1; }
    const QList<int>& separadores() const { return separadores_; }
    const QStringList& lineas() const { return lineas_; }

    // The rows for the mode, the delimiter's name and the first row (1-based).
    TablaImportacion::Filas filas(Modo modo, const QString& nombreDelimitador, int primeraFila) const;
    // "Combinar" chosen above column k: false when it merges nothing.
    bool combinar(int k) { return TablaImportacion::combinar(separadores_, k); }

private:
    void leerTexto();

    QByteArray bytes_;
    ArchivoImportacion::Codificacion codificacion_ = ArchivoImportacion::Codificacion::Automatica;
    ArchivoImportacion::Codificacion detectada_ = ArchivoImportacion::Codificacion::Utf8;
    bool esTexto_ = false;
    qsizetype largo_ = 0;
    QStringList lineas_;
    QList<int> separadores_;
};
