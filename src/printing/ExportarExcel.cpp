/*
 * Builds Excel workbooks from report lists, holidays and employees, then saves and opens them. The
 * usual path is to write cells, lay looks and borders over ranges, and call GuardarYCerrar, which
 * asks for a file name, writes the workbook and hands its path to a replaceable opener. Looks are
 * plain writes to cell formats, so where ranges overlap the later call wins and the order of calls
 * is part of the result. The export commands catch their own failures: they record the exception
 * with glbErrores.ManejoError and then call avisarFallo, which reads that record.
 */
#include "printing/ExportarExcel.h"

#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "core/clsProgressBar.h"
#include "mainwindow/FrmEspera.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <cmath>

namespace ExportarExcel {

namespace {

// Holds the one opener shared by GuardarYCerrar and abrirLibro, returned by reference so that
// ponerAbridor can replace it for the rest of the run. The default does nothing on Qt's offscreen
// platform, which has no desktop to show the file on.
std::function<void(const QString&)>& abridor() {
    static std::function<void(const QString&)> a = [](const QString& ruta) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    };
    return a;
}

// Workbooks end at row 1,048,576 and column 16,384.
constexpr int MaxFilas = 1048576 - 5;
constexpr int MaxColumnas = 16384;

} // namespace

Espera::Espera() : barra_(std::make_unique<clsProgressBar>()) {
    FrmEspera* w = FrmEspera::Cargar();
    w->LblEspere()->setText(QStringLiteral("Por favor, espere mientras se exportan los datos a Excel"));
    // The window's bar is attached before the first setPorcentaje, so that the 2 % has a bar to
    // show on.
    barra_->setMiProgressBar(w->ProgressBar1());
    w->Mostrar();
    barra_->setPorcentaje(2);
}

// Runs during stack unwinding too, so an exception in LibroDeLista also takes the wait window
// down.
Espera::~Espera() {
    FrmEspera::Descargar();
}

void Espera::porcentaje(int p) {
    barra_->setPorcentaje(p);
}

std::unique_ptr<LibroExcel> CrearXL() {
    return std::make_unique<LibroExcel>();
}

// Sets border flags and clears none, so borders from earlier calls stay. Without interiores only
// outer sides are marked: in a range of rows 1 to 2 and columns 1 to 3, cell (1,1) gets left and
// top, cell (1,2) just top. A range that ends before it starts touches nothing.
void XLBordeaRango(HojaExcel& hoja, const RangoExcel& r, bool interiores) {
    ErrorScope pila("ExportarExcel \\ XLBordeaRango");
    for (int i = r.fila1; i <= r.fila2; ++i)
        for (int j = r.col1; j <= r.col2; ++j) {
            FormatoCelda& f = hoja.formato(i, j);
            if (j == r.col1 || interiores) f.bordeIzq = true;
            if (j == r.col2 || interiores) f.bordeDer = true;
            if (i == r.fila1 || interiores) f.bordeSup = true;
            if (i == r.fila2 || interiores) f.bordeInf = true;
        }
}

// Overwrites the earlier look of each cell but leaves its vertical alignment alone, which is why
// LibroDeLista sets that separately.
void XLFormateaTitulo(HojaExcel& hoja, const RangoExcel& r, int relleno, int colorFuente,
                      int alineacion, bool negrita, bool interiores) {
    ErrorScope pila("ExportarExcel \\ XLFormateaTitulo");
    for (int i = r.fila1; i <= r.fila2; ++i)
        for (int j = r.col1; j <= r.col2; ++j) {
            FormatoCelda& f = hoja.formato(i, j);
            f.relleno = relleno;
            f.colorFuente = colorFuente;
            f.negrita = negrita;
            f.alineacionH = alineacion;
        }
    XLBordeaRango(hoja, r, interiores);
}

