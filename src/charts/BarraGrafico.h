#pragma once

#include <QImage>
#include <functional>

class QToolBar;
class QWidget;

// The tool bar of the chart windows: "Imprimir" (the main window's print
// command, enabled as it is) and "Imagen" (the chart as a picture file).
namespace BarraGrafico {
QToolBar* Crear(QWidget* ventana, std::function<void()> imagen);
// Asks for a file name and writes the picture as PNG; false when nothing
// was written (cancelled, or the file could not be written, which is told).
bool GuardarImagen(const QImage& imagen);
} // namespace BarraGrafico
