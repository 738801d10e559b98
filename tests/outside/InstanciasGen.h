#pragma once

// Small generator instances for the tests: shift types, employees and a
// period built in a line or two.

#include "outside/KVAutoGen8.h"
#include "outside/autogen/ComprobadorTurnos.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace instancias {

struct Tipo {
    QString abrev;
    int num = 1;
    std::vector<std::pair<int, int>> tramos{{480, 900}};
    int descanso = 0;
    bool prohibFest = false;
    quint8 diasProhib = 0;
};

inline Tipo manyana(int num = 1) { return {QStringLiteral("M"), num, {{420, 900}}}; }
inline Tipo tarde(int num = 1) { return {QStringLiteral("T"), num, {{900, 1380}}}; }
inline Tipo noche(int num = 1, int descanso = 0) { return {QStringLiteral("N"), num, {{1320, 1860}}, descanso}; }

inline std::shared_ptr<TiposTurnoGen> crearTipos(const std::vector<Tipo>& tipos) {
    auto c = std::make_shared<TiposTurnoGen>();
    int id = 0;
    for (const Tipo& t : tipos) {
        auto g = std::make_shared<TipoTurnoGen>();
        g->setId(qint16(id++));
        g->setAbrev(t.abrev);
        g->setNum(qint16(t.num));
        g->setDescanso(qint16(t.descanso));
        g->setProhibFest(t.prohibFest);
        g->DiasProhib().setMascara(t.diasProhib);
        for (const auto& r : t.tramos) g->AddTramo(r.first, r.second);
        c->Add(g, QString::number(id));
    }
    return c;
}

// A generator over `dias` days from Monday 1 January 2024, with `empleados`
// employees (ids 101, 102 ...), rest days Saturday and Sunday, seed 7 and
// the generator's default time cap (far beyond what these runs take, so
// that their work budget, not a busy machine, ends them).
inline std::unique_ptr<GeneradorTurnos> crear(const std::vector<Tipo>& tipos, int empleados, int dias = 14,
                                              QDate inicio = QDate(2024, 1, 1)) {
    auto gen = std::make_unique<GeneradorTurnos>();
    gen->setTiposTurno(crearTipos(tipos));
    for (int e = 0; e < empleados; ++e) {
        auto emp = std::make_shared<EmpleadoGen>();
        emp->setIdEmpleado(101 + e);
        emp->setOrden(e);
        emp->TiposProhib().setNumElementos(int(tipos.size()));
        gen->Empleados().Add(emp);
    }
    gen->FestivosSemanales().setElemento(5, true);
    gen->FestivosSemanales().setElemento(6, true);
    gen->Periodo().setFechaIni(inicio);
    gen->Periodo().setFechaFin(inicio.addDays(dias - 1));
    gen->setSemilla(7);
    return gen;
}

inline EmpleadoGen& empleado(GeneradorTurnos& gen, int e) {
    return gen.Empleados().Item(e + 1);
}

// The independent check of a schedule: the broken rules, one a line.
inline QStringList fallos(const GeneradorTurnos& gen, const ResultadoGen& r) {
    return ComprobarHorario(CopiarEntrada(gen), r);
}

// Shifts of type v (1-based) on day d.
inline int enTipo(const ResultadoGen& r, int d, int v) {
    int n = 0;
    for (qint16 x : r[std::size_t(d)]) n += x == v ? 1 : 0;
    return n;
}

// Runs the generator and checks the result independently.
inline ResultadoGen generarComprobado(GeneradorTurnos& gen) {
    const ResultadoGen r = gen.Generar();
    EXPECT_EQ(fallos(gen, r), QStringList());
    EXPECT_TRUE(gen.Informe().reglasComprobadas);
    return r;
}

inline int cubiertos(const ResultadoGen& r) {
    int n = 0;
    for (const auto& dia : r)
        for (qint16 x : dia) n += x > 0 ? 1 : 0;
    return n;
}

} // namespace instancias
