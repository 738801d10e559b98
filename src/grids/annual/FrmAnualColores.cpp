/*
 * Switches the annual grid's colour mode and writes or removes user colours on the selected days.
 * The mode lives in the global glbColorAnual, which the menus and the refill follow; colour edits
 * go to the database through glbConexion, then are announced with avisarBloque. Each handler runs
 * inside manejarAnual, so an exception is logged and ends only that action.
 */
#include "grids/annual/FrmAnual.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "grids/annual/BufferAnual.h"
#include "grids/annual/FrmAnualComun.h"
#include "grids/annual/MenusAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/monthly/BotonPaleta.h"
#include "grids/monthly/ColoresHorarios.h"

#include <QAction>

// The colour modes of the grid and the user colours of the selected days.

using FrmAnualComun::manejarAnual;

void FrmAnual::MenusColores() {
    manejarAnual("MenusColores", [&] {
        const int m = glbColorAnual;
        accion(QStringLiteral("AlternarColores"))->setToolTip(Horario::textoBotonColores(m));
        // For a mode such as 1 only the tooltip changes; the menu mark and the colour button's
        // visibility stay as they were.
        if (m != 0 && m != 2 && m != 3) return;
        MenusAnual::marcarColores(m);
        accionPicColor_->setVisible(m == 2);
    });
}

void FrmAnual::AlternarColor() {
    manejarAnual("AlternarColor", [&] {
        glbColorAnual = Horario::siguienteModoColor(glbColorAnual);
        MenusColores();
        RellenarGrid();
    });
}

void FrmAnual::ColoreaSel(int color) {
    manejarAnual("ColoreaSel", [&] {
        const Anual::Bloque b = bloque();
        if (!b.valido() || empleado_ <= 0) return;
        EnlacesPrincipal::RelojArena reloj;
        picColor_->ponerColor(color);
        // On false nothing is announced and the selection stays, though the button already shows
        // the new colour.
        if (!Anual::colorear(glbConexion, modelo_->datos().parametros, b, color)) return;
        avisarBloque(b, -1);
        // The block shows its colours with the current cell out of it.
        seleccionar({1, 1, 1, 1});
    });
}

void FrmAnual::ColorAutoSel() {
    manejarAnual("ColorAutoSel", [&] {
        const Anual::Bloque b = bloque();
        if (!b.valido() || empleado_ <= 0) return;
        EnlacesPrincipal::RelojArena reloj;
        picColor_->ponerColor(0);
        if (!Anual::quitarColor(glbConexion, modelo_->datos().parametros, b)) return;
        avisarBloque(b, -1);
        // Moves the selection to 1 January, as after colouring.
        seleccionar({1, 1, 1, 1});
    });
}
