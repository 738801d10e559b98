#include "outside/autogen/ModeloMip.h"

#include <Cbc_C_Interface.h>

#include <memory>
#include <numeric>

int ModeloMip::columna(double minimo, double maximo, double coste, bool entera) {
    colMin_.push_back(minimo);
    colMax_.push_back(maximo);
    coste_.push_back(coste);
    entera_.push_back(entera);
    return int(coste_.size()) - 1;
}

void ModeloMip::fila(const std::vector<int>& columnas, const std::vector<double>& coeficientes, double minimo,
                     double maximo) {
    const int f = int(filaMin_.size());
    filaMin_.push_back(minimo);
    filaMax_.push_back(maximo);
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        elemFila_.push_back(f);
        elemCol_.push_back(columnas[i]);
        elemValor_.push_back(coeficientes[i]);
    }
}

void ModeloMip::inicio(int columna, double valor) {
    inicioCol_.push_back(columna);
    inicioValor_.push_back(valor);
}

ModeloMip::Solucion ModeloMip::resolver(int nodos, double segundos, Busqueda busqueda) const {
    Solucion s;
    const int nc = numColumnas();
    if (nc == 0) {
        s.hallada = s.optima = true;
        return s;
    }
    // Column-major matrix.
    std::vector<CoinBigIndex> inicioColumna(std::size_t(nc) + 1, 0);
    for (int c : elemCol_) ++inicioColumna[std::size_t(c) + 1];
    std::partial_sum(inicioColumna.begin(), inicioColumna.end(), inicioColumna.begin());
    std::vector<CoinBigIndex> pos(inicioColumna.begin(), inicioColumna.end() - 1);
    std::vector<int> indices(elemCol_.size());
    std::vector<double> valores(elemCol_.size());
    for (std::size_t i = 0; i < elemCol_.size(); ++i) {
        const auto p = std::size_t(pos[std::size_t(elemCol_[i])]++);
        indices[p] = elemFila_[i];
        valores[p] = elemValor_[i];
    }
    std::unique_ptr<Cbc_Model, void (*)(Cbc_Model*)> m(Cbc_newModel(), Cbc_deleteModel);
    Cbc_loadProblem(m.get(), nc, numFilas(), inicioColumna.data(), indices.data(), valores.data(), colMin_.data(),
                    colMax_.data(), coste_.data(), filaMin_.data(), filaMax_.data());
    for (int c = 0; c < nc; ++c)
        if (entera_[std::size_t(c)]) Cbc_setInteger(m.get(), c);
    Cbc_setObjSense(m.get(), 1);
    // The full search is for measuring: its log shows how far it got.
    Cbc_setLogLevel(m.get(), busqueda == Busqueda::Completa ? 1 : 0);
    Cbc_setMaximumNodes(m.get(), nodos);
    Cbc_setMaximumSeconds(m.get(), segundos);
    Cbc_setAllowableGap(m.get(), 0.5);
    if (busqueda == Busqueda::Rapida) {
        // The schedule handed in is the incumbent; the rounds are small, so
        // the presolve, the root's heuristics and cuts cost more than they
        // find, and strong branching at every node took most of a round.
        Cbc_setParameter(m.get(), "preprocess", "off");
        Cbc_setParameter(m.get(), "heur", "off");
        Cbc_setParameter(m.get(), "cuts", "off");
        Cbc_setParameter(m.get(), "strongBranching", "0");
        Cbc_setParameter(m.get(), "trustPseudoCosts", "0");
    }
    // One thread and fixed seeds: the node limit ends the search, so the
    // same model gives the same answer. The seconds cap counts wall time.
    Cbc_setParameter(m.get(), "threads", "0");
    Cbc_setParameter(m.get(), "randomCbcSeed", "1");
    Cbc_setParameter(m.get(), "randomSeed", "1");
    Cbc_setParameter(m.get(), "timeMode", "elapsed");
    if (!inicioCol_.empty())
        Cbc_setMIPStartI(m.get(), int(inicioCol_.size()), inicioCol_.data(), inicioValor_.data());
    Cbc_solve(m.get());
    const double* x = Cbc_bestSolution(m.get());
    s.optima = Cbc_isProvenOptimal(m.get()) != 0;
    s.nodos = Cbc_getNodeCount(m.get());
    s.iteraciones = Cbc_getIterationCount(m.get());
    s.hallada = x != nullptr;
    s.cota = Cbc_getBestPossibleObjValue(m.get());
    if (s.hallada) {
        s.valores.assign(x, x + nc);
        s.objetivo = Cbc_getObjValue(m.get());
    }
    return s;
}
