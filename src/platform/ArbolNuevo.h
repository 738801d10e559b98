#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// Builds one b-tree in 1 KB pages with 48 reserved bytes from its entries
// given in key order, bottom-up: leaves filled one after the other, each
// full page handing its key (a table) or the next entry (an index) to the
// level above. Payloads too large for a cell go to overflow pages by the
// engine's rules for that usable size. No page is left empty and no page
// is searched from the root.
//
// A tree written as it is built takes its place in the file a block of
// pages at a time (blocks of several trees then alternate in the file), and
// hands each block over, numbered, once the pages it points to have their
// place too: only a few blocks are held at once. A tree kept in memory
// numbers its pages from 1 in the order they are made; numerar() gives them
// their numbers in the file once it is known where they go.
class ArbolNuevo {
public:
    struct Salida {
        // The file page number of the first of `n` consecutive pages.
        std::function<uint32_t(uint32_t n)> reservar;
        // `n` finished pages that go at file page `primera` on (stepping
        // over `saltar`).
        std::function<void(unsigned char* paginas, uint32_t primera, uint32_t n)> volcar;
        // A file page that holds nothing (the engine's lock page), 0 for
        // none: `n` consecutive pages that reach it step over it.
        uint32_t saltar = 0;
    };
    // The file page `k` pages after `primera`, stepping over `saltar`.
    static uint32_t paginaTras(uint32_t primera, uint32_t k, uint32_t saltar) {
        const uint32_t n = primera + k;
        return saltar != 0 && primera < saltar && n >= saltar ? n + 1 : n;
    }
    struct Paginas {
        std::vector<unsigned char> bytes; // the pages, one after another
        std::vector<size_t> numeros;      // where a page number is written in them
        uint32_t raiz = 0;
        uint32_t cuantas() const;
        // Replaces every page number n written (and the root's) by final(n).
        void numerar(const std::function<uint32_t(uint32_t)>& final);
    };

    // Written as it is built; terminar() gives the root's file page number.
    ArbolNuevo(bool indice, Salida salida);
    // Kept in memory. `paginaUno`: the root is the file's page 1 (the
    // 100-byte file header ahead of its own), page 1 of the tree.
    ArbolNuevo(bool indice, bool paginaUno);
    ~ArbolNuevo();
    ArbolNuevo(const ArbolNuevo&) = delete;
    ArbolNuevo& operator=(const ArbolNuevo&) = delete;

    // The next entry (a table's rowid is ignored in an index).
    void anadir(int64_t rowid, const unsigned char* datos, size_t largo);
    // The pages made (none when written as built: only the root's number);
    // raiz 0 when the tree cannot be rooted at page 1.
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

    // A finished block of pages, and the places in it where a page number
    // is written.
    struct Bloque {
        std::vector<unsigned char> bytes;
        std::vector<size_t> numeros;
    };

    uint32_t nuevaPagina();
    unsigned char* pagina(uint32_t numero);
    void apuntar(uint32_t numero, size_t donde);
    uint32_t enArchivo(uint32_t numero) const;
    void volcarBloque(uint32_t paginas);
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
    Salida salida_;
    uint32_t porBloque_;
    uint32_t hechas_ = 0;
    std::deque<Bloque> bloques_;   // not handed over yet
    uint32_t primerBloque_ = 0;    // the number of bloques_.front()
    std::vector<uint32_t> bases_;  // each reserved block's first file page
    std::vector<std::vector<unsigned char>> libres_;
    std::vector<Nivel> niveles_;
};
