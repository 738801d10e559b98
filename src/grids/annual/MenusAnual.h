#pragma once

#include <QPoint>
#include <QString>

// The main window's commands that follow the annual grid: "&Edición" while
// the window is active, "&Pegar" with the copy buffer, the delete commands
// named by mode. Nothing happens without a main window (tests of the
// window alone).
namespace MenusAnual {
void habilitar(const char* nombre, bool habilitado);
// The state of a frame's command; true without a main window.
bool habilitado(const char* nombre);
void nombrar(const char* nombre, const QString& texto);
// Runs the frame's command (the print command of the tool bar's "Imprimir").
void disparar(const char* nombre);
// Pops up the frame's menu of the annual grid ("FrmAnualDcho") at a point of the screen.
void emergente(const QPoint& global);
// The captions of the delete commands for a mode (0 shifts).
void nombresEliminar(int modo);
// The check mark on the colour command of the colour mode (0, 2 or 3).
void marcarColores(int modo);
} // namespace MenusAnual
