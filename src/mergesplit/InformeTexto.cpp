/*
 * Turns the figures of a finished merge or division into the rich text of its report. The counts
 * arrive already made in the structs; the code here words and formats them. Small helpers each
 * return a piece of HTML, the two informe functions append those pieces section by section, and
 * documento closes each section as a page of its own. A merge fills four sections, a division only
 * the summary.
 */
#include "mergesplit/InformeTexto.h"

#include "companyfiles/ExportarTexto.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// Pieces of the report's rich text: titles centred, bold and underlined;
// labels in bold; figures and names in dark blue; bullets as text, so the
// plain text of a section keeps them.
// Blanks kept as typed (rich text would fold two into one).
QString esc(const QString& s) { return s.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral(" &nbsp;")); }
// Escapes its argument, so it takes plain text; giving it HTML made by another helper would show
// the tags.
QString valor(const QString& s) { return QStringLiteral("<b style=\"color:#000078\">%1</b>").arg(esc(s)); }
QString valor(qint64 n) { return valor(QString::number(n)); }
QString titulo(const char* t) {
    return QStringLiteral("<p align=\"center\"><b><u>%1</u></b></p>").arg(QString::fromUtf8(t));
}
QString parrafo(const QString& html) { return QStringLiteral("<p>%1</p>").arg(html); }
QString vacio() { return QStringLiteral("<p>&nbsp;</p>"); }
// The label is plain text, but html goes in as it stands: callers pass it through valor or esc
// first.
QString etiqueta(const char* e, const QString& html) {
    return parrafo(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(QString::fromUtf8(e), html));
}
// Each level indents by four hard blanks, so level 2, used for entries under a heading bullet,
// starts eight in. The html is inserted unescaped.
QString punto(const QString& html, int nivel = 1) {
    QString sangria;
    for (int i = 0; i < nivel; ++i) sangria += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    return parrafo(sangria + QStringLiteral("\u2022 ") + html);
}
QString documento(const QString& cuerpo) {
    return QStringLiteral("<html><body style=\"font-family:Arial,sans-serif; font-size:10pt\">%1</body></html>")
        .arg(cuerpo);
}
QString fechaLarga(qint64 ms) {
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms).date(), QLocale::LongFormat);
}

// "El turno de Ana del día 01-may-23" for the first entries, then an "etc" line.
QString listaTurnos(const std::vector<InformeFusion::Rechazo>& lista) {
    QString r;
    // Caps the list at MaxListado entries; the "etc" line is added only when some were left out,
    // so a list of exactly that length shows whole.
    const size_t n = std::min(lista.size(), size_t(MaxListado));
    for (size_t i = 0; i < n; ++i) {
        const auto& t = lista[i];
        // Both values go in one arg call, so a "%2" inside a nickname is left as text and not
        // taken for a placeholder.
        r += punto(QStringLiteral("El turno de %1 del día %2").arg(valor(t.apodo), valor(Exportar::FechaMedia(t.dia))), 2);
    }
    if (lista.size() > size_t(MaxListado)) r += punto(QStringLiteral("etc&nbsp;&nbsp; etc&nbsp;&nbsp; etc"), 2);
    return r;
}

} // namespace

std::pair<QString, QString> nombresEmpresas(const QString& rutaPrioritaria, const QString& rutaOtra) {
    const QFileInfo p(rutaPrioritaria), o(rutaOtra);
    if (p.fileName().compare(o.fileName(), Qt::CaseInsensitive) != 0) return {p.fileName(), o.fileName()};
    auto conCarpeta = [](const QFileInfo& f) {
        return QDir::toNativeSeparators(QFileInfo(f.path()).fileName() + QLatin1Char('/') + f.fileName());
    };
    return {conCarpeta(p), conCarpeta(o)};
}

