#pragma once

#include "rules/Regla.h"

#include <QString>
#include <optional>
#include <vector>

// The rules file (.rgl): plain text, one rule per line, its seven fields
// separated by ";".
namespace ArchivoReglas {
// The rules of a file; nullopt with the reason when the file cannot be read
// or a line is refused (the whole file is refused then, naming the line).
// lineaRechazada tells which of the two it was.
std::optional<std::vector<Regla>> Leer(const QString& ruta, QString* error, bool* lineaRechazada = nullptr);
// Writes the rules as one change (a failed write leaves the old file);
// false with the reason on failure.
bool Escribir(const QString& ruta, const std::vector<Regla>& reglas, QString* error);
// An older rules file: its first line begins with "Concepto".
bool EsVersionAnterior(const QString& ruta);
// Rewrites an older file without its first line, as one change; a file of
// one line is left as it is.
bool QuitarCabecera(const QString& ruta, QString* error);
// A file named by the company is read only if it is a regular .rgl file.
bool EsArchivoReglas(const QString& ruta);
} // namespace ArchivoReglas
