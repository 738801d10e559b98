#include "rules/DatosRevision.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "database/BaseDatosEmpleados.h"
#include "platform/Database.h"

#include <algorithm>

int DiaTurno::minutos() const {
    int m = 0;
    for (const TramoTipo& t : tipo->tramos) m += MinutosTramo(t);
    return m;
}

bool TipoEspecial(const TipoTurnoCargado& tipo) {
    return std::any_of(tipo.tramos.begin(), tipo.tramos.end(),
                       [](const TramoTipo& t) { return t.hasta < t.desde; });
}

DatosRevision DatosRevision::cargar(Database& db, int inicio, int fin) {
    DatosRevision d;
    d.inicio_ = std::min(Fechas::AnteriorLunes(inicio), Fechas::InicioAnyo(inicio));
    d.fin_ = std::max(Fechas::SiguienteLunes(fin + 1), Fechas::InicioProxAnyo(fin)) ;
    d.catalogo_ = std::make_shared<const CatalogoTipos>(CatalogoTipos::cargar(db));
    std::unordered_map<int, std::size_t> pos;
    Statement e = db.prepare("SELECT IdEmpleado, FechaAntig, Cese, Apodo, Nombre, Apellidos FROM Empleados ORDER BY IdEmpleado");
    while (e.step()) {
        EmpleadoRevision emp;
        emp.id = e.getInt(0);
        if (!e.isNull(1)) emp.fechaAntig = e.getInt(1);
        if (!e.isNull(2)) emp.cese = e.getInt(2);
        d.nombres_.emplace(emp.id, glbOpciones.MostrarNombre
                                       ? BaseDatos::NombreApellidos(e.getText(4), e.getText(5), e.getText(3))
                                       : e.getText(3));
        pos.emplace(emp.id, d.empleados_.size());
        d.empleados_.push_back(std::move(emp));
    }
    const TurnosPeriodo t = TurnosPeriodo::cargar(db, d.catalogo_, d.inicio_, d.fin_,
                                                  FiltroEmpleados::todos(),
                                                  TurnosPeriodo::Departamentos::Omitir);
    for (const TurnoCargado& tc : t.turnos()) {
        const auto it = pos.find(tc.idEmpleado);
        if (it == pos.end()) continue;
        d.empleados_[it->second].dias.push_back({tc.dia, tc.tipo});
    }
    for (EmpleadoRevision& emp : d.empleados_)
        std::sort(emp.dias.begin(), emp.dias.end(),
                  [](const DiaTurno& a, const DiaTurno& b) { return a.dia < b.dia; });
    return d;
}

QString DatosRevision::nombre(int idEmpleado) const {
    const auto it = nombres_.find(idEmpleado);
    return it != nombres_.end() ? it->second : QStringLiteral("??");
}
