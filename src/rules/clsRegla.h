#pragma once

#include "rules/DatosRevision.h"
#include "rules/Regla.h"

#include <functional>
#include <unordered_set>

class Database;

// Thrown by a progress callback to stop the review: it leaves the check
// without being logged as an error.
struct RevisionDetenida {};

// Checks one rule over one period against data read once for the review.
// Each kind's check walks the employees' days in memory and returns its
// findings in the order it finds them.
class clsRegla {
public:
    clsRegla(const DatosRevision& datos, Database& db) : datos_(datos), db_(db) {}
    // Set before revisa(); inicio after fin is refused.
    void periodo(int inicio, int fin);
    // Runs the check of the rule's kind. A check that cannot run logs its
    // error under its name on the error stack and raises it again; the rows
    // found are returned otherwise.
    Resultados revisa(const Regla& regla, bool tramosContiguos);
    // Progress of the running check, 0..100, for the driver's bar.
    std::function<void(int)> progreso;
    // Called when a check lists a summary instead of too many rows.
    std::function<void()> demasiados;
    // At most this many of the rows found are kept (the others only
    // counted), so a long review holds no more than it shows.
    void guardarComoMucho(std::size_t filas) { cupo_ = filas; }
    // How many rows the last check found, kept or not.
    std::size_t halladas() const { return halladas_; }

    // The employees the rule's filter selects (all when it has none).
    std::unordered_set<int> empleadosFiltrados(const Regla& regla) const;

private:
    void chequeo(bool tramosContiguos);
    void fila(int idEmpleado, int dia, const QString& mensaje, const QString& extra = {});
    void filaVarios(const QString& mensaje);
    void avance(std::size_t hecho, std::size_t total);
    template <typename F> void porEmpleado(F&& f);
    // Walks, in employee and day order, the days from desde up to hasta
    // (excluded) of the employees the filter keeps. filas(day) is how many
    // rows of the check's listing the day stands for (0: none); f(employee,
    // index of the day, rows) runs once for each day with rows. The progress
    // moves once per row walked or, with cada above 1, only on the rows
    // whose count before them is a multiple of cada, with that count.
    void porFila(int desde, int hasta, const std::function<int(const DiaTurno&)>& filas,
                 const std::function<void(const EmpleadoRevision&, std::size_t, int)>& f, std::size_t cada = 1);

    void tramoHoras(bool maximo);
    void tramoHorasContiguos(bool maximo);
    void dia(bool maximo);
    void periodoHorasMax(int unidad);
    void periodoHorasMin(int unidad);
    void enXDias();
    void descanso();
    void entreTramos(bool maximo);
    void tramosMax(bool contiguos);
    void turnosDeTiposConTope(const std::vector<int>& tipos,
                              const std::function<QString(const TipoTurnoCargado&)>& detalle,
                              const std::function<QString(const TipoTurnoCargado&)>& resumen);
    void diasSeguidos();
    void diasPorPeriodo(int unidad, bool festivos);
    void trasEspecial();
    void incompletos();
    void listaTurnosDeTipos(const std::unordered_set<int>& tipos,
                            const std::function<QString(const TipoTurnoCargado&)>& mensaje);

    const DatosRevision& datos_;
    Database& db_;
    Regla r_;
    int inicio_ = 0;
    int fin_ = 0;
    std::unordered_set<int> filtro_;
    Resultados res_;
    std::size_t cupo_ = std::size_t(-1);
    std::size_t halladas_ = 0;
    int ultimoAvance_ = -1;
};
