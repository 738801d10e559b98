/*
 * Converts a rule to its line of text and back, names the kinds of rule and checks rules with
 * differing strictness. desdeLinea refuses few lines and keeps a limit it cannot read as raw text,
 * so that linea writes it back unchanged. errorRevision later stops the review of such a rule,
 * while error joins the checks on the rule's own fields with those on its employee filter.
 */
#include "rules/Regla.h"

#include "core/FechasTexto.h"

#include <QLocale>
#include <array>

namespace {

// The index is the rule's tipo, so entries must keep their places. Entry 21 is empty because
// CadenaFijaRegla builds that name from the number of days.
const std::array<const char*, kNumTiposRegla> kNombres = {
    "Horas máximas en un tramo",
    "Horas mínimas en un tramo",
    "Horas máximas diarias",
    "Horas mínimas diarias",
    "Horas máximas semanales",
    "Horas mínimas semanales",
    "Horas máximas mensuales",
    "Horas mínimas mensuales",
    "Horas máximas anuales",
    "Horas mínimas anuales",
    "Intervalo mínimo entre turnos",
    "Intervalo máximo entre tramos",
    "Intervalo mínimo entre tramos",
    "Tramos máximos en un turno",
    "Días máximos seguidos",
    "Días máximos a la semana",
    "Días festivos máximos a la semana",
    "Días máximos al mes",
    "Días festivos máximos al mes",
    "Días máximos al año",
    "Días festivos máximos al año",
    "",
    "Días trabajados tras un turno especial",
    "Días incompletos",
};

constexpr int kLimiteMaximo = 32000;

// A whole number of digits only, at most 32000.
std::optional<int> numero(const QString& texto) {
    // Five characters are enough for 32000 and keep toInt far from overflow: 99999 still converts
    // and then fails the limit. Signs and spaces fail the digit test, while "007" gives 7.
    if (texto.isEmpty() || texto.size() > 5) return std::nullopt;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int n = texto.toInt();
    if (n > kLimiteMaximo) return std::nullopt;
    return n;
}

} // namespace

namespace Reglas {

QString CadenaFijaRegla(int tipo, int xDias) {
    if (tipo == 21)
        return QStringLiteral("Horas máximas en ") + QString::number(xDias) + QStringLiteral(" días");
    // desdeLinea accepts any numeric kind, so a number outside the table gets an empty name
    // instead of indexing past its end.
    if (tipo < 0 || tipo >= kNumTiposRegla) return {};
    return QString::fromUtf8(kNombres[std::size_t(tipo)]);
}

const QStringList& CamposFiltro() {
    static const QStringList c = {"Apodo", "Nombre", "Apellidos", "Dpto", "FechaNac", "FechaAntig",
                                  "Cese", "Calle", "Ciudad", "Provincia", "DP", "Pais", "Email",
                                  "Tfno1", "TipoContrato", "NumSegSocial",
                                  // Not offered by the editor; a rules file may name them.
                                  "Tfno2", "Observaciones", "RutaFoto"};
    return c;
}

const QStringList& OperadoresFiltro() {
    // The one-character operators carry a trailing space, and errorFiltro compares whole strings,
    // so "=" without it counts as unknown.
    static const QStringList o = {"= ", "> ", "< ", "<>"};
    return o;
}

bool EsCampoFechaFiltro(const QString& campo) {
    return campo == QLatin1String("FechaNac") || campo == QLatin1String("FechaAntig") ||
           campo == QLatin1String("Cese");
}

} // namespace Reglas

QString Regla::linea() const {
    // An unset limit is written as an empty field, so the rule still takes the previous one's
    // limit when read again. Kind 2 with limit 9 and no filter gives "2;;9;;;;".
    const QChar s(u';');
    return QString::number(tipo) + s + diasTexto() + s + (sinValor ? QString() : valorTexto()) + s + campoEmpl + s + opComparacion + s + criterio + s + excl +
           (mas.isEmpty() ? QString() : s + mas.join(s));
}

