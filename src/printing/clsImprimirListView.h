#pragma once

#include "printing/DestinoImpresion.h"
#include "printing/ListaInforme.h"

#include <QString>
#include <vector>

// Prints a report list as a paged table centred on the page: on each page
// "pág n", the company name, the title, a caption band, the rows with their
// rules and the column lines, the footer line; the footer note after the last
// row. The target's font (name and size) is the one the dispatcher set.
//
//   clsImprimirListView p; p.setLView(&lista); p.setTitulo("Estadísticas del ...");
//   p.ImprimeLV(*Imprimir::glbImpresion());
class clsImprimirListView {
public:
    QString Titulo() const { return titulo_; }
    void setTitulo(const QString& t) { titulo_ = t; } // lines separated by CR LF
    const ListaInforme* LView() const { return lista_; }
    void setLView(const ListaInforme* lista) { lista_ = lista; }

    // Prints the whole list and finishes the document. A table wider than the
    // printable width raises Imprimir::ErrAnchoPapel before anything is drawn.
    // Any failure ends the printer's document and is raised to the caller.
    void ImprimeLV(DestinoImpresion& d);

    // A row cell cut to its column; a caption cut to its column.
    static QString ajustaCelda(const DestinoImpresion& d, QString texto, double ancho);
    static QString ajustaCabecera(const DestinoImpresion& d, QString texto, double ancho);

private:
    void ImprimeCabeceraLV(DestinoImpresion& d);
    void LineasVerticalesLV(DestinoImpresion& d);

    double lngYBanda_ = 0;
    int intPagina_ = 0;
    double lngIzquierda_ = 0;
    double lngAnchoTotal_ = 0;
    std::vector<double> lngPosCol_;
    const ListaInforme* lista_ = nullptr;
    QString titulo_;
};
