/*
 * Prints the month of one employee in one of three forms, chosen in imprimir mainly by the open
 * tab. That function builds an Impresion, whose empezar refuses paper that is too narrow and
 * otherwise sets the margins the drawing methods share. The calendar and the chart both draw the
 * page header, their body and the foot, then set the cursor and call totales, which decides from
 * that cursor whether the totals need a new page. Their document is ended in imprimir, after the
 * drawing. The summary is handed over to ImpresionResumen.
 */
#include "dayviews/ImpresionMes.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/CeldasMes.h"
#include "dayviews/TurnEmplMes.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"
#include "statistics/ImpresionResumen.h"
#include "statistics/ctlResumenEmple.h"

#include <QComboBox>
#include <QDate>
#include <QTabWidget>
#include <cmath>

namespace {
// The panel's width and the design places of its pages, in twips.
constexpr double AnchoPanel = 7875;
constexpr double AnchoCelda = 1035;
constexpr double AltoCelda = 1050;
constexpr double IzqCeldas = 180;
constexpr double ArribaCeldas = 360;
constexpr double IzqFila = 420;
constexpr double AnchoFila = 5415;
constexpr double AltoFila = 135;
constexpr double ArribaFila = 195;
// Not the full pitch: grafico adds 80 more per row, so the days stand 280 apart.
constexpr double PasoFila = 200;
constexpr double Banda = 360;

// One printing run. It keeps references to the target, the view and its content, so these must
// outlive it, and empezar has to succeed before calendario or grafico, because the margins are 0
// until then.
class Impresion {
public:
    Impresion(DestinoImpresion& d, const TurnEmplMes& v, bool completo) : d(d), v(v), c(v.contenido()) {
        const int id = v.ComboEmpl()->currentData().toInt();
        empleado = completo ? BaseDatos::NombreApellidos(id) : v.ComboEmpl()->currentText();
        if (empleado.trimmed().isEmpty()) empleado = v.ComboEmpl()->currentText();
    }

    bool empezar() {
        const GeometriaImpresora& p = d.impresora();
        // The panel counts as 900 narrower than it is: on paper 11975 wide the margin is (11975 -
        // 7875 + 900) / 2 = 2500. Paper up to 7075 wide gives 50 or less and is refused before
        // anything is drawn.
        margenX = std::nearbyint((p.ScaleWidth - AnchoPanel + 900) / 2);
        if (margenX <= 50) {
            MsgBox(QStringLiteral("La impresión es más ancha que el papel.\rCambie a orientación horizontal o "
                                  "reduzca el formulario antes de imprimir"),
                   Msg::Information);
            return false;
        }
        // The printer's offset goes into both margins here, after the width test, so code that
        // adds margenX or margenY must not add the offset again.
        margenX += d.lngOffsetX();
        horizontal = p.Orientation == 2;
        margenY = d.lngOffsetY() + (horizontal ? 1300 : 2900);
        d.FillColor = Qt::white;
        return true;
    }

    // The titles are placed from the printer's offset and the paper's width, not from margenX, so
    // they do not move with the panel; the hour marks do, since they belong to the chart's frame.
    // Its own catch lets the page body go on after a failure here.
    void cabecera(bool marcas) {
        ErrorScope pila("TurnEmplMes \\ ImprimeCabecera");
        try {
            const double ox = d.lngOffsetX();
            const double ancho = d.impresora().Width;
            d.CurrentY = d.lngOffsetY() + 300;
            d.setFontBold(true);
            d.CurrentX = ox + (ancho - d.TextWidth(glbNombreEmpresa)) / 2;
            d.Print(glbNombreEmpresa);
            d.CurrentY = d.lngOffsetY() + 400;
            d.setFontBold(false);
            const QString pag = QStringLiteral("pág ") + QString::number(d.Pagina() + 1);
            d.CurrentX = ox + ancho - d.TextWidth(pag) - 700;
            d.Print(pag);
            d.setFontBold(true);
            const double x0 = ox + 1500;
            d.CurrentX = x0;
            d.Print(QStringLiteral("Turnos Mensuales"));
            d.CurrentY += 100;
            for (const QString& t : {QStringLiteral("Empleado: ") + empleado,
                                     QStringLiteral("Mes: ") + v.ComboMes()->currentText(),
                                     QStringLiteral("Año: ") + QString::number(c.anyo)}) {
                d.CurrentX = x0;
                d.Print(t);
            }
            if (marcas) {
                d.setFontBold(false);
                // Works out at margenY - 40 (195 - 135 - 100), above the first row, which stands
                // at margenY + 195.
                const double y = ArribaFila + margenY - AltoFila - 100;
                const double xs[3] = {IzqFila, IzqFila + AnchoFila / 2, IzqFila + AnchoFila};
                const char* const t[3] = {"00", "12", "24"};
                for (int i = 0; i < 3; ++i) {
                    d.CurrentX = xs[i] + margenX - 50;
                    d.CurrentY = y;
                    d.Print(QLatin1String(t[i]));
                }
            }
            d.setFontBold(false);
        } catch (...) {
            manejarYSeguir();
        }
    }

