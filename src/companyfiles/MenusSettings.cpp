/*
 * Moves settings and options between memory and the registry, driven by two tables of Valor rows.
 * For each row cargar reads the value, applies its rule and fills the destination, and escribir
 * stores it back; both choose the format from the type of the row's pointer. Since loading and
 * saving share the table, a new value needs just one new row. Settings go straight to their
 * globals, while options pass through a local TipoOpciones that is copied to or from glbOpciones.
 */
#include "companyfiles/MenusSettings.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "core/InfoSistemaRegistro.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesRegistro.h"
#include "core/clsErrores.h"

#include <QVariant>
#include <limits>
#include <variant>
#include <vector>

namespace {

using ReglaNumero = qint32 (*)(qint32);
using ReglaTexto = QString (*)(const QString&);
using Destino = std::variant<qint16*, qint32*, bool*, QString*>;

// One stored value: where it lives, the global or field it fills, its default
// and the rule applied after reading.
struct Valor {
    // Section and name identify the stored value: changing either one makes the program lose sight
    // of what users already have stored.
    const char* seccion;
    const char* nombre;
    // The pointer type decides the stored form: bool as the text True or False, QString as text,
    // and the integers as a number unless numeroEscritoComoTexto is set.
    Destino destino;
    qint32 defecto = 0; // numbers; flags: non-zero is True
    // Rules run on loading only; escribir stores the destination as it stands. A number rule is
    // ignored for flags and texts, and a text rule for everything but texts.
    ReglaNumero reglaNumero = nullptr;
    ReglaTexto reglaTexto = nullptr;
    // Affects writing only: cargar reads the value with LeerLngRegistro in either case.
    bool numeroEscritoComoTexto = false;
    bool ruta = false; // a path: compared as the file system compares it
};

// The rows with this rule have 0 as default, so a missing value and a stored 0 both end as 4.
qint32 ordenPorApodo(qint32 v) {
    return v == 0 ? 4 : v;
}
// Only 30, 90 and 210 are accepted; 100, for instance, becomes 90.
qint32 interLinea(qint32 v) {
    return v == 30 || v == 90 || v == 210 ? v : 90;
}
// Zero and negative numbers fall back to the default: -3 gives 10, while 1 is kept.
qint32 diasBackUp(qint32 v) {
    return v <= 0 ? 10 : v;
}
qint32 filasRevision(qint32 v) {
    return v <= 0 ? 600 : v;
}
// The default folder is worked out at loading time, so it cannot be a constant in the table.
QString carpetaHTML(const QString& t) {
    return t.isEmpty() ? Menus::CarpetaHTMLPorDefecto() : t;
}
QString vistaInicio(const QString& t) {
    return t.isEmpty() ? QStringLiteral("Horarios") : t;
}

QString texto(const char* s) {
    return QString::fromLatin1(s);
}

QString clave(const QString& seccion) {
    return QStringLiteral("Software\\Kavrelo\\") + seccion;
}

// Tells a value that is not there from a stored 0. Take Width of Horarios, whose default is 11400:
// if it is 0 and nothing is stored, the 0 has to be written, or the next load would give 11400.
bool sinValor(const QString& seccion, const QString& nombre) {
    return std::holds_alternative<std::monostate>(
        InfoSistema::RegistryGetKeyValue(InfoSistema::HKEY_CURRENT_USER, clave(seccion), nombre));
}

void cargar(const Valor& v) {
    const QString sec = texto(v.seccion);
    const QString nom = texto(v.nombre);
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) {
                *p = Utilidades::LeerBoolRegistro(sec, nom, v.defecto != 0);
            } else if constexpr (std::is_same_v<T, QString>) {
                // `defecto` plays no part for texts; a text that needs a default gets it from its
                // rule.
                const QString t = Utilidades::LeerStrRegistro(sec, nom);
                *p = v.reglaTexto ? v.reglaTexto(t) : t;
            } else {
                qint32 n = Utilidades::LeerLngRegistro(sec, nom, v.defecto);
                // The rule comes before the range check, so what is checked is the number that
                // will be stored. For a qint16 destination 40000 is over the limit of 32767 and
                // raises error 6, and the destination keeps its former value. For qint32 the check
                // cannot fail.
                if (v.reglaNumero) n = v.reglaNumero(n);
                if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
                    throw KvError(6, QStringLiteral("Menus"), QStringLiteral("Desbordamiento"));
                *p = T(n);
            }
        },
        v.destino);
}

