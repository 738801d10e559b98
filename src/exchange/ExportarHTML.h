#pragma once

#include <QString>

// "Exportar a &HTML": the open company as a small site that a browser opens
// from the disk: "index.htm" (its properties), "empleados.htm" (the employee
// list, each with its card "detEmples.htm") and "turnos.htm" (a month
// calendar of each employee's shifts), the pages the options choose, with
// their style sheet, scripts and script data, in the folder
// <options' HTML folder>/<company name>. Nothing is written outside that
// folder; every file is replaced whole or left as it was.
namespace ExportarHTML {

void HTMLGlobal();

// The name of the company's folder: the company name, with separators and a
// name of dots only made harmless.
QString nombreCarpeta(const QString& empresa);

} // namespace ExportarHTML
