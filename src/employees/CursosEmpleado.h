#pragma once

#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

class Database;

// One course row of Cursos.
struct Curso {
    int idCurso = 0;               // 0 for a row not yet written
    QString nombre;                // NombreCurso, at most 50 characters
    std::optional<int> fecha;      // fechaCurso, a day
    QString valoracion;            // Valoracion, at most 12 characters
    bool operator==(const Curso&) const = default;
};

// The courses of one employee with their pending changes. The card shows
// them in a grid; they are written with the employee, in the employee's
// transaction (ModeloEmpleados::guardarFila / guardar).
class CursosEmpleado {
public:
    enum Columna { ColNombre = 1, ColFecha = 2, ColValoracion = 3 };
    static constexpr int MaxNombre = 50;
    static constexpr int MaxValoracion = 12;

    // The message that refuses a typed cell text, or nullopt when the column
    // takes it: "La longitud máxima de este campo es de 50 caracteres",
    // "Ha de introducir una fecha en este campo" (help 1043 with it),
    // "La longitud máxima de la valoración de un curso es de 12 caracteres".
    static std::optional<QString> Rechazo(Columna columna, const QString& texto);
    static constexpr int AyudaFecha = 1043;

    // Reads the courses of the employee (by IdCurso); 0 gives an empty list
    // for a new employee. Drops whatever was pending.
    void cargar(Database& db, int idEmpleado);
    int idEmpleado() const { return idEmpleado_; }

    int filas() const { return int(filas_.size()); }
    const Curso& fila(int i) const { return filas_.at(std::size_t(i)); }
    // Appends an empty course; returns its row.
    int nuevo();
    // Sets a cell from typed text (trimmed); false with nothing changed when
    // Rechazo refuses it. An empty date is a missing date.
    bool ponerTexto(int fila, Columna columna, const QString& texto);
    void eliminar(int fila);
    bool hayCambios() const;
    // Back to the rows as last read or written.
    void restaurar();

    // Writes the pending changes for the employee id given (the id of a new
    // employee is known only inside the save) inside the caller's
    // transaction; course rows left wholly empty are not written. On success
    // the caller calls confirmar() after its commit.
    void escribir(Database& db, int idEmpleado);
    void confirmar();

private:
    int idEmpleado_ = 0;
    std::vector<Curso> filas_;
    std::vector<Curso> originales_;
    std::vector<int> borrados_;   // idCurso of written rows deleted
    std::vector<int> idsNuevos_;  // ids given in escribir() to rows still at 0
    int idEmpleadoEscrito_ = 0;
};
