/*
 * Decides which open views show a change and has them reload. Each refresh walks a fixed list of
 * view classes and looks each one up in the registry; for a day or a block, afectaDia or
 * afectaBloque compares the change with what the view shows (its ambito) before refrescarCambio is
 * called, while the global refresh calls refrescarTodo untested. Dates travel as day numbers, and
 * glbPrimerDia gives the first day of the "Horarios" grid. The overloads without a registry use
 * the shared one.
 */
#include "mainwindow/VentanasRefresco.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"

#include <algorithm>

namespace {

bool es(const QString& clase, const char* nombre) {
    return clase.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}
int anyoDe(int dia) {
    return DiaNumero::aFecha(dia).year();
}
int mesDe(int dia) {
    return DiaNumero::aFecha(dia).month();
}
bool contiene(const std::vector<int>& ids, int id) {
    // Needs the ids in ascending order, as idsOrdenados leaves them; in an unsorted list an id
    // that is present could be missed.
    return std::binary_search(ids.begin(), ids.end(), id);
}

} // namespace

namespace Refresco {

bool enRango(int dia, int desde, int hasta) {
    // Both ends count; with desde after hasta no day matches.
    return dia >= desde && dia <= hasta;
}

bool modoCoincide(int modoCambio, int modoVista) {
    // A change with mode -1 matches a view in whichever mode.
    return modoCambio == -1 || modoCambio == modoVista;
}

bool rangoSolapaBloque(int primero, int ultimo, int desde, int hasta) {
    // For the range 10 to 40: block 5 to 12 matches by the first test (10 lies in it), block 20 to
    // 25 by the second (10 <= 20 <= 40), and block 41 to 50 by neither.
    return enRango(primero, desde, hasta) || (primero <= desde && desde <= ultimo);
}

bool omiteOrigen(const QString& clase) {
    // These three are refreshed even when the change came from them.
    return !(es(clase, "frmEstadEmple") || es(clase, "frmResAnualEmple") ||
             es(clase, "frmEstadisticas"));
}

// The order of the tests matters: the classes above the modo check can also react to incidences,
// those below it only to shifts. A class without a case here is not refreshed.
bool afectaDia(const QString& clase, const AmbitoVista& a, const CambioDia& c, int primerDia) {
    // Covers 31 days: with primerDia 100, days 100 to 130.
    if (es(clase, "Horarios")) return c.modo == a.modo && enRango(c.dia, primerDia, primerDia + 30);
    if (es(clase, "FrmAnual"))
        return c.modo == a.modo && c.empleado == a.empleado && anyoDe(c.dia) == a.anyo;
    if (es(clase, "frmEstadEmple"))
        return enRango(c.dia, a.desde, a.hasta) && c.empleado == a.empleado;
    // A view with mes 13 takes a change in whichever month of its year; otherwise the months must
    // be equal.
    if (es(clase, "frmResAnualEmple"))
        return anyoDe(c.dia) == a.anyo && c.empleado == a.empleado &&
               (a.mes == mesDe(c.dia) || a.mes == 13);
    // The general chart also draws the incidence values.
    if (es(clase, "frmGrafEstad")) return enRango(c.dia, a.desde, a.hasta);
    // The views below show shifts only.
    if (c.modo != 0) return false;
    // Seven days from the view's first: with desde 100, day 106 is in and 107 is out.
    if (es(clase, "SemanalExcel")) return enRango(c.dia, a.desde, a.desde + 6);
    if (es(clase, "TurnEmplDia") || es(clase, "TurnosDptos")) return a.desde == c.dia;
    // The year is compared as text, so textoAnyo must hold exactly its digits.
    if (es(clase, "TurnEmplMes"))
        return a.empleado == c.empleado && a.mes == mesDe(c.dia) &&
               a.textoAnyo == QString::number(anyoDe(c.dia));
    if (es(clase, "frmEstadisticas") || es(clase, "GrafTipos2")) return enRango(c.dia, a.desde, a.hasta);
    if (es(clase, "GraficoAnual")) return c.empleado == a.empleado && anyoDe(c.dia) == a.anyo;
    return false;
}

bool afectaBloque(const QString& clase, const AmbitoVista& a, const CambioBloque& c,
                  int primerDia) {
    // Stops here even for views that don't look at the employees, such as "Horarios".
    if (c.empleados.empty()) return false;
    if (es(clase, "Horarios"))
        return modoCoincide(c.modo, a.modo) &&
               rangoSolapaBloque(primerDia, primerDia + 30, c.desde, c.hasta);
    if (es(clase, "FrmAnual"))
        return modoCoincide(c.modo, a.modo) && contiene(c.empleados, a.empleado) &&
               (a.anyo == anyoDe(c.desde) || a.anyo == anyoDe(c.hasta));
    if (es(clase, "frmGrafEstad"))
        return c.modo != -1 && rangoSolapaBloque(a.desde, a.hasta, c.desde, c.hasta);
    // From here on only shifts (0) or every mode (-1) pass; the two charts below narrow that to 0.
    if (c.modo != 0 && c.modo != -1) return false;
    if (es(clase, "GrafTipos2")) return c.modo == 0 && rangoSolapaBloque(a.desde, a.hasta, c.desde, c.hasta);
    if (es(clase, "GraficoAnual"))
        return c.modo == 0 && contiene(c.empleados, a.empleado) &&
               (a.anyo == anyoDe(c.desde) || a.anyo == anyoDe(c.hasta));
    // True when the week from a.desde touches the block: for a block 100 to 102, weeks starting on
    // 94 to 102 match, since the one from 94 ends on day 100.
    if (es(clase, "SemanalExcel")) return c.desde - 7 < a.desde && a.desde < c.hasta + 1;
    if (es(clase, "TurnEmplDia") || es(clase, "TurnosDptos"))
        return enRango(a.desde, c.desde, c.hasta);
    if (es(clase, "TurnEmplMes")) {
        // Text that is not a number gives 0 and is refused below, so the date is built only from a
        // positive year and a real month.
        const int anyo = a.textoAnyo.trimmed().toInt();
        if (anyo < 1 || a.mes < 1 || a.mes > 12) return false;
        const QDate primero(anyo, a.mes, 1);
        const int ini = DiaNumero::deFecha(primero);
        // The day before the first of the next month: for February 2024, 1 March less one day, the
        // 29th.
        const int fin = DiaNumero::deFecha(primero.addMonths(1).addDays(-1));
        return rangoSolapaBloque(ini, fin, c.desde, c.hasta) && contiene(c.empleados, a.empleado);
    }
    return false;
}

std::vector<int> idsOrdenados(const QString& strEmpleados, bool* todosValidos) {
    std::vector<int> ids;
    bool validos = true;
    for (const QString& parte : strEmpleados.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        if (ok)
            ids.push_back(id);
        else
            validos = false;
    }
    std::sort(ids.begin(), ids.end());
    if (todosValidos) *todosValidos = validos;
    return ids;
}

const std::vector<const char*>& ordenGlobal() {
    static const std::vector<const char*> o{
        "Horarios",      "SemanalExcel",     "TurnEmplDia",       "TurnEmplMes",
        "FrmAnual",      "TurnosDptos",      "frmTiposFiltrados", "frmEstadisticas",
        "frmResAnual",   "frmResAnualDptos", "frmEstadInci",      "frmResAnualIncis",
        "frmEstadEmple", "frmResAnualEmple", "frmGrafEstad",   "GraficoAnual",
        "GrafTipos2",
        // The employee list and card read the employees again (one that
        // holds edits of its own keeps them, and its save tells what can no
        // longer be written).
        "FrmPrincipalEmpleados", "frmDetallesEmpleados"};
    return o;
}

// A class needs both a place in this list and a case in afectaDia to be refreshed after a day
// change.
const std::vector<const char*>& ordenDia() {
    static const std::vector<const char*> o{"Horarios",         "FrmAnual",     "frmEstadEmple",
                                            "frmResAnualEmple", "SemanalExcel", "TurnEmplDia",
                                            "TurnEmplMes",      "TurnosDptos",  "frmEstadisticas",
                                            "frmGrafEstad",     "GraficoAnual", "GrafTipos2"};
    return o;
}

// Shorter than the day list: the individual statistics, the individual annual summary and
// "frmEstadisticas" have no case in afectaBloque either.
const std::vector<const char*>& ordenBloque() {
    static const std::vector<const char*> o{"Horarios",    "FrmAnual",    "SemanalExcel",
                                            "TurnEmplDia", "TurnEmplMes", "TurnosDptos",
                                            "frmGrafEstad", "GraficoAnual", "GrafTipos2"};
    return o;
}

} // namespace Refresco

