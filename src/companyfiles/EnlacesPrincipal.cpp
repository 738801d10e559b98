/*
 * Passes each request on to the hook set for it in the single table that enlaces() returns. The
 * hook is looked up at every call, so a replaced one takes effect from the next call.
 */
#include "companyfiles/EnlacesPrincipal.h"

#include "core/UtilidadesColecciones.h"

namespace EnlacesPrincipal {

Enlaces& enlaces() {
    static Enlaces e;
    return e;
}

namespace {
template <typename F, typename... A> void llamar(const F& f, A&&... a) {
    // Calling an empty std::function would throw std::bad_function_call, so an unset hook is
    // skipped.
    if (f) f(std::forward<A>(a)...);
}
} // namespace

void cerrarFormularios() {
    llamar(enlaces().cerrarFormularios);
}
int ventanasCargadas() {
    // Without a hook the answer is 1, as if only the main window were loaded.
    return enlaces().ventanasCargadas ? enlaces().ventanasCargadas() : 1;
}
void secuenciaApertura() {
    llamar(enlaces().secuenciaApertura);
}
void menuSoloEmpleados() {
    llamar(enlaces().menuSoloEmpleados);
}
void habilitaMenus() {
    llamar(enlaces().habilitaMenus);
}
void abreFrmInicio() {
    llamar(enlaces().abreFrmInicio);
}
void rellenaFormularios() {
    llamar(enlaces().rellenaFormularios);
}
int numEmpleados() {
    return enlaces().numEmpleados ? enlaces().numEmpleados() : glbColEmpl.Count();
}
void textoEstado(const QString& texto) {
    llamar(enlaces().textoEstado, texto);
}
void mostrar() {
    llamar(enlaces().mostrar);
}
void titulo(const QString& texto) {
    llamar(enlaces().titulo, texto);
}
void relojArena(bool activo) {
    llamar(enlaces().relojArena, activo);
}

} // namespace EnlacesPrincipal
