#pragma once

#include "exchange/TablaImportacion.h"

#include <QList>
#include <QString>

// The checks of the column choices and the previewed values before the
// employee import writes anything.
namespace ValidacionImportacion {

// Field code of the "Omitir" and "Combinar" choices of a column.
constexpr int Omitir = -1;
constexpr int Combinar = -2;
// Longest value a field takes.
constexpr int LargoMaximo = 50;

struct Columna {
    int codigo = Omitir; // employee field code, or Omitir / Combinar
    QString titulo;      // the caption the column's choice shows
};

struct Problema {
    QString texto;
    int contextoAyuda = 0;
};

// The first problem, in this order: a field chosen for two columns; a
// nickname twice in the nickname column (letter case and accents do not
// count, blanks do; empty values are not compared); then a value longer than
// LargoMaximo characters in a chosen column. An empty text when none.
Problema validar(const TablaImportacion::Filas& filas, const QList<Columna>& columnas, int ayudaApodo);

} // namespace ValidacionImportacion
