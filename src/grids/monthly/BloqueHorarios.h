#pragma once

#include <QString>
#include <functional>
#include <vector>

class Database;
class Statement;

// A block of the monthly grid as the company file sees it: the employees of
// its rows, in row order, and its first and last day (both included).
namespace Horario {

struct BloqueDatos {
    std::vector<int> empleados;
    int desde = 0;
    int hasta = -1;
    bool vacio() const { return empleados.empty() || hasta < desde; }
    // The ids joined by "," (the form the other views' refresh takes).
    QString lista() const;
    // Puts the employees in the connection's temporary list that
    // marcadores() reads (any number of them: no parameter per employee).
    void preparar(Database& db) const;
    // The IN list of the employees, valid after preparar().
    QString marcadores() const;
    // Binds nothing (the employees are in the temporary list); returns primero.
    int ligar(Statement& s, int primero) const;
};

// Reports the share done of a long step (0-100); called only when it changes.
using Progreso = std::function<void(int porcentaje)>;

// Counts the rows a write touched on a connection.
class Cambios {
public:
    explicit Cambios(Database& db);
    bool hubo() const;

private:
    Database& db_;
    qint64 inicio_;
};

} // namespace Horario
