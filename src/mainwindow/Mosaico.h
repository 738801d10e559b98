#pragma once

#include <QList>
#include <QRect>

class QMdiArea;

// Arranging the frame's child windows.
namespace Mosaico {
enum class Disposicion { Cascada = 0, Horizontal = 1, Vertical = 2 };
// The places of n windows tiled in the area: horizontally one above the
// other (full width), vertically side by side (full height). The last window
// takes what is left over.
QList<QRect> Rectangulos(const QRect& area, int n, Disposicion disposicion);
// Arranges the visible, not minimised child windows of the area.
void Organizar(QMdiArea* mdi, Disposicion disposicion);
} // namespace Mosaico
