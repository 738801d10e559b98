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
    // The shifts of the span in one pass, straight into each employee's days:
    // a ten-year review holds three numbers a shift and nothing more. The
    // day index gives the rows in day order, so each employee's days come
    // sorted; should a writer have left two shifts on one day, the first
    // read wins.
    Statement t = db.prepare("SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN ? AND ?");
    t.bindAll(d.inicio_, d.fin_);
    bool ordenados = true;
    while (t.step()) {
        const auto it = pos.find(t.getInt(0));
        if (it == pos.end()) continue;
        const TipoTurnoCargado* tipo = d.catalogo_->buscar(t.getInt(2));
        if (!tipo) continue; // its type was deleted: the next cleaning removes it
        std::vector<DiaTurno>& dias = d.empleados_[it->second].dias;
        const int dia = t.getInt(1);
        if (!dias.empty() && dias.back().dia >= dia) {
            if (dias.back().dia == dia) continue;
            ordenados = false;
        }
        dias.push_back({dia, tipo});
    }
    for (EmpleadoRevision& emp : d.empleados_) {
        if (!ordenados) {
            std::stable_sort(emp.dias.begin(), emp.dias.end(),
                             [](const DiaTurno& a, const DiaTurno& b) { return a.dia < b.dia; });
            emp.dias.erase(std::unique(emp.dias.begin(), emp.dias.end(),
                                       [](const DiaTurno& a, const DiaTurno& b) { return a.dia == b.dia; }),
                           emp.dias.end());
        }
        emp.dias.shrink_to_fit();
    }
    return d;
}

QString DatosRevision::nombre(int idEmpleado) const {
    const auto it = nombres_.find(idEmpleado);
    return it != nombres_.end() ? it->second : QStringLiteral("??");
}