// The looks go on in layers: header, label columns, totals row, then title band. A cell in both a
// label column and the totals row therefore ends with ColorTotales; swapping those two calls would
// change that.
std::unique_ptr<LibroExcel> LibroDeLista(const ListaInforme& lista, const QString& nombreHoja,
                                         const QString& titulo, bool totales, int etiquetas) {
    ErrorScope pila("ExportarExcel \\ ExportarExcelListView");
    Espera espera;
    const int n = lista.filas();
    const int c = lista.columnas();
    // Rows start at 5, so n rows end at row 4 + n: the longest list accepted, 1,048,571 rows, ends
    // at row 1,048,575.
    if (n > MaxFilas || c > MaxColumnas)
        throw KvError(6, QStringLiteral("ExportarExcel"), QStringLiteral("Desbordamiento"));
    auto libro = CrearXL();
    HojaExcel& h = libro->hoja();
    for (int i = 0; i < c; ++i)
        h.setTexto(4, i + 1, lista.cabecera(i));
    for (int k = 0; k < n; ++k) {
        const int fila = 5 + k;
        const int celdas = lista.celdas(k);
        h.setTexto(fila, 1, lista.texto(k, 0));
        // A row may hold fewer cells than the list has columns; the loop stops at the smaller
        // count and writes nothing to the rest.
        for (int i = 1; i < c && i < celdas; ++i)
            h.setValor(fila, i + 1, lista.texto(k, i));
        // Halves round to even in the default rounding mode: with 8 rows the first gives 12.5 and
        // shows 12, the third gives 37.5 and shows 38.
        if (n > 0) espera.porcentaje(static_cast<int>(std::nearbyint((k + 1) * 100.0 / n)));
    }
    h.AutoFit();
    h.setName(nombreHoja);
    // Without the max, a list with no columns would give a range ending at column 0, before its
    // start.
    const RangoExcel cab{4, 1, 4, std::max(c, 1)};
    XLFormateaTitulo(h, cab, ColorBanda, ColorBlanco, Centro, true, false);
    h.setRowHeight(4, 40);
    h.setVerticalAlignment(cab, Centro);
    if (etiquetas > 0)
        XLFormateaTitulo(h, {4, 1, 4 + n, etiquetas}, ColorBanda, ColorBlanco, Centro, true, false);
    // Nothing is added up here: the list's last row must already hold the totals. With 10 rows
    // that is sheet row 14.
    if (totales && n > 0)
        XLFormateaTitulo(h, {4 + n, 1, 4 + n, std::max(c, 1)}, ColorTotales, ColorBlanco, Centro,
                         true, false);
    XLBordeaRango(h, {4, 1, 4 + n, std::max(c, 1)}, true);
    h.AutoFit();
    h.formato(2, 1).negrita = true;
    // The title text goes in after the last AutoFit call, so a fit made there does not count its
    // length.
    h.setTexto(2, 1, titulo);
    const RangoExcel banda{2, 1, 2, std::max(c, 1)};
    XLFormateaTitulo(h, banda, ColorBanda, ColorBlanco, Centro, true, false);
    // Has to follow XLFormateaTitulo, which has just centred the band.
    h.setHorizontalAlignment(banda, Izquierda);
    h.Select(QStringLiteral("A1"));
    return libro;
}

// Reads the error held by glbErrores, so ManejoError has to run first in the catch block. Error
// 1004 gets no system text, and its message ends after the description.
void avisarFallo() {
    const KvError e = glbErrores.ErrorActual();
    const QString sistema = e.numero() == 1004 ? QString() : Utilidades::MessageText(e.numero());
    MsgBox(QStringLiteral("Excepción nº ") + QString::number(e.numero()) + QLatin1Char('\n') +
               e.descripcion() + QLatin1Char('\n') + sistema,
           Msg::Exclamation);
}

void ExportarExcelListView(const ListaInforme& lista, const QString& hoja, const QString& titulo,
                           bool totales, int etiquetas) {
    try {
        // The Espera object lives inside LibroDeLista, so the wait window is gone before the save
        // dialog opens.
        const auto libro = LibroDeLista(lista, hoja, titulo, totales, etiquetas);
        GuardarYCerrar(*libro);
    } catch (...) {
        glbErrores.ManejoError();
        // Covers a failure inside Espera's constructor, for which C++ does not run the destructor.
        FrmEspera::Descargar();
        avisarFallo();
    }
}

// Splits one date-ordered query into two columns, each with its own row counter starting at the
// heading row. Rows whose Concepto is "G" go to column B as day and month text, the others to
// column A as day numbers: two "G" rows and one other fill B2, B3 and A2.
void ExpFestXL() {
    ErrorScope pila("ExportarExcel \\ ExpFestXL");
    try {
        Statement s = glbConexion.prepare("SELECT Fecha, Concepto FROM Festivos ORDER BY Fecha");
        auto libro = CrearXL();
        HojaExcel& h = libro->hoja();
        int anual = 1;
        int fechado = 1;
        bool alguno = false;
        const QLocale l;
        while (s.step()) {
            alguno = true;
            const QDate d = DiaNumero::aFecha(s.getInt(0));
            if (s.getText(1) == QLatin1String("G")) {
                ++anual;
                h.setTexto(anual, 2, QString::number(d.day()) + QStringLiteral(" de ") +
                                         l.standaloneMonthName(d.month(), QLocale::LongFormat));
            } else {
                ++fechado;
                h.setNumero(fechado, 1, s.getInt(0));
            }
        }
        if (!alguno) return;
        h.setName(QStringLiteral("Festivos"));
        h.setTexto(1, 1, QStringLiteral("Festivos anuales"));
        h.setTexto(1, 2, QStringLiteral("Festivos globales"));
        XLFormateaTitulo(h, RangoExcel::de(QStringLiteral("A1:B1")), ColorBanda, ColorBlanco, Centro,
                         true, false);
        // With nothing in column A, fechado is still 1 and the range would run from row 2 back to
        // row 1.
        if (fechado >= 2) h.setNumberFormat({2, 1, fechado, 1}, QStringLiteral("dd-mmm-yyyy"));
        XLBordeaRango(h, h.UsedRange(), false);
        h.setHorizontalAlignment(h.UsedRange(), Centro);
        h.AutoFit();
        h.Select(QStringLiteral("D1"));
        GuardarYCerrar(*libro);
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
    }
}

