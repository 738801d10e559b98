#pragma once

#include <QString>
#include <optional>

class IVista;

// One day comment of an employee (a DiaEmple row), found by its id: read,
// rewritten and cleared from the comment search results. Each write marks the
// company modified and refreshes the open views that show that employee and
// day, so the grids' comment marks follow.
namespace ComentariosDia {

struct Comentario {
    int idDiaEmple = 0;
    int idEmpleado = 0;
    int dia = 0;
    QString notas;
};

// The row, or nullopt when it no longer exists.
std::optional<Comentario> leer(int idDiaEmple);
// Writes the text as the row's comment (the row keeps its colour and
// incidence values). False when the row no longer exists.
bool escribir(int idDiaEmple, const QString& texto, const IVista* origen = nullptr);
// Clears the comment (Null); the row stays.
bool eliminar(int idDiaEmple, const IVista* origen = nullptr);

} // namespace ComentariosDia
