#pragma once

#include <QString>

// The merge of the open company with a second company file into a new file.
namespace Fusion {
// The menu command: asks for the second company (and its password), cleans
// both companies in place, merges into a work copy of the one with more
// shifts, then asks for the new file's name, puts the new file there and
// offers the report. Nothing else of either source changes. Returns the path
// of the merged file, empty when nothing was made.
QString FusionaEmpresas();
} // namespace Fusion
