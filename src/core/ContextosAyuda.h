/*
 * Gives each help page a named number, so that windows refer to pages by name, and gathers all the
 * numbers in one array for code that has to go through them. The constants are plain compile-time
 * values with internal linkage, so any source file can include this header without a separate
 * definition.
 */
#pragma once

#include "core/modHTMLHelp.h"

// The help pages of the program's windows (help/<context>.html): each window
// names its own with modHTMLHelp::PonerContexto, and F1 opens it.
namespace ContextosAyuda {
// The number is part of the page's file name: 1008 stands for help/1008.html. Changing a value
// here means renaming the page as well.
constexpr int CopiasSeguridad = 1008;
// Shared by both password windows, the one that asks for a password and the one that sets it.
constexpr int Contrasena = 1010;
constexpr int NuevaEmpresa = 1012;
constexpr int AcercaDe = 1014;
constexpr int Sugerencias = 1015;
constexpr int CuadranteMensual = 1016;
constexpr int FichaEmpleado = 1018;
constexpr int FiltrarEmpleados = 1019;
constexpr int Incidencias = 1020;
constexpr int EstadisticasIncidencias = 1021;
constexpr int Imprimir = 1022;
constexpr int VistaPrevia = 1023;
constexpr int ColoresDepartamentos = 1024;
constexpr int ColoresTiposTurno = 1025;
constexpr int TiposTurno = 1027;
constexpr int ComentariosDia = 1028;
constexpr int EditarTurno = 1029;
constexpr int IntroducirTurno = 1030;
constexpr int DiasFestivos = 1036;
constexpr int EstadisticasEmpleados = 1039;
constexpr int EstadisticasDepartamentos = 1040;
constexpr int ResumenEmpleado = 1041;
constexpr int TipoEstadistica = 1042;
constexpr int PropiedadesEmpresa = 1045;
constexpr int EstadisticasAnuales = 1060;
constexpr int EstadisticasAnualesDptos = 1061;
constexpr int EstadisticasAnualesIncis = 1320;
constexpr int ResumenAnualEmpleado = 1321;
// The values are not in ascending order: 1046 comes after 1321. Look through the whole list before
// choosing a new number, because the compiler rejects a repeated name but accepts a repeated
// value, and two windows would then open the same page.
constexpr int CuadranteSemanal = 1046;
constexpr int TurnosMensuales = 1037;
constexpr int TurnosDiarios = 1047;
constexpr int TurnosDepartamentos = 1049;
constexpr int CuadranteAnual = 1017;
constexpr int Reglas = 1050;
constexpr int PeriodoRevision = 1310;
constexpr int EditorReglas = 1311;
constexpr int ResultadosRevision = 1312;
constexpr int OpcionesGenerales = 1220;
constexpr int FiltrarTurnos = 1048;
constexpr int ListadoEmpleados = 1072;
constexpr int ModificarTipoTurno = 1078;
constexpr int BuscarComentarios = 1108;
constexpr int CombinarEmpresas = 1114;
constexpr int DividirEmpresa = 1116;
constexpr int ExportarICal = 1070;
constexpr int GraficoGeneral = 1330;
constexpr int GraficoAnual = 1331;
constexpr int GraficoTipos = 1332;
constexpr int AsistenteTipos = 1333;
constexpr int GeneracionTipos = 1350;
constexpr int GeneracionEmpleados = 1351;
constexpr int GeneracionPeriodo = 1352;
constexpr int GeneracionResultado = 1353;
constexpr int GeneracionTramos = 1354;
constexpr int ImportarEmpleadosTexto = 1370;
constexpr int ExportarHTML = 1371;

// Holds every constant above once. It is kept by hand: a constant added above but not here still
// compiles and is simply absent from any loop over the array. The order differs from the
// declarations (FiltrarTurnos is 20th here and 39th above) and is not sorted by value, so neither
// a position nor a binary search can be relied on. The length follows from the entries.
constexpr int Todos[] = {
    CopiasSeguridad,   Contrasena,        NuevaEmpresa,     AcercaDe,
    Sugerencias,       CuadranteMensual,  FichaEmpleado,    FiltrarEmpleados,
    Incidencias,       EstadisticasIncidencias, Imprimir,   VistaPrevia,
    ColoresDepartamentos, ColoresTiposTurno, TiposTurno,    ComentariosDia,
    EditarTurno,       IntroducirTurno,   DiasFestivos,     FiltrarTurnos,
    ListadoEmpleados,  ModificarTipoTurno, BuscarComentarios,
    EstadisticasEmpleados, EstadisticasDepartamentos, ResumenEmpleado, TipoEstadistica,
    PropiedadesEmpresa, OpcionesGenerales, CuadranteSemanal, Reglas,
    PeriodoRevision, EditorReglas, ResultadosRevision,
    TurnosMensuales, TurnosDiarios, TurnosDepartamentos, CuadranteAnual,
    CombinarEmpresas, DividirEmpresa,
    EstadisticasAnuales, EstadisticasAnualesDptos, EstadisticasAnualesIncis, ResumenAnualEmpleado,
    GeneracionTipos, GeneracionEmpleados, GeneracionPeriodo, GeneracionResultado, GeneracionTramos,
    GraficoGeneral, GraficoAnual, GraficoTipos, AsistenteTipos,
    ExportarICal, ImportarEmpleadosTexto, ExportarHTML,
};
} // namespace ContextosAyuda
