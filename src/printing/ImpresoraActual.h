#pragma once

#include "printing/DestinoImpresion.h"

#include <QString>
#include <QStringList>

class QPrinter;

// The current printer: one application-wide printer that every printout is
// made on. Besides the installed printers there is always the PDF file
// printer, so printing works on a desktop without a print server.
namespace ImpresoraActual {

// The name the PDF file printer is listed under.
QString NombrePdf();
// The installed printers (the system's order), then the PDF file printer.
QStringList Printers();
// Makes the printer of that exact name current; an unknown name changes nothing.
void Elegir(const QString& nombre);
QString DeviceName();
bool esPdf();
// The current printer with its device settings (orientation, copies, colour, duplex).
QPrinter& Printer();
// Printer scale in percent (0 none) and print quality (-1 draft .. -4 high).
int Zoom();
void setZoom(int zoom);
int PrintQuality();
void setPrintQuality(int calidad);
// 1 portrait, 2 landscape.
int Orientation();
void setOrientation(int orientacion);
// The geometry printouts lay out against.
GeometriaImpresora Geometria();

} // namespace ImpresoraActual
