#pragma once

#include "outside/TipoTurnoGen.h"

#include <QString>
#include <vector>

class Database;

// One row of the daily minimum posts list as the options dialog edits it.
struct FilaPuesto {
    int id = 0;             // IdTipoDia
    QString tipo;           // "ABR (Nombre)", empty when the type is gone
    QString num = QStringLiteral("1"); // posts, at most three digits
    int dias = 127;         // weekdays it applies on: Monday 1 ... Sunday 64
    bool operator==(const FilaPuesto&) const = default;
};

// The daily posts (company option 6) between the company, glbPuestosDiarios
// and the dialog's rows.
namespace PuestosOpciones {
// The rows of the stored posts, labelled with one query over the shift types.
std::vector<FilaPuesto> Filas(Database& db, const std::vector<TipoTurnoGen>& puestos);
// The row of one shift type (a fresh row: every weekday, one post).
FilaPuesto NuevaFila(Database& db, int idTipoDia);
// The posts the rows stand for, in row order (DiasProhib: the weekdays the
// row does not apply on).
std::vector<TipoTurnoGen> Puestos(const std::vector<FilaPuesto>& filas);
// The stored text "id;num;dias/..." of the posts; empty for none.
QString Texto(const std::vector<TipoTurnoGen>& puestos);
// Writes the text into row 6 of Opciones, creating the row when missing.
void Escribir(Database& db, const QString& texto);
} // namespace PuestosOpciones
