#include "rules/clsRegla.h"

#include "core/Fechas.h"
#include "core/FechasFestivos.h"
#include "core/clsErrores.h"
#include "database/BaseDatosPuestos.h"
#include "platform/Collation.h"
#include "platform/Database.h"
#include "platform/KvError.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kUmbralFilas = 4000;

// The name each kind's check records on the error stack; kinds 0, 1 and 13
// have a second check that counts contiguous ranges as one.
const char* const kChequeos[kNumTiposRegla] = {
    "HsMaxTramo", "HsMinTramo", "HsMaxDia", "HsMinDia", "HsMaxSem", "HsMinSem",
    "HsMxMes", "HsMnMes", "HsMxAnyo", "HsMnAnyo", "IntervaloMinTurnosSeguidos", "IntMxTram",
    "IntMinTram", "TramosMax", "DiasMaxSeg", "DiasMxSem", "DiasFestMxSem", "DiasMxMes",
    "DiasFestMxMes", "DiasMxAnyo", "DiasFestMxAnyo", "HsMxEnX", "DiasSigTurnoEspecial",
    "BuscaDiasIncompletos"};

QString nombreChequeo(int tipo, bool contiguos) {
    if (contiguos && tipo == 0) return QStringLiteral("HsMaxTramosContiguos");
    if (contiguos && tipo == 1) return QStringLiteral("HsMinTramosContiguos");
    if (contiguos && tipo == 13) return QStringLiteral("TramosMaxContiguos");
    return QString::fromLatin1(kChequeos[tipo]);
}

// Runs one step of a check under its name on the error stack: a failure is
// logged there and raised again to the caller; a stop asked for by the
// planner passes through unlogged.
template <typename F> void bajoNombre(const QString& nombre, F&& f) {
    ErrorScope scope(QStringLiteral("clsRegla \\ ") + nombre);
    try {
        f();
    } catch (const RevisionDetenida&) {
        throw;
    } catch (...) {
        manejarYRelanzar();
    }
}

QDate fechaDe(int dia) {
    return QDate(1899, 12, 30).addDays(dia);
}

} // namespace

QString TextoDiaRegla(int dia) {
    return QLocale().toString(fechaDe(dia), QLocale::ShortFormat);
}

QString HorasTexto(float horas) {
    return QLocale().toString(horas, 'g', 7);
}

void clsRegla::periodo(int inicio, int fin) {
    // The start is set first, so a period the wrong way round is refused by
    // the setter of its end.
    if (fin < inicio)
        throw KvError(kvObjectError + 520, QStringLiteral("clsRegla/Let_datFin"),
                      QStringLiteral("Fecha final anterior a la fecha inicial"));
    inicio_ = inicio;
    fin_ = fin;
}

std::unordered_set<int> clsRegla::empleadosFiltrados(const Regla& regla) const {
    std::unordered_set<int> ids;
    const auto todos = [&] {
        for (const EmpleadoRevision& e : datos_.empleados()) ids.insert(e.id);
        return ids;
    };
    if (!regla.tieneFiltro()) return todos();
    // A filter that cannot be applied is logged and left out: the check
    // covers every employee.
    {
        ErrorScope scope(QStringLiteral("clsRegla \\ FiltroSql"));
        const bool aplicable = intentar([&] {
            const QString error = regla.errorFiltro();
            if (!error.isEmpty()) throw KvError(kvObjectError + 5, QStringLiteral("clsRegla/FiltroSql"), error);
        });
        if (!aplicable) return todos();
    }
    bajoNombre(QStringLiteral("FiltroSql"), [&] {
        // The column and the operator come from the fixed lists; the criterion is bound.
        const bool fecha = Reglas::EsCampoFechaFiltro(regla.campoEmpl);
        QString sql = QStringLiteral("SELECT IdEmpleado FROM Empleados WHERE Empleados.") + regla.campoEmpl +
                      QChar(u' ') + regla.opComparacion.trimmed() + QStringLiteral(" ?");
        if (!fecha) sql += QStringLiteral(" COLLATE ") + QLatin1String(Collation::Nombre);
        Statement s = db_.prepare(sql);
        if (fecha)
            s.bind(1, *Fechas::LeerFechaTecleada(regla.criterio));
        else
            s.bind(1, regla.criterio);
        while (s.step()) ids.insert(s.getInt(0));
    });
    return ids;
}

