/*
 * Turns one employee's period into totals, then into a text or a workbook. Calcula fills turnos_
 * from the shift computation and incis_ from a single query whose rows are split by incidence type
 * in memory, and sets calculado_ as its last step. ATexto and AExcel only read those members, so
 * Calcula has to succeed first; both test calculado_ and sinDatos() before using anything. Shift
 * hours are held in minutes and converted on output, to text with horas or to a number with
 * horasNumero.
 */
#include "statistics/ResumenEmpleado.h"

#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "incidences/FormatoIncidencias.h"
#include "incidences/clsTotIncis.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"
#include "statistics/ModeloEstadisticas.h"
#include "statistics/clsEstEmpleado.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace {

QString horas(qint64 minutos) {
    return ModeloEstadisticas::TextoHoras(minutos);
}

// Scales to hundredths of an hour before rounding, so the cell holds two decimals at most: 100
// minutes give 166.67, rounded to 167, and so 1.67.
double horasNumero(qint64 minutos) {
    return std::round(double(minutos) * 100.0 / 60.0) / 100.0;
}

QString fechaCorta(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QLocale::ShortFormat);
}

} // namespace

// The collection is searched by the Id written as text. A type it does not hold gives an empty
// name, which the callers must cope with: AExcel puts a fixed sheet name in its place.
QString ResumenEmpleado::nombreTipo(const clsEstadisticaInci& r) {
    const clsIncidencia* i = glbColIncid.buscar(QString::number(r.Id));
    return i ? i->Nombre : QString();
}

// calculado_ drops to false before anything else, so a missing period or an exception midway
// leaves the outputs answering that there is no data. turnos_ and incis_ may then still hold an
// earlier or partial result, so users of ResultTurnos and ResultIncis need to check calculado()
// first.
void ResumenEmpleado::Calcula(Database& db) {
    ErrorScope pila("ctlResumenEmple \\ Calcula");
    try {
        calculado_ = false;
        if (sinDatos()) return;
        clsEstEmpleado e;
        e.empleado = idEmple;
        e.FechaInicial = inicio;
        e.FechaFinal = fin;
        // Dpto goes to the shift totals only; the query below has no department condition, so
        // incidences count for the whole period whatever the filter.
        e.Dpto = Dpto;
        turnos_ = e.Stats(db);

        // Every value of the employee in the period, grouped by type in memory.
        QHash<int, FilasIncidencia> porTipo;
        // BETWEEN includes both ends, so inicio equal to fin is a period of one day. With the ends
        // reversed the query is skipped and porTipo stays empty.
        if (inicio <= fin) {
            Statement s = db.prepare(
                "SELECT Incidencias.IdIncidencia, DiaEmple.Dia, Incidencias.Valor FROM DiaEmple"
                " JOIN Incidencias ON DiaEmple.IdDiaEmple = Incidencias.IdDiaEmple"
                " WHERE DiaEmple.IdEmpleado = ? AND DiaEmple.Dia BETWEEN ? AND ?");
            s.bindAll(idEmple, inicio, fin);
            while (s.step()) {
                // The first row of a type creates its entry and later ones append to it, so the
                // grouping does not depend on the order of the rows.
                FilasIncidencia& f = porTipo[s.getInt(0)];
                f.conEmpleado = false;
                f.filas.push_back({s.getInt(1), float(s.getDouble(2)), 0});
            }
        }
        incis_.clear();
        // Walks the collection, counted from 1, rather than porTipo: a QHash has no fixed order
        // and holds only the types that have rows. Each type thus gets an entry in incis_, even
        // with no values in the period.
        for (int k = 1; k <= glbColIncid.Count(); ++k) {
            const int id = glbColIncid.Item(k).Id;
            clsEstadisticaInci r;
            if (inicio <= fin) {
                clsTotIncis t;
                t.rstDatos = porTipo.value(id, FilasIncidencia{false, {}});
                t.ProcesaStats();
                r = *t.TotalGeneral();
                // Set after the copy, which overwrites the whole of r, its Id included.
                r.Id = id;
            }
            incis_.push_back(r);
        }
        calculado_ = true;
    } catch (...) {
        manejarYRelanzar();
    }
}