    void totales() {
        ErrorScope pila("TurnEmplMes \\ ImprimeEstadisticasTurnos");
        try {
            const GeometriaImpresora& p = d.impresora();
            const double c2 = p.ScaleWidth - margenX - 2800;
            const double c1 = margenX + 400;
            // The offset is taken off twice because margenY already holds it once. What is left
            // compares the cursor without offset to the page height less the plain top margin less
            // 1700: in portrait, on paper 16000 high, 16000 - 2900 - 1700 = 11400.
            if (d.CurrentY - 2 * d.lngOffsetY() > p.ScaleHeight - margenY - 1700) {
                Imprimir::FinPagina(d);
                cabecera(false);
                const double ancho = d.ScaleWidth() - 2 * margenX;
                d.Caja(margenX, margenY, margenX + ancho, margenY + p.ScaleHeight - 2 * margenY);
                const QColor relleno = d.FillColor;
                const bool solido = d.FillSolid;
                d.FillColor = QColor(204, 204, 204);
                d.FillSolid = true;
                d.Caja(margenX, margenY, margenX + ancho, margenY + Banda, true);
                d.FillColor = relleno;
                d.FillSolid = solido;
                d.setFontBold(true);
                const QString t = QStringLiteral("RESUMEN");
                d.CurrentY = margenY + Banda / 2 - d.TextHeight(t) / 2;
                d.CurrentX = (d.ScaleWidth() - d.TextWidth(t)) / 2;
                d.Print(t);
                d.setFontBold(false);
                d.CurrentY = margenY + Banda + 600;
            }
            const clsEstadistica& e = v.ctlRes()->ResultTurnos();
            const auto hs = [](qint64 m) { return Fechas::FormateaMinutos(qint32(m), 10); };
            const auto tipo = [](int t) { return glbTiposEspeciales[std::size_t(t)].Nombre + QStringLiteral(": "); };
            struct Fila {
                QString izq;
                bool sangriaIzq, negritaIzq;
                QString der;
                bool negritaDer;
            };
            // Figures for working days and daytime hours are worked out here as differences: 20
            // days worked with 3 on holidays give 17 under "Laborables". The last line has no
            // right half.
            const Fila filas[7] = {
                {QStringLiteral("Días trabajados: ") + QString::number(e.DiasTot), false, true,
                 QStringLiteral("Horas Totales: ") + hs(e.HsTotales), true},
                {QStringLiteral("Festivos: ") + QString::number(e.DiasFest), true, false,
                 QStringLiteral("Festivas: ") + hs(e.HsFestivas), false},
                {QStringLiteral("Laborables: ") + QString::number(e.DiasTot - e.DiasFest), true, false,
                 QStringLiteral("Laborables: ") + hs(e.HsTotales - e.HsFestivas), false},
                {tipo(1) + QString::number(e.Vacs), false, true, QStringLiteral("Nocturnas: ") + hs(e.HsNocturnas),
                 false},
                {tipo(2) + QString::number(e.Enf), false, true,
                 QStringLiteral("Diurnas: ") + hs(e.HsTotales - e.HsNocturnas), false},
                {tipo(3) + QString::number(e.Permisos), false, true,
                 QStringLiteral("Festivas-nocturnas: ") + hs(e.HsFestNoct), false},
                {tipo(4) + QString::number(e.Libres), false, true, QString(), false}};
            for (const Fila& f : filas) {
                // The left text moves the cursor down, so the line's height is kept to print the
                // right text beside it.
                const double y = d.CurrentY;
                d.setFontBold(f.negritaIzq);
                d.CurrentX = c1 + (f.sangriaIzq ? 240 : 0);
                d.Print(f.izq);
                if (!f.der.isEmpty()) {
                    d.CurrentY = y;
                    d.setFontBold(f.negritaDer);
                    d.CurrentX = c2 + (f.negritaDer ? 0 : 240);
                    d.Print(f.der);
                }
                d.CurrentY += 40;
            }
            d.setFontBold(false);
        } catch (...) {
            manejarYSeguir();
        }
    }

