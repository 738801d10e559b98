#include "comments/ColoresDepartamentos.h"

#include "core/Globales.h"
#include "platform/Collation.h"
#include "platform/Transaction.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace ColoresDepartamentos {

std::vector<Fila> cargar() {
    QHash<QString, int> guardados;
    Statement colores = glbConexion.prepare(
        "SELECT Departamento, Color FROM Departamentos WHERE Color IS NOT NULL");
    while (colores.step())
        guardados.insert(colores.getText(0), colores.getInt(1));

    // Each name once, compared as the program compares text; the plain
    // DISTINCT of each table keeps the scan of the worked ranges quick.
    QStringList nombres;
    QSet<QString> claves;
    for (const char* sql : {"SELECT DISTINCT Dpto FROM Empleados WHERE Dpto <> ''",
                            "SELECT DISTINCT Departamento FROM DtosTrabajados "
                            "WHERE Departamento <> ''"}) {
        Statement dptos = glbConexion.prepare(sql);
        while (dptos.step()) {
            const QString nombre = dptos.getText(0);
            const QString clave = Collation::clave(nombre);
            if (nombre.isEmpty() || claves.contains(clave)) continue;
            claves.insert(clave);
            nombres << nombre;
        }
    }
    std::stable_sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
        return Collation::comparar(a, b) < 0;
    });
    std::vector<Fila> r;
    for (const QString& nombre : nombres)
        r.push_back({nombre, guardados.value(nombre, SinColor)});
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
