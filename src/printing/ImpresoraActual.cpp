#include "printing/ImpresoraActual.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

struct Estado {
    std::unique_ptr<QPrinter> printer;
    QString nombre;
    int zoom = 0;
    int calidad = -3;
};

std::unique_ptr<QPrinter> crear(const QString& nombre) {
    std::unique_ptr<QPrinter> p;
    if (nombre == ImpresoraActual::NombrePdf()) {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
    } else {
        p = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nombre), QPrinter::HighResolution);
    }
    p->setDocName(QStringLiteral("Kavrelo"));
    return p;
}

Estado& estado() {
    static Estado e;
    if (!e.printer) {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        e.nombre = def.isNull() ? ImpresoraActual::NombrePdf() : def.printerName();
        e.printer = crear(e.nombre);
    }
    return e;
}

} // namespace

namespace ImpresoraActual {

QString NombrePdf() {
    return QStringLiteral("Imprimir a archivo PDF");
}

QStringList Printers() {
    QStringList r = QPrinterInfo::availablePrinterNames();
    r << NombrePdf();
    return r;
}

void Elegir(const QString& nombre) {
    if (!Printers().contains(nombre)) return;
    Estado& e = estado();
    if (nombre == e.nombre) return;
    const auto orientacion = e.printer->pageLayout().orientation();
    const int copias = e.printer->copyCount();
    e.printer = crear(nombre);
    e.printer->setPageOrientation(orientacion);
    e.printer->setCopyCount(copias);
    e.nombre = nombre;
}

QString DeviceName() {
    return estado().nombre;
}

bool esPdf() {
    return estado().nombre == NombrePdf();
}

QPrinter& Printer() {
    return *estado().printer;
}

int Zoom() {
    return estado().zoom;
}

void setZoom(int zoom) {
    estado().zoom = zoom;
}

int PrintQuality() {
    return estado().calidad;
}

void setPrintQuality(int calidad) {
    estado().calidad = calidad;
}

int Orientation() {
    return Printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void setOrientation(int orientacion) {
    Printer().setPageOrientation(orientacion == 2 ? QPageLayout::Landscape
                                                  : QPageLayout::Portrait);
}

GeometriaImpresora Geometria() {
    return GeometriaImpresora::de(Printer(), Zoom() > 0 ? Zoom() : 100);
}

} // namespace ImpresoraActual
