/*
 * Holds the editor's knowledge of rule kinds and employee filters as plain functions without
 * state, and turns a set of entries into a rule. A kind is a number that serves as index into one
 * table of texts, and the same number decides which controls are shown and which entries count.
 * Aceptar applies its checks in a fixed order and stops at the first that fails, so that order
 * decides which message the planner sees. The dialog fills its lists from Campos and Operadores
 * and sends back positions in them, which Aceptar looks up again in the same lists.
 */
#include "rules/EdicionRegla.h"

#include "core/FechasTexto.h"

#include <QLocale>
#include <array>

namespace {

// The texts are narrow literals with accents, hence fromUtf8 wherever they are read. The unit
// completes the message that asks for a whole number.
struct TipoEditor {
    const char* texto;
    const char* unidad;
};

// The position is the kind number, and the functions below name kinds 5, 7, 21, 22 and 23
// directly, so an entry may not be moved or inserted in between. Too few entries would still
// compile and leave null texts at the end.
const std::array<TipoEditor, kNumTiposRegla> kTipos = {{
    {"Horas máximas en un tramo", "horas"},
    {"Horas mínimas en un tramo", "horas"},
    {"Horas máximas diarias", "horas"},
    {"Horas mínimas diarias", "horas"},
    {"Horas máximas semanales", "horas"},
    {"Horas mínimas semanales", "horas"},
    {"Horas máximas mensuales", "horas"},
    {"Horas mínimas mensuales", "horas"},
    {"Horas máximas anuales", "horas"},
    {"Horas mínimas anuales", "horas"},
    {"Intervalo mínimo entre turnos", "horas"},
    {"Intervalo máximo entre tramos", "horas"},
    {"Intervalo mínimo entre tramos", "horas"},
    {"Tramos máximos en un turno", "tramos"},
    {"Días máximos seguidos", "días"},
    {"Días máximos semanales", "días"},
    {"Días festivos máximos semanales", "días"},
    {"Días máximos al mes", "días"},
    {"Días festivos máximos al mes", "días"},
    {"Días máximos al año", "días"},
    {"Días festivos máximos al año", "días"},
    {"Horas máximas en ...", "horas"},
    {"Dias siguientes a turno especial", "horas"},
    {"Días incompletos", "horas"},
}};

// The largest value for both number boxes; it is itself accepted. It has five digits, which is why
// longer texts can be refused by their length.
constexpr int kMaximo = 32000;
constexpr int kAyudaFiltro = 1047;
constexpr int kAyudaFecha = 1043;

bool valido(int tipo) {
    return tipo >= 0 && tipo < kNumTiposRegla;
}

// The text read as a number, in the planner's notation or the plain one.
std::optional<double> leidoComoNumero(const QString& texto) {
    // The locale's reading is tried first: where the comma is the decimal sign, "12,5" gives 12.5
    // here, while the plain reading would fail. An empty result means no number, which keeps it
    // apart from a real 0.
    bool ok = false;
    double n = QLocale().toDouble(texto.trimmed(), &ok);
    if (!ok) n = texto.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

} // namespace

namespace EdicionRegla {

QString TextoTipo(int tipo) {
    return valido(tipo) ? QString::fromUtf8(kTipos[std::size_t(tipo)].texto) : QString();
}
QString Unidad(int tipo) {
    return valido(tipo) ? QString::fromUtf8(kTipos[std::size_t(tipo)].unidad) : QString();
}
bool MuestraXDias(int tipo) {
    return tipo == 21;
}
bool MuestraLimite(int tipo) {
    return tipo != 22 && tipo != 23;
}
bool MuestraFiltraje(int tipo) {
    return tipo != 23;
}
bool MuestraExcluir(int tipo) {
    return tipo == 5 || tipo == 7;
}
// The kinds here have to match those of MuestraExcluir; a kind added only there would show a check
// box without its explanation.
QString TextoExcluir(int tipo) {
    if (tipo == 5) return QStringLiteral("Excluir semanas con Tipos Predeterminados (vacaciones, etc)");
    if (tipo == 7) return QStringLiteral("Excluir meses con Tipos Predeterminados (vacaciones, etc)");
    return {};
}

// Built once and returned by reference. The order is part of the contract, since list positions
// are used as indexes. The column goes into the rule, and the date mark decides the operators and
// how the criterion is read.
const std::vector<CampoFiltro>& Campos() {
    static const std::vector<CampoFiltro> c = {
        {QStringLiteral("Apodo"), QStringLiteral("Apodo"), false},
        {QStringLiteral("Nombre"), QStringLiteral("Nombre"), false},
        {QStringLiteral("Apellidos"), QStringLiteral("Apellidos"), false},
        {QStringLiteral("Dpto asignado"), QStringLiteral("Dpto"), false},
        {QStringLiteral("Nacido"), QStringLiteral("FechaNac"), true},
        {QStringLiteral("Antigüedad"), QStringLiteral("FechaAntig"), true},
        {QStringLiteral("Cese"), QStringLiteral("Cese"), true},
        {QStringLiteral("Calle"), QStringLiteral("Calle"), false},
        {QStringLiteral("Ciudad"), QStringLiteral("Ciudad"), false},
        {QStringLiteral("Provincia"), QStringLiteral("Provincia"), false},
        {QStringLiteral("D.P."), QStringLiteral("DP"), false},
        {QStringLiteral("País"), QStringLiteral("Pais"), false},
        {QStringLiteral("Email"), QStringLiteral("Email"), false},
        {QStringLiteral("Tfno 1"), QStringLiteral("Tfno1"), false},
        {QStringLiteral("Tipo de contrato"), QStringLiteral("TipoContrato"), false},
        {QStringLiteral("Nº Seg Social"), QStringLiteral("NumSegSocial"), false},
    };
    return c;
}

// The two lists differ in order as well as length, so a position only makes sense with the same
// date mark that filled the list. The first two characters of each entry must stay distinct,
// because they are what the rule stores.
QStringList Operadores(bool fecha) {
    if (fecha)
        return {QStringLiteral("=     (igual a)"), QStringLiteral(">   (mayor que)"),
                QStringLiteral("<   (menor que)"), QStringLiteral("<> (distinto a)")};
    return {QStringLiteral("=     (igual a)"), QStringLiteral("<> (distinto a)")};
}

QString CriterioAlSalir(const QString& texto, bool fecha) {
    const QString t = texto.trimmed();
    // The test is whether a number could be read, not its value, so 0 also stays as typed. Aceptar
    // makes no such exception: there a date field's text has to be readable as a date.
    if (!fecha || leidoComoNumero(t)) return t;
    const auto dia = Fechas::LeerFechaTecleada(t);
    return dia ? Fechas::TextoFecha(dia) : t;
}

// Tabs and other white space count as blanks too, and a text of nothing else becomes empty.
QString SinBlancosIniciales(const QString& texto) {
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isSpace()) ++n;
    return texto.mid(n);
}

// Only 0 to 9 pass, so a sign, a decimal mark or an inner blank fails. Since an empty text passes,
// callers that need a number test for emptiness themselves.
bool SoloDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

Aceptacion Aceptar(const Entradas& e, const std::vector<Regla>& conjunto) {
    Aceptacion a;
    // Set before the first check, so a refusal also carries the trimmed criterion back to the box.
    a.criterio = e.criterio.trimmed();
    // Fills the result captured by reference and returns a copy; the rule in it is still empty,
    // which is what marks the refusal.
    auto rechaza = [&](const QString& mensaje, int ayuda = 0) {
        a.mensaje = mensaje;
        a.ayuda = ayuda;
        return a;
    };
    if (!valido(e.tipo)) return rechaza(QStringLiteral("Tipo de regla desconocido"));
    // The size test reads the text as a number of any form, so 40000,5 with a decimal comma is
    // reported as too large and not as badly written. Text that is no number passes on to the
    // digit checks.
    const QString sobrepasa = QStringLiteral("No es posible introducir un valor mayor de 32000.");
    // Neither number box may pass 32000, the days box not even while its kind
    // hides it.
    for (const QString* caja : {&e.xDias, &e.limite})
        if (const auto n = leidoComoNumero(*caja); n && *n > kMaximo) return rechaza(sobrepasa);
    // The number boxes: whole numbers of digits. The days box counts only for
    // the kind that shows it.
    const QString x = e.xDias.trimmed();
    const QString v = e.limite.trimmed();
    if (MuestraXDias(e.tipo)) {
        // The length is tested before toInt, so at most 99999 is converted and the value cannot
        // overflow.
        if (x.isEmpty() || !SoloDigitos(x) || x.size() > 5) {
            if (SoloDigitos(x) && !x.isEmpty()) return rechaza(sobrepasa);
            return rechaza(QStringLiteral("Introduzca un número entero."));
        }
        if (x.toInt() > kMaximo) return rechaza(sobrepasa);
        // Only digits get this far, so this catches zero.
        if (x.toInt() < 1) return rechaza(QStringLiteral("El número de días debe ser un número entero entre 1 y 32000"));
    }
    // Asked of every kind, also of those that hide the limit box. Unlike the days, a limit of 0
    // passes this check.
    if (v.isEmpty() || !SoloDigitos(v)) return rechaza(QStringLiteral("Introduzca un número entero de ") + Unidad(e.tipo));
    if (v.size() > 5 || v.toInt() > kMaximo) return rechaza(sobrepasa);

    Regla r;
    r.tipo = e.tipo;
    r.xDias = MuestraXDias(e.tipo) ? x.toInt() : 0;
    if (MuestraXDias(e.tipo)) r.textoXDias = x;
    r.valor = v.toInt();
    // A tick left over from kind 5 is dropped when the kind is now one without the exclusion, such
    // as 6.
    r.excl = MuestraExcluir(e.tipo) && e.excluir ? QStringLiteral("ExclVac") : QString();
    if (e.filtrar) {
        // Both positions are checked before they are used as indexes; for the operator, -1 is the
        // normal value while none is chosen.
        if (e.campo < 0 || e.campo >= int(Campos().size()))
            return rechaza(QStringLiteral("Hay que introducir un campo de la tabla Empleados en el criterio de filtrado"),
                           kAyudaFiltro);
        const CampoFiltro& campo = Campos()[std::size_t(e.campo)];
        const QStringList ops = Operadores(campo.fecha);
        if (e.operador < 0 || e.operador >= ops.size())
            return rechaza(QStringLiteral("Hay que introducir un operador de comparación en el criterio de filtrado"),
                           kAyudaFiltro);
        if (a.criterio.isEmpty())
            return rechaza(QStringLiteral("Hay que introducir algún valor en el criterio de filtrado"), kAyudaFiltro);
        if (a.criterio.contains(u';') || a.criterio.contains(u'\n') || a.criterio.contains(u'\r'))
            return rechaza(QStringLiteral("El criterio de filtrado no puede contener \";\" ni saltos de línea"),
                           kAyudaFiltro);
        if (campo.fecha) {
            const auto fecha = Fechas::LeerFechaTecleada(a.criterio);
            if (!fecha) return rechaza(QStringLiteral("El valor del criterio de filtrado ha de ser una fecha"), kAyudaFecha);
            // Rewriting the date in one form lets two spellings of the same day compare as equal
            // in the duplicate test below.
            a.criterio = Fechas::TextoFecha(fecha);
        }
        r.campoEmpl = campo.columna;
        // For "=     (igual a)" this keeps the sign and one blank; for "<> (distinto a)" it keeps
        // both signs.
        r.opComparacion = ops[e.operador].left(2);
        r.criterio = a.criterio;
    }
    // The rule's own check has the last word on its contents; an empty text means it has no
    // objection.
    const QString error = r.error();
    if (!error.isEmpty()) return rechaza(error);

    // A rule repeats one of the set when the kind, the days of kind 21 as
    // written and the filter are the same (case apart); the limit and the
    // exclusion do not count.
    for (const Regla& o : conjunto) {
        // So a daily maximum of 8 hours for all employees bars a second one of 9 hours for all,
        // while the same kind with a filter is still accepted.
        if (o.tipo != r.tipo || o.diasTexto() != r.diasTexto()) continue;
        if (o.campoEmpl.compare(r.campoEmpl, Qt::CaseInsensitive) != 0) continue;
        // Operator and criterion are compared only when there is a filter; two rules without one
        // already match by their empty field.
        if (!r.campoEmpl.isEmpty() && (o.opComparacion != r.opComparacion ||
                                       o.criterio.compare(r.criterio, Qt::CaseInsensitive) != 0))
            continue;
        return rechaza(QStringLiteral("Regla duplicada"));
    }
    // The only place where the rule is set, so its presence tells the caller that every check
    // passed.
    a.regla = r;
    return a;
}

} // namespace EdicionRegla
