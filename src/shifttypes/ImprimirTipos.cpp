/*
 * Lays out the catalogue of shift types on paper, as blocks running down columns and over pages,
 * and in a worksheet, as rows. On paper one Pagina carries the column and the extent printed so
 * far from type to type; cabecera opens a page and cerrarMarco, which needs that extent, closes it
 * before the reset. The export reads the catalogue, fills the sheet and saves it, and reports a
 * failure instead of passing it on.
 */
#include "shifttypes/ImprimirTipos.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"
#include "printing/ExportarExcel.h"
#include "printing/Imprimir.h"
#include "printing/LibroExcel.h"

#include <algorithm>

namespace ImprimirTipos {
namespace {

constexpr double kColumna = 2000;

// X0 is the left edge of the first column and Y0 the top to which a new column returns. R and B
// hold the rightmost and lowest points printed on the current page.
struct Pagina {
    DestinoImpresion& d;
    double W, H, X0, Y0 = 0, R = 0, B = 0;
    int col = 0;

    void cabecera() {
        const double offX = d.lngOffsetX(), offY = d.lngOffsetY();
        const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
        d.CurrentY = offY + 600;
        d.CurrentX = offX + W - d.TextWidth(pag) - 100;
        d.Print(pag);
        d.setFontBold(true);
        d.CurrentY = offY + 600;
        d.CurrentX = offX + (W - d.TextWidth(glbNombreEmpresa)) / 2;
        d.Print(glbNombreEmpresa);
        d.CurrentX = X0;
        d.Print(QStringLiteral("TIPOS DE TURNO"));
        d.CurrentX = X0;
        d.CurrentY += 200;
        Y0 = d.CurrentY;
        d.setFontBold(false);
    }
    // Leaves 200 below the last line when the page height allows it; otherwise the frame ends 100
    // short of that height on the last page and 50 on the others.
    void cerrarMarco(bool ultima) {
        const double minimo = W - 800 + d.lngOffsetX() + 30;
        if (R < minimo) R = minimo;
        if (H >= B + 200)
            B += 200;
        else
            B = H - (ultima ? 100 : 50) + d.lngOffsetY();
        d.Caja(X0 - 200, Y0, R + 30, B);
    }
};

} // namespace

void ImprimeMe(DestinoImpresion& d, const std::vector<TipoCatalogo>& tipos) {
    ErrorScope ambito("TiposDia \\ ImprimeMe");
    Pagina p{d, d.impresora().ScaleWidth, d.impresora().ScaleHeight, d.lngOffsetX() + 800};
    p.cabecera();
    for (const TipoCatalogo& t : tipos) {
        // A blank line, the label and the ranges: a type with 3 ranges needs 5 line heights.
        const double alto = d.TextHeight(QStringLiteral("00")) * double(t.tramos.size() + 2);
        bool omitir = false;
        while (d.CurrentY + alto - d.lngOffsetY() >= p.H - 1200) {
            // Already at the top of a column, so moving on would gain no height: the type is
            // skipped.
            if (d.CurrentY <= p.Y0) {
                MsgBox(QStringLiteral("No es posible imprimir el Tipo de Turno '") + t.tipoDia +
                           QStringLiteral("' porque no cabe en la hoja"),
                       Msg::Information);
                omitir = true;
                break;
            }
            // The offset is in both sides and cancels out: with W = 11000 the test is (col + 1) *
            // 2000 <= 8800, which allows columns 0 to 4.
            if (p.X0 + (p.col + 1) * kColumna <= p.W + d.lngOffsetX() - 800 - 600) {
                ++p.col;
                d.CurrentY = p.Y0;
                continue;
            }
            p.cerrarMarco(false);
            p.col = 0;
            Imprimir::FinPagina(d);
            p.R = 0;
            p.B = 0;
            p.cabecera();
            break;
        }
        if (omitir) continue;
        const double izquierda = p.X0 + p.col * kColumna;
        d.setFontBold(true);
        d.CurrentX = izquierda;
        d.Print(QString());
        const QString etiqueta = CatalogoTipos::Etiqueta(t);
        d.CurrentX = izquierda;
        p.R = std::max(p.R, izquierda + d.TextWidth(etiqueta));
        d.Print(etiqueta);
        d.setFontBold(false);
        for (const auto& tramo : t.tramos) {
            const QString texto = CatalogoTipos::TextoTramo(tramo);
            d.CurrentX = izquierda;
            p.R = std::max(p.R, izquierda + d.TextWidth(texto));
            d.Print(texto);
        }
        p.B = std::max(p.B, d.CurrentY);
    }
    p.cerrarMarco(true);
    d.CurrentY -= 160;
    Imprimir::FinImpresion(d, p.X0 - 200);
}

void LlenarLibro(LibroExcel& libro, const std::vector<TipoCatalogo>& tipos) {
    HojaExcel& h = libro.hoja();
    h.setName(QStringLiteral("Tipos de turno"));
    FormatoCelda gris;
    gris.relleno = ExportarExcel::ColorGris;
    h.setFormatoHoja(gris);
    if (tipos.empty()) return;
    h.setTexto(2, 2, QStringLiteral("Empresa"));
    h.setTexto(3, 2, glbNombreEmpresa);
    h.setTexto(5, 2, QStringLiteral("Tipos de turno"));
    int fila = 6;
    for (const TipoCatalogo& t : tipos) {
        h.setTexto(fila, 2, CatalogoTipos::Etiqueta(t));
        h.formato(fila, 2).bordeSup = true;
        h.formato(fila, 3).bordeSup = true;
        if (t.tramos.empty()) {
            ++fila;
            continue;
        }
        // The label shares the row of the first range. Types with 2, 0 and 1 ranges take rows 6-7,
        // 8 and 9.
        for (const auto& tramo : t.tramos) h.setTexto(fila++, 3, CatalogoTipos::TextoTramo(tramo));
    }
    const RangoExcel usado = h.UsedRange();
    // Whitening the used cells must wait until they are written, and must precede the titles,
    // whose fill it would overwrite.
    for (int i = usado.fila1; i <= usado.fila2; ++i)
        for (int j = usado.col1; j <= usado.col2; ++j) h.formato(i, j).relleno = ExportarExcel::ColorBlanco;
    ExportarExcel::XLBordeaRango(h, usado, false);
    ExportarExcel::XLFormateaTitulo(h, RangoExcel::de(QStringLiteral("B2:C2")), ExportarExcel::ColorBanda,
                                    ExportarExcel::ColorBlanco, ExportarExcel::Centro, true, false);
    ExportarExcel::XLFormateaTitulo(h, RangoExcel::de(QStringLiteral("B5:C5")), ExportarExcel::ColorBanda,
                                    ExportarExcel::ColorBlanco, ExportarExcel::Centro, true, false);
    h.setHorizontalAlignment({usado.fila1, 3, usado.fila2, 3}, ExportarExcel::Izquierda);
    h.AutoFit();
    h.Select(QStringLiteral("A1"));
}

void ExpExcelTipos() {
    ErrorScope ambito("TiposDia \\ ExpExcelTipos");
    try {
        // Declared outside the block so that the workbook outlives it, while the wait objects are
        // gone before saving starts.
        std::unique_ptr<LibroExcel> libro;
        {
            const ExportarExcel::Espera espera; // its bar at 2
            const EnlacesPrincipal::RelojArena reloj;
            libro = ExportarExcel::CrearXL();
            LlenarLibro(*libro, CatalogoTipos::Leer());
        }
        ExportarExcel::GuardarYCerrar(*libro);
    } catch (...) {
        manejarYSeguir();
        ExportarExcel::avisarFallo();
    }
}

} // namespace ImprimirTipos
