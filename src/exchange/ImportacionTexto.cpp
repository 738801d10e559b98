#include "exchange/ImportacionTexto.h"

ImportacionTexto::ImportacionTexto(QByteArray bytes) : bytes_(std::move(bytes)) {
    detectada_ = ArchivoImportacion::detectar(bytes_);
    leerTexto();
}

void ImportacionTexto::ponerCodificacion(ArchivoImportacion::Codificacion c) {
    codificacion_ = c;
    leerTexto();
}

void ImportacionTexto::leerTexto() {
    const QString texto = ArchivoImportacion::decodificar(bytes_, codificacion_);
    esTexto_ = ArchivoImportacion::esTexto(texto);
    lineas_ = esTexto_ ? ArchivoImportacion::lineas(texto) : QStringList();
    largo_ = 0;
    for (const QString& l : lineas_) largo_ += l.size();
    largo_ += lineas_.isEmpty() ? 0 : lineas_.size() - 1;
    // At opening every line takes part, as the first row is then 1.
    separadores_ = legible() ? TablaImportacion::detectarColumnas(lineas_, 1) : QList<int>();
}

TablaImportacion::Filas ImportacionTexto::filas(Modo modo, const QString& nombreDelimitador,
                                                    int primeraFila) const {
    if (!legible()) return {};
    if (modo == Modo::AnchoFijo) return TablaImportacion::anchoFijo(lineas_, separadores_, primeraFila);
    return TablaImportacion::delimitadas(lineas_, TablaImportacion::delimitador(nombreDelimitador), primeraFila);
}
