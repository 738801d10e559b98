#pragma once

#include <QString>

class QWidget;

// The folder chooser and the colour chooser. Both go through the dialog seam
// of platform/Dialogos.h, so tests answer them.
namespace ManejoFicheros {
// The folder chosen, blanks trimmed; "" when the user cancels. The chooser
// opens on carpetaInicial when it is not empty. Only file-system folders are
// offered (the flags of the original call are not needed).
QString BrowseForFolder(QWidget* propietario, const QString& titulo, const QString& carpetaInicial);
} // namespace ManejoFicheros

namespace Utilidades {
// The colour chosen (red in the low byte), starting from colorInicial; -1 when
// the user cancels or the chooser fails (the failure is logged).
int Abrir_CommonDialog_Color(int colorInicial, QWidget* propietario);
} // namespace Utilidades
