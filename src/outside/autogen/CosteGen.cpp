/*
 * Works out the fixed targets of a run and prices a schedule against them. CalcularMetas comes
 * first, and its result goes to CosteDesviacion and CosteHorario together with the same data,
 * since quotas and weekends are looked up by position. Work is measured in minutes when recuperar
 * is 2 and in shifts otherwise; quota, weight and margin all follow that unit and must change
 * together. CosteHorario charges empty posts once for the whole schedule, then adds the penalties
 * of each employee.
 */
#include "outside/autogen/CosteGen.h"

#include <algorithm>
#include <cmath>
#include <set>

MetasGen CalcularMetas(const DatosGen& datos) {
    MetasGen m;
    m.diasDeFinde.resize(std::size_t(datos.numFindes));
    for (int d = 0; d < datos.numDias; ++d)
        if (datos.finde[std::size_t(d)] >= 0) m.diasDeFinde[std::size_t(datos.finde[std::size_t(d)])].push_back(d);
    // Runs overlap: 5 weekends with finDeTot 4 give windows starting at 0 and 1, so a shortage in
    // the shared weekends can be charged in both.
    if (datos.findes && datos.numFindes > 0) {
        if (datos.numFindes >= datos.finDeTot) {
            for (int w = 0; w + datos.finDeTot <= datos.numFindes; ++w)
                m.ventanas.push_back({w, datos.finDeTot, datos.finDeNum});
        } else {
            // A period shorter than one run: its proportional part.
            const int libres = datos.finDeNum * datos.numFindes / datos.finDeTot;
            // The division rounds down: 1 free weekend in 4, over a period of 2, gives 0 and sets
            // no window, while 2 in 4 gives 1.
            if (libres > 0) m.ventanas.push_back({0, datos.numFindes, libres});
        }
    }
    m.cuota.assign(std::size_t(datos.numEmpleados), 0);
    // Por Series without making up: each day an employee can work counts
    // the part of the day's posts he may take, so that the shifts a
    // restriction keeps him from are not made up with others.
    const bool porSeries = datos.recuperar == 0 && datos.tipoGen == 2;
    // Without sharing, the quotas stay at zero and must not be used; readers test repartir first.
    m.repartir = datos.recuperar != 0 || porSeries;
    if (m.repartir) {
        double total = 0;
        for (int d = 0; d < datos.numDias; ++d)
            for (int t = 0; t < datos.numTipos; ++t)
                total += datos.cupoDe(d, t) * (datos.recuperar == 2 ? datos.minutos[std::size_t(t)] : 1);
        std::vector<double> dias(datos.diasDisponibles.begin(), datos.diasDisponibles.end());
        if (porSeries)
            for (int e = 0; e < datos.numEmpleados; ++e) {
                // Replaces the plain count of available days with a sum of fractions. On a day
                // with 2 posts of one type and 1 of another, an employee who may take only the
                // first adds 2/3. Days without posts are skipped, which also avoids dividing by
                // zero.
                dias[std::size_t(e)] = 0;
                for (int d = 0; d < datos.numDias; ++d) {
                    int puestos = 0, suyos = 0;
                    for (int t = 0; t < datos.numTipos; ++t) {
                        puestos += datos.cupoDe(d, t);
                        suyos += datos.puede(e, d, t) ? datos.cupoDe(d, t) : 0;
                    }
                    if (puestos > 0) dias[std::size_t(e)] += double(suyos) / puestos;
                }
            }
        double disponibles = 0;
        for (double v : dias) disponibles += v;
        // Splits the whole demand in proportion: 30 shifts between employees with 10 and 5 days
        // give quotas of 20 and 10. If nobody has days available, every quota is 0.
        for (int e = 0; e < datos.numEmpleados; ++e)
            m.cuota[std::size_t(e)] = disponibles > 0 ? total * dias[std::size_t(e)] / disponibles : 0;
        // Work counted in minutes needs the hourly weight divided by 60, so an hour of deviation
        // still costs DesviacionHora.
        m.pesoDesviacion = datos.recuperar == 2 ? PesosGen::DesviacionHora / 60.0 : PesosGen::DesviacionDia;
        double minutos = 0;
        for (int v : datos.minutos) minutos += v;
        // Por Series' own series give the employees unequal work inside a
        // period; a wider free margin keeps most of them whole.
        m.margen = porSeries ? 1.5 : 0.5 * (datos.recuperar == 2 ? minutos / std::max(1, datos.numTipos) : 1);
    }
    return m;
}

