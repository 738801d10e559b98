/*
 * Builds each menu state as a table from control name to action, plus one action for the names not
 * listed, and hands it to the function registered with ponerAplicadorMenus. HabilitaMenus chooses
 * between the employees-only and the full state from the employee collection, and asks about the
 * printer only for the full one. The applier and the printer query live in function-local statics,
 * created on first use, so they can be registered during start-up in any order.
 */
#include "companyfiles/MenusEstados.h"

#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"

#include <algorithm>

namespace {

Menus::AplicadorMenus& aplicador() {
    static Menus::AplicadorMenus a;
    return a;
}

std::function<bool()>& consultaImpresora() {
    static std::function<bool()> f;
    return f;
}

// Calling an empty std::function throws, so a state set before an applier is registered is
// dropped; it is not kept and applied later.
void aplicar(const Menus::EstadoMenus& e) {
    if (aplicador()) aplicador()(e);
}

// Items that stay enabled in every state.
const char* const SiempreHabilitados[] = {"mnuAyuda0",      "mnuAyuda",        "mnuTutoriales",
                                          "mnuSugerencias", "mnuAcerca",       "mnuArchivo",
                                          "mnuAbrir",       "mnuNuevaEmpresa", "mnuSalir"};
// Items enabled as soon as a company is open, even without employees.
const char* const DeEmpleados[] = {"mnuEmpleadosM", "mnuNuevoEmple", "mnuImportar", "mnuImpEmple"};

QString nombre(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

namespace Menus {

EstadoMenus EstadoMenuNada() {
    EstadoMenus e;
    e.estado = EstadoMenu::Nada;
    e.resto = Accion::Deshabilitar;
    // These two are listed although nothing is done to them: left out, they would take `resto` and
    // be disabled.
    e.items.insert(QStringLiteral("mnuRevisaYa"), Accion::SinCambio);
    e.items.insert(QStringLiteral("mnuMRU"), Accion::SinCambio);
    for (const char* n : SiempreHabilitados)
        e.items.insert(nombre(n), Accion::Habilitar);
    e.items.insert(QStringLiteral("mnuRec"), Accion::SegunRecientes);
    return e;
}

EstadoMenus EstadoMenuSoloEmpleados() {
    // insert replaces the action of a key already there, so names shared with the first state
    // would be overridden, while `resto` and the unlisted names stay disabled.
    EstadoMenus e = EstadoMenuNada();
    e.estado = EstadoMenu::SoloEmpleados;
    for (const char* n : DeEmpleados)
        e.items.insert(nombre(n), Accion::Habilitar);
    return e;
}

EstadoMenus EstadoMenuCompleto(bool impresora) {
    EstadoMenus e;
    e.estado = EstadoMenu::Completo;
    e.resto = Accion::Habilitar;
    // mnuMRU is not listed in this state, so it takes `resto` and is enabled.
    e.items.insert(QStringLiteral("mnuRevisaYa"), Accion::SinCambio);
    e.items.insert(QStringLiteral("mnuEdicion"), Accion::SinCambio);
    e.items.insert(QStringLiteral("mnuImprimir"),
                   impresora ? Accion::Habilitar : Accion::Deshabilitar);
    e.items.insert(QStringLiteral("mnuRec"), Accion::SegunRecientes);
    return e;
}

bool RecientesHabilitado(const QStringList& captionsVisibles) {
    // An empty list gives false; {"", "/a.kvg"} gives true.
    return std::any_of(captionsVisibles.begin(), captionsVisibles.end(),
                       [](const QString& c) { return !c.isEmpty(); });
}

void MenuNada() {
    ErrorScope scope("Menus \\ MenuNada");
    try {
        aplicar(EstadoMenuNada());
    } catch (...) {
        // the state procedures never fail their caller; a control that cannot
        // be set is simply left as it was
    }
}

void MenuSoloEmpleados() {
    ErrorScope scope("Menus \\ MenuSoloEmpleados");
    try {
        aplicar(EstadoMenuSoloEmpleados());
    } catch (...) {
        manejarYSeguir();
    }
}

void HabilitaMenus() {
    try {
        // With no employees the printer is not queried, and MenuSoloEmpleados handles its own
        // errors.
        if (!HayEmpleados()) {
            MenuSoloEmpleados();
            return;
        }
        aplicar(EstadoMenuCompleto(hayImpresora()));
    } catch (...) {
    }
}

void ponerAplicadorMenus(AplicadorMenus a) {
    aplicador() = std::move(a);
}
void ponerHayImpresora(std::function<bool()> consulta) {
    consultaImpresora() = std::move(consulta);
}
bool hayImpresora() {
    // Registering an empty function brings back the default answer.
    if (consultaImpresora()) return consultaImpresora()();
    return true; // the PDF file printer
}

bool HayEmpleados() {
    return glbColEmpl.Count() > 0;
}

} // namespace Menus