SeccionesInforme informeFusion(const DatosInformeFusion& d) {
    const InformeFusion& i = d.informe;
    const auto [nombreP, nombreO] = nombresEmpresas(d.rutaPrioritaria, d.rutaOtra);
    // Already escaped and styled from here on: they are joined into the sentences directly and
    // must not pass through valor or esc again.
    const QString P = valor(nombreP), O = valor(nombreO);
    SeccionesInforme s;

    QString r = titulo("RESUMEN");
    r += etiqueta("Fecha/hora:", valor(fechaLarga(d.inicio)));
    r += etiqueta("Duración del proceso:", valor(textoDuracion(d.duracion)) + QLatin1Char('.'));
    r += vacio();
    r += etiqueta("Empresas iniciales:", P + QStringLiteral(" y ") + O);
    r += etiqueta("Empresa prioritaria:", P);
    r += etiqueta("Nueva empresa:", valor(QDir::toNativeSeparators(d.resultado)));
    r += vacio();
    // The merge gives priority to the company with more shifts, so the larger count belongs to P
    // and the smaller to O. With 300 and 1200 shifts, P is the one shown with 1200; on a tie both
    // lines show the same number.
    r += punto(QStringLiteral("%1 contiene %2 turnos").arg(P, valor(std::max(d.turnosPrioritaria, d.turnosOtra))));
    r += punto(QStringLiteral("%1 contiene %2 turnos").arg(O, valor(std::min(d.turnosPrioritaria, d.turnosOtra))));
    r += punto(P + QStringLiteral(" contiene más datos y se han priorizado sus turnos, abreviaturas, comentarios, "
                                  "festivos y opciones."));
    r += punto(QStringLiteral("Hay un total de %1 turnos en la nueva empresa combinada.").arg(valor(d.turnosCombinada)));
    r += punto(QStringLiteral("Hay un total de %1 empleados en la nueva empresa combinada.")
                   .arg(valor(d.empleadosCombinada)));
    r += punto(QStringLiteral("Hay un total de %1 Tipos de Turno en la nueva empresa combinada.")
                   .arg(valor(d.tiposCombinada)));
    r += punto(QStringLiteral("El redondeo en minutos de la nueva empresa combinada se ha establecido en %1.")
                   .arg(valor(i.redondeoCombinada)));
    s.resumen = documento(r);

    QString e = titulo("EMPLEADOS");
    e += etiqueta("Número de empleados en nueva empresa:", valor(d.empleadosCombinada));
    e += vacio();
    // Employees of the other company that did not have to be added are the ones both share: with
    // 30 in the other company and 12 added, 18 are common.
    e += punto(QStringLiteral("Se han añadido %1 empleados comunes.").arg(valor(i.empleadosOtra - i.empleadosAnyadidos)));
    e += punto(QStringLiteral("Se han añadido %1 nuevos empleados de %2").arg(valor(i.empleadosSoloPrioritaria), P));
    e += punto(QStringLiteral("Se han añadido %1 nuevos empleados de %2").arg(valor(i.empleadosAnyadidos), O));
    s.empleados = documento(e);

    QString t = titulo("TIPOS DE TURNO");
    t += etiqueta("Número de Tipos de Turno en nueva empresa:", valor(d.tiposCombinada));
    t += vacio();
    if (i.abrevCambiadas.isEmpty()) {
        t += punto(QStringLiteral("No se ha modificado ninguna abreviatura."));
    } else {
        t += punto(QStringLiteral("Se han modificado %1 abreviatura/s de Tipos de Turno procedentes de %2:")
                       .arg(valor(i.abrevCambiadas.size()), O));
        // Each entry holds the old and the new abbreviation split by a comma. Only the first comma
        // divides: "M,M1" reads as M converted to M1, and a further comma would stay in the new
        // one.
        for (const QString& c : i.abrevCambiadas)
            t += punto(QStringLiteral("%1 convertida en %2")
                           .arg(valor(c.section(QLatin1Char(','), 0, 0)), valor(c.section(QLatin1Char(','), 1))),
                       2);
    }
    s.tipos = documento(t);

    QString u = titulo("TURNOS");
    u += etiqueta("Número de turnos en nueva empresa:", valor(d.turnosCombinada));
    u += vacio();
    u += punto(QStringLiteral("Se han fundido los tramos de %1 turnos coincidentes. ").arg(valor(i.turnosFundidos)));
    u += punto(QString());
    const qint64 n = qint64(i.rechazados.size());
    // Three cases: with no rejected shifts there is no heading and the list below adds nothing; up
    // to MaxListado the heading announces them all; above it, the heading gives the full count and
    // says only the first ones are listed. The limit must be the one listaTurnos cuts at, or
    // heading and list would disagree.
    if (n > 0 && n <= MaxListado)
        u += punto(QStringLiteral("Los siguientes %1 Turnos no han podido fusionarse (se asignaron los turnos de %2):")
                       .arg(valor(n), P));
    else if (n > MaxListado)
        u += punto(QStringLiteral("Hay &nbsp;%1 turnos que no han podido fusionarse. Solamente se relacionan los %2 primeros:")
                       .arg(valor(n))
                       .arg(MaxListado));
    u += listaTurnos(i.rechazados);
    s.turnos = documento(u);
    return s;
}

QString textoDuracion(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1 minutos  %2 segundos").arg(s / 60 % 60).arg(s % 60);
}

bool esTituloInforme(const QString& linea) {
    // Compared whole and case-sensitively, so these must stay equal to the texts passed to titulo
    // in informeFusion and informeDivision; a title changed there alone would no longer be
    // recognised.
    static const QStringList titulos = {QStringLiteral("RESUMEN"), QStringLiteral("EMPLEADOS"),
                                        QStringLiteral("TIPOS DE TURNO"), QStringLiteral("TURNOS")};
    return titulos.contains(linea);
}

// Builds the division's report from the list of companies created and the list of failures. Only
// resumen is filled; the other sections keep their initial state.
SeccionesInforme informeDivision(const DatosInformeDivision& d) {
    const InformeDivision& i = d.informe;
    QString r = titulo("RESUMEN");
    r += etiqueta("Fecha/hora:", valor(fechaLarga(d.inicio)));
    r += etiqueta("Duración del proceso:", valor(textoDuracion(d.duracion)) + QLatin1Char('.'));
    r += vacio();
    r += etiqueta("Empresa inicial:", valor(d.empresa));
    r += etiqueta("Modo:", valor(i.porDepartamentos ? QStringLiteral("División por departamentos trabajados")
                                                    : QStringLiteral("División por años")));
    r += vacio();
    r += parrafo(QStringLiteral("<b>Se han creado las siguientes empresas en la carpeta %1:</b>")
                     .arg(esc(QDir::toNativeSeparators(i.carpeta))));
    for (const ObjetivoDivision& o : i.objetivos)
        r += punto(QStringLiteral("%1 (%2 turnos y %3 tipos de turno)").arg(valor(o.nombre)).arg(o.turnos).arg(o.tipos));
    // The block of failures, heading included, appears only when there is at least one. The
    // messages are plain text, hence the escaping before they become bullets.
    if (!i.fallos.isEmpty()) {
        r += vacio();
        r += parrafo(QStringLiteral("<b>No se han podido crear:</b>"));
        for (const QString& f : i.fallos) r += punto(esc(f));
    }
    SeccionesInforme s;
    s.resumen = documento(r);
    return s;
}
