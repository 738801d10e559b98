#pragma once

// Supplies the statistics windows to the main window: the chooser
// ("frmPanelStats", Análisis › Estadísticas and F6), the statistics of an
// interval per employee ("frmEstadisticas") and per department
// ("frmEstadisticasDpto"), and the summary of one employee ("frmEstadEmple",
// also from the employee windows' "Estadística" button).
void registrarEstadisticas();
