#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures, delivered beside the program in "imagenes"
// (one file per picture, drawn at the size the window shows it).
namespace Imagenes {

// The picture named `nombre` ("Gafas", "NodoCerrado" ...); an empty picture
// when its file is missing.
QPixmap Cargar(const QString& nombre);

} // namespace Imagenes
