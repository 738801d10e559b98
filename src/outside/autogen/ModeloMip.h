#pragma once

#include <QString>
#include <vector>

// A mixed-integer program to minimise, written column by column and row by
// row, solved by COIN-OR CBC. Only this file and its source know CBC.
class ModeloMip {
public:
    // A column; gives its index.
    int columna(double minimo, double maximo, double coste, bool entera);
    // A row `minimo <= sum(coef * x) <= maximo`.
    void fila(const std::vector<int>& columnas, const std::vector<double>& coeficientes, double minimo,
              double maximo);
    // A value to start the search from (a complete feasible solution).
    void inicio(int columna, double valor);

    int numColumnas() const { return int(coste_.size()); }
    int numFilas() const { return int(filaMin_.size()); }

    struct Solucion {
        bool hallada = false;  // a feasible solution came back
        bool optima = false;   // proven optimal
        int nodos = 0;         // branch-and-bound nodes the search took
        int iteraciones = 0;   // simplex iterations
        double objetivo = 0;   // the solution's objective
        double cota = 0;       // no solution can go below it
        std::vector<double> valores;
    };
    // How far the search goes. Rápida is for small parts started from a
    // complete solution: no presolve, cuts, heuristics or strong branching.
    // Completa is CBC's own full search (for measuring against the optimum).
    enum class Busqueda { Rapida, Completa };
    // Solves with at most `nodos` branch-and-bound nodes and `segundos` of time.
    Solucion resolver(int nodos, double segundos, Busqueda busqueda = Busqueda::Rapida) const;

private:
    std::vector<double> colMin_, colMax_, coste_;
    std::vector<bool> entera_;
    std::vector<double> filaMin_, filaMax_;
    // Elements as (row, column, value).
    std::vector<int> elemFila_, elemCol_;
    std::vector<double> elemValor_;
    std::vector<int> inicioCol_;
    std::vector<double> inicioValor_;
};
