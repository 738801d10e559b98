#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>

// The program's own pictures, delivered beside the program in "imagenes"
// (one file per picture, drawn at the size the window shows it).
namespace Imagenes {

// The picture named `nombre` ("Gafas", "NodoCerrado" ...); an empty picture
// when its file is missing.
QPixmap Cargar(const QString& nombre);

// The pointer over the header that reverses the row order: an arrow
// pointing down ("Abajo"), its tip the hot spot. The default arrow when its
// file is missing.
QCursor PunteroAbajo();

} // namespace Imagenes
