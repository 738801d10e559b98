/*
 * Sends a report window's list to a text file or a workbook. For a workbook, datosHoja first turns
 * what the window shows into a sheet name, title, totals flag and label column count, which
 * ExportarExcelLV passes on with the list. The text path needs none of these and feeds the list
 * straight to clsListViewTextExport. Periods and years arrive as text and are parsed here, so bad
 * input ends the export with a message before a workbook is begun. Month names and date texts
 * follow the default QLocale.
 */
#include "printing/ExportarListas.h"

#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "printing/clsListViewTextExport.h"

#include <QDate>
#include <QLocale>

namespace ExportarListas {

namespace {

// Tries the locale's short format first, then the fixed ones, and takes the first that gives a
// valid date; the order decides how an ambiguous text is read. Text that fits none raises the
// error below.
QDate fecha(const QString& texto) {
    const QLocale l;
    const QString t = texto.trimmed();
    for (const QString& f : {l.dateFormat(QLocale::ShortFormat), QStringLiteral("d/M/yyyy"),
                             QStringLiteral("d/M/yy"), QStringLiteral("dd-MMM-yy"),
                             QStringLiteral("d-M-yyyy")}) {
        QDate d = l.toDate(t, f);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx, so years before 1930 move up a century: "24" is
            // read as 1924 and becomes 2024, while "85" stays 1985.
            if (f.count(QLatin1Char('y')) == 2 && d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    throw KvError(380, QStringLiteral("Menus"),
                  QStringLiteral("Los valores <DATE> del intervalo no son válidos"));
}

QString media(const QDate& d) {
    return QLocale().toString(d, QStringLiteral("dd-MMM-yy"));
}

// Used in sheet names, where Excel does not allow the slashes of a usual short date. The year is
// left out.
QString ddmmm(const QDate& d) {
    return QLocale().toString(d, QStringLiteral("ddMMM"));
}

// Blank text fails the conversion as well and raises error 13.
int anyo(const QString& texto) {
    bool ok = false;
    const int a = texto.trimmed().toInt(&ok);
    if (!ok) throw KvError(13, QStringLiteral("Menus"), QStringLiteral("No coinciden los tipos"));
    return a;
}

QString nombreMes(int m) {
    return QLocale().standaloneMonthName(m, QLocale::LongFormat);
}

} // namespace

// Starts from one label column; the department windows raise it to 2, and the windows with a fixed
// sheet name replace the whole struct, leaving no totals and no label columns. Only the fields a
// window uses are parsed, so an empty period does no harm to an annual report.
DatosHoja datosHoja(VentanaInforme v, const PiezasInforme& p) {
    DatosHoja r;
    r.etiquetas = 1;
    // A month outside 1 to 12 stands for the whole year, so nombreMes is called only with a real
    // month.
    const bool todoAnyo = p.mes < 1 || p.mes > 12;
    // With year "2024", month 3 gives "mar-2024" under Spanish month names and month 13 gives
    // "2024".
    auto hojaAnual = [&] {
        const QString y = QString::number(anyo(p.anyo));
        return todoAnyo ? y : nombreMes(p.mes).left(3) + QLatin1Char('-') + y;
    };
    auto periodo = [&](QDate& d1, QDate& d2) {
        d1 = fecha(p.desde);
        d2 = fecha(p.hasta);
    };
    QDate d1, d2;
    switch (v) {
    case VentanaInforme::Estadisticas:
        periodo(d1, d2);
        r.hoja = ddmmm(d1) + QLatin1Char('-') + ddmmm(d2);
        r.titulo = QStringLiteral("Estadísticas desde el ") + media(d1) + QStringLiteral(" al ") + media(d2);
        r.totales = true;
        break;
    case VentanaInforme::ResAnual: {
        r.hoja = hojaAnual();
        const QString y = QString::number(anyo(p.anyo));
        r.titulo = todoAnyo ? QStringLiteral("Estadísticas de ") + y
                            : QStringLiteral("Estadisticas de ") + nombreMes(p.mes) +
                                  QStringLiteral(" de ") + y;
        r.totales = true;
        break;
    }
    case VentanaInforme::EstadisticasDpto:
        periodo(d1, d2);
        r.hoja = ddmmm(d1) + QLatin1Char('-') + ddmmm(d2);
        r.titulo = QStringLiteral("Estadísticas de <") + p.dpto + QStringLiteral("> desde el ") +
                   media(d1) + QStringLiteral(" al ") + media(d2);
        r.totales = true;
        r.etiquetas = 2;
        break;
    case VentanaInforme::ResAnualDptos: {
        r.hoja = hojaAnual();
        const QString y = QString::number(anyo(p.anyo));
        r.titulo = QStringLiteral("Estadisticas de <") + p.dpto + QStringLiteral("> en ") +
                   (todoAnyo ? y : nombreMes(p.mes) + QStringLiteral(" de ") + y);
        r.totales = true;
        r.etiquetas = 2;
        break;
    }
    case VentanaInforme::ResComentarios:
        r = {QStringLiteral("Comentarios"), QStringLiteral("Busqueda en comentarios"), false, 0};
        break;
    case VentanaInforme::ResRevisar:
        r = {QStringLiteral("Revision"), QStringLiteral("Resultados de la revisión"), false, 0};
        break;
    case VentanaInforme::TiposFiltrados:
        r = {QStringLiteral("Turnos Filtrados"),
             QStringLiteral("Filtraje de turnos  (") + p.tipo + QLatin1Char(')'), false, 0};
        break;
    case VentanaInforme::EstadInci:
        periodo(d1, d2);
        // The sheet is named after the incidence; the period appears only in the title.
        r.hoja = p.inci;
        r.titulo = QStringLiteral("Estadisticas desde el ") + media(d1) + QStringLiteral(" al ") +
                   media(d2) + QStringLiteral(" en: <") + p.inci + QLatin1Char('>');
        r.totales = true;
        break;
    case VentanaInforme::ResAnualIncis: {
        r.hoja = hojaAnual();
        const QString y = QString::number(anyo(p.anyo));
        r.titulo = QStringLiteral("Estadisticas de <") + p.inci + QStringLiteral("> en ") +
                   (todoAnyo ? y : nombreMes(p.mes) + QStringLiteral(" de ") + y);
        r.totales = true;
        break;
    }
    }
    return r;
}

// The exporter is given the list's address, so the list has to stay alive until the export call
// returns, which it does here.
void ExportarListView(const ListaInforme& lista) {
    ErrorScope pila("Menus \\ ExportarListView");
    try {
        clsListViewTextExport exp;
        exp.setReadable(glbOpciones.ExportReadable);
        exp.setListView(&lista);
        const QString ruta = ManejoFicheros::DialogoArchivo(
            true, QStringLiteral("Guardar Archivo"), QStringLiteral("Archivos de Texto (*.txt)"),
            QStringLiteral("*.txt"), QStringLiteral("txt"));
        // An empty path means the dialog was cancelled. This warns the user, whereas
        // GuardarYCerrar stays silent in the same case.
        if (ruta.isEmpty()) {
            Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
            return;
        }
        exp.setFilename(ruta);
        exp.ExportListViewToTextFile();
    } catch (...) {
        // Has to come before ErrorNumber(), which reports the error recorded here.
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QLatin1Char('\n') + QStringLiteral("No se han podido exportar los datos."),
               Msg::Exclamation, QStringLiteral("Kavrelo"));
    }
}

// Only the building of names and title is guarded here. ExportarExcelListView catches and shows
// its own failures, so a failed export brings up one message box and not two.
void ExportarExcelLV(VentanaInforme v, const ListaInforme& lista, const PiezasInforme& p) {
    ErrorScope pila("Menus \\ ExportarExcelLV");
    DatosHoja d;
    try {
        d = datosHoja(v, p);
    } catch (...) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº ") + QString::number(glbErrores.ErrorNumber()) +
                   QLatin1Char('\n') + glbErrores.ErrorDescription() + QLatin1Char('\n') +
                   QStringLiteral("No se han podido exportar los datos."),
               Msg::Exclamation, QStringLiteral("Kavrelo"));
        return;
    }
    ExportarExcel::ExportarExcelListView(lista, d.hoja, d.titulo, d.totales, d.etiquetas);
}

} // namespace ExportarListas
