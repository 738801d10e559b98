#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

class QSettings;

// The user's settings store: one INI file (organisation and application
// "Kavrelo") standing in for the registry key Software\Kavrelo. A section is a
// group; the empty section is the top level. Value names are escaped so that a
// '/' or '\' in a name built from a company name cannot reach another group.
namespace Registro {

// A stored value: missing, a text, a 32-bit number or raw bytes.
using Valor = std::variant<std::monostate, QString, qint32, QByteArray>;

enum Tipo { Texto = 1, Bytes = 3, Numero = 4 };

Valor leer(const QString& seccion, const QString& nombre);
// Each change is on the disk when these return: the file written aside,
// flushed, renamed over the old one and its folder flushed. False when any
// of that failed (the value stays in memory and is written again with the
// next change).
bool escribir(const QString& seccion, const QString& nombre, const Valor& valor);
bool borrar(const QString& seccion, const QString& nombre);

// Changes made between these two are written together, once, when the
// outermost pair ends; escribir and borrar then answer true. terminarLote
// answers whether the changes reached the disk (true when there were none).
void empezarLote();
bool terminarLote();

// The underlying store, for code that lists values.
QSettings& almacen();
// Writes pending changes to disk, as above; true when they reached it.
bool sincronizar();
// Forgets the open store, so the next use re-reads the file (tests, after
// pointing the configuration folder elsewhere).
void reiniciar();

QString escaparNombre(const QString& nombre);

} // namespace Registro