void escribir(const Valor& v) {
    const QString sec = texto(v.seccion);
    const QString nom = texto(v.nombre);
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>) {
                // These fixed words do not depend on the system language.
                Utilidades::EscribirStrRegistro(
                    sec, nom, *p ? QStringLiteral("True") : QStringLiteral("False"));
            } else if constexpr (std::is_same_v<T, QString>) {
                if (v.ruta)
                    Utilidades::EscribirRutaRegistro(sec, nom, *p);
                else
                    Utilidades::EscribirStrRegistro(sec, nom, *p);
            } else if (v.numeroEscritoComoTexto) {
                Utilidades::EscribirStrRegistro(sec, nom, QString::number(*p));
            } else if (*p == 0 && v.defecto != 0 && sinValor(sec, nom)) {
                // the write-if-changed rule takes a missing value for 0, which
                // would read back as the default
                InfoSistema::RegistrySetKeyValue(InfoSistema::HKEY_CURRENT_USER, clave(sec), nom, 0,
                                                 Registro::Numero);
            } else {
                // Widens a qint16 so that both integer types are written the same way.
                Utilidades::EscribirLngRegistro(sec, nom, qint32(*p));
            }
        },
        v.destino);
}

// Each value on its own: a failure is logged and the next one goes on.
template <typename F> void paraCada(const std::vector<Valor>& valores, F&& f) {
    // The guard is inside the loop: around it, one bad value would stop all those after it.
    for (const Valor& v : valores)
        intentar([&] { f(v); });
}

// Rows without a default load as 0, False or, for texts, whatever is read. The pointers lead to
// globals, so this table can be used at any time, unlike the one for options.
std::vector<Valor> settings() {
    return {
        {"Horarios", "Width", &glbAnchoHorarios, 11400},
        {"Horarios", "Height", &glbAltoHorarios, 6500},
        {"Horarios", "WState", &glbEstadoHorarios},
        {"Horarios", "Ordenar", &glbOrdenHorarios, 0, ordenPorApodo},
        {"Horarios", "MostrarColumnaOrden", &glbMostrarColumnaOrden},
        {"Horarios", "ColorearHorarios", &glbColorHorarios},
        {"Semanal", "AnchoForm", &glbAnchoSemanal},
        {"Semanal", "AltoForm", &glbAltoSemanal},
        {"Semanal", "Ordenar", &glbOrdenSemanal, 0, ordenPorApodo},
        {"Semanal", "ColorearSemanal", &glbColorSemanal},
        {"FrmAnual", "Width", &glbAnchoAnual},
        {"FrmAnual", "Height", &glbAltoAnual},
        {"FrmAnual", "ColorearAnual", &glbColorAnual},
        {"PrincipalEmpleados", "AnchoForm", &glbAnchoEmpleados},
        {"PrincipalEmpleados", "AltoForm", &glbAltoEmpleados},
        {"frmEstadisticas", "AnchoForm", &glbAnchoEstadisticas},
        {"frmEstadisticas", "AltoForm", &glbAltoEstadisticas},
        {"frmGraf", "AnchoForm", &glbAnchoGraf},
        {"frmGraf", "AltoForm", &glbAltoGraf},
        {"frmResAnual", "AnchoForm", &glbAnchoResAnual},
        {"frmResAnual", "AltoForm", &glbAltoResAnual},
        {"frmResRevisar", "AnchoForm", &glbAnchoResRevisar},
        {"frmResRevisar", "AltoForm", &glbAltoResRevisar},
        {"VistaPrevia", "AnchoForm", &glbAnchoVistaPrevia},
        {"VistaPrevia", "AltoForm", &glbAltoVistaPrevia},
        {"TiposDia", "AnchoForm", &glbAnchoTiposDia},
        {"TiposDia", "AltoForm", &glbAltoTiposDia},
        {"PanelStats", "Tipo", &glbPanelStatsTipo},
        {"PanelStats", "PanelStatIntervalo", &glbPanelStatIntervalo},
        {"Imprimir", "Vertical", &glbImpVertical},
        {"Imprimir", "NombreCompleto", &glbImpNombreCompleto},
        {"Imprimir", "Margen", &glbImpMargen},
        {"Imprimir", "Intervalo", &glbImpIntervalo},
        {"Imprimir", "Leyenda", &glbImpLeyenda, 1},
        {"Imprimir", "Compacto", &glbImpCompacto},
        {"Imprimir", "LineasSecundarias", &glbImpLineasSecundarias, 1},
        {"frmOpciones", "Tab", &glbTabOpciones, 0, nullptr, nullptr, true},
    };
}

