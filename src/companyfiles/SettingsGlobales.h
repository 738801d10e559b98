#pragma once

#include <QString>

// Window, view and print settings, loaded at start (Menus::CargarSettings) and
// written at program end (Menus::EscribirSettings). Sizes are in the windows'
// own units; 0 means nothing is stored.

extern qint32 glbAnchoHorarios;
extern qint32 glbAltoHorarios;
extern qint32 glbEstadoHorarios; // window state of the monthly grid
extern qint32 glbOrdenHorarios;  // employee field code the monthly grid sorts by
extern bool glbMostrarColumnaOrden;
extern qint32 glbColorHorarios; // colour mode of the monthly grid
extern qint32 glbAnchoSemanal;
extern qint32 glbAltoSemanal;
extern qint32 glbOrdenSemanal; // employee field code the weekly grid sorts by
extern qint32 glbColorSemanal; // colour mode of the weekly grid
extern qint32 glbAnchoAnual;
extern qint32 glbAltoAnual;
extern qint32 glbColorAnual; // colour mode of the annual grid
extern qint32 glbAnchoEmpleados;
extern qint32 glbAltoEmpleados;
extern qint32 glbAnchoEstadisticas;
extern qint32 glbAltoEstadisticas;
extern qint32 glbAnchoGraf;
extern qint32 glbAltoGraf;
extern qint32 glbAnchoResAnual;
extern qint32 glbAltoResAnual;
extern qint32 glbAnchoResRevisar;
extern qint32 glbAltoResRevisar;
extern qint32 glbAnchoVistaPrevia;
extern qint32 glbAltoVistaPrevia;
extern qint32 glbAnchoTiposDia;
extern qint32 glbAltoTiposDia;
extern QString glbPanelStatsTipo; // "Normal", "Dptos", "Incis" or "Emples"
extern bool glbPanelStatIntervalo;
extern bool glbImpVertical; // portrait paper
extern bool glbImpNombreCompleto;
extern qint32 glbImpMargen;
extern qint32 glbImpIntervalo;
extern qint32 glbImpLeyenda;
extern bool glbImpCompacto;
extern bool glbImpLineasSecundarias;
extern qint32 glbTabOpciones; // last tab shown by the options dialog
