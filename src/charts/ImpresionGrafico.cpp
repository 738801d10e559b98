/*
 * Prints from top to bottom with CurrentY as the running position, in twips: the heading, the
 * picture in horizontal strips, then the lines of text. Each part starts a new page when the space
 * above the footer runs out. lineasTabla prepares a chart's table as such lines.
 */
#include "charts/ImpresionGrafico.h"

#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

namespace {
constexpr double MargenSuperior = 300;
constexpr double Pie = 800;
} // namespace

namespace ImpresionGrafico {

void imprimir(DestinoImpresion& d, const QStringList& cabecera, const QImage& imagen,
              const QStringList& lineas) {
    const double x = 200 + d.lngOffsetX();
    const double ancho = d.impresora().ScaleWidth - 400;
    auto fondo = [&] { return d.impresora().ScaleHeight - Pie + d.lngOffsetY(); };
    auto nuevaPagina = [&] {
        Imprimir::FinPagina(d);
        d.CurrentY = MargenSuperior + d.lngOffsetY();
    };
    d.CurrentY = MargenSuperior + d.lngOffsetY();
    d.setFontSize(12);
    d.setFontBold(true);
    // Only the first heading line is bold at 12 points; the font drops to 9 after it.
    for (const QString& c : cabecera) {
        d.CurrentX = x;
        d.Print(c);
        d.setFontSize(9);
        d.setFontBold(false);
    }
    d.CurrentY += 200;
    // The scale stops at 22.5 twips per pixel: a picture 400 pixels wide on a width of 10000 would
    // take 25, so it prints 9000 wide.
    if (!imagen.isNull() && imagen.width() > 0) {
        // Twips per picture pixel when the picture spans the printable width.
        const double escala = std::min(ancho / imagen.width(), 15.0 * 1.5);
        int fila = 0;
        while (fila < imagen.height()) {
            const double cabe = fondo() - d.CurrentY;
            int filas = int(cabe / escala);
            // Fewer than 40 pixel rows are not worth a strip unless they finish the picture. An
            // empty page must hold 40 rows, or what is left, for the loop to advance.
            if (filas < 40 && fila + filas < imagen.height()) {
                nuevaPagina();
                continue;
            }
            filas = std::min(filas, imagen.height() - fila);
            const QImage trozo = imagen.copy(0, fila, imagen.width(), filas);
            d.PaintPicture(trozo, x, d.CurrentY, imagen.width() * escala, filas * escala);
            d.CurrentY += filas * escala;
            fila += filas;
            if (fila < imagen.height()) nuevaPagina();
        }
        d.CurrentY += 200;
    }
    d.setFontSize(8.25);
    const double alto = d.TextHeight(QStringLiteral("Ág"));
    for (const QString& l : lineas) {
        if (d.CurrentY + alto > fondo()) nuevaPagina();
        d.CurrentX = x;
        d.Print(l);
    }
    Imprimir::FinImpresion(d, x);
}

// A row "Ene", "3", "4" under the series A and B gives "A · B" and then "Ene: 3  4".
QStringList lineasTabla(const TablaGrafico& tabla) {
    QStringList l;
    if (tabla.empty()) return l;
    QStringList cab = tabla[0];
    if (!cab.isEmpty()) cab.removeFirst();
    l << cab.join(QStringLiteral(" · "));
    for (std::size_t f = 1; f < tabla.size(); ++f) {
        QStringList fila = tabla[f];
        const QString nombre = fila.isEmpty() ? QString() : fila.takeFirst();
        l << nombre + QStringLiteral(": ") + fila.join(QStringLiteral("  "));
    }
    return l;
}

} // namespace ImpresionGrafico