QString ResumenEmpleado::ATexto() const {
    if (!calculado_ || sinDatos()) return QStringLiteral("SIN DATOS");
    // Here fin is the line ending and hides the member of that name, the last day of the period.
    const QString fin = QStringLiteral("\r\n");
    const QString sangria(6, QLatin1Char(' '));
    QString sufijo;
    if (!Dpto.isEmpty() && Dpto != Varios::TodosLosDepartamentos)
        sufijo = QStringLiteral(" (Dpto = ") + Dpto + QLatin1Char(')');
    const clsEstadistica& r = turnos_;
    QString t;
    t += QStringLiteral("TURNOS") + sufijo + fin;
    // 6 is the length of "TURNOS", so the underline matches the heading: with Dpto "A" the suffix
    // takes 11 characters and 17 signs are drawn.
    t += QString(6 + sufijo.size(), QLatin1Char('=')) + fin;
    t += QStringLiteral("Días Totales: ") + QString::number(r.DiasTot) + fin;
    t += sangria + QStringLiteral("Días laborables: ") + QString::number(r.DiasLaborables()) + fin;
    t += sangria + QStringLiteral("Días festivos: ") + QString::number(r.DiasFest) + fin + fin;
    t += QStringLiteral("Horas Totales: ") + horas(r.HsTotales) + fin;
    t += sangria + QStringLiteral("Horas laborables: ") + horas(r.HsLaborables()) + fin;
    t += sangria + QStringLiteral("Horas festivas: ") + horas(r.HsFestivas) + fin;
    t += sangria + QStringLiteral("Horas diurnas: ") + horas(r.HsDiurnas()) + fin;
    t += sangria + QStringLiteral("Horas nocturnas: ") + horas(r.HsNocturnas) + fin;
    t += sangria + QStringLiteral("Horas festivo-nocturnas: ") + horas(r.HsFestNoct) + fin + fin;
    // The order must follow entries 1 to 4 of glbTiposEspeciales, whose names label these counts;
    // entry 0 is not used.
    const int especiales[4] = {r.Vacs, r.Enf, r.Permisos, r.Libres};
    for (int i = 0; i < 4; ++i)
        t += glbTiposEspeciales[std::size_t(i + 1)].Nombre + QStringLiteral(": ") +
             QString::number(especiales[i]) + fin;
    t += fin + fin + QStringLiteral("INCIDENCIAS") + fin + QString(11, QLatin1Char('=')) + fin;
    using FormatoIncidencias::TextoValor;
    for (const clsEstadisticaInci& i : incis_) {
        const QString n = nombreTipo(i);
        t += fin;
        t += n.toUpper() + QString(15, QLatin1Char('.')) + fin;
        t += QStringLiteral("Días: ") + QString::number(i.DiasTotales) + fin;
        t += sangria + QStringLiteral("Días laborables: ") + QString::number(i.DiasLaborables()) + fin;
        t += sangria + QStringLiteral("Días festivos: ") + QString::number(i.DiasFestivos) + fin;
        t += QStringLiteral("Total ") + n + QStringLiteral(": ") + TextoValor(i.Totales) + fin;
        t += sangria + QStringLiteral("Total laborables: ") + TextoValor(i.TotalLaborables()) + fin;
        t += sangria + QStringLiteral("Total festivos: ") + TextoValor(i.TotalFestivos) + fin;
        t += QStringLiteral("Máximo en un día: ") + TextoValor(i.Maximo) + fin;
    }
    return t;
}