// Too much and too little work cost the same. With a quota of 10 shifts, a margin of 0.5 and a
// weight of 60, working 12 costs 1.5 * 60 = 90.
double CosteDesviacion(const MetasGen& metas, int e, double trabajo) {
    return metas.pesoDesviacion * std::max(0.0, std::abs(trabajo - metas.cuota[std::size_t(e)]) - metas.margen);
}

int PuestosPedidos(const DatosGen& datos) {
    int n = 0;
    for (int c : datos.cupo) n += c;
    return n;
}

int PuestosCubiertos(const DatosGen& datos, const HorarioGen& h) {
    std::vector<int> cubiertos(datos.cupo.size(), 0);
    for (int e = 0; e < datos.numEmpleados; ++e)
        for (int d = 0; d < datos.numDias; ++d)
            if (h.en(e, d) >= 0) ++cubiertos[std::size_t(d * datos.numTipos + h.en(e, d))];
    int n = 0;
    // Capping each type and day keeps a surplus from hiding a gap: two posts of different types
    // with 2 and 0 employees count as one filled.
    for (std::size_t i = 0; i < cubiertos.size(); ++i) n += std::min(cubiertos[i], datos.cupo[i]);
    return n;
}

double CosteHorario(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas, const HorarioGen& h) {
    const int E = datos.numEmpleados;
    const int D = datos.numDias;
    double coste = PesosGen::PuestoVacio * (PuestosPedidos(datos) - PuestosCubiertos(datos, h));
    for (int e = 0; e < E; ++e) {
        double trabajo = 0;
        for (int d = 0; d < D; ++d) {
            const int t = h.en(e, d);
            const int p = patron.en(datos, e, d);
            // Tested before free days are skipped, so a day without shift where the pattern wants
            // a type is charged too.
            if (p != PatronGen::SinPreferencia && p != t) coste += PesosGen::FueraDePatron;
            if (t < 0) continue;
            trabajo += datos.recuperar == 2 ? datos.minutos[std::size_t(t)] : 1;
            coste += PesosGen::Prioridad * e / E + patron.azar(datos, e, d, t);
        }
        if (metas.repartir) coste += CosteDesviacion(metas, e, trabajo);
        if (!metas.ventanas.empty()) {
            std::vector<int> libre(metas.diasDeFinde.size(), 1);
            // A shift on any one of its days is enough to make a weekend not free.
            for (std::size_t w = 0; w < libre.size(); ++w)
                for (int d : metas.diasDeFinde[w])
                    if (h.en(e, d) >= 0) libre[w] = 0;
            for (const VentanaFinde& v : metas.ventanas) {
                int n = 0;
                for (int w = v.primero; w < v.primero + v.cuantos; ++w) n += libre[std::size_t(w)];
                // Extra free weekends earn nothing, and they don't offset a shortage in another
                // window.
                coste += PesosGen::FindeQueFalta * std::max(0, v.libres - n);
            }
        }
        if (datos.numBloques > 0) {
            // A set, so repeating a type within a block is free: three different types cost 200
            // however often each is worked. The clamp below keeps a block without shifts from
            // lowering the cost.
            std::vector<std::set<int>> tipos(static_cast<std::size_t>(datos.numBloques));
            for (int d = 0; d < D; ++d)
                if (h.en(e, d) >= 0) tipos[std::size_t(datos.bloque[std::size_t(d)])].insert(h.en(e, d));
            for (const auto& s : tipos) coste += PesosGen::TipoExtraBloque * std::max<int>(0, int(s.size()) - 1);
        }
    }
    return coste;
}
