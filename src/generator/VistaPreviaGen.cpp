#include "generator/VistaPreviaGen.h"

#include "platform/DiaNumero.h"

#include <QLocale>
#include <cmath>

namespace VistaPreviaGen {

QString Cabecera(int dia) {
    static const char* letras[] = {"L", "M", "X", "J", "V", "S", "D"};
    const QDate f = DiaNumero::aFecha(dia);
    return QString::fromLatin1(letras[f.dayOfWeek() - 1]) + QLatin1Char('\n') + QString::number(f.day());
}

std::vector<MarcaDia> Marcas(const Generacion& g, const CalendarioGen& cal) {
    std::vector<MarcaDia> r(std::size_t(g.numDias), MarcaDia::Normal);
    const int n = int(g.empleados.size());
    std::vector<int> cuenta(g.tipos.size() + 1);
    for (int d = 0; d < g.numDias; ++d) {
        const int dia = g.primerDia + d;
        const bool festivo = cal.esFestivo(dia);
        if (DiaOmitido(g.omitFest, festivo, cal.esDescansoSemanal(dia))) {
            r[std::size_t(d)] = MarcaDia::Omitido;
            continue;
        }
        std::fill(cuenta.begin(), cuenta.end(), 0);
        for (int e = 0; e < n; ++e) {
            const int v = g.valor(d, e);
            if (v > 0 && std::size_t(v) <= g.tipos.size()) ++cuenta[std::size_t(v)];
        }
        const int semana = DiaNumero::aFecha(dia).dayOfWeek() - 1;
        for (std::size_t p = 1; p <= g.tipos.size(); ++p) {
            const TipoGenerado& t = g.tipos[p - 1];
            const bool cumple = cuenta[p] == t.num || t.excluido(semana) || (t.prohibFest && festivo);
            if (!cumple) {
                r[std::size_t(d)] = MarcaDia::Incompleto;
                break;
            }
        }
    }
    return r;
}

FilasTramos Filas(const Generacion& g) {
    FilasTramos f;
    f.conEmpleado = true;
    for (std::size_t e = 0; e < g.empleados.size(); ++e) {
        for (int d = 0; d < g.numDias; ++d) {
            const TipoGenerado* t = g.tipo(g.valor(d, int(e)));
            if (!t) continue;
            for (const auto& [ini, fin] : t->tramos)
                f.filas.push_back({g.primerDia + d, g.empleados[e], ini % 1440, fin >= 1440 ? fin - 1440 : fin});
        }
    }
    return f;
}

Estadisticas Calcular(const Generacion& g, const ReglasCuenta& reglas) {
    Estadisticas r;
    clsTotales t;
    t.bolPorEmples = true;
    t.reglas = reglas;
    t.rstDatos = Filas(g);
    t.rstLibres = FilasAusencias{};
    t.ProcesaStats();
    for (int id : g.empleados) {
        clsEstadistica e = t.TotalEmple(id);
        e.Id = id;
        r.diasTotMax = std::max(r.diasTotMax, e.DiasTot);
        r.hsTotMax = std::max(r.hsTotMax, e.HsTotales);
        r.porEmpleado.push_back(e);
    }
    return r;
}

QString Horas(qint64 minutos) {
    const double h = std::nearbyint(double(minutos) / 60.0 * 100.0) / 100.0;
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(h, 'g', 15);
}

} // namespace VistaPreviaGen
