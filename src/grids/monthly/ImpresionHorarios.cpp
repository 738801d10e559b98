#include "grids/monthly/ImpresionHorarios.h"

#include "companyfiles/ExportarTexto.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosColecciones.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "grids/monthly/ImpresionLeyenda.h"
#include "platform/DiaNumero.h"
#include "printing/IImprimibleHorario.h"
#include "printing/Imprimir.h"

#include <cmath>
#include <numeric>

namespace Horario {

namespace {

constexpr int kRosa = 0xE6E6FF;        // RGB(255, 230, 230): holidays and rest days
constexpr double kEscalaMinima = 0.6;  // below it the grid's text would be too small to read

int suma(const Anchos& a) {
    return std::accumulate(a.begin(), a.end(), 0);
}

// The two lines of a day's heading: the weekday's letter, and the day of the
// month right-aligned in two characters.
std::pair<QString, QString> lineasCabecera(const Dia& dia) {
    const QString letra = dia.cabecera.section(QStringLiteral("\r\n"), 0, 0);
    return {letra, QString::number(DiaNumero::aFecha(dia.dia).day()).rightJustified(2)};
}

// A name cut at its end until it fits its column.
QString nombreRecortado(const DestinoImpresion& d, QString nombre, int ancho) {
    if (d.TextWidth(nombre) + 30 <= ancho) return nombre;
    while (!nombre.isEmpty() && d.TextWidth(nombre) + 30 >= ancho) nombre.chop(1);
    return nombre;
}

} // namespace

CuadroImpresion cuadroImpresion(Database& db, const Parametros& pantalla, const EleccionHorario& e) {
    ErrorScope pila("Horarios \\ cuadroImpresion");
    CuadroImpresion c;
    Parametros p = pantalla;
    switch (e.periodo) {
    case 0:
        c.intIntervalo = 1;
        p.primerDia = Fechas::InicioMes(pantalla.primerDia);
        break;
    case 1:
        c.intIntervalo = 2;
        p.primerDia = Fechas::InicioProxMes(pantalla.primerDia);
        break;
    default:
        c.intIntervalo = 0;
        break;
    }
    p.nombreCompleto = e.nombreCompleto;
    // Full names of a grid sorted by name come out in nickname order.
    if (e.nombreCompleto && p.campoOrden == kvNombre) p.campoOrden = kCampoApodo;
    c.leyenda = p.modo > 0 ? 0 : e.leyenda;
    c.margenY = e.margenY;
    c.interLinea = glbOpciones.InterLinea;
    if (e.nombreCompleto) c.cabeceraNombres = QStringLiteral("Nombre");
    c.nombreEmpresa = glbNombreEmpresa;
    if (p.modo > 0)
        if (const clsIncidencia* t = glbColIncid.buscar(QString::number(p.modo))) c.nombreIncidencia = t->Nombre;
    c.datos = rellenar(db, p);
    // A printout with rows or shifts missing would pass for the real schedule.
    if (!c.datos.fallos.isEmpty())
        throw KvError(kvObjectError + 561, QStringLiteral("Horarios"),
                      QStringLiteral("No se han podido leer todos los datos del cuadrante: ") +
                          c.datos.fallos.join(QStringLiteral(", ")));
    if (c.intIntervalo != 0) {
        c.diasImpresos = std::clamp(Fechas::DiasMes(p.primerDia), 1, kDias);
        for (int f = 0; f < c.datos.numFilas(); ++f)
            for (int i = c.diasImpresos; i < kDias; ++i) c.datos.celda(f, i) = Celda{};
    }
    return c;
}

QString tituloImpresion(const CuadroImpresion& c, bool leyenda) {
    if (leyenda && !c.tituloLeyenda.isEmpty()) return c.tituloLeyenda;
    const int primero = c.datos.parametros.primerDia;
    if (c.intIntervalo == 0)
        return (leyenda ? QStringLiteral("Tipos de Turno del ") : QStringLiteral("Cuadrante mensual del ")) +
               Exportar::FechaMedia(primero) + QStringLiteral(" al ") + Exportar::FechaMedia(primero + kDias - 1);
    const QDate f = DiaNumero::aFecha(primero);
    return (leyenda ? QStringLiteral("Tipos de Turno en ") : QStringLiteral("Cuadrante mensual de ")) +
           Fechas::NombreMes(f.month()) + QStringLiteral(" de ") + QString::number(f.year());
}

void cabeceraPagina(DestinoImpresion& d, const CuadroImpresion& c, double derecha) {
    const GeometriaImpresora& g = d.impresora();
    const QString pagina = QStringLiteral("pág ") + QString::number(d.Pagina() - c.primeraPagina + 1);
    d.setFontBold(false);
    d.CurrentY = d.lngOffsetY() + 300;
    d.CurrentX = d.lngOffsetX() + g.ScaleWidth - d.TextWidth(pagina) - derecha;
    d.Print(pagina);
    d.CurrentY = c.margenY + d.lngOffsetY();
    d.setFontBold(true);
    d.CurrentX = d.lngOffsetX() + (g.ScaleWidth - d.TextWidth(c.nombreEmpresa)) / 2;
    const double base = d.FontSize();
    d.setFontSize(base + 2);
    d.Print(c.nombreEmpresa);
    d.setFontSize(base);
}

void ImprimirHorarios(DestinoImpresion& d, const CuadroImpresion& c) {
    ErrorScope pila("Horarios \\ ImprimirHorarios");
    const Datos& datos = c.datos;
    const GeometriaImpresora& g = d.impresora();
    const double offY = d.lngOffsetY();
    const int il = c.interLinea;
    d.setFontBold(false);
    d.ForeColor = Qt::black;

    // The columns in the printout's own font, narrowed for the paper like the
    // screen grid would be; the names may be recapitalised on the way.
    Datos nombres;
    nombres.filas = datos.filas;
    const Medidor medir = [&d](const QString& t) { return int(std::ceil(d.TextWidth(t))); };
    Anchos a = calcularAnchos(datos, c.cabeceraOrden, c.mostrarColOrden, medir);
    if (!c.cabeceraNombres.isEmpty()) a[0] = std::max(a[0], medir(c.cabeceraNombres) + 90);
    const int sobrante = int(std::lround(suma(a) - g.ScaleWidth + 500));
    if (sobrante > 0) estrechar(nombres, a, sobrante);
    // Still wider than the paper: smaller, never cut off.
    if (suma(a) + 200 > g.ScaleWidth) {
        const double f = (g.ScaleWidth - 200) / suma(a);
        if (f < kEscalaMinima)
            throw KvError(Imprimir::ErrAnchoPapel, QStringLiteral("Horarios"),
                          QStringLiteral("El cuadrante no cabe en el ancho del papel"));
        for (int& w : a) w = int(std::floor(w * f));
        d.setFontSize(d.FontSize() * f);
    }

    std::array<double, kColumnas> pos{};
    for (int i = 1; i < kColumnas; ++i) pos[std::size_t(i)] = pos[std::size_t(i - 1)] + a[std::size_t(i - 1)];
    const double anchoFG = suma(a);
    const double margenX = std::round((g.ScaleWidth - anchoFG) / 2 + d.lngOffsetX());
    const int ultima = 1 + std::clamp(c.diasImpresos, 1, kDias); // last column printed
    const double xFin = margenX + pos[std::size_t(ultima)] + a[std::size_t(ultima)];
    const double alto = d.TextHeight(QStringLiteral("00"));
    const QString titulo = tituloImpresion(c, false);
    const QColor rosa = Varios::ColorAQColor(kRosa);
    d.FillSolid = true;
    double yCuadro = 0;

    const auto cabecera = [&] {
        cabeceraPagina(d, c, 250);
        d.CurrentX = margenX;
        d.Print(titulo);
        if (datos.parametros.modo > 0) {
            d.CurrentX = margenX;
            d.Print(QStringLiteral("(") + c.nombreIncidencia + QStringLiteral(")"));
        }
        yCuadro = std::round(d.CurrentY + 200);
        d.Linea(margenX - 100, yCuadro, xFin, yCuadro);
        const double y = yCuadro + il;
        d.setFontBold(false);
        const auto en = [&](int col, const QString& t) {
            d.CurrentX = margenX + pos[std::size_t(col)] + 50;
            d.CurrentY = y;
            d.Print(t);
        };
        if (a[0] > 0 && !c.cabeceraNombres.isEmpty()) en(0, c.cabeceraNombres);
        if (a[1] > 0 && !c.cabeceraOrden.isEmpty()) en(1, c.cabeceraOrden);
        for (int col = 2; col <= ultima; ++col) {
            const auto [letra, numero] = lineasCabecera(datos.dias[std::size_t(col - 2)]);
            en(col, letra);
            d.CurrentX = margenX + pos[std::size_t(col)] + 50;
            d.Print(numero);
        }
        const double yRegla = y + 2 * alto;
        d.Linea(margenX - 100, yRegla, xFin, yRegla);
        d.CurrentX = margenX;
        d.CurrentY = yRegla + il;
    };
    const auto verticales = [&] {
        const double y2 = d.CurrentY;
        d.Linea(margenX - 100, yCuadro, margenX - 100, y2);
        for (int col = 1; col <= ultima; ++col) {
            if (a[std::size_t(col)] == 0) continue; // a hidden column shares the next one's rule
            const double x = margenX + pos[std::size_t(col)];
            d.Linea(x, yCuadro, x, y2);
        }
        d.Linea(xFin, yCuadro, xFin, y2);
        d.CurrentY = y2;
    };

    cabecera();
    for (int r = 0; r < datos.numFilas(); ++r) {
        // Keep as much room at the foot as the header takes at the top.
        if ((d.CurrentY - offY) + 300 > g.ScaleHeight - (yCuadro - offY)) {
            d.CurrentY -= il;
            verticales();
            Imprimir::FinPagina(d);
            cabecera();
        }
        const double y = d.CurrentY;
        d.CurrentX = margenX;
        d.Print(nombreRecortado(d, nombres.filas[std::size_t(r)].nombre, a[0]));
        if (a[1] > 0 && !datos.filas[std::size_t(r)].valorOrden.isEmpty()) {
            d.CurrentX = margenX + pos[1] + 50;
            d.CurrentY = y;
            d.Print(datos.filas[std::size_t(r)].valorOrden);
        }
        for (int col = 2; col <= ultima; ++col) {
            const int i = col - 2;
            const Celda& celda = datos.celda(r, i);
            const double x1 = margenX + pos[std::size_t(col)];
            const double x2 = x1 + a[std::size_t(col)];
            if (datos.dias[std::size_t(i)].festivo) {
                d.FillColor = rosa;
                d.Caja(x1, y - il, x2, y + alto, true);
            }
            if (celda.colorModo > 0) { // user or shift-type colour, over the holiday mark
                d.FillColor = Varios::ColorAQColor(celda.colorModo);
                d.Caja(x1, y - il, x2, y + alto, true);
            }
            if (!celda.texto.isEmpty() && a[std::size_t(col)] > 0) {
                d.CurrentX = x1 + 50;
                d.CurrentY = y;
                d.Print(celda.texto);
            }
        }
        d.Linea(margenX - 100, y + alto, xFin, y + alto);
        d.CurrentX = margenX;
        d.CurrentY = y + alto + il;
    }
    d.CurrentY -= il;
    verticales();
    Imprimir::ImprimePie(d, margenX);

    const SitioLeyenda sitio{margenX, anchoFG, c.leyenda == 1};
    if (c.leyenda == 1 || c.leyenda == 2) {
        try {
            if (c.leyenda == 2) Imprimir::FinPagina(d);
            ImprTipos(d, c, sitio);
        } catch (...) {
            manejarYSeguir(); // told by the legend; the job still ends properly
        }
    }
    d.setFontBold(false);
    Imprimir::ImprimeRegistrado(d);
    d.Terminar();
}

} // namespace Horario