Resultados clsRegla::revisa(const Regla& regla, bool tramosContiguos) {
    r_ = regla;
    res_.clear();
    halladas_ = 0;
    ultimoAvance_ = -1;
    bajoNombre(QStringLiteral("revisa"), [&] {
        if (regla.tipo < 0 || regla.tipo >= kNumTiposRegla) return;
        bajoNombre(nombreChequeo(regla.tipo, tramosContiguos), [&] { chequeo(tramosContiguos); });
    });
    if (progreso) progreso(100);
    return std::move(res_);
}

void clsRegla::chequeo(bool tramosContiguos) {
    filtro_ = r_.tipo == 23 ? std::unordered_set<int>{} : empleadosFiltrados(r_);
    switch (r_.tipo) {
    case 0: tramosContiguos ? tramoHorasContiguos(true) : tramoHoras(true); break;
    case 1: tramosContiguos ? tramoHorasContiguos(false) : tramoHoras(false); break;
    case 2: dia(true); break;
    case 3: dia(false); break;
    case 4: periodoHorasMax(0); break;
    case 5: periodoHorasMin(0); break;
    case 6: periodoHorasMax(1); break;
    case 7: periodoHorasMin(1); break;
    case 8: periodoHorasMax(2); break;
    case 9: periodoHorasMin(2); break;
    case 10: descanso(); break;
    case 11: entreTramos(true); break;
    case 12: entreTramos(false); break;
    case 13: tramosMax(tramosContiguos); break;
    case 14: diasSeguidos(); break;
    case 15: diasPorPeriodo(0, false); break;
    case 16: diasPorPeriodo(0, true); break;
    case 17: diasPorPeriodo(1, false); break;
    case 18: diasPorPeriodo(3, true); break;
    case 19: diasPorPeriodo(2, false); break;
    case 20: diasPorPeriodo(2, true); break;
    case 21: enXDias(); break;
    case 22: trasEspecial(); break;
    case 23: incompletos(); break;
    default: break;
    }
}

void clsRegla::fila(int idEmpleado, int dia, const QString& mensaje, const QString& extra) {
    if (halladas_++ >= cupo_) return;
    res_.push_back({idEmpleado ? datos_.nombre(idEmpleado) : QString(), TextoDiaRegla(dia), dia,
                    r_.tipo, r_.valor, extra, mensaje});
}

void clsRegla::filaVarios(const QString& mensaje) {
    if (demasiados) demasiados();
    if (halladas_++ >= cupo_) return;
    res_.push_back({QStringLiteral("Varios"), QStringLiteral("Varios"), 0, r_.tipo, r_.valor, {},
                    mensaje});
}

void clsRegla::avance(std::size_t hecho, std::size_t total) {
    if (!progreso || total == 0) return;
    // Rounded to the nearest whole number, halves to the even one.
    const int p = int(std::nearbyint(double(hecho) * 100.0 / double(total)));
    if (p != ultimoAvance_) {
        ultimoAvance_ = p;
        progreso(p);
    }
}

// Calls f(employee) for each employee the filter keeps, showing progress.
template <typename F> void clsRegla::porEmpleado(F&& f) {
    const auto& emps = datos_.empleados();
    for (std::size_t i = 0; i < emps.size(); ++i) {
        if (filtro_.count(emps[i].id)) f(emps[i]);
        avance(i + 1, emps.size());
    }
}

void clsRegla::porFila(int desde, int hasta, const std::function<int(const DiaTurno&)>& filas,
                       const std::function<void(const EmpleadoRevision&, std::size_t, int)>& f,
                       std::size_t cada) {
    const auto primero = [desde](const EmpleadoRevision& e) {
        return std::size_t(std::lower_bound(e.dias.begin(), e.dias.end(), desde,
                                            [](const DiaTurno& d, int dia) { return d.dia < dia; }) -
                           e.dias.begin());
    };
    // The rows are counted first, so the progress knows their total.
    std::size_t total = 0;
    for (const EmpleadoRevision& e : datos_.empleados()) {
        if (!filtro_.count(e.id)) continue;
        for (std::size_t i = primero(e); i < e.dias.size() && e.dias[i].dia < hasta; ++i)
            total += std::size_t(filas(e.dias[i]));
    }
    std::size_t leidas = 0;
    for (const EmpleadoRevision& e : datos_.empleados()) {
        if (!filtro_.count(e.id)) continue;
        for (std::size_t i = primero(e); i < e.dias.size() && e.dias[i].dia < hasta; ++i) {
            const int n = filas(e.dias[i]);
            if (n <= 0) continue;
            f(e, i, n);
            for (int k = 0; k < n; ++k) {
                if (cada <= 1) {
                    avance(++leidas, total);
                } else {
                    if (leidas % cada == 0) avance(leidas, total);
                    ++leidas;
                }
            }
        }
    }
}
