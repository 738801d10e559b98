#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Builds one b-tree in 1 KB pages with 48 reserved bytes from its entries
// given in key order, bottom-up: leaves filled one after the other, each
// full page handing its key (a table) or the next entry (an index) to the
// level above. Payloads too large for a cell go to overflow pages by the
// engine's rules for that usable size. No page is left empty and no page
// is searched from the root.
//
// The pages are numbered from 1 in the order they are made; numerar() gives
// them their numbers in the file once it is known where they go.
class ArbolNuevo {
public:
    struct Paginas {
        std::vector<unsigned char> bytes; // the pages, one after another
        std::vector<size_t> numeros;      // where a page number is written in them
        uint32_t raiz = 0;
        uint32_t cuantas() const;
        // Replaces every page number n written (and the root's) by final(n).
        void numerar(const std::function<uint32_t(uint32_t)>& final);
    };

    // `paginaUno`: the root is the file's page 1 (the 100-byte file header
    // ahead of its own), page 1 of the tree; every page then leaves that room.
    ArbolNuevo(bool indice, bool paginaUno = false, size_t paginasPrevistas = 0);
    ~ArbolNuevo();
    ArbolNuevo(const ArbolNuevo&) = delete;
    ArbolNuevo& operator=(const ArbolNuevo&) = delete;

    // The next entry (a table's rowid is ignored in an index).
    void anadir(int64_t rowid, const unsigned char* datos, size_t largo);
    // The pages made; none (raiz 0) when the tree cannot be rooted at page 1.
    Paginas terminar();

private:
    struct Nivel;
    // The bytes of a cell: most are short and kept in place (millions of
    // cells pass through a large tree), a long one on the heap.
    class Bytes {
    public:
        unsigned char* data() { return n_ <= kCorto ? corto_ : largo_.data(); }
        const unsigned char* data() const { return n_ <= kCorto ? corto_ : largo_.data(); }
        size_t size() const { return n_; }
        // Keeps the first min(size(), n) bytes.
        void resize(size_t n);

    private:
        static constexpr size_t kCorto = 56;
        unsigned char corto_[kCorto];
        std::vector<unsigned char> largo_;
        size_t n_ = 0;
    };
    struct Celda {
        uint32_t hijo = 0; // the page on its left (interior levels)
        Bytes bytes;       // without the child
        bool desborda = false;
        int64_t clave = 0;
    };

    uint32_t nuevaPagina();
    void celdaHoja(int64_t rowid, const unsigned char* datos, size_t largo, Celda& celda);
    void empujar(size_t nivel, Celda&& celda);
    void colocar(size_t nivel, Celda&& celda, bool ultima);
    bool cabe(const Nivel& n, size_t nivel, size_t largo) const;
    void agregar(Nivel& n, size_t nivel, Celda&& celda);
    uint32_t cerrar(size_t nivel, uint32_t derecha, bool raiz = false);
    bool cabeEnPaginaUno(size_t nivel) const;
    bool partirBajoPaginaUno(size_t nivel, uint32_t derecha);

    bool indice_;
    bool paginaUno_;
    Paginas paginas_;
    std::vector<Nivel> niveles_;
};
