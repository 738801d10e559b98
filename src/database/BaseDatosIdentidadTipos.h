#pragma once

#include "platform/KvError.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class Database;

// Shift-type identity: a worked shift type is its set of time ranges. The
// type of a set of ranges is found whatever order they were drawn in; a new
// set makes a new type with the first free automatic abbreviation.
namespace BaseDatos {

// A shift type could not be inserted.
constexpr int ErrInsertarTipo = kvObjectError + 514;

// One time range, minutes after midnight. An end at or before the start lies
// on the next day (equal ends: 24 hours); an end of 24:00 is stored as 0.
struct TramoHora {
    int desde = 0;
    int hasta = 0;
    bool operator==(const TramoHora&) const = default;
};
using ListaTramos = std::vector<TramoHora>;

// The ten-character text of a range: 08:0014:00 (an end of 24:00 as 00:00).
QString TextoTramo(const TramoHora& tramo);
// Reads a range text (a "24:00" end is taken as 00:00); nullopt when malformed.
std::optional<TramoHora> TramoDeTexto(QStringView texto);
// Range texts to ranges; a malformed text raises error 5.
ListaTramos TramosDeTextos(const QStringList& textos);
// The ranges as they are stored: minutes within a day (24:00 -> 0), in
// ascending order of start (then of end).
ListaTramos NormalizarTramos(ListaTramos tramos);
// The identity key of a set of ranges: the texts of the normalised ranges
// run together (08:0014:0016:0020:00).
QString ClaveTramos(const ListaTramos& tramos);

// One stored type and the key of its ranges.
struct EntradaTipo {
    int idTipoDia = 0;
    QString clave;
};
using TablaTipos = std::vector<EntradaTipo>;

// The types of the company that have ranges, oldest first (by their first
// range), each with its key. Empty when Tramos has no row.
TablaTipos ArrayDesdeRecordset();
TablaTipos ArrayDesdeRecordset(Database& db);
// The id of the first (oldest) type of the open company with exactly these
// ranges; 0 when none. An empty set never matches.
int TramosEncontrados(const ListaTramos& tramos);
// The same search in a table the caller keeps; the table must not be empty.
int TramosEncontradosEnArray(const ListaTramos& tramos, const TablaTipos& tabla);

// Adds a shift type to the open company and returns its id. An empty
// abbreviation gets the first free automatic one; an empty name stays Null.
// With informar, tells the user the abbreviation given. Raises
// Abreviaturas::ErrSinAbreviatura unchanged, any other failure as
// ErrInsertarTipo.
int InsertarTipoDia(bool informar, const QString& abrev = {}, const QString& nombre = {});
// Inserts the ranges of a type (normalised, in ascending order of start) on
// that connection: all of them or, on failure, none.
void InsertarTramo(Database& db, const ListaTramos& tramos, int idTipoDia);
// Adds to another company file a type with that id and a free automatic
// abbreviation.
void InsertarTipoDiaDividir(Database& db, int idTipoDia);
// 0 to 3 when the text is the abbreviation of the built-in type 1 to 4 as
// loaded at company open (glbTiposEspeciales), compared ignoring case; -1
// otherwise.
int IdAbrevVacia(const QString& abrev);

// The type of a set of ranges in the open company, created with its ranges
// (both or neither) when there is none. abrevNueva is the abbreviation of a
// type created here, empty when an existing type was found.
struct TipoBuscado {
    int idTipoDia = 0;
    QString abrevNueva;
};
TipoBuscado BuscarOCrearTipo(const ListaTramos& tramos);
// The message that tells the user a new type was made.
void InformarTipoNuevo(const QString& abrev);

} // namespace BaseDatos
