#pragma once

class QComboBox;
class QHBoxLayout;
class QWidget;

// The department chooser of the department statistics windows: the list of
// departments (all of them first) between two arrows that step round it.
namespace EleccionDpto {

// Builds the chooser into the window's header, before its closing stretch,
// filled and set on the department chosen last.
QComboBox* Crear(QWidget* ventana, QHBoxLayout* cabecera);

// Steps the list by paso, round from the last entry to the first.
void Paso(QComboBox* combo, int paso);

} // namespace EleccionDpto
