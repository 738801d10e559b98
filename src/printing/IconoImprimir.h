#pragma once

#include <QIcon>

// The printer picture of the print buttons, drawn by the program itself so
// that it looks the same on every desktop, whatever icon theme is installed.
QIcon IconoImprimir();
