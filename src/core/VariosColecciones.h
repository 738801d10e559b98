#pragma once

#include <QString>

class QComboBox;

// Employee field codes: the number of a column of Empleados, which is also
// the index of that column's text in an employee row.
enum KVCampoEmple : int {
    kvIdEmpleado = 0,
    kvDpto = 1,
    kvNombre = 2,
    kvApellidos = 3,
    kvApodo = 4,
    kvFechaNac = 5,
    kvFechaAntig = 6,
    kvCese = 7,
    kvCalle = 8,
    kvCiudad = 9,
    kvDP = 10,
    kvPais = 11,
    kvTfno1 = 12,
    kvTfno2 = 13,
    kvEmail = 14,
    kvNumSegSocial = 15,
    kvObservaciones = 16,
    kvTipoContrato = 17,
    kvRutaFoto = 18,
    kvProvincia = 19,
};
constexpr int kvNumCamposEmple = 20;

namespace Varios {
// Column name of a field code ("Apodo" for 4). Only these fixed names ever
// reach a query. A code outside 0..19 is logged and gives "".
QString KVCampoEmpleToString(int campo);
// Field code of a column name, compared without regard to case; -1 when the
// text names no column.
int CadenaToKVCampo(const QString& texto);
// True for the three date columns (FechaNac, FechaAntig, Cese).
bool EsCampoFecha(int campo);
// Appends the 16 offered employee fields, each with its code as item data;
// cortos asks for the short captions.
void FillComboCamposEmple(QComboBox* combo, bool cortos);
} // namespace Varios
