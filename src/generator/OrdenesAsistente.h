#pragma once

#include <QStyle>

class QBoxLayout;
class QPushButton;
class QWidget;

// The commands under the wizard's lists (Nuevo, Buscar, Eliminar, Subir,
// Bajar; Todos, Ninguno, Invertir): raised buttons with their picture beside
// the text, so that they read as commands and show the press.
namespace OrdenesAsistente {
QPushButton* Anadir(QBoxLayout* fila, QWidget* padre, const char* texto, QStyle::StandardPixmap imagen,
                    const char* tip = "");
} // namespace OrdenesAsistente
