/*
 * Translates between the wizard's plain data and the generator's own objects, in both directions.
 * Crear loads the types first, then the employees with their absences, then the dates and kept
 * shifts that need those employees to exist, and last the period and options; it does not start
 * the run. Resultado takes the finished matrix and flattens it. Types and employees are matched by
 * position, so both calls need the same vectors in the same order.
 */
#include "generator/ConstruccionGenerador.h"

#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "generator/PeriodoGeneracion.h"
#include "outside/KVAutoGen8.h"
#include "platform/DiaNumero.h"

#include <algorithm>
#include <unordered_map>

namespace ConstruccionGenerador {
namespace {
// Puts a comma at both ends as well as between: 3 and 12 give ",3,12,". A search for ",3," then
// cannot match part of a longer number. No ids give an empty text, not a lone comma.
QString listaIds(const std::vector<int>& ids) {
    if (ids.empty()) return {};
    QString r = QStringLiteral(",");
    for (int id : ids) r += QString::number(id) + QLatin1Char(',');
    return r;
}
} // namespace

std::unique_ptr<GeneradorTurnos> Crear(Database& db, const std::vector<TipoGenerado>& tipos,
                                       const std::vector<EmpleadoPaso2>& empleados, const OpcionesGen& o) {
    auto gen = std::make_unique<GeneradorTurnos>();
    gen->setProhibDiaSig(glbOpciones.prohibDiaSig);
    auto coleccion = std::make_shared<TiposTurnoGen>();
    coleccion->setProhibDiaSig(glbOpciones.prohibDiaSig);
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        const TipoGenerado& t = tipos[i];
        auto tg = std::make_shared<TipoTurnoGen>();
        // The id counts from 0 while the key given to the collection below counts from 1: the
        // first type has id 0 and key "1".
        tg->setId(qint16(i));
        tg->setAbrev(t.abrev);
        tg->setNombre(t.nombre);
        tg->setNum(qint16(t.num));
        tg->setDescanso(qint16(t.descanso));
        tg->DiasProhib().setMascara(quint8(t.diasProhib));
        tg->setProhibFest(t.prohibFest);
        for (const auto& [a, b] : t.tramos) tg->AddTramo(a, b);
        coleccion->Add(tg, QString::number(i + 1));
    }
    gen->setTiposTurno(coleccion);
    std::vector<int> ids;
    for (const auto& e : empleados) ids.push_back(e.id);
    // Fetched once for all the employees and looked up by id in the loop, which spares a query for
    // each one.
    const auto ausencias = PeriodoGeneracion::Ausencias(db, ids, o.fechaIni, o.fechaFin);
    int orden = 0;
    for (const auto& e : empleados) {
        auto eg = std::make_shared<EmpleadoGen>();
        eg->setIdEmpleado(e.id);
        // The order number is the position in empleados, so the order of that vector is what
        // reaches the generator as priority.
        eg->setOrden(orden++);
        eg->setProhibFest(e.prohibFest);
        eg->DiasProhib().setMascara(quint8(e.diasProhib));
        // Sized to the types before any element is set. A shorter tiposProhib leaves the remaining
        // elements as they were created, and a longer one is cut at the number of types.
        eg->TiposProhib().setNumElementos(int(tipos.size()));
        for (std::size_t i = 0; i < e.tiposProhib.size() && i < tipos.size(); ++i)
            eg->TiposProhib().setElemento(int(i), e.tiposProhib[i]);
        // Mode 3 is the "Ignorar" choice of the options dialog: the generator is not told about
        // the absences at all.
        if (o.ModoVacs != 3) {
            const auto it = ausencias.find(e.id);
            if (it != ausencias.end())
                for (const auto& [a, b] : it->second)
                    eg->TramosVacs().Add(PeriodoGen(DiaNumero::aFecha(a), DiaNumero::aFecha(b)));
        }
        gen->Empleados().Add(eg);
    }
    // Employees joining or leaving inside the period hand their dates over.
    for (const auto& [id, rachas] : PeriodoGeneracion::FueraDePlantilla(db, ids, o.fechaIni, o.fechaFin)) {
        // This collection counts from 1 to Count() inclusive.
        for (int k = 1; k <= gen->Empleados().Count(); ++k) {
            EmpleadoGen& eg = gen->Empleados().Item(k);
            if (eg.IdEmpleado() != id) continue;
            for (const auto& [a, b] : rachas) {
                // A run that begins with the period is time before joining, so employment starts
                // the day after it; any other run is time after leaving, so it ends the day
                // before. In a period of days 100 to 130, a run 100-104 gives a start on 105 and a
                // run 121-130 a leaving date of 120.
                if (a == o.fechaIni) eg.setFechaAntig(DiaNumero::aFecha(b + 1));
                else eg.setCese(DiaNumero::aFecha(a - 1));
            }
        }
    }
    // The worked shifts that the write-back keeps (on the days the omit
    // setting leaves alone, and around the period as far as a rest or an
    // overlap can reach) bind the generated ones next to them.
    int alcance = 1;
    for (const auto& t : tipos) alcance = std::max(alcance, t.descanso + 1);
    const CalendarioGen cal = CalendarioGen::actual();
    // Every day outside the period counts as kept, since the run does not write there; inside it,
    // only the days that OmitFest leaves out.
    const auto seConserva = [&](int dia) {
        return dia < o.fechaIni || dia > o.fechaFin || DiaOmitido(o.OmitFest, cal.esFestivo(dia), cal.esDescansoSemanal(dia));
    };
    // Borrowed pointers to the employees that gen holds, used only within this call to avoid
    // searching the collection for each shift.
    std::unordered_map<int, EmpleadoGen*> porId;
    for (int i = 1; i <= gen->Empleados().Count(); ++i) porId[gen->Empleados().Item(i).IdEmpleado()] = &gen->Empleados().Item(i);
    for (const auto& k : PeriodoGeneracion::TurnosConservados(db, ids, o.fechaIni - alcance, o.fechaFin + alcance,
                                                               seConserva)) {
        TurnoFijoGen f;
        f.dia = DiaNumero::aFecha(k.dia);
        f.tramos = k.tramos;
        // A kept shift of a type the generator also hands out (the write-back
        // matches them by abbreviation) keeps that type's rest.
        for (const auto& t : tipos)
            if (!t.abrev.isEmpty() && t.abrev.compare(k.abrev, Qt::CaseInsensitive) == 0) f.descanso = t.descanso;
        // A shift whose employee is not among the chosen ones is dropped.
        if (const auto it = porId.find(k.empleado); it != porId.end()) it->second->TurnosFijos().push_back(f);
    }
    gen->setLimiteSegundos(o.Segundos);
    const int mascara = OpcionesGeneracion::MascaraDescansos(glbOpciones.Festivo1, glbOpciones.Festivo2);
    // Spreads the mask over seven elements, lowest bit first: a mask of 96 sets elements 5 and 6
    // and clears the rest.
    for (int d = 0; d < 7; ++d) gen->FestivosSemanales().setElemento(d, (mascara >> d) & 1);
    QList<QDate> festivos;
    // Only holidays that are not weekly rest days go in this list, as the weekly ones have just
    // been handed over separately.
    for (int d : PeriodoGeneracion::Festivos(o.fechaIni, o.fechaFin,
                                             [](int dia) { return Fechas::EsFestivoNoSemanal(dia); }))
        festivos << DiaNumero::aFecha(d);
    gen->setFestivos(festivos);
    gen->Periodo().setFechaIni(DiaNumero::aFecha(o.fechaIni));
    gen->Periodo().setFechaFin(DiaNumero::aFecha(o.fechaFin));
    // The day before the period and the day after it are not generated, yet they limit its first
    // and last days, so their employees are passed as id lists.
    gen->setEmplesEspecialDiaAnt(listaIds(PeriodoGeneracion::EspecialesDia(db, o.fechaIni - 1)));
    gen->setEmplesTrabajanDiaSig(listaIds(PeriodoGeneracion::TrabajanDia(db, o.fechaFin + 1)));
    gen->setTipoGen(o.TipoGen);
    gen->setOmitFest(o.OmitFest);
    gen->setRecuperar(o.Recuperar);
    gen->setOffset(o.Offset);
    gen->setModoVacs(o.ModoVacs);
    gen->setFinDeSaltar(o.FinDeSaltar);
    gen->setFinDeNum(o.FinDeNum);
    gen->setFinDeTot(o.FinDeTot);
    gen->setRotarTiposTurno(o.RotarTiposTurno);
    return gen;
}

