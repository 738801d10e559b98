#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class Database;

// Set loaders for the views: a few queries per period, keyed in memory by
// (employee, day), instead of one lookup per cell. Days are day numbers,
// times minutes after midnight.

// One time range of a shift type.
struct TramoTipo {
    int idTramo = 0;
    int desde = 0;
    int hasta = 0; // at or before desde: ends on the next day
    bool pasaMedianoche() const { return hasta <= desde; }
};

// A shift type with its ranges in order of start.
struct TipoTurnoCargado {
    int id = 0;
    QString abrev;
    QString nombre;
    int color = 0;
    std::vector<TramoTipo> tramos;
    bool esAusencia() const { return id >= 1 && id <= 4; }
    // At least one range runs past midnight (a 24-hour range included).
    bool especial() const;
};

// All shift types of a company with their ranges.
class CatalogoTipos {
public:
    static CatalogoTipos cargar(Database& db);
    const TipoTurnoCargado* buscar(int idTipoDia) const;
    const std::unordered_map<int, TipoTurnoCargado>& tipos() const { return tipos_; }

private:
    std::unordered_map<int, TipoTurnoCargado> tipos_;
};

// One employee's shift on one day.
struct TurnoCargado {
    int idTurno = 0;
    int idEmpleado = 0;
    int dia = 0;
    const TipoTurnoCargado* tipo = nullptr; // never null
    // Department worked in each range of the type, by position; empty when no
    // range has one.
    std::vector<QString> departamentos;
    QString departamento(std::size_t tramo) const {
        return tramo < departamentos.size() ? departamentos[tramo] : QString();
    }
};

// The employees a loader reads: all, or the ids given.
struct FiltroEmpleados {
    std::vector<int> ids; // empty: all employees
    static FiltroEmpleados todos() { return {}; }
    static FiltroEmpleados uno(int id) { return {{id}}; }
};

// The shifts of a period with their types, ranges and departments worked.
// Shifts whose type no longer exists are left out.
class TurnosPeriodo {
public:
    static TurnosPeriodo cargar(Database& db, int primerDia, int ultimoDia,
                                const FiltroEmpleados& empleados = FiltroEmpleados::todos());
    // Whether the departments worked are read. A reader that shows only the
    // shift types leaves them: on a company whose rows were written employee
    // by employee they are the costliest part of a period.
    enum class Departamentos { Leer, Omitir };
    // Reuses a catalogue already read (several periods in a row).
    static TurnosPeriodo cargar(Database& db, std::shared_ptr<const CatalogoTipos> catalogo,
                                int primerDia, int ultimoDia,
                                const FiltroEmpleados& empleados = FiltroEmpleados::todos(),
                                Departamentos departamentos = Departamentos::Leer);

    const TurnoCargado* turno(int idEmpleado, int dia) const;
    const std::vector<TurnoCargado>& turnos() const { return turnos_; }
    const CatalogoTipos& catalogo() const { return *catalogo_; }
    int primerDia() const { return primerDia_; }
    int ultimoDia() const { return ultimoDia_; }

private:
    std::shared_ptr<const CatalogoTipos> catalogo_;
    std::vector<TurnoCargado> turnos_;
    std::unordered_map<quint64, std::size_t> indice_;
    int primerDia_ = 0;
    int ultimoDia_ = -1;
};

// What an employee's day holds besides the shift.
struct ExtraDia {
    int idDiaEmple = 0;
    int idEmpleado = 0;
    int dia = 0;
    QString notas;                                   // empty: no comment
    int color = 0;                                   // 0: none
    std::vector<std::pair<int, double>> incidencias; // (IdIncidencia, Valor)
    // The value of an incidence type that day; 0 when none.
    double incidencia(int idIncidencia) const;
    bool vacio() const { return notas.isEmpty() && color == 0 && incidencias.empty(); }
};

// The day extras (comment, colour, incidence values) of a period.
class ExtrasPeriodo {
public:
    static ExtrasPeriodo cargar(Database& db, int primerDia, int ultimoDia,
                                const FiltroEmpleados& empleados = FiltroEmpleados::todos());
    const ExtraDia* extra(int idEmpleado, int dia) const;
    const std::vector<ExtraDia>& extras() const { return extras_; }

private:
    std::vector<ExtraDia> extras_;
    std::unordered_map<quint64, std::size_t> indice_;
};

namespace CargaPeriodo {
// The key of an (employee, day) pair in the loaders' hashes.
inline quint64 clave(int idEmpleado, int dia) {
    return (quint64(quint32(idEmpleado)) << 32) | quint32(dia);
}
} // namespace CargaPeriodo
