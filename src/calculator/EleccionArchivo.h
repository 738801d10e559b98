#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file chooser of the analysis windows, which tests answer in advance.
namespace abx::EleccionArchivo {

// Asks for an existing file to open. `filtros` are "Description (*.ext)"
// entries separated by ";;", `inicial` the one shown first. "" on cancel.
QString abrir(QWidget* propietaria, const QString& filtros, const QString& inicial);

// Test seam: while set, answers with a path (or "" for a cancel) instead of a window.
using Respondedor = std::function<QString(const QString& filtros)>;
void ponerRespondedor(Respondedor r);

} // namespace abx::EleccionArchivo
