#include "comments/ColoresDepartamentos.h"

#include "core/Globales.h"
#include "platform/Transaction.h"

#include <QHash>

namespace ColoresDepartamentos {

std::vector<Fila> cargar() {
    QHash<QString, int> guardados;
    Statement colores = glbConexion.prepare(
        "SELECT Departamento, Color FROM Departamentos WHERE Color IS NOT NULL");
    while (colores.step())
        guardados.insert(colores.getText(0), colores.getInt(1));

    std::vector<Fila> r;
    Statement dptos = glbConexion.prepare(
        "SELECT Dpto COLLATE ES AS Dpto FROM Empleados WHERE Dpto <> '' "
        "UNION SELECT Departamento FROM DtosTrabajados ORDER BY 1");
    while (dptos.step()) {
        if (dptos.isNull(0)) continue;
        const QString nombre = dptos.getText(0);
        if (nombre.isEmpty()) continue;
        r.push_back({nombre, guardados.value(nombre, SinColor)});
    }
    return r;
}

void guardar(const std::vector<Fila>& filas) {
    Transaction t(glbConexion);
    glbConexion.exec("DELETE FROM Departamentos");
    Statement insertar =
        glbConexion.prepare("INSERT INTO Departamentos (Departamento, Color) VALUES (?, ?)");
    for (const Fila& f : filas) {
        insertar.bindAll(f.nombre, f.color);
        insertar.exec();
        insertar.reset();
    }
    t.commit();
}

} // namespace ColoresDepartamentos
