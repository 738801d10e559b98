#pragma once

#include <QString>
#include <functional>
#include <optional>

class QAction;
class QWidget;

// The main window's status bar and progress bar, and the loaded windows.
// Everything here reaches the main window through VentanaPrincipal(); with
// no window registered these do nothing.
namespace Utilidades {
// Puts the progress bar in the status bar's place, at 0.
void ColocaProgressBar();
// Puts the status bar back (the bar's value stays).
void QuitaProgressBar();
// Clears the text of the status bar.
void RestStatusBar();
// Shows a text in the status bar (its one panel).
void PonerTextoStatusBar(const QString& texto);
// A window's own print button: offered as the main window's print command
// is (not without a printer), and following it while the button lives.
void SigueImpresion(QAction* boton);
// Closes every loaded view (never the main window), then the monthly grid
// should a view's closing have opened it again.
void CerrarFormularios();
// True while CerrarFormularios closes the views: a view closing then opens
// no other (the company, or the program, is being closed).
bool CerrandoFormularios();
// True while Caps Lock is on; false when the state cannot be read.
bool BloqMayusActivado();
// Test seam: while set, answers the Caps Lock state (nullopt: unknown).
void ponerLectorBloqMayus(std::function<std::optional<bool>()> lector);

// The name a loaded window goes by: its object name, else its class name.
// A sub-window of the main window goes by the view it holds.
QString NombreFormulario(const QWidget* ventana);
// The loaded window of that name (compared without regard to case), or nullptr.
QWidget* BuscaFormulario(const QString& nombre);
} // namespace Utilidades
