#pragma once

#include <QString>

// The merge of the open company with a second company file into a new file.
namespace Fusion {
// The menu command: asks for the second company (and its password), for the
// new file's name, merges, puts the new file in place and offers the report.
// Neither source changes. Returns the path of the merged file, empty when
// nothing was made.
QString FusionaEmpresas();
} // namespace Fusion
