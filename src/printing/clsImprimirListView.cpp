/*
 * Lays out a report list as a ruled table over as many pages as it needs. ImprimeLV works out the
 * column offsets and the left edge, prints the heading through ImprimeCabeceraLV, then the rows,
 * and closes a full page with LineasVerticalesLV. The three share the edge, the widths and the top
 * of the caption band as members, so the heading has to be printed before the rows and the column
 * lines. The vertical position travels in the target's CurrentY, which each step leaves where the
 * next one starts.
 */
#include "printing/clsImprimirListView.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "printing/Imprimir.h"

#include <cmath>

namespace {
const QColor ColorBanda(255, 230, 230);
} // namespace

QString clsImprimirListView::ajustaCelda(const DestinoImpresion& d, QString texto, double ancho) {
    // The 30 is room kept free beside the text: with ancho 500 a text of 470 stays whole, while
    // one of 471 loses characters from its end until it is narrower than 470. The floor of 31
    // applies to columns narrower than that.
    const double limite = std::max(31.0, ancho);
    if (d.TextWidth(texto) + 30 > limite) {
        while (!texto.isEmpty() && d.TextWidth(texto) + 30 >= limite)
            texto.chop(1);
    }
    return texto;
}

QString clsImprimirListView::ajustaCabecera(const DestinoImpresion& d, QString texto,
                                            double ancho) {
    // Unlike a row cell, a caption may fill the whole width; the 30 counts only once cutting
    // starts. With ancho 500 a caption of 490 stays and one of 501 shrinks below 470.
    if (d.TextWidth(texto) > ancho) {
        while (!texto.isEmpty() && d.TextWidth(texto) + 30 >= ancho)
            texto.chop(1);
    }
    return texto;
}

void clsImprimirListView::ImprimeLV(DestinoImpresion& d) {
    ErrorScope pila("clsImprimirListView \\ ImprimeLV");
    try {
        if (!lista_) throw KvError(91, QStringLiteral("clsImprimirListView"),
                                   QStringLiteral("No hay lista que imprimir"));
        const ListaInforme& lv = *lista_;
        const int n = lv.columnas();
        const double il = glbOpciones.InterLinea;
        intPagina_ = 0;
        lngAnchoTotal_ = 0;
        lngPosCol_.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
        std::vector<double> anchos(lngPosCol_.size());
        // The offsets are running sums from the table's left edge: widths 1000, 500 and 700 give
        // 0, 1000 and 1500, with a total of 2200.
        for (int k = 0; k < n; ++k) {
            anchos[k] = std::nearbyint(lv.ancho(k));
            lngPosCol_[k] = lngAnchoTotal_;
            lngAnchoTotal_ += anchos[k];
        }
        // The width test is made on the paper, so a table that the printer
        // refuses is refused in the preview too.
        const double x0Papel = std::nearbyint((d.impresora().ScaleWidth - lngAnchoTotal_) / 2);
        // A table exactly as wide as the paper leaves 0 and is refused too.
        if (x0Papel <= 0) throw KvError(Imprimir::ErrAnchoPapel, QString(), QString());
        lngIzquierda_ = x0Papel + d.lngOffsetX();
        const double x0 = lngIzquierda_;
        const double w = lngAnchoTotal_;

        ImprimeCabeceraLV(d);
        const int filas = lv.filas();
        for (int r = 0; r < filas; ++r) {
            // The space kept at the foot equals the heading's height above the band. CurrentY and
            // lngYBanda_ both include the offset, hence the 2. With no offset, ScaleHeight 16000
            // and the band at 1200, a row starting below 14800 goes to a new page.
            if (d.CurrentY - 2 * d.lngOffsetY() > d.impresora().ScaleHeight - lngYBanda_) {
                // Takes back the gap added after the last rule, so that the column lines end on
                // that rule.
                d.CurrentY -= il;
                LineasVerticalesLV(d);
                ++intPagina_;
                d.CurrentX = 0;
                Imprimir::FinPagina(d);
                ImprimeCabeceraLV(d);
            }
            d.CurrentX = x0;
            const double y = d.CurrentY;
            const int celdas = lv.celdas(r);
            if (n > 0) d.Print(ajustaCelda(d, lv.texto(r, 0), anchos[0]));
            double yBajo = d.CurrentY;
            for (int k = 1; k < n; ++k) {
                d.CurrentX = x0 + lngPosCol_[k] + 50;
                d.CurrentY = y;
                if (k < celdas) {
                    QString t = lv.texto(r, k);
                    t.replace(QLatin1String("\r\n"), QLatin1String(" / "));
                    d.Print(ajustaCelda(d, t, anchos[k]));
                } else {
                    // A row with fewer cells than columns still moves down one line here, as if an
                    // empty text had been printed.
                    d.CurrentY = y + d.TextHeight(QString());
                }
                yBajo = std::max(yBajo, d.CurrentY);
            }
            // With a single column the row's own height holds; otherwise the row
            // ends one line below its start (a break in the first text runs on).
            const double yRegla = n > 1 ? y + d.TextHeight(QString()) : yBajo;
            d.Linea(x0 - 100, yRegla, x0 + w, yRegla);
            d.CurrentX = x0;
            d.CurrentY = yRegla + il;
        }
        d.CurrentY -= il;
        LineasVerticalesLV(d);
        Imprimir::ImprimePie(d, x0);
        Imprimir::ImprimeRegistrado(d);
        d.Terminar();
    } catch (...) {
        // The error is recorded before the printer's document is aborted, and raised again last; a
        // preview target has no document to abort.
        glbErrores.ManejoError();
        if (d.esImpresora()) d.Abortar();
        glbErrores.Relanzar();
    }
}

