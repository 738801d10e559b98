#pragma once

#include <QString>
#include <utility>
#include <vector>

// The catalogue of shift types as the list, its print and its export read it:
// every type (the absences included) in order of abbreviation, each with its
// ranges in order of start, read with one query.
struct TipoCatalogo {
    int idTipoDia = 0;
    QString tipoDia;
    QString nombre;
    int color = 0;
    std::vector<std::pair<int, int>> tramos; // minutes; an end of 24:00 is 0
};

namespace CatalogoTipos {
std::vector<TipoCatalogo> Leer();
// "ABR (Nombre)", or the abbreviation alone without a name.
QString Etiqueta(const TipoCatalogo& t);
// "08:00 a 15:00" (an end of 24:00 reads 00:00, as the stored time).
QString TextoTramo(const std::pair<int, int>& tramo);
QString Hora(int minutos);
} // namespace CatalogoTipos
