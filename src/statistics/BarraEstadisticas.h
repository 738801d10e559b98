#pragma once

#include <QString>
#include <functional>

class QToolBar;
class QWidget;

// The tool bar of the statistics windows: "Imprimir" (enabled as the main
// window's print command), "Exportar" (text) and "Excel" (workbook), with
// their tips. Each button runs the function given.
namespace BarraEstadisticas {
QToolBar* Crear(QWidget* ventana, std::function<void()> imprimir, std::function<void()> exportar,
                std::function<void()> excel);
// Logs the error being handled and tells it as the tool bars of these windows
// do ("Excepción: ", the number, the description, "No ha sido posible ...").
void AvisarFallo();
} // namespace BarraEstadisticas