// Joins the matrix to the types and employees it was made from. The period and the two modes are
// read back from gen, so they are those of the run and not later choices in the wizard.
Generacion Resultado(const GeneradorTurnos& gen, const std::vector<std::vector<qint16>>& matriz,
                     const std::vector<TipoGenerado>& tipos, const std::vector<EmpleadoPaso2>& empleados) {
    Generacion g;
    g.primerDia = DiaNumero::deFecha(gen.Periodo().FechaIni());
    g.numDias = gen.Periodo().NumDias();
    for (const auto& e : empleados) g.empleados.push_back(e.id);
    g.tipos = tipos;
    g.omitFest = gen.OmitFest();
    g.modoVacs = gen.ModoVacs();
    // One cell for each day and employee, starting at 0. Cells the matrix does not reach keep that
    // value.
    g.matriz.assign(std::size_t(g.numDias) * g.empleados.size(), 0);
    // Days form the rows: with 4 employees, day 2 of employee 1 goes to cell 2 * 4 + 1 = 9. Both
    // limits protect the flat vector from a matrix larger than the period or the staff.
    for (std::size_t d = 0; d < matriz.size() && d < std::size_t(g.numDias); ++d)
        for (std::size_t e = 0; e < matriz[d].size() && e < g.empleados.size(); ++e)
            g.matriz[d * g.empleados.size() + e] = matriz[d][e];
    return g;
}

} // namespace ConstruccionGenerador
