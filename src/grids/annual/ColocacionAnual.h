#pragma once

#include <QRect>

// Where the annual window's controls go for a size of its inner area, in
// twips (15 to a pixel): the grid takes what the panel under it leaves.
namespace Anual {

constexpr int kAltoMinimo = 4400;  // the window is never made lower (outer height)
constexpr int kAnchoMinimo = 8000; // below it the comment panel would vanish
constexpr int kAnchoBarraHoras = 4000;

struct Colocacion {
    QRect barra, eleccion, grid, lblDia, lblNombre, label4, kvhor, foto, comentario;
};

// `anchoFecha`: the width the date label needs for its longest date (twips).
Colocacion colocar(int ancho, int alto, int anchoFecha = 0);
// Twips to pixels of the window.
QRect enPixeles(const QRect& twips);

} // namespace Anual
