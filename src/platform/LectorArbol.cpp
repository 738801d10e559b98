#include "platform/LectorArbol.h"

#include "platform/FormatoPagina.h"

#include <cstring>

using namespace FormatoPagina;

namespace {
constexpr int kProfundidadMaxima = 40;
} // namespace

LectorArbol::LectorArbol(const unsigned char* archivo, size_t largo, uint32_t pagina,
                         uint32_t util)
    : archivo_(archivo), tamPagina_(pagina), util_(util),
      numPaginas_(pagina ? uint32_t(largo / pagina) : 0) {}

const unsigned char* LectorArbol::pagina(uint32_t numero) const {
    if (numero == 0 || numero > numPaginas_) return nullptr;
    return archivo_ + size_t(numero - 1) * tamPagina_;
}

LectorArbol::Tipo LectorArbol::tipo(uint32_t raiz) const {
    const unsigned char* p = pagina(raiz);
    if (!p) return Tipo::Ninguno;
    switch (p[raiz == 1 ? 100 : 0]) {
    case kHojaTabla:
    case kInteriorTabla:
        return Tipo::Tabla;
    case kHojaIndice:
    case kInteriorIndice:
        return Tipo::Indice;
    default:
        return Tipo::Ninguno;
    }
}

size_t LectorArbol::paginas(uint32_t raiz) const {
    size_t vistas = 0;
    return contar(raiz, 0, vistas);
}

size_t LectorArbol::contar(uint32_t numero, int profundidad, size_t& vistas) const {
    const unsigned char* p = pagina(numero);
    if (!p || profundidad > kProfundidadMaxima || ++vistas > numPaginas_) return 0;
    const unsigned char* h = p + (numero == 1 ? 100 : 0);
    if (h[0] == kHojaTabla || h[0] == kHojaIndice) return 1;
    if (h[0] != kInteriorTabla && h[0] != kInteriorIndice) return 0;
    const uint32_t n = leer2(h + 3);
    // Below the lowest interior level the children are leaves: counted
    // without being read.
    const unsigned char* primero = pagina(leer4(h + 8));
    const bool hijosHoja = primero && (primero[0] == kHojaTabla || primero[0] == kHojaIndice);
    if (hijosHoja) return 1 + n + 1;
    size_t total = 1;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t d = leer2(h + 12 + 2 * i);
        if (d + 4 > tamPagina_) return total;
        total += contar(leer4(p + d), profundidad + 1, vistas);
    }
    return total + contar(leer4(h + 8), profundidad + 1, vistas);
}

bool LectorArbol::recorrer(uint32_t raiz, const Entrada& entrada, std::atomic<int64_t>* leidas) {
    visitadas_ = 0;
    return visitar(raiz, 0, entrada, leidas);
}

// The payload of the cell at `celda` (its size already read: `total`), whole
// in `datos`: in the page itself when it does not overflow, else gathered.
bool LectorArbol::carga(const unsigned char* p, const unsigned char* celda, bool tabla,
                        uint64_t total, const unsigned char*& datos) {
    const unsigned char* fin = p + tamPagina_;
    const uint32_t local = bytesLocales(total, util_, tabla);
    if (celda + local > fin) return false;
    if (local == total) {
        datos = celda;
        return true;
    }
    if (celda + local + 4 > fin) return false;
    reunida_.resize(size_t(total));
    std::memcpy(reunida_.data(), celda, local);
    size_t hecho = local;
    uint32_t siguiente = leer4(celda + local);
    const size_t porPagina = util_ - 4;
    while (hecho < total) {
        const unsigned char* o = pagina(siguiente);
        if (!o) return false;
        const size_t trozo = std::min<size_t>(porPagina, size_t(total) - hecho);
        std::memcpy(reunida_.data() + hecho, o + 4, trozo);
        hecho += trozo;
        siguiente = leer4(o);
    }
    datos = reunida_.data();
    return true;
}

bool LectorArbol::visitar(uint32_t numero, int profundidad, const Entrada& entrada,
                          std::atomic<int64_t>* leidas) {
    const unsigned char* p = pagina(numero);
    // A damaged tree whose pages point back into it is not followed round.
    if (!p || profundidad > kProfundidadMaxima || ++visitadas_ > numPaginas_) return false;
    if (leidas) leidas->fetch_add(1, std::memory_order_relaxed);
    const uint32_t desp = numero == 1 ? 100 : 0;
    const unsigned char* h = p + desp;
    const uint8_t tipoPagina = h[0];
    const bool hoja = tipoPagina == kHojaTabla || tipoPagina == kHojaIndice;
    const bool tabla = tipoPagina == kHojaTabla || tipoPagina == kInteriorTabla;
    if (!hoja && tipoPagina != kInteriorTabla && tipoPagina != kInteriorIndice) return false;
    const uint32_t n = leer2(h + 3);
    const uint32_t cabecera = desp + (hoja ? 8 : 12);
    if (cabecera + 2 * n > util_) return false;
    const unsigned char* fin = p + util_;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t d = leer2(p + cabecera + 2 * i);
        if (d < cabecera || d + 4 > util_) return false;
        const unsigned char* c = p + d;
        if (!hoja) {
            if (!visitar(leer4(c), profundidad + 1, entrada, leidas)) return false;
            c += 4;
            if (tabla) continue; // an interior cell of a table holds only a key
        }
        uint64_t total = 0;
        c += leerVarint(c, fin, total);
        int64_t rowid = 0;
        if (tabla) {
            uint64_t r = 0;
            c += leerVarint(c, fin, r);
            rowid = int64_t(r);
        }
        if (c >= fin || total > (uint64_t(1) << 31)) return false;
        const unsigned char* datos = nullptr;
        if (!carga(p, c, tabla, total, datos)) return false;
        entrada(rowid, datos, size_t(total));
    }
    if (!hoja) return visitar(leer4(h + 8), profundidad + 1, entrada, leidas);
    return true;
}
