#pragma once

#include <QString>

class QWidget;

// The open and save dialog, the folder chooser and the colour chooser. All go
// through the dialog seam of platform/Dialogos.h, so tests answer them.
namespace ManejoFicheros {
// The open (guardar false) or save dialog. The filters are either one
// description and its pattern ("Empresas (*.kvn)", "*.kvn") or two
// description-NUL-pattern pairs, one in each text. The dialog knows the
// default extension (without its dot): a name typed without extension gets it,
// and a file of another extension is refused with a message and the dialog
// comes again. In a save dialog an existing file (with the extension added) is
// chosen only after the user said yes to replacing it; No shows the dialog
// again. Returns the full path chosen, or the empty text when cancelled. Shown
// in the current folder, owned by the active window.
QString DialogoArchivo(bool guardar, const QString& titulo, const QString& filtro1,
                       const QString& filtro2, const QString& extension = {});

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