// The rows point into `o`, so the table must not be used after `o` is gone.
std::vector<Valor> opciones(TipoOpciones& o) {
    const char* s = "Opciones";
    return {
        {s, "Festivo1", &o.Festivo1, 1},
        {s, "Festivo2", &o.Festivo2, 7},
        {s, "InterLinea", &o.InterLinea, 90, interLinea},
        {s, "TramosContiguos", &o.TramosContiguos},
        {s, "CopyDptos", &o.CopyDptos},
        {s, "MemorizaPie", &o.MemorizaPie},
        {s, "PrintFecha", &o.PrintFecha},
        {s, "ExportReadable", &o.ExportReadable},
        {s, "ExportCabeceras", &o.ExportCabeceras},
        {s, "PagsHTML", &o.PagsHTML, 7},
        {s, "GuardarHTML", &o.GuardarHTML, 0, nullptr, carpetaHTML, false, true},
        {s, "prohibDiaSig", &o.prohibDiaSig},
        {s, "GenAsignarDptos", &o.GenAsignarDptos},
        {s, "TotHsFestLab", &o.TotHsFestLab},
        {s, "FrmInicio", &o.FrmInicio, 0, nullptr, vistaInicio},
        {s, "MostrarTips", &o.MostrarTips},
        {s, "AutoBackUp", &o.AutoBackUp},
        {s, "DiasEliminarBackUp", &o.DiasEliminarBackUp, 10, diasBackUp},
        {s, "GuardarSiempreAlCerrar", &o.GuardarSiempreAlCerrar},
        {s, "FilasMaxRevision", &o.FilasMaxRevision, 600, filasRevision},
        {s, "DblClickStatInd", &o.DblClickStatInd},
        {s, "MostrarNombre", &o.MostrarNombre},
    };
}

} // namespace

namespace Menus {

void CargarSettings() {
    ErrorScope scope("Menus \\ CargarSettings");
    // Each global changes as its row is read; one that fails keeps the value it had.
    paraCada(settings(), cargar);
}

void EscribirSettings() {
    ErrorScope scope("Menus \\ EscribirSettings");
    const Utilidades::LoteRegistro lote;
    paraCada(settings(), escribir);
}

QString CarpetaHTMLPorDefecto() {
    return Utilidades::DirPersonal() + QStringLiteral("/HTML");
}

void CargarOpciones() {
    ErrorScope scope("Menus \\ CargarOpciones");
    // Loading starts from a new object, not from glbOpciones, so an option that fails keeps the
    // value of a new TipoOpciones and not the one in use before. glbOpciones is replaced only once
    // every row has been tried.
    TipoOpciones o;
    paraCada(opciones(o), cargar);
    glbOpciones = o;
    // Both globals are equal after a load. EscribirOpciones does not touch this one.
    glbOpcionesGuardadas = glbOpciones;
}

void EscribirOpciones() {
    ErrorScope scope("Menus \\ EscribirOpciones");
    const Utilidades::LoteRegistro lote;
    // The table needs an object it can point into; escribir only reads through those pointers, so
    // glbOpciones is left unchanged.
    TipoOpciones o = glbOpciones;
    paraCada(opciones(o), escribir);
}

} // namespace Menus
