#pragma once

// Supplies the statistics windows to the main window: the chooser
// ("frmPanelStats", Análisis › Estadísticas and F6), the statistics of an
// interval per employee ("frmEstadisticas") and per department
// ("frmEstadisticasDpto").
void registrarEstadisticas();
