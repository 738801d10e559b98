#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class GeneradorTurnos;

// The plain data of one run, copied from the generator's objects so that the
// worker thread touches nothing the window thread may change. Every hard
// rule that concerns one employee on one day is folded into `permitido`;
// the rules between consecutive days are `descanso` and `choque`.
struct DatosGen {
    int numDias = 0;
    int numEmpleados = 0;
    int numTipos = 0;
    QDate fechaIni;

    // Per type.
    std::vector<int> num;            // posts per day
    std::vector<int> descanso;       // days without shift after it
    std::vector<int> minutos;        // minutes of work
    std::vector<int> primerInicio;   // earliest start, minutes of its day
    // choque[a * numTipos + b]: type a on one day and type b on the next
    // cannot both be worked (overlap, or no work after a shift past
    // midnight when that is asked for).
    std::vector<std::uint8_t> choque;

    // Per day.
    std::vector<std::uint8_t> festivo;   // holiday or weekly rest day
    std::vector<std::uint8_t> omitido;   // left untouched by OmitFest
    std::vector<int> finde;              // the free-weekend index of the day, or -1
    int numFindes = 0;

    // Per employee and day: `permitido[(e * numDias + d) * numTipos + t]`.
    std::vector<std::uint8_t> permitido;
    // Per employee and day: a kept absence (ModoVacs 1 and 2).
    std::vector<std::uint8_t> ausente;
    // Per employee: days the employee could work at all (for fair shares),
    // and the list position (earlier is preferred).
    std::vector<int> diasDisponibles;
    std::vector<int> orden;

    // Posts per day and type: `cupo[d * numTipos + t]` (Num, or less on the
    // days a type is not given, or where ModoVacs 2 leaves a gap).
    std::vector<int> cupo;

    // Settings.
    int tipoGen = 0;
    int offset = 1;
    int finDeNum = 1;
    int finDeTot = 4;
    bool findes = false;
    // The rotation block of each day (ISO week, part of the month, month
    // or quarter), or -1 everywhere without rotation.
    std::vector<int> bloque;
    int numBloques = 0;
    int recuperar = 1;
    int modoVacs = 1;
    quint32 semilla = 1;
    double limiteSegundos = 10;

    bool puede(int e, int d, int t) const {
        return permitido[(std::size_t(e) * std::size_t(numDias) + std::size_t(d)) * std::size_t(numTipos) +
                         std::size_t(t)] != 0;
    }
    bool chocan(int a, int b) const { return choque[std::size_t(a) * std::size_t(numTipos) + std::size_t(b)] != 0; }
    int& cupoDe(int d, int t) { return cupo[std::size_t(d) * std::size_t(numTipos) + std::size_t(t)]; }
    int cupoDe(int d, int t) const { return cupo[std::size_t(d) * std::size_t(numTipos) + std::size_t(t)]; }
};

// Builds the plain data from the generator's objects; invalid input or
// settings raise ErrorGenEntrada with a Spanish description.
DatosGen LeerDatosGen(const GeneradorTurnos& gen);

// A schedule of plain data: `tipo[e * numDias + d]` is the type index from 0,
// or -1 for no shift.
struct HorarioGen {
    int numDias = 0;
    int numEmpleados = 0;
    std::vector<int> tipo;

    HorarioGen() = default;
    HorarioGen(int dias, int empleados)
        : numDias(dias), numEmpleados(empleados), tipo(std::size_t(dias) * std::size_t(empleados), -1) {}
    int& en(int e, int d) { return tipo[std::size_t(e) * std::size_t(numDias) + std::size_t(d)]; }
    int en(int e, int d) const { return tipo[std::size_t(e) * std::size_t(numDias) + std::size_t(d)]; }
};
