#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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
// It is the only way any window chooses a file to write. A save dialog never
// hands out a file the program holds (ArchivoRetenido): it says why and
// comes again. The save dialogs of a company file (extension "kvn": new,
// save as, the merged company) leave the open company to their callers,
// which refuse it with messages of their own.
// `acompanantes` names the further files a save writes beside the one chosen
// (a printout of several documents): each is refused like the chosen one when
// the program holds it, and one question covers replacing all that exist.
using Acompanantes = std::function<QStringList(const QString& ruta)>;
QString DialogoArchivo(bool guardar, const QString& titulo, const QString& filtro1,
                       const QString& filtro2, const QString& extension = {},
                       const Acompanantes& acompanantes = {});

// What the program holds of a file no save may replace.
enum class Retenido {
    No,
    EmpresaAbierta,  // the open company's file
    VersionGuardada, // the open company's saved version
    EnUso,           // a lock, journal or work file the program holds now
};
// Tells what the program holds of a path; the company files set it at start
// (until then nothing is held).
using ArchivoRetenido = std::function<Retenido(const QString& ruta)>;
void ponerArchivoRetenido(ArchivoRetenido f);
// The message a save dialog shows when the chosen file is held ("" for No).
QString MotivoRetenido(Retenido r, const QString& ruta);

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
