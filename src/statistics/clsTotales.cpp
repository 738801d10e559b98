/*
 * Counts absence days and worked ranges into totals, with optional tables per employee and per
 * day. ProcesaStats checks the request, walks the absences and then the ranges, and adds each row
 * to local records; only after both passes succeed do these replace the published ones. Contar
 * works out what one range gives in total, night and holiday minutes, and the two sumar helpers
 * add it up. TotalEmple and TotalDia read the published tables.
 */
#include "statistics/clsTotales.h"

#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesFechas.h"
#include "core/clsErrores.h"

#include <algorithm>

namespace {

const QString Fuente = QStringLiteral("Kavrelo/clsTotales");

// The holiday answers of the days a run meets (and the day after each, for
// the ranges that cross midnight), asked once per day.
class FestivosRun {
public:
    // One slot per day from desde to hasta, both included; a reversed interval gives no slots and
    // each question goes straight to the test. The function is held by reference and must outlive
    // this object.
    FestivosRun(const std::function<bool(int)>& esFestivo, int desde, int hasta)
        : desde_(desde), dias_(hasta >= desde ? std::size_t(hasta - desde) + 1 : 0, char(-1)),
          esFestivo_(esFestivo) {}
    bool operator()(int dia) {
        const std::size_t i = std::size_t(dia - desde_);
        // A day before desde_ would wrap to a huge index, so it is tested by itself. Days outside
        // the interval are answered but not kept.
        if (dia < desde_ || i >= dias_.size()) return esFestivo_(dia);
        if (dias_[i] < 0) dias_[i] = esFestivo_(dia) ? 1 : 0;
        return dias_[i] == 1;
    }

private:
    int desde_;
    std::vector<char> dias_;
    const std::function<bool(int)>& esFestivo_;
};

// Each row counts as one day, so two rows of the same type on one date add two.
void sumarAusencia(clsEstadistica& r, int tipo) {
    switch (tipo) {
    case 1: ++r.Vacs; break;
    case 2: ++r.Enf; break;
    case 3: ++r.Permisos; break;
    case 4: ++r.Libres; break;
    default: break;
    }
}

// Minutes are added for each range, the day only for the first one. Ranges of 480-840 and 960-1200
// on one date add 360 + 240 = 600 minutes and a single day. The day counts as a holiday by its
// starting date, even if the range runs into another.
void sumarTramo(clsEstadistica& r, const CuentaTramo& c, bool diaNuevo, bool festivo) {
    r.HsTotales += c.minutos;
    r.HsFestivas += c.festivos;
    r.HsNocturnas += c.nocturnos;
    r.HsFestNoct += c.festNoct;
    if (diaNuevo) {
        ++r.DiasTot;
        if (festivo) ++r.DiasFest;
    }
}

} // namespace

ReglasCuenta ReglasCuenta::actuales() {
    ReglasCuenta r;
    r.nocheInicio = glbNocheInicio;
    r.nocheFin = glbNocheFin;
    r.totHsFestLab = glbOpciones.TotHsFestLab;
    // The settings above are copied now, but holidays are looked up each time the function is
    // called.
    r.esFestivo = [](int dia) { return Fechas::EsFestivo(dia); };
    return r;
}

qint64 clsTotales::MinutosNoche(int desde, int hasta, int nocheInicio, int nocheFin) {
    return Utilidades::MinutosNocturnos(desde, hasta, nocheInicio, nocheFin);
}

