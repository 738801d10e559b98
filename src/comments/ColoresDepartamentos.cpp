#include "comments/ColoresDepartamentos.h"

#include "core/Globales.h"
#include "core/VariosListas.h"
#include "platform/Transaction.h"

#include <QHash>
#include <QStringList>

namespace ColoresDepartamentos {

std::vector<Fila> cargar() {
    QHash<QString, int> guardados;
    Statement colores = glbConexion.prepare(
        "SELECT Departamento, Color FROM Departamentos WHERE Color IS NOT NULL");
    while (colores.step())
        guardados.insert(colores.getText(0), colores.getInt(1));

    // The departments in use, as every window lists them.
    const QStringList& nombres = Varios::Departamentos();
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