void clsImprimirListView::ImprimeCabeceraLV(DestinoImpresion& d) {
    ErrorScope pila("clsImprimirListView \\ ImprimeCabeceraLV");
    const double il = glbOpciones.InterLinea;
    const double x0 = lngIzquierda_;
    const double w = lngAnchoTotal_;
    const ListaInforme& lv = *lista_;
    intentar([&] {
        d.CurrentY = d.lngOffsetY() + 200;
        const QString pag = QStringLiteral("pág ") + QString::number(intPagina_ + 1);
        d.CurrentX = d.impresora().ScaleWidth - d.TextWidth(pag) - 150 + d.lngOffsetX();
        d.Print(pag);
        d.setFontBold(true);
        const double tamano = d.FontSize();
        d.setFontSize(12);
        d.setFontUnderline(true);
        // Measured after bold, size and underline are set, so the centring fits the font the name
        // is printed in.
        d.CurrentX = d.lngOffsetX() + (d.impresora().ScaleWidth - d.TextWidth(glbNombreEmpresa)) / 2;
        d.Print(glbNombreEmpresa);
        d.setFontSize(tamano);
        d.setFontUnderline(false);
        d.CurrentY += 200;
        if (!titulo_.isEmpty()) {
            for (const QString& linea : titulo_.split(QStringLiteral("\r\n"))) {
                d.CurrentX = x0 - 100;
                d.Print(linea);
            }
        }
        // This position also drives the page break test and the start of the column lines, so a
        // longer title leaves fewer rows on the page.
        lngYBanda_ = d.CurrentY + 200;
        d.CurrentY = lngYBanda_;
        d.CurrentX = x0;
        d.FillSolid = true;
        d.FillColor = ColorBanda;
        const QString primera = lv.columnas() > 0 ? lv.cabecera(0) : QString();
        d.Caja(x0 - 100, lngYBanda_, x0 + w, lngYBanda_ + d.TextHeight(primera) + 2 * il, true);
        for (int k = 0; k < lv.columnas(); ++k) {
            d.CurrentY = lngYBanda_ + il;
            d.CurrentX = x0 + lngPosCol_[k] + 50;
            d.Print(ajustaCabecera(d, lv.cabecera(k), std::nearbyint(lv.ancho(k))));
        }
        d.setFontBold(false);
        // The first step reaches the band's lower edge, the second leaves the gap above the first
        // row. With il 30, lines of 240 and the band at 1200, the captions end at 1470, the band
        // at 1500, and the rows start at 1530.
        d.CurrentY += il;
        d.CurrentY += il;
        d.CurrentX = x0;
    });
    // Repeated outside the block, because its own resets are skipped when an earlier step in it
    // throws.
    d.setFontBold(false);
    d.setFontUnderline(false);
}

void clsImprimirListView::LineasVerticalesLV(DestinoImpresion& d) {
    ErrorScope pila("clsImprimirListView \\ LineasVerticalesLV");
    const double x0 = lngIzquierda_;
    const double y = d.CurrentY;
    d.Linea(x0 - 100, lngYBanda_, x0 - 100, y);
    // Starts at 1 because the left border, drawn 100 further out, stands in for the line of column
    // 0.
    for (size_t k = 1; k < lngPosCol_.size(); ++k)
        d.Linea(x0 + lngPosCol_[k], lngYBanda_, x0 + lngPosCol_[k], y);
    d.Linea(x0 + lngAnchoTotal_, lngYBanda_, x0 + lngAnchoTotal_, y);
    d.CurrentY = y;
}
