#pragma once

#include "mergesplit/MotorFusion.h"

#include <QString>

// The plain text of a merge's report: what was joined, renamed, added and
// refused, and why.
struct DatosInformeFusion {
    QString prioritaria;
    qint64 turnosPrioritaria = 0;
    QString otra;
    qint64 turnosOtra = 0;
    QString resultado;
    InformeFusion informe;
};
QString textoInformeFusion(const DatosInformeFusion& d);
