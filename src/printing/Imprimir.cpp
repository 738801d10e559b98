#include "printing/Imprimir.h"

#include "core/Globales.h"
#include "core/VersionPrograma.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"

#include <QDate>
#include <QLocale>
#include <QPrinterInfo>
#include <cmath>

namespace Imprimir {

namespace {
DestinoImpresion* actual = nullptr;
} // namespace

DestinoImpresion* glbImpresion() {
    return actual;
}

void ponerImpresion(DestinoImpresion* destino) {
    actual = destino;
}

QString& glbNotaPie() {
    static QString nota;
    return nota;
}

void ImprimeRegistrado(DestinoImpresion& d) {
    ErrorScope pila("Imprimir \\ ImprimeRegistrado");
    const bool negrita = d.FontBold();
    QString texto = QStringLiteral("Kavrelo ") + VersionPrograma::texto();
    const double y = d.impresora().ScaleHeight - 300 + d.lngOffsetY();
    intentar([&] {
        d.setFontBold(false);
        d.CurrentY = y;
        d.CurrentX = (d.impresora().ScaleWidth - d.TextWidth(texto)) / 2 + d.lngOffsetX();
        d.Print(texto);
    });
    if (glbOpciones.PrintFecha) {
        intentar([&] {
            texto = QLocale().toString(QDate::currentDate(), QStringLiteral("dd-MMM-yy"));
            d.CurrentY = y;
            d.CurrentX = d.impresora().ScaleWidth - d.TextWidth(texto) - 250 + d.lngOffsetX();
            d.Print(texto);
        });
    }
    d.setFontBold(negrita);
}

void ImprimePie(DestinoImpresion& d, double x) {
    ErrorScope pila("Imprimir \\ ImprimePie");
    QString& nota = glbNotaPie();
    if (nota.trimmed().isEmpty()) return;
    intentar([&] {
        const QString etiqueta = QStringLiteral("Nota: ");
        d.CurrentY += 200;
        d.CurrentX = x;
        d.setFontBold(true);
        const double yNota = d.CurrentY;
        d.Print(etiqueta);
        d.setFontBold(false);
        const double anchoEtiqueta = d.TextWidth(etiqueta);
        // The target's own width: the printable width on paper, the whole
        // sheet on a preview page (whose left edge x already carries the
        // margin, so with even margins both cut the note alike).
        const double limite =
            std::max(300.0, std::round(d.ScaleWidth() - 2 * x - anchoEtiqueta + 60));
        if (d.TextWidth(nota) > limite) {
            nota.chop(1);
            while (!nota.isEmpty() && d.TextWidth(nota) >= limite)
                nota.chop(1);
        }
        d.CurrentX = x + anchoEtiqueta + 60;
        d.CurrentY = yNota;
        d.Print(nota);
    });
}

void FinPagina(DestinoImpresion& d) {
    ImprimeRegistrado(d);
    d.NuevaPagina();
}

void FinImpresion(DestinoImpresion& d, double x, bool conNota) {
    if (conNota) ImprimePie(d, x);
    ImprimeRegistrado(d);
    d.Terminar();
}

bool SoportaDuplex(const QString& nombreImpresora) {
    ErrorScope pila("Imprimir \\ SoportaDuplex");
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombreImpresora);
    if (info.isNull()) return false;
    const auto modos = info.supportedDuplexModes();
    for (auto m : modos)
        if (m != QPrinter::DuplexNone && m != QPrinter::DuplexAuto) return true;
    return false;
}

QString numeroCorto(double valor) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor, 'g', 7);
}

void ImprimeEstadInci(DestinoImpresion& d, const EstadisticaInci& estad, double x) {
    ErrorScope pila("Imprimir \\ ImprimeEstadInci");
    const double x2 = d.impresora().ScaleWidth - x - 2800;
    QString nombre;
    intentar([&] { nombre = BaseDatos::BuscaNombreIncidencia(estad.Id); });
    auto en = [&](double px, double py, const QString& t) {
        intentar([&] {
            d.CurrentX = px;
            d.CurrentY = py;
            d.Print(t);
        });
    };
    const double y0 = std::round(d.CurrentY);
    d.setFontBold(true);
    en(x + 400, y0, QStringLiteral("Días: ") + QString::number(estad.DiasTotales));
    en(x2, y0, QStringLiteral("Total ") + nombre + QStringLiteral(": ") + numeroCorto(estad.Totales));
    d.setFontBold(false);
    d.CurrentY += 40;
    double y = d.CurrentY;
    en(x + 640, y, QStringLiteral("Festivos: ") + QString::number(estad.DiasFestivos));
    en(x2 + 240, y, QStringLiteral("Festivos: ") + numeroCorto(estad.TotalFestivos));
    d.CurrentY += 40;
    y = d.CurrentY;
    en(x + 640, y, QStringLiteral("Laborables: ") + QString::number(estad.DiasLaborables));
    en(x2 + 240, y, QStringLiteral("Laborables: ") + numeroCorto(estad.TotalLaborables));
    d.setFontBold(true);
    d.CurrentY += 40;
    en(x2, d.CurrentY, QStringLiteral("Maximo en un día: ") + numeroCorto(estad.Maximo));
    d.setFontBold(false);
}

} // namespace Imprimir
