#pragma once

#include "core/UtilidadesColecciones.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class ArchivoWeb;
class Database;

// The two script data files of the HTML site: "detemples.js" (the details of
// every employee and the function that fills the employee card) and
// "datos.js" (ids, joining and leaving dates, shift-type hours, holidays,
// rest days and every shift, month by month), which the calendar script
// reads. Every text value is escaped for a single-quoted script string; the
// employee fields and the company name, which the card puts into the page as
// markup, are first escaped as HTML.
namespace ScriptsHTML {

QString JSEmple(const FilaEmpleado& fila);
QString detemples(const QString& bloques, const QString& empresa);

QString AntiguedadCese(const QList<FilaEmpleado>& empleados);
QString IdEmples(const QList<FilaEmpleado>& empleados);
// The time ranges of every worked shift type, one line per type, in
// abbreviation and start order.
QString JSTipos(Database& db);

struct Festivos {
    std::vector<int> fechados;                  // day numbers, ascending
    std::array<std::vector<qint16>, 12> anuales; // per month, the days
    int festivo1 = 0;
    int festivo2 = 0;
};

// Writes "datos.js": the head, then every shift of the company whose employee
// is one of `empleados` and whose shift type exists, by month, employee and
// day. A company without shifts gets the head and an empty table. One pass
// over the shifts; `progreso` receives 0-100.
void datos(Database& db, ArchivoWeb& salida, const QList<FilaEmpleado>& empleados, const Festivos& f,
           const std::function<void(int)>& progreso = {});

} // namespace ScriptsHTML
