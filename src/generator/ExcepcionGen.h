#pragma once

#include <QString>

// The wizard's box for an unexpected error of one of its procedures: the
// window's name, the procedure's, the last error's description and where to
// reach the makers. The error is logged first by the caller.
QString ExcepcionGen(const char* ventana, const char* modulo);