// These names are both the SELECT list and the sheet headings, and their order fixes the result
// index and the sheet column. Moving the date columns means changing the indexes 4 to 6 in
// ExpEmplXL as well.
const QStringList& ColumnasEmpleados() {
    static const QStringList c{
        QStringLiteral("Apodo"),        QStringLiteral("Nombre"),       QStringLiteral("Apellidos"),
        QStringLiteral("Dpto"),         QStringLiteral("FechaNac"),     QStringLiteral("FechaAntig"),
        QStringLiteral("Cese"),         QStringLiteral("Calle"),        QStringLiteral("Ciudad"),
        QStringLiteral("Provincia"),    QStringLiteral("DP"),           QStringLiteral("Pais"),
        QStringLiteral("Email"),        QStringLiteral("Tfno1"),        QStringLiteral("Tfno2"),
        QStringLiteral("TipoContrato"), QStringLiteral("NumSegSocial"), QStringLiteral("Observaciones"),
        QStringLiteral("RutaFoto")};
    return c;
}

void ExpEmplXL(const std::optional<FiltroEmpleado>& filtro) {
    ErrorScope pila("ExportarExcel \\ ExpEmplXL");
    try {
        const QStringList& cols = ColumnasEmpleados();
        QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM Empleados");
        QVariantList valores;
        if (filtro) {
            const CondicionSql c = BaseDatos::CondicionFiltro(*filtro);
            sql += QStringLiteral(" WHERE (") + c.condicion + QLatin1Char(')');
            valores = c.valores;
        }
        Statement s = glbConexion.prepare(sql + QStringLiteral(" ORDER BY Apodo COLLATE ES"));
        // Parameters count from 1 while the list counts from 0; the values must come in the order
        // of the condition's placeholders.
        for (int i = 0; i < valores.size(); ++i)
            s.bind(i + 1, valores[i]);
        auto libro = CrearXL();
        HojaExcel& h = libro->hoja();
        int fila = 1;
        while (s.step()) {
            QVariantList v;
            for (int i = 0; i < cols.size(); ++i)
                v << (s.isNull(i) ? QVariant() : s.getValue(i));
            ++fila;
            for (int i = 0; i < cols.size(); ++i) {
                // A NULL leaves its cell unwritten; a NULL date would otherwise pass through
                // toInt() and appear as day 0.
                if (!v[i].isValid()) continue;
                const bool fecha = i >= 4 && i <= 6;
                if (fecha) h.setNumero(fila, i + 1, v[i].toInt(), QStringLiteral("dd/mm/yyyy"));
                else h.setTexto(fila, i + 1, v[i].toString());
            }
        }
        if (fila == 1) return;
        h.setName(QStringLiteral("Empleados"));
        for (int i = 0; i < cols.size(); ++i) {
            h.setTexto(1, i + 1, cols[i]);
            XLFormateaTitulo(h, {1, i + 1, 1, i + 1}, ColorBanda, ColorBlanco, Centro, true, false);
        }
        // Read after the headings are written, so that row 1 falls inside the outline and the
        // centring.
        const RangoExcel usado = h.UsedRange();
        XLBordeaRango(h, usado, false);
        h.setHorizontalAlignment(usado, Centro);
        h.AutoFit();
        GuardarYCerrar(*libro);
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
    }
}

// Takes ownership, so the workbook is destroyed on return whether it was saved or the dialog was
// cancelled. A null pointer is ignored.
void ExportaXLDesdeCtlResumenEmple(std::unique_ptr<LibroExcel> libro) {
    ErrorScope pila("ExportarExcel \\ ExportaXLDesdeCtlResumenEmple");
    if (!libro) return;
    try {
        GuardarYCerrar(*libro);
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
    }
}

bool GuardarYCerrar(const LibroExcel& libro) {
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Guardar archivo Excel"), QStringLiteral("Archivos de Excel (*.xlsx)"),
        QStringLiteral("*.xlsx"), QStringLiteral("xlsx"));
    if (ruta.isEmpty()) return false;
    // An exception from here reaches the caller and skips the opening below.
    libro.SaveAs(ruta);
    // Calling an empty std::function throws, so this test lets ponerAbridor switch opening off by
    // passing an empty one.
    if (abridor()) abridor()(ruta);
    return true;
}

void ponerAbridor(std::function<void(const QString&)> a) {
    abridor() = std::move(a);
}

void abrirLibro(const QString& ruta) {
    if (abridor()) abridor()(ruta);
}

} // namespace ExportarExcel
