#pragma once

#include "platform/KvError.h"

// The generator's own errors: invalid input or settings, and no schedule at
// all. Both carry a Spanish description meant for the planner.
constexpr int ErrorGenEntrada = kvObjectError + 2090;
constexpr int ErrorGenSinHorario = kvObjectError + 2100;

[[noreturn]] inline void ErrorEntradaGen(const QString& descripcion) {
    throw KvError(ErrorGenEntrada, QStringLiteral("KVAutoGen8.GeneradorTurnos"), descripcion);
}
[[noreturn]] inline void ErrorSinHorarioGen(const QString& descripcion) {
    throw KvError(ErrorGenSinHorario, QStringLiteral("KVAutoGen8.GeneradorTurnos"), descripcion);
}
