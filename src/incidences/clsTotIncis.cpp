/*
 * Reads query rows into memory and totals them in a single pass, in general and, when asked, per
 * day and per employee. ProcesaStats builds its tables in locals and moves them into the members
 * only at the end, so an error leaves the earlier results readable. The lookups afterwards find a
 * day by its offset from dia1 and an employee through a hash of positions.
 */
#include "incidences/clsTotIncis.h"

#include "core/FechasFestivos.h"
#include "core/clsErrores.h"
#include "platform/Statement.h"

#include <limits>

namespace {

const QString Fuente = QStringLiteral("Kavrelo/clsTotIncis");

int columna(const Statement& s, const char* nombre) {
    for (int c = 0; c < s.columnCount(); ++c)
        if (s.columnName(c).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// Tests the row counter before adding, so a full counter raises error 6 instead of overflowing.
// DiasFestivos never exceeds DiasTotales and needs no test of its own.
void sumar(clsEstadisticaInci& r, float valor, bool festivo) {
    if (r.DiasTotales == std::numeric_limits<int>::max())
        throw KvError(6, QStringLiteral("Kavrelo"), QStringLiteral("Desbordamiento"));
    r.sumar(valor, festivo);
}

} // namespace

FilasIncidencia FilasIncidencia::leer(Statement& s) {
    const int cDia = columna(s, "dia");
    const int cValor = columna(s, "valor");
    const int cEmple = columna(s, "IdEmpleado");
    if (cDia < 0 || cValor < 0)
        throw KvError(3265, QStringLiteral("Kavrelo"),
                      QStringLiteral("No se encontró el elemento en la colección que corresponde "
                                     "con el nombre o el ordinal solicitado."));
    FilasIncidencia f;
    // Without the column each row gets employee 0, and this flag is what tells that apart from a
    // real id.
    f.conEmpleado = cEmple >= 0;
    while (s.step())
        f.filas.push_back({s.getInt(cDia), float(s.getDouble(cValor)),
                           cEmple >= 0 ? s.getInt(cEmple) : 0});
    return f;
}

void clsTotIncis::ProcesaStats() {
    ErrorScope pila("clsTotIncis \\ ProcesaStats");
    try {
        if (bolPorDias && !(dia1 > 0 && dia2 >= dia1))
            throw KvError(ErrorSinIntervalo, Fuente,
                          QStringLiteral("Se necesita un intervalo para calcular Totales "
                                         "desglosados por Dia."));
        if (bolPorEmples && rstDatos && !rstDatos->conEmpleado) {
            // Switched off before the throw, so a second call over the same rows can give the
            // other totals.
            bolPorEmples = false;
            throw KvError(ErrorSinEmpleado, Fuente,
                          QStringLiteral("Campo \"IdEmpleado\" ausente. No es posible calcular "
                                         "Totales desglosados por Empleado"));
        }
        const auto festivo = esFestivo ? esFestivo : [](int d) { return Fechas::EsFestivo(d); };

        clsEstadisticaInci general;
        std::vector<std::optional<clsEstadisticaInci>> dias;
        // One slot for each day, both ends included: 100 to 106 gives 7. An empty optional marks a
        // day without rows so far.
        if (bolPorDias) dias.resize(std::size_t(dia2 - dia1) + 1);
        PorEmples emples;

        if (rstDatos) {
            int diaAnterior = -1;
            int empleAnterior = 0;
            bool esFest = false;
            clsEstadisticaInci* actual = nullptr;
            for (const FilaIncidencia& f : rstDatos->filas) {
                // The holiday test is asked once per run of equal days; rows on 10, 10, 11 ask
                // twice.
                if (f.dia != diaAnterior) esFest = festivo(f.dia);
                sumar(general, f.valor, esFest);
                if (bolPorDias) {
                    // Subtracting in 64 bits keeps a far-off day from overflowing int before the
                    // range test.
                    const qint64 slot = qint64(f.dia) - dia1;
                    if (slot < 0 || slot >= qint64(dias.size()))
                        throw KvError(9, QStringLiteral("Kavrelo"),
                                      QStringLiteral("Subíndice fuera del intervalo"));
                    auto& d = dias[std::size_t(slot)];
                    if (!d) {
                        if (CambiandoDia) CambiandoDia();
                        d.emplace();
                    }
                    sumar(*d, f.valor, esFest);
                }
                if (bolPorEmples) {
                    // Consecutive rows of one employee reuse the pointer; only a change of
                    // employee costs a hash lookup.
                    if (!actual || f.idEmpleado != empleAnterior) {
                        const auto it = emples.indice.constFind(f.idEmpleado);
                        if (it != emples.indice.cend()) {
                            actual = &emples.registros[*it];
                        } else {
                            emples.indice.insert(f.idEmpleado, emples.registros.size());
                            clsEstadisticaInci r;
                            r.Id = f.idEmpleado;
                            emples.registros.push_back(r);
                            // push_back may have moved the records, so the pointer is taken anew;
                            // nothing else grows the vector while it is in use.
                            actual = &emples.registros.back();
                            if (CambiandoEmpleado) CambiandoEmpleado();
                        }
                    }
                    sumar(*actual, f.valor, esFest);
                }
                diaAnterior = f.dia;
                if (rstDatos->conEmpleado) empleAnterior = f.idEmpleado;
            }
        }

        // The stored results are replaced only from here on. A table that was not requested keeps
        // its content from an earlier run.
        general_ = general;
        if (bolPorDias) {
            std::vector<clsEstadisticaInci> tabla;
            tabla.reserve(dias.size());
            for (auto& d : dias)
                tabla.push_back(d ? *d : clsEstadisticaInci{});
            porDias_ = std::move(tabla);
        }
        if (bolPorEmples) porEmples_ = std::move(emples);
        rstDatos.reset();
    } catch (...) {
        manejarYRelanzar();
    }
}

clsEstadisticaInci clsTotIncis::TotalDia(int dia) const {
    // The offset uses the current dia1, which must still be that of the run: with dia1 at 100, day
    // 103 is slot 3.
    const qint64 slot = qint64(dia) - dia1;
    if (!porDias_ || slot < 0 || slot >= qint64(porDias_->size()))
        throw KvError(9, QStringLiteral("Kavrelo"), QStringLiteral("Subíndice fuera del intervalo"));
    return (*porDias_)[std::size_t(slot)];
}

clsEstadisticaInci clsTotIncis::TotalEmple(int idEmple) const {
    if (!porEmples_)
        throw KvError(91, QStringLiteral("Kavrelo"),
                      QStringLiteral("Variable de tipo Object o de bloque With no establecida"));
    const auto it = porEmples_->indice.constFind(idEmple);
    if (it != porEmples_->indice.cend()) return porEmples_->registros[*it];
    clsEstadisticaInci r;
    r.Id = idEmple;
    return r;
}

const std::vector<clsEstadisticaInci>& clsTotIncis::colTotalPorEmples() const {
    if (!porEmples_)
        throw KvError(91, QStringLiteral("Kavrelo"),
                      QStringLiteral("Variable de tipo Object o de bloque With no establecida"));
    return porEmples_->registros;
}