namespace Ventanas {

void RellenaFormularios(RegistroVistas& vistas) {
    ErrorScope scope("Ventanas \\ RellenaFormularios");
    for (const char* clase : Refresco::ordenGlobal())
        intentar([&] {
            // A class with no open view gives null and is passed over.
            if (IVista* v = vistas.buscar(QLatin1String(clase))) v->refrescarTodo();
        });
}

void RellenaFormsUnitario(RegistroVistas& vistas, const CambioDia& c, const IVista* frmOrigen) {
    ErrorScope scope("Ventanas \\ RellenaFormsUnitario");
    for (const char* clase : Refresco::ordenDia())
        intentar([&] {
            const QString nombre = QLatin1String(clase);
            IVista* v = vistas.buscar(nombre);
            // Leaves only the lambda, so the loop goes on with the next class.
            if (!v || (v == frmOrigen && Refresco::omiteOrigen(nombre))) return;
            // The day goes out as a block of one employee and one day, so views need a single
            // entry point for both kinds of change.
            if (Refresco::afectaDia(nombre, v->ambito(), c, glbPrimerDia))
                v->refrescarCambio(CambioBloque{{c.empleado}, c.dia, c.dia, c.modo});
        });
}

void RellenaFormsSeleccion(RegistroVistas& vistas, const QString& strEmpleados, int datDesde,
                           int datHasta, const IVista* frmOrigen, int lngModo) {
    ErrorScope scope("Ventanas \\ RellenaFormsSeleccion");
    // Must come before the split, which would turn an empty text into an invalid part and raise
    // the error below.
    if (strEmpleados.isEmpty()) return;
    CambioBloque c;
    intentar([&] {
        bool validos = true;
        c.empleados = Refresco::idsOrdenados(strEmpleados, &validos);
        // The ids that could be read are already in c.empleados when this raises: "12,x" leaves 12
        // there for the loop below.
        if (!validos)
            throw KvError(13, QStringLiteral("Ventanas/RellenaFormsSeleccion"),
                          QStringLiteral("No coinciden los tipos"));
    });
    c.desde = datDesde;
    c.hasta = datHasta;
    c.modo = lngModo;
    for (const char* clase : Refresco::ordenBloque())
        intentar([&] {
            const QString nombre = QLatin1String(clase);
            IVista* v = vistas.buscar(nombre);
            // Unlike the day refresh, the origin is skipped whatever its class.
            if (!v || v == frmOrigen) return;
            if (Refresco::afectaBloque(nombre, v->ambito(), c, glbPrimerDia)) v->refrescarCambio(c);
        });
}

void RellenaFormularios() {
    RellenaFormularios(RegistroVistas::instancia());
}

void RellenaFormsUnitario(int lngEmpleado, int lngDia, const IVista* frmOrigen, int lngModo) {
    RellenaFormsUnitario(RegistroVistas::instancia(), CambioDia{lngEmpleado, lngDia, lngModo},
                         frmOrigen);
}

void RellenaFormsSeleccion(const QString& strEmpleados, int datDesde, int datHasta,
                           const IVista* frmOrigen, int lngModo) {
    RellenaFormsSeleccion(RegistroVistas::instancia(), strEmpleados, datDesde, datHasta, frmOrigen,
                          lngModo);
}

} // namespace Ventanas
