#include "grids/annual/ImpresionAnual.h"

#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "grids/annual/DetallesAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/monthly/ImpresionHorarios.h"
#include "grids/monthly/ImpresionLeyenda.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Anual {

namespace {

constexpr int kInterLineaAnual = 90;
constexpr int kMargenXAnual = 500;
constexpr int kImpresoFestivo = 0xE6E6FF; // holidays and weekly rest days on paper
constexpr int kImpresoFalso = 0x969696;   // dates that do not exist on paper

struct Columnas {
    std::array<double, kDias + 1> ancho{}; // 0: the month names
    double total() const {
        double t = 0;
        for (double a : ancho) t += a;
        return t;
    }
};

Columnas medir(DestinoImpresion& d, const Datos& datos, bool acortar) {
    Columnas c;
    for (int m = 1; m <= kMeses; ++m)
        c.ancho[0] = std::max(c.ancho[0], d.TextWidth(ModeloAnual::nombreMes(m, acortar)) + 180);
    for (int dia = 1; dia <= kDias; ++dia) {
        double a = d.TextWidth(QString::number(dia)) + 120;
        for (int m = 1; m <= kMeses; ++m) a = std::max(a, d.TextWidth(datos.celda(m, dia).texto) + 90);
        c.ancho[std::size_t(dia)] = std::max(a, 320.0);
    }
    return c;
}

// A cell's fill on paper: the holiday shade, covered by the colour mode's
// colour, and the grey of a date that does not exist over both.
int fondoImpreso(const Datos& datos, int mes, int dia) {
    const Celda& c = datos.celda(mes, dia);
    if (!c.existe) return kImpresoFalso;
    if (c.colorModo > 0) return c.colorModo;
    return c.festivo ? kImpresoFestivo : kColorBlanco;
}

// One employee's page: header, table, and the legend under it or after it.
void paginaEmpleado(DestinoImpresion& d, const TrabajoImpresion& t, const Datos& datos,
                    const QString& nombre, bool ultimo) {
    const GeometriaImpresora& g = d.impresora();
    const double offX = d.lngOffsetX();
    const int primera = d.Pagina();
    Horario::CuadroImpresion cab;
    cab.margenY = t.margenY;
    cab.nombreEmpresa = t.nombreEmpresa;
    cab.primeraPagina = primera;

    bool acortar = false;
    Columnas col = medir(d, datos, false);
    const double disponible = g.ScaleWidth - 2 * kMargenXAnual;
    if (col.total() > disponible) {
        acortar = true;
        col = medir(d, datos, true);
        for (int dia = 1; dia <= kDias; ++dia) col.ancho[std::size_t(dia)] -= 40;
    }
    if (col.total() > disponible) { // still too wide: every column shrinks alike
        const double f = disponible / col.total();
        for (double& a : col.ancho) a *= f;
    }
    // The table, month names included, centred on the paper.
    const double x0 = offX + std::round(std::max<double>(kMargenXAnual, (g.ScaleWidth - col.total()) / 2));

    // Page number, company, then the year, the incidence type and the employee.
    Horario::cabeceraPagina(d, cab, 100);
    d.CurrentX = x0;
    d.Print(QStringLiteral("Cuadrante anual de ") + QString::number(t.anyo));
    if (t.modo > 0) {
        d.CurrentX = x0;
        d.Print(QStringLiteral("(") + t.nombreIncidencia + QStringLiteral(")"));
    }
    d.CurrentY += 100;
    d.CurrentX = x0;
    d.Print(QStringLiteral("Empleado: ") + nombre);
    d.setFontBold(false);

    const double alto = d.TextHeight(QStringLiteral("0")) + 2 * kInterLineaAnual;
    double y = d.CurrentY + 150;
    const double yIni = y;
    const auto celdaTexto = [&](double x, double w, double yy, const QString& s, bool centrado) {
        d.CurrentX = centrado ? x + (w - d.TextWidth(s)) / 2 : x + 90;
        d.CurrentY = yy + kInterLineaAnual;
        d.Print(s);
    };
    // The header row of day numbers.
    d.setFontBold(true);
    double x = x0 + col.ancho[0];
    for (int dia = 1; dia <= kDias; ++dia) {
        celdaTexto(x, col.ancho[std::size_t(dia)], y, QString::number(dia), true);
        x += col.ancho[std::size_t(dia)];
    }
    d.setFontBold(false);
    y += alto;
    for (int m = 1; m <= kMeses; ++m) {
        d.Linea(x0, y, x0 + col.total(), y);
        celdaTexto(x0, col.ancho[0], y, ModeloAnual::nombreMes(m, acortar), false);
        x = x0 + col.ancho[0];
        for (int dia = 1; dia <= kDias; ++dia) {
            const double w = col.ancho[std::size_t(dia)];
            const int fondo = fondoImpreso(datos, m, dia);
            if (fondo != kColorBlanco) {
                d.FillSolid = true;
                d.FillColor = Varios::ColorAQColor(fondo);
                d.Caja(x, y, x + w, y + alto, true);
                d.FillSolid = false;
            }
            const QString& s = datos.celda(m, dia).texto;
            if (!s.isEmpty()) celdaTexto(x, w, y, s, true);
            x += w;
        }
        y += alto;
    }
    d.Linea(x0, yIni, x0 + col.total(), yIni);
    d.Linea(x0, y, x0 + col.total(), y);
    x = x0;
    for (std::size_t c = 0; c <= col.ancho.size(); ++c) {
        d.Linea(x, yIni, x, y);
        if (c < col.ancho.size()) x += col.ancho[c];
    }
    d.CurrentY = y;
    Imprimir::ImprimePie(d, x0); // the note goes right under the grid, before any legend

    const bool conLeyenda = t.leyenda != 0 && t.modo == 0;
    Horario::CuadroImpresion ley;
    if (conLeyenda) {
        ley.datos = comoMensual(datos);
        ley.leyenda = t.leyenda;
        ley.margenY = t.margenY;
        ley.nombreEmpresa = t.nombreEmpresa;
        ley.primeraPagina = primera;
        ley.tituloLeyenda = QStringLiteral("Tipos de Turno en ") + nombre + QStringLiteral(" en el año ") +
                            QString::number(t.anyo);
    }
    const Horario::SitioLeyenda sitio{x0, col.total(), t.leyenda == 1};
    if (conLeyenda && t.leyenda == 1) Horario::ImprTipos(d, ley, sitio);
    if (conLeyenda && t.leyenda == 2) {
        Imprimir::FinPagina(d);
        Horario::cabeceraPagina(d, ley, 100);
        Horario::ImprTipos(d, ley, sitio);
    }
    if (ultimo) Imprimir::FinImpresion(d, x0, false);
}

} // namespace

void ImprimirAnual(DestinoImpresion& d, Database& db, const TrabajoImpresion& t) {
    ErrorScope pila("FrmAnual \\ ImprimirAnual");
    try {
        const int n = int(t.empleados.size());
        for (int i = 0; i < n; ++i) {
            const int emp = t.empleados[std::size_t(i)];
            const Datos datos = rellenar(db, {emp, t.anyo, t.modo, t.colorModo});
            if (!datos.fallos.isEmpty())
                throw KvError(5, QStringLiteral("FrmAnual"),
                              QStringLiteral("No se pudo leer el año del empleado ") + QString::number(emp));
            const QString nombre = t.nombreCompleto ? BaseDatos::NombreApellidos(emp) : BaseDatos::BuscaApodo(emp);
            if (i > 0) Imprimir::FinPagina(d);
            paginaEmpleado(d, t, datos, nombre, i == n - 1);
        }
        if (n == 0) Imprimir::FinImpresion(d, d.lngOffsetX() + kMargenXAnual);
    } catch (...) {
        if (!d.terminado()) d.Abortar();
        throw;
    }
}

} // namespace Anual
