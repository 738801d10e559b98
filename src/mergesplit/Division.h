#pragma once

// The split of the open company into new company files.
namespace Division {
// The menu commands "por &años" (0) and "por &departamentos" (-1): writes one
// new company per year or per department worked (and "0" for the ranges
// without one) into the folder Divisiones of the personal folder, then offers
// the report. The open company is only read and stays open.
void DivideEmpresa(int modo);
} // namespace Division
