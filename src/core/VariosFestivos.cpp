/*
 * Passes a dropped holiday to the registered holidays window, picking the window's method by the
 * name of the control where the drag started.
 */
#include "core/VariosFestivos.h"

#include "core/clsErrores.h"

namespace {
// Not owned: the window must put nullptr here before it is destroyed, or a later drop would call a
// dead object.
IDiasFestivos* festivosRegistrados = nullptr;
}

IDiasFestivos* DiasFestivos() {
    return festivosRegistrados;
}
void ponerDiasFestivos(IDiasFestivos* ventana) {
    festivosRegistrados = ventana;
}

namespace Varios {

void DropFestivos(const QString& nombreControl) {
    ErrorScope scope("Varios \\ DropFestivos");
    try {
        IDiasFestivos* ventana = DiasFestivos();
        if (!ventana) return;
        const auto es = [&](const char* nombre) {
            return nombreControl.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
        };
        if (es("TV"))
            ventana->DropDesdeTV();
        else if (es("List1Fest"))
            ventana->DropDesdeListView();
        else if (es("CalendarioMes1"))
            ventana->DropDesdeCalMes();
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Varios
