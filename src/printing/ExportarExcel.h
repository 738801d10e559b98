#pragma once

#include "database/FiltroEmpleado.h"
#include "printing/LibroExcel.h"
#include "printing/ListaInforme.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class clsProgressBar;

// The spreadsheet exports. A caller builds a workbook (CrearXL), writes cells,
// gives ranges a look (XLFormateaTitulo, XLBordeaRango) and hands it to
// GuardarYCerrar, which asks for the .xlsx file, writes it and opens it.
namespace ExportarExcel {

// Palette indexes and alignments of the looks.
constexpr int ColorBanda = 49;
constexpr int ColorTotales = 48;
constexpr int ColorBlanco = 2;
constexpr int ColorGris = 15;
constexpr int ColorGrisOscuro = 16;
constexpr int Centro = -4108;
constexpr int Izquierda = -4131;

// A new workbook of one empty worksheet (font "Tahoma" 9).
std::unique_ptr<LibroExcel> CrearXL();
// Fill, font colour, bold and alignment over the range, then its borders.
void XLFormateaTitulo(HojaExcel& hoja, const RangoExcel& rango, int relleno, int colorFuente,
                      int alineacion, bool negrita, bool interiores);
// Thin lines around the range and, with interiores, between its cells.
void XLBordeaRango(HojaExcel& hoja, const RangoExcel& rango, bool interiores);

// Fills a workbook with a report list: title in row 2, headers in row 4, rows
// from 5 (column 1 as text, the rest typed), label columns and the totals row
// in their looks, borders on every cell. Shows the wait window while it works.
std::unique_ptr<LibroExcel> LibroDeLista(const ListaInforme& lista, const QString& hoja,
                                         const QString& titulo, bool totales, int etiquetas);
// LibroDeLista, then GuardarYCerrar. Failures are shown, never raised.
void ExportarExcelListView(const ListaInforme& lista, const QString& hoja, const QString& titulo,
                           bool totales, int etiquetas);
// The holidays: dated ones in column A (dates), yearly ones in B ("d de mes").
// Nothing when the company has none.
void ExpFestXL();
// The employees ordered by nickname, the 19 exported columns (in the order of
// ColumnasEmpleados); only those the employee filter accepts, its values
// bound. Nothing when none passes.
const QStringList& ColumnasEmpleados();
void ExpEmplXL(const std::optional<FiltroEmpleado>& filtro = std::nullopt);
// Saves a workbook that another window filled (an employee summary).
void ExportaXLDesdeCtlResumenEmple(std::unique_ptr<LibroExcel> libro);

// Asks for the file ("Guardar archivo Excel", *.xlsx), writes the workbook and
// opens it with the desktop's program. A cancel writes nothing and says nothing.
// True when the file was written.
bool GuardarYCerrar(const LibroExcel& libro);
// Tests: what opens a written workbook (by default the desktop's program).
void ponerAbridor(std::function<void(const QString&)> abridor);
// Opens a written workbook with it.
void abrirLibro(const QString& ruta);

// The wait window of an export ("Por favor, espere mientras se exportan los
// datos a Excel") with its bar at 2 %, for the life of the object.
class Espera {
public:
    Espera();
    ~Espera();
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
    void porcentaje(int p);

private:
    std::unique_ptr<clsProgressBar> barra_;
};

// The warning box of a failed export: "Excepción nº", the description.
void avisarFallo();

} // namespace ExportarExcel
