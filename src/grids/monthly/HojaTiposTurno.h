#pragma once

#include "grids/monthly/LeyendaTipos.h"

#include <QString>
#include <QVariant>
#include <vector>

class HojaExcel;

// The "TiposTurno" sheet of a grid's workbook: grey all over; when a shift
// type is shown, from B2 down the heading pairs (a title, its value below),
// then "Tipos de turno" and each type: its line in B with a thin top border
// over B:C, its time ranges in C, one a row (a type without ranges takes
// one row). That block is white and outlined, the titles in the title look,
// column C aligned left and every column fitted.
namespace Horario {

struct DatoCabecera {
    QString titulo;
    QVariant valor; // a number goes in as a number, aligned left; anything else as text
};

void hojaTiposTurno(HojaExcel& h, const std::vector<TipoLeyenda>& tipos,
                    const std::vector<DatoCabecera>& cabecera);

} // namespace Horario
