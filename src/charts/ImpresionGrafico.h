#pragma once

#include "charts/GraficoKv.h"

#include <QImage>
#include <QString>
#include <QStringList>

class DestinoImpresion;

// How the chart windows print: a heading, the chart as a picture across the
// page (cut into pages when it is taller than one) and, under it, the
// figures as lines of text; then the footer of every printout.
namespace ImpresionGrafico {
void imprimir(DestinoImpresion& d, const QStringList& cabecera, const QImage& imagen,
              const QStringList& lineas = {});
// The lines of a chart table: the categories with their values, one line
// each, the series named in the first.
QStringList lineasTabla(const TablaGrafico& tabla);
} // namespace ImpresionGrafico
