#pragma once

#include "mergesplit/MotorDivision.h"
#include "mergesplit/MotorFusion.h"

#include <QString>
#include <QStringList>

// The sections of a report as rich text (HTML): a merge has four (summary,
// employees, shift types, shifts), a split only the summary.
struct SeccionesInforme {
    QString resumen, empleados, tipos, turnos;
};

// What a merge's report tells.
struct DatosInformeFusion {
    QString rutaPrioritaria;
    qint64 turnosPrioritaria = 0;
    QString rutaOtra;
    qint64 turnosOtra = 0;
    QString resultado;
    qint64 inicio = 0;   // ms since the epoch
    qint64 duracion = 0; // ms
    qint64 turnosCombinada = 0;
    int empleadosCombinada = 0;
    int tiposCombinada = 0; // the four absence types included
    InformeFusion informe;
};
SeccionesInforme informeFusion(const DatosInformeFusion& d);

// What a split's report tells: when and how the company was split, and each
// new company with its shifts and shift types.
struct DatosInformeDivision {
    QString empresa;
    qint64 inicio = 0;   // ms since the epoch
    qint64 duracion = 0; // ms
    InformeDivision informe;
};
SeccionesInforme informeDivision(const DatosInformeDivision& d);

// "N minutos  S segundos": the minutes of the hour and the seconds (whole hours are left out).
QString textoDuracion(qint64 ms);

// The names the report gives the two companies of a merge: their file names,
// or folder and file name when those are the same (letter case aside).
std::pair<QString, QString> nombresEmpresas(const QString& rutaPrioritaria, const QString& rutaOtra);

// Lines of a report printed in bold: its section headings.
bool esTituloInforme(const QString& linea);

// Entries of a list shown in full; past this many the rest is an "etc" line.
constexpr int MaxListado = 50;
