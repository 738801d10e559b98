#pragma once

class IMarcoPrincipal;

// The no-company state of the main window.
namespace EstadoSinEmpresa {
// Principal.PrincipalVacio: shows the window, forgets the company (also as the
// last company of the settings), sets the no-company menus, empties the status
// bar and the collections and closes the connection. Each step runs even when
// an earlier one failed.
void PrincipalVacio(IMarcoPrincipal& marco);
} // namespace EstadoSinEmpresa
