#pragma once

#include "mainwindow/IVista.h"

#include <functional>

class RegistroVistas;

// The print command of the main window (also run by the views' print buttons):
// picks the print dialog that suits the active view.
namespace DespachoImpresion {

constexpr const char* SinFormularioActivo = "No hay un formulario activo para imprimir.";
constexpr const char* NoImprimible = "Este formulario no es imprimible.";

// The dialog and presets the program uses for a view class (names compared
// without regard to case); modo is the mode the view shows.
PresetImpresion presetPorNombre(const QString& clase, int modo);

// Opens a print dialog preset for a view; supplied by the printing subsystem.
using AbridorDialogo = std::function<void(IVista*, const PresetImpresion&)>;
void ponerAbridorDialogo(AbridorDialogo abridor);

// Principal.mnuImprimir_Click: the two refusals are information boxes; with a
// printable active view its dialog opens (nothing while the printing
// subsystem has supplied no dialog).
void mnuImprimir_Click(RegistroVistas& vistas);

} // namespace DespachoImpresion
