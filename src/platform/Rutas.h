#pragma once

#include <QString>
#include <QStringList>

// Paths compared as the file system compares them: letter case counts, so
// "caso.kvn" and "Caso.kvn" are two files. Every path that is stored or
// compared (the last company, the recent files, saved versions, the targets
// of the file operations, import sources) is compared through here; names
// shown to the planner (departments, nicknames) keep their own rules.
namespace Rutas {

// True when the two texts spell the same path, as the file system reads it.
bool mismoTexto(const QString& a, const QString& b);
// True when the two paths name the same file as the file system sees it:
// letters compared with their case, relative paths, "." and ".." resolved,
// and symbolic links followed wherever the file or its folder exists. Empty
// paths name no file. Never fails.
bool mismoArchivo(const QString& a, const QString& b);
// The first entry of `lista`, from `desde`, that spells `ruta`; -1 when none.
qsizetype indiceEn(const QStringList& lista, const QString& ruta, qsizetype desde = 0);

} // namespace Rutas
