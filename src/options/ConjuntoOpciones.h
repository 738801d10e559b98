#pragma once

#include "options/PuestosOpciones.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// What the options dialog shows and edits: a copy of the user options and of
// the company options (rounding step, night window, daily posts), in the form
// of its controls.
struct ValoresOpciones {
    // Generales
    std::array<bool, 7> festSem{}; // 0 Sunday ... 6 Saturday
    int redondeo = 0;              // 5, 10, 15 or 30; 0 none chosen
    QString iniNoche;              // an entry of ConjuntoOpciones::EntradasIniNoche, or ""
    QString finNoche;              // an entry of ConjuntoOpciones::EntradasFinNoche, or ""
    QString frmInicio;             // an entry of ConjuntoOpciones::EntradasFrmInicio
    bool mostrarTips = false;
    bool autoBackUp = false;
    int diasEliminar = 10;
    bool guardarSiempre = false;
    bool copiarDptos = false;
    bool genDptos = false;
    // Revisión-Estadísticas
    bool diaSigPermitido = false;
    bool tramosContiguos = false;
    int filasMax = 600;
    std::vector<FilaPuesto> puestos;
    bool mostrarNombre = false;
    bool dobleClicStats = false;
    bool especialesTodasFest = false;
    // Imprimir - Exportar
    int interLinea = 90; // 30, 90 or 210
    bool printFecha = false;
    bool recordarPie = false;
    bool exportAncho = false;
    bool exportCabeceras = false;
    int pagsHTML = 0; // 1 principal, 2 empleados, 4 turnos
    QString guardarHTML;
};

// Which groups the planner changed; only those are stored.
struct MarcasCambio {
    bool generales = false;
    bool festivos = false;
    bool noche = false;
    bool redondeo = false;
    bool revision = false;
    bool puestos = false;
    bool imprimir = false;
};

namespace ConjuntoOpciones {

constexpr int PasosRedondeo[] = {5, 10, 15, 30};
constexpr int FilasMin = 10, FilasMax = 50000, FilasPaso = 10;
constexpr int DiasMin = 1, DiasMax = 200;

const QStringList& EntradasIniNoche(); // 18:00 ... 23:45, 00:00
const QStringList& EntradasFinNoche(); // 00:00 ... 09:00
const QStringList& EntradasFrmInicio(); // Horarios, Semanal, Mensual, Anual

// The entry that shows a stored night time (1440 and 0 read "00:00").
QString TextoHora(int minutos);
// Minutes of a night entry; the end "00:00" is 1440.
int MinutosInicio(const QString& entrada);
int MinutosFin(const QString& entrada);

// The controls' values from the options in force. A day count or row limit
// below 1 is first repaired in glbOpciones itself (10 and 600).
ValoresOpciones Cargar();

// The night period cannot run from 00:00 to 00:00: says so and answers false.
bool ValPeriodoNoct(const ValoresOpciones& v);
// The prompt of a review-row limit outside its range; empty when it passes.
QString RechazoFilasMax(int filas);

enum class Resultado { Guardado, Rechazado };
// Stores the marked groups: user options in glbOpciones, company options in
// their globals and, in one transaction, in the company file; then the page
// shown, the caches of what changed, and refreshes the open views.
// Rechazado (after saying why) stores nothing: the dialog stays open.
Resultado Guardar(const ValoresOpciones& v, const MarcasCambio& m, int pagina);

} // namespace ConjuntoOpciones
