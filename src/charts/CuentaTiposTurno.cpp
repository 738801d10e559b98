/*
 * Counts, per employee and shift type, the days worked in a period, and lays the counts out as the
 * chart's table. Either contar, over the database or over shifts in memory, gives a sparse list
 * without zero counts and in no set order. matriz then restores the order of the choice and fills
 * the gaps with zeros, and maximoEje and tip turn the figures into an axis top and a bar's text.
 */
#include "charts/CuentaTiposTurno.h"

#include "platform/Database.h"

#include <QHash>
#include <QSet>

namespace {

// Packs the pair into one hash key: employee in the high 32 bits, type in the low 32. Going
// through quint32 keeps the sign bits of a negative type out of the employee's half.
qint64 claveCuenta(int empleado, int tipo) {
    return (qint64(empleado) << 32) | quint32(tipo);
}

// Integer division drops the remainder, so a exact multiple still moves up a step: limSup(100, 10)
// is (10 + 1) * 10 = 110.
int limSup(int a, int b) {
    return (a / b + 1) * b;
}

} // namespace

namespace CuentaTiposTurno {

QString textoTipo(const QString& abreviatura, const QString& nombre) {
    if (nombre.isEmpty()) return abreviatura;
    return abreviatura + QStringLiteral("  (") + nombre.toLower() + QLatin1Char(')');
}

std::vector<Cuenta> contar(Database& db, const Eleccion& e) {
    std::vector<Cuenta> r;
    if (e.tipos.empty() || e.empleados.empty()) return r;
    QString marcas;
    // One marker per type: three types give "?,?,?", and their ids are bound as parameters 3 to 5,
    // after the two days. Both must follow e.tipos or the numbering breaks.
    for (std::size_t i = 0; i < e.tipos.size(); ++i) marcas += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    Statement s = db.prepare(QStringLiteral("SELECT IdEmpleado, IdTipoDia, COUNT(*) FROM Turnos"
                                            " WHERE Dia BETWEEN ? AND ? AND IdTipoDia IN (") +
                             marcas + QStringLiteral(") GROUP BY IdEmpleado, IdTipoDia"));
    int n = 1;
    s.bind(n++, e.desde);
    s.bind(n++, e.hasta);
    for (const Elegido& t : e.tipos) s.bind(n++, t.id);
    QSet<int> empleados;
    for (const Elegido& em : e.empleados) empleados.insert(em.id);
    while (s.step()) {
        const int emp = s.getInt(0);
        if (empleados.contains(emp)) r.push_back({emp, s.getInt(1), s.getInt(2)});
    }
    return r;
}

std::vector<Cuenta> contar(const std::vector<Turno>& turnos, const Eleccion& e) {
    QSet<int> empleados;
    for (const Elegido& em : e.empleados) empleados.insert(em.id);
    QSet<int> tipos;
    for (const Elegido& t : e.tipos) tipos.insert(t.id);
    QHash<qint64, int> cuentas;
    for (const Turno& t : turnos)
        if (t.dia >= e.desde && t.dia <= e.hasta && empleados.contains(t.idEmpleado) && tipos.contains(t.idTipoDia))
            ++cuentas[claveCuenta(t.idEmpleado, t.idTipoDia)];
    std::vector<Cuenta> r;
    // Undoes claveCuenta: the shift recovers the employee, the mask the type.
    for (auto it = cuentas.cbegin(); it != cuentas.cend(); ++it)
        r.push_back({int(it.key() >> 32), int(quint32(it.key() & 0xffffffff)), it.value()});
    return r;
}

TablaGrafico matriz(const Eleccion& e, const std::vector<Cuenta>& cuentas, int* maximo) {
    QHash<qint64, int> porClave;
    for (const Cuenta& c : cuentas) porClave.insert(claveCuenta(c.idEmpleado, c.idTipoDia), c.dias);
    TablaGrafico t;
    QStringList cab{QString()};
    for (const Elegido& tipo : e.tipos) cab << tipo.texto;
    t.push_back(cab);
    int mayor = 0;
    for (const Elegido& em : e.empleados) {
        QStringList fila{em.texto};
        for (const Elegido& tipo : e.tipos) {
            const int v = porClave.value(claveCuenta(em.id, tipo.id), 0);
            mayor = std::max(mayor, v);
            fila << QString::number(v);
        }
        t.push_back(fila);
    }
    if (maximo) *maximo = mayor;
    return t;
}

int maximoEje(int m) {
    if (m > 1000) return limSup(m, 1000);
    if (m > 100) return limSup(m, 100);
    if (m > 10) return limSup(m, 10);
    return 10;
}

QString tip(const QString& valor, const QString& serie) {
    // Text that isn't a number converts to 0 and so gives no tip either.
    const int n = valor.trimmed().toInt();
    if (n < 1) return {};
    return QLatin1Char(' ') + valor + (n == 1 ? QStringLiteral(" día ") : QStringLiteral(" días ")) +
           QStringLiteral("con ") + serie.left(3);
}

} // namespace CuentaTiposTurno
