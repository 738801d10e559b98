#pragma once

namespace abx {

// The five tool windows of the program; one is loaded at a time.
enum class Herramienta { Calculadora, Convertidor, Prestamos, Estadisticas, Funciones };

} // namespace abx
