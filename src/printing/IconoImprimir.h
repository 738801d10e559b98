#pragma once

#include <QIcon>

// The picture of the print command: the desktop's printer icon, or a printer
// drawn here where the desktop has none.
QIcon IconoImprimir();
