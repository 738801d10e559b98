#pragma once

#include <QSize>
#include <Qt>
#include <optional>

class QWidget;

// The monthly grid window's size: the stored one it opens with, the smallest
// it may be made, and the one it stores when it closes. Stored sizes are in
// twips (15 to a pixel); the window's in pixels.
namespace TamanoHorarios {

constexpr int kTwipsPorPixel = 15;
constexpr int kAnchoMinimo = 9000; // twips
constexpr int kAltoMinimo = 4000;

// The stored size when both are above 0, else the window's own.
QSize inicial(int anchoTwips, int altoTwips, QSize propio);
// After a resize: the size the window must take, or nullopt when it stays.
// A minimized window is left alone; a maximized one is never resized. The
// smallest size is the monthly grid's unless another is given (twips).
std::optional<QSize> ajustado(QSize actual, Qt::WindowStates estado,
                              QSize minimoTwips = QSize(kAnchoMinimo, kAltoMinimo));
// From now on the grid's frame window snaps back to that smallest size after
// every resize (the grids share the rule; each gives its own size).
void vigilarMinimo(QWidget* marco, QSize minimoTwips);
// The size to store at closing (twips); nullopt unless the window is in the
// normal state, so the earlier stored size is kept.
std::optional<QSize> aGuardar(QSize actual, Qt::WindowStates estado);
// The stored window state: 0 normal, 1 minimized, 2 maximized.
int estadoGuardado(Qt::WindowStates estado);

} // namespace TamanoHorarios
