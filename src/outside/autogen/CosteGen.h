#pragma once

#include "outside/autogen/DatosGen.h"
#include "outside/autogen/PatronGen.h"

#include <vector>

// The goals of a generation and their weights, in one place. A schedule's
// cost is the weighted sum below; lower is better. Every hard rule is kept
// apart from these (DatosGen), so a goal never outweighs a rule.
//
//  1. Coverage: every post left empty costs PuestoVacio. It outweighs the
//     sum of what one more shift can cost in the other goals, so coverage
//     comes first.
//  2. Free weekends (FinDeSaltar): in every run of FinDeTot consecutive
//     weekends an employee should have FinDeNum free ones (all of the
//     weekend's days without shift); each one missing costs FindeQueFalta.
//  3. Rotation (RotarTiposTurno): each type beyond the first that an
//     employee works within one rotation block costs TipoExtraBloque.
//  4. Fair shares (Recuperar): each employee's share of the work is the
//     posts to fill times the days the employee can work over everyone's;
//     Por Series without making up counts, for each of those days, the
//     part of the day's posts the employee may take (the shifts a
//     restriction keeps him from are not made up), so that the employees
//     free of restrictions work alike (within a margin of a day and a
//     half, which keeps most of the kind's series whole);
//     each day (1) or hour (2) away from it, beyond a margin of half a
//     day (half an average shift's hours), costs DesviacionDia or DesviacionHora,
//     so that the style's pattern shows within the margin. Employees kept
//     from some types make their share up with others.
//  5. Style (TipoGen, Offset): each day that differs from the pattern
//     (PatronGen) costs FueraDePatron.
//  6. Priority: each shift of the employee at list position e costs
//     Prioridad * e / employees, so earlier employees are preferred.
//  7. Chance (Aleatoria only): each shift costs a number drawn from the
//     seed for its employee, day and type, up to Azar.
namespace PesosGen {
constexpr double PuestoVacio = 10000;
constexpr double FindeQueFalta = 300;
constexpr double TipoExtraBloque = 100;
constexpr double DesviacionDia = 60;
constexpr double DesviacionHora = 60;
constexpr double FueraDePatron = 25;
constexpr double Prioridad = 4;
constexpr double Azar = 10;
} // namespace PesosGen

// A run of consecutive weekends and how many of them should be free.
struct VentanaFinde {
    int primero = 0;
    int cuantos = 0;
    int libres = 0;
};

// The goals' fixed figures of a run, worked out once.
struct MetasGen {
    bool repartir = false;                     // the fair shares count
    std::vector<VentanaFinde> ventanas;
    std::vector<std::vector<int>> diasDeFinde; // the days of each weekend
    std::vector<double> cuota;                 // fair share per employee (days or minutes)
    double pesoDesviacion = 0;                 // per day or per minute
    double margen = 0;                         // deviation that costs nothing
};

MetasGen CalcularMetas(const DatosGen& datos);
// The cost of an employee's work against the fair share.
double CosteDesviacion(const MetasGen& metas, int e, double trabajo);

// A schedule's cost by the goals above.
double CosteHorario(const DatosGen& datos, const PatronGen& patron, const MetasGen& metas, const HorarioGen& h);

// Posts asked for, and posts filled, on the days generated.
int PuestosPedidos(const DatosGen& datos);
int PuestosCubiertos(const DatosGen& datos, const HorarioGen& h);
