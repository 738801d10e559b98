#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where windows go when they open centred on another.
namespace Colocacion {

// Where a window goes when centred (all values in one unit). A child window
// is centred in the frame's inner area (positions measured from its top left
// corner); any other window on its owner, kept on the screen. Halves round to
// the even neighbour; negatives become 0.
QPoint PosicionCentrada(bool bolHijo, const QRect& padreExterior, const QSize& padreInterior,
                        const QSize& ventanaExterior, const QSize& pantalla);

// The four widths of a window's frame from its outer and inner rectangles, when
// they look like a frame the window manager has finished: as wide on the left
// as on the right, a top at least as tall as the bottom, none negative or
// absurdly wide. nullopt for a frame not drawn yet or caught half drawn.
std::optional<QMargins> marcoPlausible(const QRect& exterior, const QRect& interior);

// The widths of the frame a top-level window has, or will get once the
// window manager maps it: its own when it has one, else the frame last seen
// on a window, else `referencia`'s; none when no frame is known.
QMargins MarcoPrevisto(const QWidget* ventana, const QWidget* referencia = nullptr);

// Centres a top-level window, frame included, on `referencia` (nullptr: the
// main window) once, as it is about to show, on the size it shows with.
void centrarAlMostrar(QWidget* ventana, QWidget* referencia = nullptr);
// The same for a top-level window that the frame treats as one of its child
// windows: centred, frame included, in `area` (the frame's inner area), with
// no limit but the area's top left corner.
void centrarEnAreaAlMostrar(QWidget* ventana, QWidget* area);

} // namespace Colocacion
