#pragma once

#include "employees/CamposListado.h"
#include "printing/DestinoImpresion.h"

#include <vector>

// The employee list printout: a ruled table, one row per employee shown in
// the list (pending edits included), one column per chosen field laid out
// from its left edge; a header with the page number, the company, the title
// and "(Filtrado)" on every page of a filtered list. Columns beyond the table's
// right end are left out with their titles.
class ImprimirListadoEmpleados {
public:
    ImprimirListadoEmpleados(std::vector<FilaListado> filas, DisposicionListado columnas,
                             bool filtrado);

    // Prints the whole list and ends the document. With no row it shows
    // "No hay empleados para imprimir.", drops the document and returns false.
    bool ImprListEmpl(DestinoImpresion& d);

    // The printed title of a field ("NºSS" for NumSegSocial, ...).
    static QString tituloColumna(int campo);
    // The cell rule: the text cut at its end until its width plus 50 twips is
    // less than the column's width (a text exactly 50 short stays whole).
    static QString recortar(const DestinoImpresion& d, QString texto, double ancho);

    int paginaActual() const { return intpage_; }

private:
    double anchoTabla(const DestinoImpresion& d) const;
    double posicion(int i) const;
    double ancho(int i, double w) const;
    double ImprimeCabecera(DestinoImpresion& d);
    void Lineas(DestinoImpresion& d);

    std::vector<FilaListado> filas_;
    DisposicionListado columnas_;
    bool filtrado_;
    int intpage_ = 0;
    int intUltCol_ = 0;
    double lngMargenX_ = 0;
    double lngYTabla_ = 0;
};
