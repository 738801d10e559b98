#pragma once

#include <QList>
#include <QString>

class clsProps;

// The three pages of the HTML site, as text with CR LF between lines: the
// head with its masthead and navigation, the bodies of "index.htm",
// "empleados.htm" and "turnos.htm", and the footer. Every company value
// is written escaped.
namespace PaginasHTML {

constexpr int PagIndex = 1;
constexpr int PagEmpleados = 2;
constexpr int PagTurnos = 4;

struct Empleado {
    int id = 0;
    QString apodo;
};

// `paginas`: the chosen pages as bits; the navigation shows when two or more
// are chosen. `calendario`: the head of "turnos.htm", with its scripts.
QString Cabecera(bool calendario, int paginas, const QString& empresa);
QString ContIndex(const clsProps& p, const QString& empresa);
QString ContEmples(const QList<Empleado>& empleados);
QString contTurnos(const QList<Empleado>& empleados);
// `hoy`: the date the footer shows.
QString Pie(const QString& hoy);

} // namespace PaginasHTML
