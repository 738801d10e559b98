#pragma once

#include "mergesplit/MotorDivision.h"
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

// The plain text of a split's report: when and how the company was split,
// and each new company with its shifts and shift types.
struct DatosInformeDivision {
    QString empresa;
    qint64 inicio = 0;   // ms since the epoch
    qint64 duracion = 0; // ms
    InformeDivision informe;
};
QString textoInformeDivision(const DatosInformeDivision& d);

// "N minutos  S segundos", preceded by "H horas " when the run took an hour or more.
QString textoDuracion(qint64 ms);

// Lines of a report printed in bold: its section headings.
bool esTituloInforme(const QString& linea);
