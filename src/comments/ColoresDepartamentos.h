#pragma once

#include <QString>
#include <vector>

// The display colour of each department in use (the table Departamentos,
// read by the weekly grid's department colour mode).
namespace ColoresDepartamentos {

// A department without a colour of its own: the system colour of the window
// background, as the weekly grid reads it.
constexpr int SinColor = int(0x80000005u);

struct Fila {
    QString nombre;
    int color = SinColor;
    bool operator==(const Fila&) const = default;
};

// The departments in use as every window lists them (Varios::Departamentos:
// the employees' departments and those worked in a range, each name once, in
// the program's text order), with the colour stored under exactly that name
// (the last one when stored twice); SinColor when none is stored. Empty names
// are left out.
std::vector<Fila> cargar();

// Replaces the whole table with the given rows, in their order, in one
// transaction: on failure the error is raised and the table stays as it was.
void guardar(const std::vector<Fila>& filas);

} // namespace ColoresDepartamentos
