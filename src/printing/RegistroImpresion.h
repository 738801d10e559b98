#pragma once

#include "mainwindow/IVista.h"

#include <functional>

class IImprimible;

// Hooks the printing subsystem into the main window; called once by main().
void registrarImpresion();

namespace RegistroImpresion {
// The dialog that prints a view of one kind (the general print dialog serves
// PresetImpresion::Impresora; the grids and the employee list supply theirs).
using Dialogo = std::function<void(IVista& vista, IImprimible& imprimible, const PresetImpresion&)>;
void ponerDialogo(PresetImpresion::Dialogo tipo, Dialogo dialogo);
// Opens the print dialog for a view (what the main window's print command runs).
void abrirDialogo(IVista* vista, const PresetImpresion& preset);
} // namespace RegistroImpresion