// Night minutes are counted for the whole range, holiday minutes by the day they belong to. For
// 1320 to 120 the total is 1440 - 1320 + 120 = 240. If only the next day is a holiday, the 120
// minutes after midnight are holiday minutes; with totHsFestLab the starting day decides for all
// 240, and here that gives none.
CuentaTramo clsTotales::Contar(int s, int e, bool festivo, bool festivoSiguiente,
                               const ReglasCuenta& reglas) {
    // An end of 0 is the end of the same day: 960 to 0 is 480 minutes and does not cross midnight.
    if (e == 0) e = 1440;
    // Equal start and end count as a full day: 480 to 480 gives 1440 - 480 + 480 = 1440 minutes.
    const bool cruza = e <= s;
    const auto noche = [&](int a, int b) {
        return MinutosNoche(a, b, reglas.nocheInicio, reglas.nocheFin);
    };
    CuentaTramo c;
    c.minutos = cruza ? 1440 - s + e : e - s;
    c.nocturnos = noche(s, e);
    if (!cruza || reglas.totHsFestLab) {
        if (festivo) {
            c.festivos = c.minutos;
            c.festNoct = c.nocturnos;
        }
    } else {
        // The part after midnight follows the next day.
        if (festivo) {
            c.festivos += 1440 - s;
            c.festNoct += noche(s, 1440);
        }
        if (festivoSiguiente) {
            c.festivos += e;
            c.festNoct += noche(0, e);
        }
    }
    return c;
}

clsEstadistica clsTotales::TotalEmple(int idEmpleado) const {
    const auto it = porEmples_.indice.constFind(idEmpleado);
    if (it != porEmples_.indice.cend()) return porEmples_.registros[*it];
    clsEstadistica r;
    r.Id = idEmpleado;
    return r;
}

clsEstadistica clsTotales::TotalDia(int dia) const {
    // Subtracted in 64 bits so that a far-off day cannot overflow. Before any per-day run the
    // table is empty and the zero record below is returned.
    const qint64 i = qint64(dia) - porDiasDesde_;
    if (i >= 0 && i < qint64(porDias_.size())) return porDias_[std::size_t(i)];
    clsEstadistica r;
    r.Id = dia;
    return r;
}

