#pragma once

#include "generator/EmpleadosPaso2.h"
#include "generator/Generacion.h"
#include "generator/OpcionesGeneracion.h"

#include <memory>

class Database;
class GeneradorTurnos;

// The generator object set up for a run from what the wizard gathered: the
// step-1 types, the chosen employees in priority order with their
// restrictions, absence runs and employment dates, the holidays and weekly
// rest days, the period, the neighbouring days and the options.
namespace ConstruccionGenerador {
std::unique_ptr<GeneradorTurnos> Crear(Database& db, const std::vector<TipoGenerado>& tipos,
                                       const std::vector<EmpleadoPaso2>& empleados, const OpcionesGen& o);
// The run's result as the schedule the preview and the write-back read.
Generacion Resultado(const GeneradorTurnos& gen, const std::vector<std::vector<qint16>>& matriz,
                     const std::vector<TipoGenerado>& tipos, const std::vector<EmpleadoPaso2>& empleados);
} // namespace ConstruccionGenerador
