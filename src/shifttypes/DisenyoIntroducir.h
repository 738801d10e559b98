#pragma once

#include <QRect>

// Where the shift entry window's controls stand, from their design places in
// twips (15 to the pixel) and, for the bar, the rows and what moves with them,
// in the window's drawing units: 3.917836 twips a minute across, 10.95 twips a
// unit down.
namespace DisenyoIntroducir {

// A design place in twips, in pixels.
QRect Lugar(int left, int top, int width, int height);
// Drawing units in pixels, across and down.
double XUnidades(double unidades);
double YUnidades(double unidades);

// The client area with `filas` range rows: 5865 x 2850 twips, 330 taller a row.
QSize Ventana(int filas);
// The 24-hour bar's widget: the band, the hour marks' row above it and the
// time under the pointer below it.
QRect AreaBarra();
// Aceptar, Cancelar and the over-24-hours warning, 30 units lower a row.
QRect Aceptar(int filas);
QRect Cancelar(int filas);
QRect Aviso24(int filas);
// The bar (Shape1), units 30 to 1470 across and 125 to 145 down.
QRectF Barra();
// Where a move shows the time under the pointer: units 30 to 1474 across,
// 105 to 165 down.
QRectF BandaPuntero();
// Row i (from 0): its top, then its start box, end box, department combo and
// the "(del día posterior)" label beside its end box.
double TopFila(int i);
QRect CajaDesde(int i);
QRect CajaHasta(int i);
QRect ComboDpto(int i);
QRect EtiquetaDiaPosterior(int i);
// The time under the pointer: a 495 x 255 twips box, top 155 units, left
// 60 units right of the pointer before 800, else 190 units left of it (in
// units from the window's left edge).
QRectF CajaPuntero(double xUnidades);

} // namespace DisenyoIntroducir
