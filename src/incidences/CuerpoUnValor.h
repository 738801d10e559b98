#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The layout the two one-value dialogs of the incidences share: their heading
// on top, then a bold caption with its box, then "&Aceptar" (the default
// button) and "&Cancelar" (which closes the dialog).
namespace CuerpoUnValor {
// Lays the dialog out; returns "&Aceptar" for the dialog to connect.
QPushButton* montar(QDialog* dialogo, QWidget* cabecera, const QString& rotulo, QLineEdit* caja);
} // namespace CuerpoUnValor
