#pragma once

#include <QString>

// One incidence type (a row of TipoIncidencia). Plain stored values.
class clsIncidencia {
public:
    int Id = 0;                // IdIncidencia
    QString Nombre;            // name
    QString Uds;               // unit of the values
    bool Contabilizar = false; // the values are summed
    bool Noct = false;         // night incidence
    bool Estad = false;        // shown in the statistics
};
