#pragma once

#include <QString>

// Programs and pages started beside Kavrelo.
namespace Utilidades {
// Starts the calculator program abacorvinex of the program folder as a process
// of its own, without waiting for it. Every failure is ignored.
void AbrirCalculadora();
// Opens a page of the product in the user's browser: 1 the home page,
// 3 the documents and video tutorials. Other numbers do nothing.
void IrWeb(int pagina);
// The address of a page of the product (see IrWeb); empty for other numbers.
QString DireccionWeb(int pagina);
} // namespace Utilidades
