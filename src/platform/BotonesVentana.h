#pragma once

#include <Qt>

class QWidget;

// Minimise and maximise buttons. A window whose design has none (every
// dialog, and the windows that say so) loses them where it is made: a
// document window when the frame adds it, a top-level window as it first
// shows. The buttons go from the flags the window manager reads, and a
// dialog without a maximise button keeps the size it opens at (the one it
// asked for, never less than its contents need; else its contents' size), so
// that no window manager offers to maximise it.
namespace BotonesVentana {

enum Boton : int { Minimizar = 1, Maximizar = 2, Ambos = Minimizar | Maximizar };

// Names the buttons a window (a view, or a top-level window) has not.
void Quitar(QWidget* ventana, int botones = Ambos);
// The buttons a window has not: those it names; both for a dialog that asks
// for neither.
int Quitados(const QWidget* ventana);
// The flags without those buttons (the window type's usual hints made plain).
Qt::WindowFlags SinBotones(Qt::WindowFlags flags, int quitados);
// The frame of a document window takes the buttons of its view.
void AplicarMarco(QWidget* marco, const QWidget* vista);
// Puts the rule to work for every top-level window the program shows.
void Instalar();

} // namespace BotonesVentana
