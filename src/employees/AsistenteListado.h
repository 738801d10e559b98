#pragma once

#include "employees/CamposListado.h"

#include <functional>
#include <optional>

class QWidget;

// The two steps before the employee list is printed: the choice and order of
// the fields, then their widths on the sample grid. Step 2 sets the printer to
// A4 landscape, the paper the list always prints on. Step 2's "&Siguiente"
// first asks puedeSeguir: false (it has told why) keeps step 2 open. Returns
// the columns, or nothing when the planner cancelled.
std::optional<DisposicionListado> elegirDisposicionListado(QWidget* parent,
                                                           const std::function<bool()>& puedeSeguir);

// The printed table's width in twips on the current printer.
double anchoTablaListado();