QString Regla::error() const {
    const QString propio = errorPropio();
    return propio.isEmpty() ? errorFiltro() : propio;
}

QString Regla::errorPropio() const {
    if (valor < 0 || valor > kLimiteMaximo)
        return QStringLiteral("El valor debe ser un número entero entre 0 y 32000");
    if (tipo == 21 && (xDias < 1 || xDias > kLimiteMaximo))
        return QStringLiteral("El número de días debe ser un número entero entre 1 y 32000");
    // linea joins the fields without escaping, so any of these characters would split the rule
    // into further fields or lines when it is read back.
    if (criterio.contains(u';') || criterio.contains(u'\n') || criterio.contains(u'\r'))
        return QStringLiteral("El criterio no puede contener \";\" ni saltos de línea");
    if (criterio.size() > 50) return QStringLiteral("El criterio no puede tener más de 50 caracteres");
    if (!excl.isEmpty() && excl != QLatin1String("ExclVac"))
        return QStringLiteral("Exclusión desconocida: ") + excl;
    return {};
}

QString Regla::errorRevision() const {
    bool esNumero = true;
    // Only a limit kept as raw text needs parsing. Outer spaces and a sign are accepted: " 8 " and
    // "-5" pass, "8,5" does not.
    if (!textoValor.isEmpty()) textoValor.trimmed().toInt(&esNumero);
    if (!esNumero) return QStringLiteral("El valor de la regla no es un número: ") + textoValor;
    if (tipo == 21) {
        diasTexto().trimmed().toInt(&esNumero);
        if (!esNumero || xDias < 1)
            return QStringLiteral("El número de días de la regla no es un número mayor que 0: ") + diasTexto();
    }
    return {};
}

QString Regla::errorFiltro() const {
    if (!campoEmpl.isEmpty() && !Reglas::CamposFiltro().contains(campoEmpl))
        return QStringLiteral("Campo de empleado desconocido: ") + campoEmpl;
    if (!opComparacion.isEmpty() && !Reglas::OperadoresFiltro().contains(opComparacion))
        return QStringLiteral("Operador de comparación desconocido: ") + opComparacion;
    // The date is checked only when column, operator and criterion are all filled in.
    if (tieneFiltro() && Reglas::EsCampoFechaFiltro(campoEmpl) && !Fechas::LeerFechaTecleada(criterio))
        return QStringLiteral("El criterio no es una fecha válida: ") + criterio;
    return {};
}

std::optional<Regla> Regla::desdeLinea(const QString& linea, QString* error) {
    const QStringList f = linea.split(u';');
    auto rechaza = [&](const QString& motivo) -> std::optional<Regla> {
        if (error) *error = motivo;
        return std::nullopt;
    };
    // split keeps empty parts, so "2;;9;;;;" counts as seven fields.
    if (f.size() < 7) return rechaza(QStringLiteral("La línea no tiene los siete campos de una regla"));
    Regla r;
    bool esNumero = false;
    r.tipo = f[0].toInt(&esNumero);
    if (!esNumero) return rechaza(QStringLiteral("Tipo de regla no numérico"));
    if (f[2].isEmpty()) {
        r.sinValor = true;
    } else if (const auto valor = numero(f[2])) {
        r.valor = *valor;
    } else {
        // The raw text stays beside a best attempt at the number: "40000" gives 40000, and "abc"
        // gives 0, which errorRevision later reports.
        r.textoValor = f[2];
        r.valor = f[2].trimmed().toInt();
    }
    if (r.tipo == 21) {
        const auto x = numero(f[1].trimmed());
        // " 07 " gives 7 days and keeps "07" as the text; days that numero refuses keep their text
        // untrimmed.
        r.xDias = x ? *x : f[1].trimmed().toInt();
        r.textoXDias = x ? f[1].trimmed() : f[1];
    }
    r.campoEmpl = f[3];
    r.opComparacion = f[4];
    r.criterio = f[5];
    r.excl = f[6];
    r.mas = f.mid(7);
    return r;
}
