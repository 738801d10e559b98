#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Reads the b-trees of a plain database file held in memory (a mapping of
// the file while a read transaction keeps writers out), entry by entry in
// key order, each payload whole (its overflow chain gathered). Everything
// read is checked against the file's bounds: a damaged tree ends the read
// with false rather than reading outside the file.
class LectorArbol {
public:
    enum class Tipo { Ninguno, Tabla, Indice };
    // An entry: the rowid (tables only) and the whole payload.
    using Entrada = std::function<void(int64_t rowid, const unsigned char* datos, size_t largo)>;

    LectorArbol(const unsigned char* archivo, size_t largo, uint32_t pagina, uint32_t util);

    Tipo tipo(uint32_t raiz) const;
    // The pages of the tree without its overflow pages, counted from its
    // interior pages (the leaves are not read).
    size_t paginas(uint32_t raiz) const;
    // Visits every entry in order; the pages read are added to `leidas`.
    bool recorrer(uint32_t raiz, const Entrada& entrada, std::atomic<int64_t>* leidas = nullptr);

private:
    const unsigned char* pagina(uint32_t numero) const;
    bool visitar(uint32_t numero, int profundidad, const Entrada& entrada,
                 std::atomic<int64_t>* leidas);
    bool carga(const unsigned char* p, const unsigned char* celda, bool tabla, uint64_t total,
               const unsigned char*& datos);
    size_t contar(uint32_t numero, int profundidad, size_t& vistas) const;

    const unsigned char* archivo_;
    uint32_t tamPagina_;
    uint32_t util_;
    uint32_t numPaginas_;
    std::vector<unsigned char> reunida_;
    size_t visitadas_ = 0;
};