    void calendario() {
        cabecera(false);
        // Five weeks cover 35 cells; the sixth row appears only when celdaFin() goes past them. A
        // month that would fit in four rows still gets five.
        const int filas = c.celdaFin() > 35 ? 6 : 5;
        const double x0 = IzqCeldas + margenX;
        const double y0 = ArribaCeldas + margenY + 60;
        d.setFontBold(true);
        d.CurrentX = x0 + 3 * AnchoCelda;
        d.CurrentY = y0 - 300;
        d.Print(Utilidades::Capitaliza(v.ComboMes()->currentText()) + QLatin1Char('-') + QString::number(c.anyo));
        d.setFontBold(false);
        const double abajo = y0 + filas * AltoCelda;
        for (int f = 0; f <= filas; ++f) d.Linea(x0, y0 + f * AltoCelda, x0 + 7 * AnchoCelda, y0 + f * AltoCelda);
        for (int k = 0; k <= 7; ++k) d.Linea(x0 + k * AnchoCelda, y0, x0 + k * AnchoCelda, abajo);
        for (int i = 0; i < filas * 7; ++i) {
            try {
                const double xc = x0 + (i % 7) * AnchoCelda;
                const double yc = y0 + (i / 7) * AltoCelda;
                // With celdaDia1 = 2, cell 2 is day 1, while cells 0 and 1 give -1 and 0 and fall
                // outside the month.
                const int dia = i - c.celdaDia1 + 1;
                const bool delMes = dia >= 1 && dia <= int(c.dias.size());
                // The test of delMes must come first: dias has no entry for a cell outside the
                // month. Those cells are shaded grey, the holidays pink.
                if (!delMes || c.dias[std::size_t(dia - 1)].festivo) {
                    d.FillColor = delMes ? QColor(255, 224, 228) : QColor(238, 238, 238);
                    d.FillSolid = true;
                    d.Caja(xc, yc, xc + AnchoCelda, yc + AltoCelda, true);
                    d.FillColor = Qt::white;
                    d.FillSolid = false;
                }
                if (!delMes) continue;
                const CeldaMes& celda = c.dias[std::size_t(dia - 1)];
                d.setFontBold(true);
                d.CurrentX = xc + 360;
                d.CurrentY = yc + 20;
                d.Print(QString::number(dia));
                d.setFontBold(false);
                // The lines the cell shows, scrolled as it is on screen.
                QStringList lineas = celda.ausencia.isEmpty() ? v.celdas()->lineas(i)
                                                              : QStringList{QString(), celda.ausencia};
                // The first line stands 300 below the cell's top and the next ones 200 apart. An
                // absence has an empty first line, so its name falls at 500.
                for (int l = 0; l < lineas.size(); ++l) {
                    d.CurrentX = xc + 20;
                    d.CurrentY = yc + 300 + 200 * l;
                    d.ForeColor = Qt::black; // an absence's name too
                    d.Print(lineas[l]);
                }
                // Only while the cell's down arrow shows.
                if (v.celdas()->puedeBajar(i)) {
                    d.CurrentX = xc + 220;
                    d.CurrentY = yc + 860;
                    d.Print(QStringLiteral("- - etc - -"));
                }
            } catch (...) {
                manejarYSeguir();
            }
        }
        d.CurrentY = abajo;
        Imprimir::ImprimePie(d, x0);
        // In portrait without offset, five rows end at 8570 and the totals start at 10370; on
        // paper 16000 high they stay on the page. Six rows give 9620 + 1800 = 11420, just past the
        // limit of 11400 in totales, and the totals go to a new page.
        d.CurrentY = abajo + (horizontal ? 1200 : 1800);
        totales();
    }

