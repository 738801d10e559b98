#pragma once

#include "database/CargaPeriodo.h"

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class Database;

// One worked or absence day of an employee, as the checks read it.
struct DiaTurno {
    int dia = 0;
    const TipoTurnoCargado* tipo = nullptr;
    bool trabajado() const { return tipo->id > 4; }
    int minutos() const; // the sum of the type's range lengths
};

// An employee as the checks need it.
struct EmpleadoRevision {
    int id = 0;
    std::optional<int> fechaAntig;
    std::optional<int> cese;
    std::vector<DiaTurno> dias; // in day order, within the loaded span
};

// What a review reads of the company once for all its rules: the shifts of
// the span that the widest rule needs (whole years around the period, plus
// the day after it), the employees and the shift types.
class DatosRevision {
public:
    static DatosRevision cargar(Database& db, int inicio, int fin);
    int inicio() const { return inicio_; }
    int fin() const { return fin_; }
    const std::vector<EmpleadoRevision>& empleados() const { return empleados_; }
    const CatalogoTipos& catalogo() const { return *catalogo_; }
    // The employee's display text (nickname or full name, as the options say).
    QString nombre(int idEmpleado) const;

private:
    int inicio_ = 0;
    int fin_ = -1;
    std::shared_ptr<const CatalogoTipos> catalogo_;
    std::vector<EmpleadoRevision> empleados_;
    std::unordered_map<int, QString> nombres_;
};

// Length in minutes of a range: an end at or before the start is on the
// next day, so equal ends make 24 hours.
inline int MinutosTramo(const TramoTipo& t) {
    const int d = t.hasta - t.desde;
    return d > 0 ? d : d + 1440;
}
// A shift type with a range that ends on the next day (24:00 included); a
// range of exactly 24 hours does not make it special.
bool TipoEspecial(const TipoTurnoCargado& tipo);