// Ownership of the workbook passes to the caller. An exception midway destroys the partial one
// along with the unique_ptr.
std::unique_ptr<LibroExcel> ResumenEmpleado::AExcel() const {
    if (!calculado_ || sinDatos()) return nullptr;
    ErrorScope pila("ctlResumenEmple \\ AExcel");
    try {
        std::unique_ptr<LibroExcel> libro = ExportarExcel::CrearXL();
        const QString apodo = BaseDatos::BuscaApodo(idEmple);
        const QString periodo = fechaCorta(inicio) + QStringLiteral(" a ") + fechaCorta(fin);
        const auto titulo = [](HojaExcel& h, const char* rango) {
            ExportarExcel::XLFormateaTitulo(h, RangoExcel::de(QString::fromLatin1(rango)), 49, 2, -4108,
                                            true, 0);
        };
        HojaExcel& h = libro->hoja();
        h.setName(QStringLiteral("TURNOS"));
        h.setTexto(1, 1, QStringLiteral("Empleado"));
        h.setTexto(2, 1, apodo);
        // Without a filter column 2 stays empty and the period keeps column 3, so the title range
        // A1:C1 suits both cases.
        if (!Dpto.isEmpty()) {
            h.setTexto(1, 2, QStringLiteral("Departamento"));
            h.setTexto(2, 2, Dpto == Varios::TodosLosDepartamentos ? QStringLiteral("Todos") : Dpto);
        }
        h.setTexto(1, 3, QStringLiteral("Período"));
        h.setTexto(2, 3, periodo);
        h.setTexto(6, 1, QStringLiteral("TURNOS"));
        const clsEstadistica& r = turnos_;
        // The pairs hold doubles, so day counts and hours alike reach the sheet as numbers and not
        // as localized text. The 13 entries fill rows 7 to 19, under the section title in row 6.
        const std::pair<QString, double> filas[] = {
            {QStringLiteral("Días totales"), r.DiasTot},
            {QStringLiteral("Días laborables"), r.DiasLaborables()},
            {QStringLiteral("Días festivos"), r.DiasFest},
            {QStringLiteral("Horas totales"), horasNumero(r.HsTotales)},
            {QStringLiteral("Horas laborables"), horasNumero(r.HsLaborables())},
            {QStringLiteral("Horas festivas"), horasNumero(r.HsFestivas)},
            {QStringLiteral("Horas diurnas"), horasNumero(r.HsDiurnas())},
            {QStringLiteral("Horas nocturnas"), horasNumero(r.HsNocturnas)},
            {QStringLiteral("Horas festivo-nocturnas"), horasNumero(r.HsFestNoct)},
            {glbTiposEspeciales[1].Nombre, r.Vacs},
            {glbTiposEspeciales[2].Nombre, r.Enf},
            {glbTiposEspeciales[3].Nombre, r.Permisos},
            {glbTiposEspeciales[4].Nombre, r.Libres}};
        int fila = 7;
        for (const auto& [texto, valor] : filas) {
            h.setTexto(fila, 1, texto);
            h.setNumero(fila, 2, valor);
            ++fila;
        }
        titulo(h, "A1:C1");
        titulo(h, "A6:B6");
        h.AutoFit();

        // One sheet per type; a name the workbook refuses, or one already
        // used ("TURNOS", two types alike once cleaned), is made valid and unique.
        QSet<QString> usados{QStringLiteral("turnos")};
        for (const clsEstadisticaInci& i : incis_) {
            const QString n = nombreTipo(i);
            QString nombre = HojaExcel::nombreValido(n);
            // Covers a type without a name and one that the cleaning leaves blank.
            if (nombre.trimmed().isEmpty()) nombre = QStringLiteral("Incidencia");
            const QString base = nombre;
            // Each attempt starts again from base, so suffixes do not pile up, and is cut to
            // Excel's limit of 31 characters. A second type called "Baja" becomes "Baja (2)"; a
            // name of 31 characters keeps its first 27 before the 4 of the suffix.
            for (int k = 2; usados.contains(nombre.toLower()); ++k) {
                const QString cola = QStringLiteral(" (%1)").arg(k);
                nombre = base.left(31 - cola.size()) + cola;
            }
            // Stored in lower case because Excel takes sheet names that differ only in case as the
            // same name.
            usados.insert(nombre.toLower());
            HojaExcel& hi = libro->anadirHoja(nombre);
            hi.setTexto(1, 1, QStringLiteral("Empleado"));
            hi.setTexto(2, 1, apodo);
            hi.setTexto(1, 2, QStringLiteral("Período"));
            hi.setTexto(2, 2, periodo);
            hi.setTexto(6, 1, n);
            // The incidence totals are written as plain values, without the TextoValor formatting
            // that ATexto applies.
            const std::pair<const char*, double> fi[] = {
                {"Días", i.DiasTotales}, {"Días laborables", i.DiasLaborables()},
                {"Días festivos", i.DiasFestivos}, {"Total", i.Totales},
                {"Total laborables", i.TotalLaborables()}, {"Total festivos", i.TotalFestivos},
                {"Máximo diario", i.Maximo}};
            int f = 7;
            for (const auto& [texto, valor] : fi) {
                hi.setTexto(f, 1, QString::fromUtf8(texto));
                hi.setNumero(f, 2, valor);
                ++f;
            }
            titulo(hi, "A1:B1");
            titulo(hi, "A6:B6");
            hi.AutoFit();
        }
        return libro;
    } catch (...) {
        manejarYRelanzar();
    }
}
