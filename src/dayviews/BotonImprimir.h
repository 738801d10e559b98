#pragma once

class QToolButton;
class QWidget;

// The print picture of the employee-month and day views: it runs the main
// window's print command, and is offered only while that command is.
namespace BotonImprimir {
QToolButton* Crear(QWidget* ventana, const char* nombre);
}
