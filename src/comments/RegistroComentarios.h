#pragma once

// Makes the comment search ("frmBuscarTexto", "frmResComentarios") and the
// department colours dialog ("ColoresDptos") known to the main window.
void registrarComentarios();
