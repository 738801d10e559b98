/*
 * Draws an employee's figures as framed pages with a grey title band over each section. Imprimir
 * opens the first page and walks the sections, while Pagina does the drawing. Its methods hand the
 * position on through the target's CurrentY, so each one starts where the previous one left it and
 * their order matters. Page breaks are decided before drawing, by comparing CurrentY with the foot
 * of the frame.
 */
#include "statistics/ImpresionResumen.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "incidences/FormatoIncidencias.h"
#include "printing/Imprimir.h"
#include "statistics/ResumenEmpleado.h"

#include <algorithm>
#include <climits>

namespace {

constexpr double MargenX = 2600;
constexpr double Banda = 360;

struct Pagina {
    DestinoImpresion& d;
    const ImpresionResumen::DatosCabecera& c;
    // Height kept free at the foot of the page through pie(), and the top of the frame on a
    // "RESUMEN" page. Imprimir sets it to lngOffsetY plus 1900.
    double margenY = 0;

    double ancho() const { return d.ScaleWidth() - 2 * MargenX; }
    double pie() const { return d.impresora().ScaleHeight - margenY; }

    // Leaves CurrentY just below the period line and the font not bold. The callers that frame the
    // page under it add their own gap of 1000.
    void cabecera() {
        const double x0 = d.lngOffsetX() + 1500;
        d.CurrentY = d.lngOffsetY() + 300;
        d.setFontBold(true);
        d.CurrentX = d.lngOffsetX() + (d.ScaleWidth() - d.TextWidth(glbNombreEmpresa)) / 2;
        d.Print(glbNombreEmpresa);
        d.CurrentY = d.lngOffsetY() + 400;
        d.setFontBold(false);
        const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
        d.CurrentX = d.lngOffsetX() + d.ScaleWidth() - d.TextWidth(pag) - 700;
        d.Print(pag);
        d.setFontBold(true);
        const auto linea = [&](const QString& t) {
            d.CurrentY += 100;
            d.CurrentX = x0;
            d.Print(t);
        };
        d.CurrentX = x0;
        d.Print(QStringLiteral("Resumen Individual"));
        linea(QStringLiteral("Empleado: ") + c.empleado);
        // Without a department to name, only the gap of 100 is added, so the period line moves up
        // by one line of text.
        if (c.departamento != Varios::TodosLosDepartamentos && !c.departamento.isEmpty())
            linea(QStringLiteral("Dpto = ") + c.departamento);
        else
            d.CurrentY += 100;
        // A given periodo replaces the dates altogether; inicio and fin are read only when it is
        // empty.
        linea(QStringLiteral("Periodo: ") +
              (c.periodo.isEmpty() ? FormatoIncidencias::FechaMedia(c.inicio) + QStringLiteral(" al ") +
                                         FormatoIncidencias::FechaMedia(c.fin)
                                   : c.periodo));
        d.setFontBold(false);
    }

    // Frames from the current height down to pie(), then puts CurrentY back so that the next band
    // starts at the frame's top edge.
    void marco() {
        const double y0 = d.CurrentY;
        d.Caja(MargenX, y0, MargenX + ancho(), pie());
        d.CurrentY = y0;
    }

    // Repeats the opening steps of Imprimir (header, gap of 1000, frame) after closing the page,
    // so that continued pages look like the first.
    void nuevaPagina() {
        Imprimir::FinPagina(d);
        cabecera();
        d.CurrentY += 1000;
        marco();
    }

    // Fill colour and fill flag belong to the shared target, so they are saved and put back;
    // otherwise later boxes would come out grey. CurrentY ends 200 under the band: one drawn at
    // 3000 ends at 3360 and the content starts at 3560.
    void banda(const QString& titulo) {
        const QColor relleno = d.FillColor;
        const bool solido = d.FillSolid;
        d.FillColor = QColor(0xCC, 0xCC, 0xCC);
        d.FillSolid = true;
        const double y1 = d.CurrentY;
        d.Caja(MargenX, y1, MargenX + ancho(), y1 + Banda, true);
        d.setFontBold(true);
        // Centres the text in the height of the band: with y1 at 3000 and a text 240 high, it
        // starts at 3000 + 180 - 120 = 3060.
        d.CurrentY = y1 + Banda / 2 - d.TextHeight(titulo) / 2;
        d.CurrentX = (d.ScaleWidth() - d.TextWidth(titulo)) / 2;
        d.Print(titulo);
        d.FillColor = relleno;
        d.FillSolid = solido;
        d.setFontBold(false);
        d.CurrentY = y1 + Banda + 200;
    }

