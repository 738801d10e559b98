#include "grids/annual/LibroAnual.h"

#include "companyfiles/CausaFallo.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "grids/annual/DetallesAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/monthly/HojaTiposTurno.h"
#include "grids/monthly/LeyendaTipos.h"
#include "grids/monthly/LibroHorarios.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"

#include <QApplication>
#include <QLocale>
#include <cerrno>

namespace Anual {

namespace {

using namespace ExportarExcel;

constexpr int kUltimaColAnual = 1 + kDias; // AF

void tituloAnual(HojaExcel& h, const RangoExcel& r, bool interiores) {
    XLFormateaTitulo(h, r, ColorBanda, ColorBlanco, Centro, true, interiores);
}

void cuadranteAnual(HojaExcel& h, const Datos& d) {
    h.setTexto(1, 2, QStringLiteral("Empleado: ") + BaseDatos::BuscaApodo(d.parametros.empleado) +
                         QStringLiteral("       Periodo: ") + QString::number(d.parametros.anyo));
    tituloAnual(h, {1, 2, 2, kUltimaColAnual}, false);
    h.MergeCells({1, 2, 1, kUltimaColAnual});
    for (int dia = 1; dia <= kDias; ++dia) h.setNumero(2, 1 + dia, dia);
    for (int m = 1; m <= kMeses; ++m) {
        const int fila = 2 + m;
        h.setTexto(fila, 1, ModeloAnual::nombreMes(m));
        for (int dia = 1; dia <= kDias; ++dia) {
            const QString& t = d.celda(m, dia).texto;
            if (t.isEmpty()) continue;
            bool numero = false;
            const double v = d.parametros.modo != 0 ? QLocale().toDouble(t, &numero) : 0.0;
            if (numero) h.setNumero(fila, 1 + dia, v);
            else h.setTexto(fila, 1 + dia, t);
        }
    }
    tituloAnual(h, {1, 1, 2 + kMeses, 1}, true);
    const RangoExcel usado{1, 1, 2 + kMeses, kUltimaColAnual};
    h.setHorizontalAlignment(usado, Centro);
    XLBordeaRango(h, usado, false);
    h.AutoFit();
    h.Select(QStringLiteral("A1"));
}

} // namespace

std::unique_ptr<LibroExcel> libroAnual(const Datos& d, const QString& empresa) {
    ErrorScope pila("FrmAnual \\ ExpExcelAnual");
    auto libro = CrearXL();
    HojaExcel& hoja1 = libro->hoja();
    hoja1.setName(QStringLiteral("Cuadrante"));
    hoja1.setFuenteDelPrograma(true); // the grid goes in as pasted text
    HojaExcel& hoja2 = libro->anadirHoja(QStringLiteral("TiposTurno"));
    cuadranteAnual(hoja1, d);
    Horario::hojaTiposTurno(hoja2, Horario::tiposLeyenda(comoMensual(d)),
                            {{QStringLiteral("Empresa"), empresa},
                             {QStringLiteral("Empleado"), BaseDatos::NombreApellidos(d.parametros.empleado)},
                             {QStringLiteral("Periodo"), d.parametros.anyo}});
    return libro;
}

bool ExpExcelAnual(const Datos& d) {
    ErrorScope pila("FrmAnual \\ ExpExcelAnual");
    std::unique_ptr<LibroExcel> libro;
    try {
        // The wait window goes before the file is asked for.
        Espera espera;
        espera.porcentaje(8);  // the grid's size read
        espera.porcentaje(10); // the grid taken; the bar rests here
        libro = libroAnual(d, glbNombreEmpresa);
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
        return false;
    }
    return Horario::GuardarLibroElegido(*libro);
}

} // namespace Anual
