#include "generator/EmpleadosPaso2.h"

#include "platform/Database.h"
#include "platform/Statement.h"

namespace EmpleadosPaso2 {

std::vector<EmpleadoPaso2> Leer(Database& db, int numTipos) {
    std::vector<EmpleadoPaso2> r;
    auto s = db.prepare("SELECT IdEmpleado, Apodo, Nombre, Apellidos, Dpto FROM Empleados ORDER BY Apodo COLLATE ES");
    while (s.step()) {
        EmpleadoPaso2 e;
        e.id = s.getInt(0);
        e.apodo = s.getText(1);
        e.nombre = s.getText(2);
        e.apellidos = s.getText(3);
        e.dpto = s.getText(4);
        e.tiposProhib.assign(std::size_t(numTipos), false);
        r.push_back(std::move(e));
    }
    return r;
}

EstadoPaso2 Guardar(const std::vector<EmpleadoPaso2>& lista, const QStringList& abrevs) {
    EstadoPaso2 e;
    for (const auto& emp : lista) {
        EmpleadoPaso2 f = emp;
        f.tiposProhib.clear();
        e.filas.push_back(f);
        for (int i = 0; i < abrevs.size() && std::size_t(i) < emp.tiposProhib.size(); ++i)
            if (emp.tiposProhib[std::size_t(i)]) e.prohibidos.emplace_back(emp.id, abrevs[i]);
    }
    return e;
}

std::vector<EmpleadoPaso2> Restaurar(const EstadoPaso2& estado, const QStringList& abrevs) {
    std::vector<EmpleadoPaso2> r;
    for (const auto& f : estado.filas) {
        EmpleadoPaso2 e = f;
        e.tiposProhib.assign(std::size_t(abrevs.size()), false);
        for (const auto& [id, abrev] : estado.prohibidos) {
            if (id != e.id) continue;
            for (int i = 0; i < abrevs.size(); ++i)
                if (abrevs[i] == abrev) e.tiposProhib[std::size_t(i)] = true;
        }
        r.push_back(std::move(e));
    }
    return r;
}

std::vector<EmpleadoPaso2> Seleccionados(const std::vector<EmpleadoPaso2>& lista) {
    std::vector<EmpleadoPaso2> r;
    for (const auto& e : lista)
        if (e.sel) r.push_back(e);
    return r;
}

QString TextoMenosEmpleados(int empleados, int puestos) {
    return QStringLiteral("Algún día de la semana hay menos empleados que puestos de trabajo.  \n\n"
                          "Total empleados: %1\nPuestos de trabajo: %2\n\n"
                          "¿Quiere usted seguir con la generación?")
        .arg(empleados)
        .arg(puestos);
}

} // namespace EmpleadosPaso2
