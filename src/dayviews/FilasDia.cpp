#include "dayviews/FilasDia.h"

#include "core/Fechas.h"
#include "core/UtilidadesFechas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosPuestos.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Database.h"

#include <cmath>
#include <optional>

TramoMedido medirTramo(int desde, int hasta) {
    TramoMedido t;
    t.desde = desde;
    t.hasta = hasta;
    if (desde < hasta) {
        t.minutos = hasta - desde;
    } else if (hasta == 0) {
        t.hasta = 1440;
        t.minutos = 1440 - desde;
    } else {
        t.minutos = 1440 - desde + hasta;
        t.pasaDia = true;
    }
    return t;
}

int TotalesDia::promedio() const {
    if (filas == 0) return 0;
    return int(std::nearbyint(double(minutos) / double(filas)));
}

namespace FilasDia {
namespace {

const char* const letrasAusencia[] = {"", "V", "E", "P", "L"};

QString horas(int minutos) {
    return Fechas::FormateaMinutos(minutos, 6);
}

// A worked range's bar on a line.
BarraDia barraTramo(int linea, int k, int idEmpleado, const TramoMedido& t) {
    BarraDia b;
    b.linea = linea;
    b.k = k;
    b.idEmpleado = idEmpleado;
    b.desde = t.desde;
    b.hasta = t.pasaDia ? 1440 : t.hasta;
    b.pasaDia = t.pasaDia;
    b.tooltip = tooltipTramo(t);
    return b;
}

void marcarPuestos(ContenidoDia& c) {
    const std::vector<bool> cortos = BaseDatos::PuestosIncompletos(c.dia, c.dia);
    c.puestosIncompletos = !cortos.empty() && cortos.front();
}

} // namespace

QString tooltipTramo(const TramoMedido& t) {
    QString s = Fechas::FormateaMinutos(t.desde, 0) + QStringLiteral(" a ") +
                Fechas::FormateaMinutos(t.hasta, 0);
    if (t.pasaDia) s += QStringLiteral(" del día posterior");
    return s;
}

ContenidoDia empleadosDia(Database& db, int dia) {
    ContenidoDia c;
    c.dia = dia;
    Statement s = db.prepare(
        "SELECT Empleados.Apodo, Empleados.IdEmpleado, Turnos.IdTipoDia, Tramos.Desde, Tramos.Hasta "
        "FROM Empleados JOIN Turnos ON Empleados.IdEmpleado = Turnos.IdEmpleado "
        "LEFT JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia "
        "WHERE Turnos.Dia = ?1 AND (Empleados.Cese IS NULL OR Empleados.Cese >= ?1) "
        "AND (Empleados.FechaAntig IS NULL OR Empleados.FechaAntig <= ?1) "
        "ORDER BY Empleados.Apodo COLLATE ES, Empleados.IdEmpleado, Tramos.Desde");
    s.bind(1, dia);
    int previo = 0;
    int k = 0;
    TotalesDia& tot = c.totales;
    while (s.step()) {
        ++c.registros;
        const int id = s.getInt(1);
        const int tipo = s.getInt(2);
        const bool conTramo = !s.isNull(3) && !s.isNull(4);
        if (id != previo || c.lineas.empty()) {
            previo = id;
            k = 0;
            LineaDia l;
            l.texto = s.getText(0);
            l.idEmpleado = id;
            c.lineas.push_back(l);
            const int linea = int(c.lineas.size()) - 1;
            if (tipo >= 1 && tipo <= 4) {
                BarraDia b;
                b.linea = linea;
                b.idEmpleado = id;
                b.desde = 0;
                b.hasta = 1440;
                b.tag = QLatin1String(letrasAusencia[tipo]);
                b.tooltip = glbTiposEspeciales[std::size_t(tipo)].Nombre;
                c.barras.push_back(b);
                c.lineas.back().tagTotal = b.tag;
                (tipo == 1 ? tot.vacaciones : tipo == 2 ? tot.enfermos : tipo == 3 ? tot.permiso : tot.libres)++;
                continue;
            }
        } else {
            ++k;
        }
        LineaDia& l = c.lineas.back();
        if (!l.tagTotal.isEmpty() || !conTramo) continue; // a type without ranges: no bar, total 0
        const TramoMedido t = medirTramo(s.getInt(3), s.getInt(4));
        c.barras.push_back(barraTramo(int(c.lineas.size()) - 1, k, id, t));
        l.minutos += t.minutos;
        l.nocturnos += Utilidades::MinutosNocturnos(t.desde, t.hasta);
    }
    c.anchoFijo = c.registros > LimiteAnchoLibre;
    c.vacio = c.lineas.empty();
    tot.filas = int(c.lineas.size());
    for (LineaDia& l : c.lineas) {
        tot.minutos += l.minutos;
        tot.nocturnos += l.nocturnos;
        if (l.tagTotal.isEmpty()) {
            l.total = horas(l.minutos);
        } else {
            const int tipo = int(QByteArrayView("_VEPL").indexOf(l.tagTotal.at(0).toLatin1()));
            l.total = glbTiposEspeciales[std::size_t(tipo)].Nombre;
        }
    }
    tot.activos = BaseDatos::NumEmplesActivos(dia);
    if (c.vacio) {
        LineaDia m;
        m.tipo = LineaDia::Mensaje;
        m.texto = QStringLiteral("Sin turnos este día");
        c.lineas.push_back(m);
    }
    marcarPuestos(c);
    return c;
}

ContenidoDia departamentosDia(Database& db, int dia, const QString& dpto) {
    ContenidoDia c;
    c.dia = dia;
    const bool todos = dpto.isEmpty();
    QString sql = QStringLiteral(
        "SELECT TurnosEmpleados.IdEmpleado, TurnosEmpleados.Apodo, TurnosEmpleados.Desde, "
        "TurnosEmpleados.Hasta, DtosTrabajados.Departamento "
        "FROM TurnosEmpleados LEFT JOIN DtosTrabajados ON TurnosEmpleados.IdTurno = "
        "DtosTrabajados.IdTurno AND TurnosEmpleados.IdTramo = DtosTrabajados.IdTramo "
        "WHERE TurnosEmpleados.Dia = ?1 "
        "AND (TurnosEmpleados.Cese IS NULL OR TurnosEmpleados.Cese >= ?1) "
        "AND (TurnosEmpleados.FechaAntig IS NULL OR TurnosEmpleados.FechaAntig <= ?1) ");
    if (!todos) sql += QStringLiteral("AND DtosTrabajados.Departamento = ?2 COLLATE ES ");
    sql += QStringLiteral("ORDER BY DtosTrabajados.Departamento, TurnosEmpleados.Apodo COLLATE ES, "
                          "TurnosEmpleados.IdEmpleado, TurnosEmpleados.Desde");
    Statement s = db.prepare(sql);
    s.bind(1, dia);
    if (!todos) s.bind(2, dpto);
    std::optional<QString> dptoPrevio;
    int previo = 0;
    int k = 0;
    while (s.step()) {
        ++c.registros;
        const int id = s.getInt(0);
        const QString d = s.getText(4);
        if (!dptoPrevio || *dptoPrevio != d) {
            dptoPrevio = d;
            previo = 0;
            LineaDia h;
            h.tipo = LineaDia::Cabecera;
            h.texto = d.isEmpty() ? QStringLiteral("Sin departamento:") : d + QLatin1Char(':');
            c.lineas.push_back(h);
        }
        if (id != previo) {
            previo = id;
            k = 0;
            LineaDia l;
            l.idEmpleado = id;
            l.texto = s.getText(1).trimmed().isEmpty() ? QStringLiteral("????") : s.getText(1);
            c.lineas.push_back(l);
        } else {
            ++k;
        }
        const TramoMedido t = medirTramo(s.getInt(2), s.getInt(3));
        c.barras.push_back(barraTramo(int(c.lineas.size()) - 1, k, id, t));
        c.lineas.back().minutos += t.minutos;
    }
    c.anchoFijo = c.registros > LimiteAnchoLibre;
    c.vacio = c.lineas.empty();
    if (c.vacio) {
        LineaDia m;
        m.tipo = LineaDia::Mensaje;
        m.texto = todos ? QStringLiteral("Sin turnos")
                        : QStringLiteral("Sin turnos en el departamento ") + dpto;
        c.lineas.push_back(m);
    }
    marcarPuestos(c);
    return c;
}

std::vector<QString> textosResumen(const ContenidoDia& c) {
    const TotalesDia& t = c.totales;
    const QString activos = QString::number(t.activos) + QStringLiteral(" empleados en activo)");
    if (c.vacio) {
        std::vector<QString> v(10, QStringLiteral("0"));
        v[0] = QStringLiteral("0     (de un total de ") + activos;
        return v;
    }
    const QString cero = QStringLiteral("00:00");
    return {QString::number(t.filas) + QStringLiteral("  (de un total de ") + activos,
            QString::number(t.trabajando()),
            QString::number(t.enfermos),
            QString::number(t.permiso),
            QString::number(t.vacaciones),
            QString::number(t.libres),
            t.minutos > 0 ? horas(t.minutos) : cero,
            t.minutos != t.nocturnos ? horas(t.minutos - t.nocturnos) : cero,
            t.nocturnos > 0 ? horas(t.nocturnos) : cero,
            horas(t.promedio())};
}

} // namespace FilasDia
