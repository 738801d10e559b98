#pragma once

#include "printing/IImprimible.h"

#include <functional>
#include <vector>

// The print dispatcher: every printout, on paper or in the preview, starts here.
namespace Imprimir {

enum class Resultado {
    Impreso,    // printed on paper (also through the preview's "print now")
    Vista,      // previewed, and the preview closed without printing
    Nada,       // nothing printed (portrait for a landscape-only printout, file not chosen)
    AnchoPapel, // a table wider than the paper: reported, nothing printed, no preview
    Fallo,      // the printout failed: the printer document was dropped
};

constexpr const char* MsgAnchoPapel =
    "El ancho del papel no es suficiente.\nSi es posible, reduzca el tamaño de las columnas o "
    "el contenido.\n\nSi no es posible cambie la orientación del papel.";
constexpr const char* MsgFallo = "Hubo un error al imprimir";

// Points the print target at the current printer (bolPreview false) or at
// preview pages, sets the font ("Microsoft Sans Serif" at the window's size),
// runs the window's printout and, in preview, shows the pages modally. The
// preview's "print now" prints once the preview has closed. The paper-width
// error is shown here; any other failure drops the printer document, is logged
// and returned (the dialog reports it).
Resultado ImprimirPreview(bool bolPreview, IImprimible& formulario);

// Tests: the preview is answered instead of shown (true = "print now"); the
// pages it would show are handed over.
using RespondedorVista = std::function<bool(const std::vector<PaginaGrabada>&)>;
void ponerRespondedorVista(RespondedorVista r);

} // namespace Imprimir