    void grafico() {
        cabecera(true);
        const ContenidoDia& g = c.grafico;
        for (int r = 0; r < int(c.dias.size()); ++r) {
            try {
                const double y = ArribaFila + r * PasoFila + margenY + 80.0 * r;
                // Row r is day r + 1, so the chart's content needs a line for each day of the
                // month, in order.
                const LineaDia& linea = g.lineas[std::size_t(r)];
                d.ForeColor = linea.rojo ? QColor(255, 0, 0) : Qt::black;
                d.setFontBold(false);
                d.CurrentX = margenX;
                d.CurrentY = y + 20;
                d.Print(linea.texto);
                d.ForeColor = Qt::black;
                d.setFontBold(false);
                d.Caja(IzqFila + margenX, y, IzqFila + margenX + AnchoFila, y + AltoFila);
                for (const BarraDia& b : g.barras) {
                    if (b.linea != r) continue;
                    if (!b.resalta) { // an absence: its name in red, no bar
                        d.ForeColor = QColor(255, 0, 0);
                        d.CurrentX = IzqFila + margenX + AnchoFila * b.desde / 1440.0 + 100;
                        d.CurrentY = y - 20;
                        d.Print(b.tooltip);
                        d.ForeColor = Qt::black;
                        continue;
                    }
                    d.FillColor = QColor(0, 0, 255);
                    d.FillSolid = true;
                    d.Caja(IzqFila + margenX + AnchoFila * b.desde / 1440.0, y,
                           IzqFila + margenX + AnchoFila * b.hasta / 1440.0, y + AltoFila, true);
                    // White and hollow again, because the next row's frame is drawn with whatever
                    // fill is left.
                    d.FillColor = Qt::white;
                    d.FillSolid = false;
                }
            } catch (...) {
                manejarYSeguir();
            }
        }
        Imprimir::ImprimePie(d, margenX);
        // A cursor of 20000 lies past the limit in totales on portrait paper less than 24600 high
        // (20000 + 2900 + 1700), so the totals start a new page instead of following the chart.
        d.CurrentY = 20000;
        totales();
    }

    DestinoImpresion& d;
    const TurnEmplMes& v;
    const ContenidoMes& c;
    QString empleado;
    double margenX = 0;
    double margenY = 0;
    bool horizontal = false;
};
} // namespace

namespace ImpresionMes {

void imprimir(DestinoImpresion& d, const TurnEmplMes& v, bool nombreCompleto) {
    ErrorScope pila("TurnEmplMes \\ ImprimeMe");
    Impresion i(d, v, nombreCompleto);
    // The width test comes before the choice of form, so it stops the summary as well.
    if (!i.empezar()) {
        if (!d.terminado()) d.Abortar();
        return;
    }
    try {
        // Content that is not active prints the summary whatever tab is open.
        if (!v.contenido().activo || v.pestanyas()->currentIndex() == 2) {
            // The month's summary prints as the employee summary does.
            ImpresionResumen::DatosCabecera cab;
            cab.empleado = i.empleado;
            cab.departamento = QStringLiteral("Todos");
            cab.inicio = v.ctlRes()->inicio();
            cab.fin = v.ctlRes()->fin();
            ImpresionResumen::Imprimir(v.ctlRes()->resumen(), cab);
            return;
        }
        if (v.pestanyas()->currentIndex() == 0)
            i.calendario();
        else
            i.grafico();
        // This still draws on the document, so it has to come before Terminar.
        Imprimir::ImprimeRegistrado(d);
        d.Terminar();
    } catch (...) {
        manejarYSeguir();
        if (!d.terminado()) d.Abortar();
    }
}

} // namespace ImpresionMes
