#pragma once

#include <QString>
#include <ostream>

// Readable QStrings in the failure messages of the calculator's tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
