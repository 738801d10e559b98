#pragma once

class QLabel;
class QWidget;

// The wizard's picture (its banner `Image1`): a month sheet whose days fill
// themselves with shifts, 1350 x 1500 twips.
namespace ImagenAsistente {

// A label named "Image1" holding the picture at its size.
QLabel* Crear(QWidget* parent);

} // namespace ImagenAsistente
