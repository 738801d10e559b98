#include "grids/monthly/LibroHorarios.h"

#include "companyfiles/CausaFallo.h"
#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/VariosColecciones.h"
#include "core/clsErrores.h"
#include "grids/monthly/HojaTiposTurno.h"
#include "grids/monthly/LeyendaTipos.h"
#include "grids/monthly/NavegacionPeriodo.h"
#include "grids/monthly/TextoRejilla.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLocale>
#include <cerrno>

namespace Horario {

namespace {

using namespace ExportarExcel;

constexpr int kColNombre = 1;
constexpr int kColOrden = 2;
constexpr int kColDia1 = 3; // C: the first day; AG the 31st
constexpr int kFilaMeses = 1;
constexpr int kFilaDias = 2;
constexpr int kFila1 = 3;   // the first employee

void titulo(HojaExcel& h, const RangoExcel& r, bool interiores) {
    XLFormateaTitulo(h, r, ColorBanda, ColorBlanco, Centro, true, interiores);
}

void cabecera(HojaExcel& h, const Datos& d) {
    const int ultima = kColDia1 + kDias - 1;
    h.setTexto(kFilaMeses, kColDia1, mesCorto(d.dias[0].dia));
    titulo(h, {kFilaMeses, kColDia1, kFilaMeses, ultima}, false);
    int inicioMes = kColDia1;
    for (int k = 0; k < kDias; ++k) {
        const int col = kColDia1 + k;
        const QDate f = DiaNumero::aFecha(d.dias[std::size_t(k)].dia);
        h.setNumero(kFilaDias, col, f.day());
        titulo(h, {kFilaDias, col, kFilaDias, col}, false);
        if (k > 0 && f.day() == 1) { // a new month: its name, and a frame around each month
            h.setTexto(kFilaMeses, col, mesCorto(d.dias[std::size_t(k)].dia));
            XLBordeaRango(h, {kFilaMeses, inicioMes, kFilaMeses, col - 1}, false);
            XLBordeaRango(h, {kFilaMeses, col, kFilaMeses, ultima}, false);
            inicioMes = col;
        }
    }
}

// The sort value goes in also while its column is hidden (the column is then
// 1 wide); sorted by nickname there is none.
void valorOrden(HojaExcel& h, int fila, const CuadroExportado& c, int f) {
    const QString& v = c.datos.filas[std::size_t(f)].valorOrden;
    if (v.isEmpty()) return;
    if (Varios::EsCampoFecha(c.datos.parametros.campoOrden)) {
        const QDate fecha = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (fecha.isValid()) return h.setNumero(fila, kColOrden, DiaNumero::deFecha(fecha), QStringLiteral("dd/mm/yyyy"));
    }
    h.setTexto(fila, kColOrden, v);
}

// The cell's text alone: the grid's colours stay in the grid.
void celdaDia(HojaExcel& h, int fila, int col, const Datos& d, int f, int k) {
    const QString& t = d.celda(f, k).texto;
    if (t.isEmpty()) return;
    bool numero = false;
    const double v = d.parametros.modo != 0 ? QLocale().toDouble(t, &numero) : 0.0;
    if (numero)
        h.setNumero(fila, col, v);
    else
        h.setTexto(fila, col, t); // abbreviations stay text, "0" or "=1+1" alike
}

void cuadrante(HojaExcel& h, const CuadroExportado& c, const std::function<void(int)>& avance) {
    const Datos& d = c.datos;
    const int n = d.numFilas();
    const int ultimaFila = kFila1 + n - 1;
    const int ultimaCol = kColDia1 + kDias - 1;
    cabecera(h, d);
    for (int f = 0; f < n; ++f) {
        const int fila = kFila1 + f;
        h.setTexto(fila, kColNombre, d.filas[std::size_t(f)].nombre);
        valorOrden(h, fila, c, f);
        for (int k = 0; k < kDias; ++k) celdaDia(h, fila, kColDia1 + k, d, f, k);
        if (avance && (f % 64 == 0 || f == n - 1)) avance(10 + (f + 1) * 80 / n);
    }
    titulo(h, {kFilaMeses, kColNombre, std::max(ultimaFila, kFilaDias), kColOrden}, true);
    const RangoExcel usado{kFilaMeses, kColNombre, std::max(ultimaFila, kFilaDias), ultimaCol};
    h.setHorizontalAlignment(usado, Centro);
    XLBordeaRango(h, usado, false);
    h.AutoFit();
    if (!c.conOrden) h.setColumnWidth(kColOrden, 1);
    h.Select(QStringLiteral("A1"));
}

} // namespace

std::unique_ptr<LibroExcel> libroHorarios(const CuadroExportado& c, const QString& empresa,
                                          const std::function<void(int)>& avance) {
    ErrorScope pila("Horarios \\ ExpExcelHorarios");
    auto libro = CrearXL();
    HojaExcel& hoja1 = libro->hoja();
    hoja1.setName(QStringLiteral("Cuadrante"));
    hoja1.setFuenteDelPrograma(true); // the grid goes in as pasted text
    HojaExcel& hoja2 = libro->anadirHoja(QStringLiteral("TiposTurno"));
    if (avance) avance(10);
    cuadrante(hoja1, c, avance);
    const Datos& d = c.datos;
    hojaTiposTurno(hoja2, tiposLeyenda(d),
                   {{QStringLiteral("Empresa"), empresa},
                    {QStringLiteral("Periodo"), Exportar::FechaMedia(d.parametros.primerDia) + QStringLiteral(" al ") +
                                                    Exportar::FechaMedia(d.parametros.primerDia + kDias - 1)}});
    if (avance) avance(100);
    return libro;
}

bool ExpExcelHorarios(const CuadroExportado& c) {
    ErrorScope pila("Horarios \\ ExpExcelHorarios");
    std::unique_ptr<LibroExcel> libro;
    try {
        Espera espera;
        // The grid's rows stay on the clipboard after the export, ready to
        // paste elsewhere as well.
        QClipboard* portapapeles = QApplication::clipboard();
        portapapeles->clear();
        portapapeles->setText(textoRejilla(c.datos));
        libro = libroHorarios(c, glbNombreEmpresa, [&espera](int p) { espera.porcentaje(p); });
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
        return false;
    }
    return GuardarLibroElegido(*libro);
}

bool GuardarLibroElegido(const LibroExcel& libro) {
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Guardar archivo Excel"), QStringLiteral("Archivos de Excel (*.xlsx)"),
        QStringLiteral("*.xlsx"), QStringLiteral("xlsx"));
    if (ruta.isEmpty()) return false;
    // Written beside the chosen name and renamed over it: a failure leaves an
    // older file of that name whole.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool escrito = false;
    int codigo = 0;
    try {
        errno = 0;
        libro.SaveAs(ruta);
        escrito = true;
    } catch (...) {
        codigo = errno;
        glbErrores.ManejoError();
    }
    QApplication::restoreOverrideCursor();
    if (!escrito) {
        MsgBox(ManejoFicheros::MensajeFallo(QStringLiteral("guardar el archivo"), ruta, codigo),
               Msg::Exclamation);
        return false;
    }
    abrirLibro(ruta);
    return true;
}

} // namespace Horario
