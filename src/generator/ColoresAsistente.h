#pragma once

#include <QColor>

class QWidget;

// The colours of the generation wizard's windows and dialogs.
namespace ColoresAsistente {
// The background of every window and dialog of the wizard (&HF2ECE5).
inline QColor Fondo() { return QColor(229, 236, 242); }
// Gives a window or dialog that background; its children show it unless they
// fill their own.
void PonerFondo(QWidget* ventana);
// A surface that the planner fills in (the list of shift types and its
// rows): the system's window colour, white.
void PonerBlanco(QWidget* superficie);
} // namespace ColoresAsistente
