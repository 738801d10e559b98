#pragma once

#include "outside/autogen/DatosGen.h"

#include <vector>

// The style's pattern: what each employee would do each day if everyone
// were free, following TipoGen and Offset:
//  - the day's posts are laid out on a line, type after type (type 1's
//    posts, then type 2's ...), followed by as many rest places as it takes
//    to give every employee a place;
//  - Incremental: employee e starts at place e and moves Offset places a day;
//  - Rotativa: employees start Offset places apart and move one place a day,
//    so each one repeats the schedule of the one before, Offset days later;
//  - Por Series: employee e starts at place e and moves one place every
//    Offset days, so each type comes in series of Offset days (or more);
//    one line serves a whole run of Offset days and holds every post any
//    of its days asks for, so a series keeps its type however the day's
//    posts change (on a day without its post the employee rests);
//    its line spreads the rest places among the posts, so that every
//    employee's work and rest series alternate; a type with rest days
//    after it has as many places a post as its cycle, worked in turn by
//    the employees on them (night, rest, night ...), and a planned shift
//    that would fall in an earlier one's rest becomes a day off;
//  - Aleatoria: no pattern (the seed steers the choices instead).
// With a rotation period (Incremental and Aleatoria), each employee is given
// one type for every rotation block, the types taking turns from block to
// block; the pattern's working days then take that type.
struct PatronGen {
    static constexpr int SinPreferencia = -2;
    static constexpr int Descanso = -1;
    // preferido[e * numDias + d]: a type from 0, Descanso, or SinPreferencia.
    std::vector<int> preferido;
    // tipoBloque[e * numBloques + b]: the type of the rotation block, or -1.
    std::vector<int> tipoBloque;

    int en(const DatosGen& datos, int e, int d) const {
        return preferido[std::size_t(e) * std::size_t(datos.numDias) + std::size_t(d)];
    }
    // Aleatoria's random cost of employee e working type t on day d
    // (0 for the other kinds), from 0 up to PesosGen::Azar.
    double azar(const DatosGen& datos, int e, int d, int t) const;
};

// Builds the pattern, and leaves ModoVacs 2's gaps in `datos.cupo`: the post
// of an absent employee's planned shift is not given to anyone else.
PatronGen CrearPatron(DatosGen& datos);
