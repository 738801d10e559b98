/*
 * Prints a day view by laying the canvas's own measurements over the page, in twips. The margins
 * are fixed once and shared by two local helpers: one draws the page header, the other ends a page
 * and draws the next header. The line loop takes a line's place from its index less the canvas top
 * of the page's first line, so a page break has to move that top as well. After the rows come the
 * optional closing block and the call that ends the document.
 */
#include "dayviews/ImpresionDia.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "dayviews/SelectorDia.h"
#include "dayviews/VistaDia.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

#include <QLineEdit>
#include <cmath>

namespace {
constexpr int Tw = LienzoDia::Twips;
const QColor kAzul(0, 0, 255);
const QColor kGris(0xDD, 0xDD, 0xDD);

// A name shortened at its end until it fits its column.
QString ajustarNombre(const DestinoImpresion& d, QString t, double ancho) {
    // 30 twips stay free in the column. With a column of 1920, a text 1890 wide is returned whole;
    // a wider one loses characters until it measures under 1890, and may end up empty.
    if (d.TextWidth(t) + 30 <= ancho) return t;
    while (!t.isEmpty() && d.TextWidth(t) + 30 >= ancho) t.chop(1);
    return t;
}
} // namespace

void ImpresionDia::imprimir(DestinoImpresion& d, const VistaDia& v, bool nombreCompleto) const {
    ErrorScope pila("ImpresionDia \\ imprimir");
    const ContenidoDia& c = v.contenido();
    const LienzoDia* l = v.lienzo();
    const EstiloLienzo& e = l->estilo();
    const GeometriaImpresora& p = d.impresora();
    // The window measures in pixels, so 600 of them count as 9000 twips; on paper 11000 wide that
    // leaves a margin of 1000.
    const double ancho = anchoCentrado > 0 ? anchoCentrado : double(v.width() * Tw);
    double margenX = std::nearbyint((p.ScaleWidth - ancho) / 2);
    if (margenX <= 50) {
        MsgBox(QStringLiteral("La impresión es más ancha que el papel.\rCambie a orientación horizontal o "
                              "reduzca el formulario antes de imprimir"),
               Msg::Information);
        margenX = 100;
    }
    const double ox = d.lngOffsetX();
    const double oy = d.lngOffsetY();
    const double xMarco = e.izqMarco + margenX + ox;
    // The frame keeps its width on screen, pixels of the live canvas turned back into twips, so
    // the window's size when printing decides it.
    const double anchoMarco = double(l->anchoMarco() * Tw);
    const double paso = LienzoDia::Paso;
    const bool conBarras = !c.barras.empty();
    const QString textoDia = v.selector()->caja()->text();
    double origen = 0; // canvas top of the first line of the page

    const auto cabecera = [&](bool conEscala) {
        try {
            d.CurrentY = oy + 300;
            d.setFontBold(true);
            d.CurrentX = (p.ScaleWidth - d.TextWidth(glbNombreEmpresa)) / 2 + ox;
            d.Print(glbNombreEmpresa);
            d.CurrentY = oy + 400;
            d.setFontBold(false);
            const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
            d.CurrentX = p.ScaleWidth - d.TextWidth(pag) - 700 + ox;
            d.Print(pag);
            d.setFontBold(true);
            d.CurrentX = margenX + ox;
            d.Print(QStringLiteral("Turnos Diarios"));
            if (!lineaExtra.isEmpty()) {
                d.CurrentX = margenX + ox;
                d.Print(lineaExtra);
            }
            d.CurrentX = margenX + ox;
            d.setFontUnderline(true);
            d.Print(QStringLiteral("Día: ") + textoDia);
            d.setFontUnderline(false);
            if (conEscala && conBarras) {
                d.setFontBold(false);
                // With the defaults the scale stands at 1400 - 210 = 1190, or one line lower, at
                // 1460, on page 1 when escalaBajaEnPrimera is set.
                const double y = margenY - altoEscala + oy +
                                 (escalaBajaEnPrimera && d.Pagina() == 0 ? paso : 0);
                for (int i = 0; i <= 8; ++i) {
                    d.CurrentX = xMarco + anchoMarco / 8 * i - 100;
                    d.CurrentY = y;
                    d.Print(QStringLiteral("%1").arg(i * 3, 2, 10, QLatin1Char('0')));
                }
            }
            // Bold stays on for the rows: a department header sets only its underline and takes
            // its bold from here or from the row before it.
            d.setFontBold(true);
        } catch (...) {
            manejarYSeguir();
        }
    };
    const auto nuevaPagina = [&](bool conEscala) {
        Imprimir::FinPagina(d);
        cabecera(conEscala);
    };

    try {
        cabecera(true);
        const double yDe = margenY + oy;
        for (std::size_t i = 0; i < c.lineas.size(); ++i) {
            // Caught per line, so a row that throws does not stop those after it; their places
            // come from the index, not from how far the failed row got.
            try {
                const LineaDia& linea = c.lineas[i];
                const double top = double(i) * paso;
                const double limite = p.ScaleHeight - margenY;
                // A department header goes with its first row: when that row
                // would start the next page, so does the header.
                const bool conSuFila = linea.tipo == LineaDia::Cabecera &&
                                       top - origen + yDe + d.TextHeight(linea.texto) - oy + reservaFila > limite;
                // For a row the test starts from the cursor left by what was printed before. On
                // paper 16000 high with margenY 1400 the limit is 14600, and with reservaFila 300
                // a cursor beyond 14300 starts a new page.
                if (d.CurrentY - oy + reservaFila > limite || conSuFila) {
                    nuevaPagina(true);
                    origen = top;
                }
                const double y = top - origen + yDe;
                if (linea.tipo == LineaDia::Cabecera) {
                    d.CurrentX = e.izqCabecera + margenX + ox;
                    d.CurrentY = y;
                    d.setFontUnderline(true);
                    d.Print(linea.texto);
                    d.setFontUnderline(false);
                    continue;
                }
                QString nombre = linea.texto;
                if (nombreCompleto && linea.tipo == LineaDia::Empleado)
                    nombre = BaseDatos::NombreApellidos(linea.idEmpleado);
                d.setFontBold(nombresNegrita);
                d.CurrentX = e.izqNombre + margenX + ox;
                d.CurrentY = y;
                d.Print(linea.tipo == LineaDia::Mensaje ? linea.texto : ajustarNombre(d, nombre, e.anchoNombre));
                d.setFontBold(true);
                if (!conBarras || linea.tipo != LineaDia::Empleado) continue;
                if (e.totales) {
                    d.setFontBold(false);
                    // Printing the total moves the cursor; it is put back afterwards so that the
                    // total has no say in the next page break.
                    const double yFila = d.CurrentY;
                    // The total's label stands 140 right of the frame; the
                    // total prints 200 further right.
                    d.CurrentX = xMarco + anchoMarco + 140 + 200;
                    d.CurrentY = y;
                    d.Print(linea.total);
                    d.CurrentY = yFila;
                    d.setFontBold(true);
                }
                d.FillSolid = false;
                d.Caja(xMarco, y, xMarco + anchoMarco, y + LienzoDia::AltoBarra);
                for (const BarraDia& b : c.barras) {
                    if (b.linea != int(i)) continue;
                    // Minutes of the day scale to the frame: 480 falls at a third of it. With
                    // pasaDia set the bar runs to the frame's right edge whatever hasta holds.
                    const double x1 = xMarco + anchoMarco * b.desde / 1440.0;
                    const double x2 = b.pasaDia ? xMarco + anchoMarco : xMarco + anchoMarco * b.hasta / 1440.0;
                    d.FillColor = b.ausencia() ? kGris : kAzul;
                    d.FillSolid = true;
                    d.ForeColor = Qt::black;
                    d.Caja(x1, y, x2, y + LienzoDia::AltoBarra, true);
                    d.FillColor = Qt::white;
                    d.FillSolid = false;
                }
            } catch (...) {
                manejarYSeguir();
            }
        }
        d.setFontBold(false);
        if (bloqueFinal) {
            // The closing block needs 1500 twips of room. A page opened for it has no hour scale,
            // since no rows follow there.
            if (d.CurrentY - oy > p.ScaleHeight - margenY - 1500) nuevaPagina(false);
            bloqueFinal(d, margenX + ox, margenY);
            d.CurrentY += 200;
        }
        Imprimir::FinImpresion(d, bloqueFinal ? margenX + ox : e.izqNombre + margenX + ox);
    } catch (...) {
        manejarYSeguir();
        if (!d.terminado()) d.Abortar();
    }
}