    // The shift figures as seven rows of texts, days at the left and hours
    // at the right. When too little of the page is left, they go on the next
    // page under a "RESUMEN" band.
    void filasTurnos(const clsEstadistica& e) {
        // With a zero offset and pie() at 14000, the rows move to a new page once CurrentY is
        // beyond 12300.
        if (d.CurrentY - 2 * d.lngOffsetY() > pie() - 1700) {
            Imprimir::FinPagina(d);
            cabecera();
            // Here the frame starts at the fixed height margenY instead of following the header as
            // in nuevaPagina. CurrentY is set again after the box so that the band lies on its top
            // edge.
            d.CurrentY = margenY;
            d.Caja(MargenX, margenY, MargenX + ancho(), d.impresora().ScaleHeight - margenY);
            d.CurrentY = margenY;
            banda(QStringLiteral("RESUMEN"));
            d.CurrentY += 400;
        }
        const double derecha = d.impresora().ScaleWidth - MargenX - 2800;
        const double izquierda = MargenX + 400;
        const auto hs = [](qint64 m) {
            // The minutes are 64-bit but the formatter is given 32 bits, so a larger total is held
            // at the limit instead of wrapping round.
            return Fechas::FormateaMinutos(qint32(std::clamp<qint64>(m, INT32_MIN, INT32_MAX)), 10);
        };
        const auto n = [](qint64 v) { return QString::number(v); };
        struct Fila {
            QString izq;
            double xIzq;
            QString der;
            double xDer;
            bool negritaIzq;
            bool negritaDer;
        };
        // Types 1 to 4 are held at positions 0 to 3; the last one has no hours beside it and is
        // printed after the loop.
        const QString especial[4] = {glbTiposEspeciales[1].Nombre, glbTiposEspeciales[2].Nombre,
                                     glbTiposEspeciales[3].Nombre, glbTiposEspeciales[4].Nombre};
        const Fila filas[] = {
            {QStringLiteral("Días trabajados: ") + n(e.DiasTot), izquierda,
             QStringLiteral("Horas Totales: ") + hs(e.HsTotales), derecha, true, true},
            {QStringLiteral("Festivos: ") + n(e.DiasFest), izquierda + 240,
             QStringLiteral("Festivas: ") + hs(e.HsFestivas), derecha + 240, false, false},
            {QStringLiteral("Laborables: ") + n(e.DiasLaborables()), izquierda + 240,
             QStringLiteral("Laborables: ") + hs(e.HsLaborables()), derecha + 240, false, false},
            {especial[0] + QStringLiteral(": ") + n(e.Vacs), izquierda,
             QStringLiteral("Nocturnas: ") + hs(e.HsNocturnas), derecha + 240, true, false},
            {especial[1] + QStringLiteral(": ") + n(e.Enf), izquierda,
             QStringLiteral("Diurnas: ") + hs(e.HsDiurnas()), derecha + 240, true, false},
            {especial[2] + QStringLiteral(": ") + n(e.Permisos), izquierda,
             QStringLiteral("Festivas-nocturnas: ") + hs(e.HsFestNoct), derecha + 240, true, false},
        };
        for (const Fila& f : filas) {
            // Print moves CurrentY down, so the height is kept and restored to set the right-hand
            // text on the same line as the left one.
            const double y = d.CurrentY;
            d.setFontBold(f.negritaIzq);
            d.CurrentX = f.xIzq;
            d.Print(f.izq);
            d.CurrentY = y;
            d.setFontBold(f.negritaDer);
            d.CurrentX = f.xDer;
            d.Print(f.der);
            d.CurrentY += 40;
        }
        // "Libre" as the seventh row, 40 twips under the sixth.
        d.setFontBold(true);
        d.CurrentX = izquierda;
        d.Print(especial[3] + QStringLiteral(": ") + n(e.Libres));
        d.setFontBold(false);
    }
};

} // namespace

namespace ImpresionResumen {

// Does nothing when there is no print target. An exception while drawing reaches manejarYRelanzar,
// so the caller must expect it to be raised again.
void Imprimir(const ResumenEmpleado& r, const DatosCabecera& c, const char* procedimiento) {
    ErrorScope pila(procedimiento);
    try {
        DestinoImpresion* destino = ::Imprimir::glbImpresion();
        if (!destino) return;
        DestinoImpresion& d = *destino;
        Pagina p{d, c, d.lngOffsetY() + 1900};
        d.FillColor = Qt::white;
        p.cabecera();
        d.CurrentY += 1000;
        p.marco();
        // Section 0 is the shifts and section i is incidence i - 1, hence the <=: three incidence
        // types give i from 0 to 3, four sections. Without incidences the shifts are still
        // printed.
        for (int i = 0; i <= int(r.ResultIncis().size()); ++i) {
            const QString titulo =
                i == 0 ? QStringLiteral("TURNOS") : ResumenEmpleado::nombreTipo(r.ResultIncis()[std::size_t(i - 1)]);
            // Tested before the band is drawn, so that a title is not left at the foot with its
            // figures on the next page. The shift section makes a further test of its own in
            // filasTurnos.
            if (d.CurrentY - 2 * d.lngOffsetY() > p.pie() - 2000) p.nuevaPagina();
            d.CurrentX = MargenX;
            p.banda(titulo);
            if (i == 0) {
                p.filasTurnos(r.ResultTurnos());
            } else {
                const clsEstadisticaInci& s = r.ResultIncis()[std::size_t(i - 1)];
                ::Imprimir::EstadisticaInci e;
                // The print routine takes plain values, so the working-day figures, which the
                // source works out by method, are stored here as fields.
                e.Id = s.Id;
                e.DiasTotales = s.DiasTotales;
                e.Totales = s.Totales;
                e.DiasFestivos = s.DiasFestivos;
                e.TotalFestivos = s.TotalFestivos;
                e.DiasLaborables = s.DiasLaborables();
                e.TotalLaborables = s.TotalLaborables();
                e.Maximo = s.Maximo;
                ::Imprimir::ImprimeEstadInci(d, e, MargenX);
            }
            d.CurrentY += 200;
        }
        // Moves to the foot of the page before closing, wherever the last section ended.
        d.CurrentY = d.ScaleHeight() - p.margenY;
        ::Imprimir::FinImpresion(d, MargenX);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace ImpresionResumen
