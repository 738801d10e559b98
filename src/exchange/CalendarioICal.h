#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class Database;

// The iCalendar file of the shifts of some employees over a period: one timed
// event per range of every shift and, when asked, one all-day event per
// absence day (types 1 to 4). CR LF, lines folded at 75 octets, text values
// escaped, the Spanish accented letters written as plain ASCII ("ñ" as
// "ny"), times as floating local times (no zone), and UIDs made of the shift
// and range ids, so a second export of the same shifts updates the events a
// calendar program already has.
namespace CalendarioICal {

// The values a field can show. The choice lists of the dialog give an index;
// these tables turn it into a value.
enum class Valor { Ninguno, Apodo, NombreCompleto, DptoTrabajado, AbrevTipo, NombreTipo, Empresa, Producto };
Valor valorAsunto(int indice);    // 0-6: Apodo ... Kavrelo
Valor valorUbicacion(int indice); // 0-3: Ninguna, Dpto., empresa, Kavrelo
Valor valorCategoria(int indice); // 0-7: Ninguna, Apodo ... Kavrelo

// The description items: code 0-5 and their captions.
constexpr int NumItemsDescripcion = 6;
QString tituloItem(int codigo);

struct Opciones {
    int asunto = 0;
    int ubicacion = 0;
    int categoria = 6;
    QList<int> descripcion; // item codes in the order of the DESCRIPTION lines
    bool libres = false;    // absence days as all-day events
    bool avisar = false;    // an alarm on every timed event
    int horasAviso = 24;
};

// The file's bytes, or the empty text when no shift of the employees in the
// period gives an event. `progreso` receives 0-100 now and then.
QByteArray texto(Database& db, const QList<int>& empleados, int desde, int hasta, const Opciones& o,
                 const QString& empresa, const std::function<void(int)>& progreso = {});

// The ids of a hand-over list ("12,7,30"); what is not a whole number is left out.
QList<int> idsDeCadena(const QString& cadena);

// The whole export of the dialog's "&Aceptar": asks for the file, writes it in
// one piece (the old file stays whole until the new one is complete), and
// tells the planner of an empty result or a failure.
void exportar(const QString& strLngEmples, int desde, int hasta, const Opciones& o);

} // namespace CalendarioICal