void clsTotales::ProcesaStats() {
    ErrorScope pila("clsTotales \\ ProcesaStats");
    try {
        if (bolPorDias && !(dia1 > 0 && dia2 >= dia1))
            throw KvError(ErrorSinIntervalo, Fuente,
                          QStringLiteral("Se necesita un intervalo para calcular Totales "
                                         "desglosados por Dia."));
        if (bolPorEmples && ((rstDatos && !rstDatos->conEmpleado) ||
                             (rstLibres && !rstLibres->conEmpleado))) {
            // The rows are kept when this fails, so calling again counts them without the
            // breakdown.
            bolPorEmples = false;
            throw KvError(ErrorSinEmpleado, Fuente,
                          QStringLiteral("Campo \"IdEmpleado\" ausente. No es posible calcular "
                                         "Totales desglosados por Empleado"));
        }
        const ReglasCuenta r = reglas ? *reglas : ReglasCuenta::actuales();
        // Rules supplied without a holiday test use the company's calendar.
        const std::function<bool(int)> festivoBase =
            r.esFestivo ? r.esFestivo : [](int d) { return Fechas::EsFestivo(d); };

        clsEstadistica general;
        PorEmples emples;
        std::vector<std::optional<clsEstadistica>> dias;
        // Both ends are included: days 10 to 16 take 7 slots. A slot stays empty until a row falls
        // on its day.
        if (bolPorDias) dias.resize(std::size_t(dia2 - dia1) + 1);

        // The record of the row's day in the per-day table, made at its first row.
        const auto registroDia = [&](int dia, bool diaCambia) -> clsEstadistica& {
            const qint64 i = qint64(dia) - dia1;
            if (i < 0 || i >= qint64(dias.size()))
                throw KvError(ErrorFueraIntervalo, Fuente,
                              QStringLiteral("El subíndice está fuera del intervalo"));
            auto& d = dias[std::size_t(i)];
            if (!d && diaCambia) {
                // Announced only when the record is created; a day that an absence has already
                // opened is not announced again by a worked range.
                if (CambiandoDia) CambiandoDia();
                d.emplace();
                d->Id = dia;
            } else if (!d) {
                d.emplace();
                d->Id = dia;
            }
            return *d;
        };
        // The record of an employee, made (and announced) when first met.
        const auto registroEmple = [&](int id) -> std::size_t {
            // An employee who appears again later in the rows continues in the same record. The
            // position is returned, not a reference, because push_back can move the records.
            const auto it = emples.indice.constFind(id);
            if (it != emples.indice.cend()) return *it;
            clsEstadistica e;
            e.Id = id;
            emples.registros.push_back(e);
            emples.indice.insert(id, emples.registros.size() - 1);
            if (CambiandoEmpleado) CambiandoEmpleado();
            return emples.registros.size() - 1;
        };

        if (rstLibres) {
            bool primera = true;
            int diaPrevio = 0, emplePrevio = 0;
            std::size_t emple = 0;
            for (const DiaAusencia& a : rstLibres->filas) {
                sumarAusencia(general, a.tipo);
                if (bolPorDias)
                    sumarAusencia(registroDia(a.dia, primera || a.dia != diaPrevio), a.tipo);
                if (bolPorEmples) {
                    // Looked up only when the employee changes from the row before.
                    if (primera || a.idEmpleado != emplePrevio) emple = registroEmple(a.idEmpleado);
                    sumarAusencia(emples.registros[emple], a.tipo);
                }
                diaPrevio = a.dia;
                emplePrevio = rstLibres->conEmpleado ? a.idEmpleado : 0;
                primera = false;
            }
        }

        if (rstDatos && !rstDatos->filas.empty()) {
            const auto [menor, mayor] = std::minmax_element(
                rstDatos->filas.begin(), rstDatos->filas.end(),
                [](const TramoTrabajado& a, const TramoTrabajado& b) { return a.dia < b.dia; });
            // The rows need not be in date order, hence the search for both extremes. One more day
            // is included for a range of the last date that crosses midnight.
            FestivosRun festivo(festivoBase, menor->dia, mayor->dia + 1);
            const bool conEmple = rstDatos->conEmpleado;
            bool primera = true;
            bool esFest = false;
            int diaPrevio = 0, emplePrevio = 0;
            std::size_t emple = 0;
            for (const TramoTrabajado& t : rstDatos->filas) {
                const bool diaCambia = primera || t.dia != diaPrevio;
                if (diaCambia) esFest = festivo(t.dia);
                // Two employees working on the same date make two worked days, in the general
                // total and in that day's record alike. Without employees in the rows only the
                // date separates days.
                const bool diaNuevo = diaCambia || (conEmple && t.idEmpleado != emplePrevio);
                const int fin = t.hasta == 0 ? 1440 : t.hasta;
                // An end of 0 is taken as 1440, as in Contar, so it does not look like a crossing.
                // The next day is asked about only when its answer can matter.
                const bool siguiente = fin <= t.desde && !r.totHsFestLab && festivo(t.dia + 1);
                const CuentaTramo c = Contar(t.desde, t.hasta, esFest, siguiente, r);
                sumarTramo(general, c, diaNuevo, esFest);
                if (bolPorDias) sumarTramo(registroDia(t.dia, diaCambia), c, diaNuevo, esFest);
                if (bolPorEmples) {
                    if (primera || t.idEmpleado != emplePrevio) emple = registroEmple(t.idEmpleado);
                    sumarTramo(emples.registros[emple], c, diaNuevo, esFest);
                }
                diaPrevio = t.dia;
                emplePrevio = conEmple ? t.idEmpleado : 0;
                primera = false;
            }
        }

        // Publish.
        general_ = general;
        if (bolPorDias) {
            porDias_.clear();
            porDias_.reserve(dias.size());
            for (std::size_t i = 0; i < dias.size(); ++i) {
                // Days without rows become zero records with their own number, so that position i
                // still means dia1 + i.
                clsEstadistica d = dias[i] ? *dias[i] : clsEstadistica{};
                d.Id = dia1 + int(i);
                porDias_.push_back(d);
            }
            porDiasDesde_ = dia1;
        }
        if (bolPorEmples) porEmples_ = std::move(emples);
        // The rows are used up; another run needs them set again or it counts nothing.
        rstDatos.reset();
        rstLibres.reset();
    } catch (...) {
        manejarYRelanzar();
    }
}
