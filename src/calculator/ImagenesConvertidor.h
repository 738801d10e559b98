#pragma once

#include <QIcon>
#include <QSize>

// The pictures of the converter's tabs, numbered as in its image list: for
// built-in category k, 2k - 1 while its tab is not selected and 2k while it
// is; 51 and 52 for every category made by the user.
namespace abx::ImagenesConvertidor {

constexpr int kUsuario = 51;
inline const QSize kTamano{20, 20};

// Picture `numero` (1 to 52); a null icon for any other number.
QIcon Imagen(int numero);
// The picture of the tab at `posicion` (1-based), selected or not.
int NumeroDe(int posicion, bool seleccionada);

} // namespace abx::ImagenesConvertidor
