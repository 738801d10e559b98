/*
 * Computes the places of the entry window's controls as pure functions of the row number or row
 * count, with no state. Fixed places go from twips to pixels through px, and those of the bar and
 * the rows go through XUnidades and YUnidades. The row functions build on each other: TopFila sets
 * the height, CajaDesde the box, CajaHasta shifts it and EtiquetaDiaPosterior hangs from that.
 */
#include "shifttypes/DisenyoIntroducir.h"

#include <cmath>

namespace DisenyoIntroducir {

namespace {
constexpr double kTwipsX = 3.917836; // twips a horizontal unit (a minute of the bar)
constexpr double kTwipsY = 10.95;    // twips a vertical unit
constexpr double kTwipsPixel = 15;
constexpr int kAltoFila = 330; // twips the window grows a row
constexpr double kSueloInicial = 155;
constexpr double kPasoFila = 30;

int px(double twips) { return int(std::lround(twips / kTwipsPixel)); }
// Each row lowers the control by 30 * 10.95 = 328.5 twips. With two rows a top of 2299 becomes
// 2956, which is 197 pixels.
QRect bajado(int left, int top, int width, int height, int filas) {
    return QRect(px(left), px(top + filas * kPasoFila * kTwipsY), px(width), px(height));
}
} // namespace

QRect Lugar(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

double XUnidades(double unidades) { return unidades * kTwipsX / kTwipsPixel; }
double YUnidades(double unidades) { return unidades * kTwipsY / kTwipsPixel; }

// The height is the difference of the two rounded edges, 132 - 76 = 56 pixels, so the lower edge
// falls exactly where px places it.
QRect AreaBarra() { return QRect(0, px(1140), px(5865), px(1980) - px(1140)); }

QSize Ventana(int filas) { return {px(5865), px(2850 + filas * kAltoFila)}; }
QRect Aceptar(int filas) { return bajado(270, 2299, 1293, 330, filas); }
QRect Cancelar(int filas) { return bajado(4275, 2299, 1293, 330, filas); }
QRect Aviso24(int filas) { return bajado(1560, 2310, 2655, 555, filas); }

QRectF BandaPuntero() { return QRectF(XUnidades(30), YUnidades(105), XUnidades(1444), YUnidades(60)); }

// One unit is one minute, so minute m of the day lies at unit 30 + m; noon is at 750.
QRectF Barra() { return QRectF(XUnidades(30), YUnidades(125), XUnidades(1440), YUnidades(20)); }

// Row 0 starts at unit 155 + 30 = 185, about 135 pixels down.
double TopFila(int i) { return YUnidades(kSueloInicial + kPasoFila * (i + 1)); }

QRect CajaDesde(int i) {
    return QRect(int(std::lround(XUnidades(150))), int(std::lround(TopFila(i))), int(std::lround(XUnidades(150))),
                 int(std::lround(YUnidades(26))));
}
// The end box is the start box moved from unit 150 to 380, so both share size and top.
QRect CajaHasta(int i) { return CajaDesde(i).translated(int(std::lround(XUnidades(380 - 150))), 0); }
QRect ComboDpto(int i) {
    return QRect(int(std::lround(XUnidades(970))), int(std::lround(TopFila(i))), int(std::lround(XUnidades(500))),
                 px(315));
}
QRect EtiquetaDiaPosterior(int i) {
    const QRect b = CajaHasta(i);
    return QRect(b.left() + int(std::lround(XUnidades(185))), b.top() + int(std::lround(YUnidades(5))), px(1575),
                 px(255));
}

// The box changes sides so that it stays inside the window: at 799 it starts at unit 859, at 800
// at unit 610.
QRectF CajaPuntero(double xUnidades) {
    const double left = xUnidades < 800 ? xUnidades + 60 : xUnidades - 190;
    return QRectF(XUnidades(left), YUnidades(155), 495 / kTwipsPixel, 255 / kTwipsPixel);
}

} // namespace DisenyoIntroducir
