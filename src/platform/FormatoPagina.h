#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The engine's b-tree page encodings: big-endian numbers, variable-length
// integers, and how much of a payload a cell keeps in its page.
namespace FormatoPagina {

// The first byte of a b-tree page (after the file header on page 1).
constexpr uint8_t kHojaTabla = 0x0D, kInteriorTabla = 0x05, kHojaIndice = 0x0A,
                  kInteriorIndice = 0x02;
constexpr uint32_t kCabeceraArchivo = 100;

inline uint32_t leer2(const unsigned char* p) {
    return uint32_t(p[0]) << 8 | p[1];
}
inline uint32_t leer4(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
inline void escribir2(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}
inline void escribir4(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Reads a variable-length integer (1 to 9 bytes) without passing `fin`;
// returns the bytes read (0 at `fin`).
inline int leerVarint(const unsigned char* p, const unsigned char* fin, uint64_t& valor) {
    valor = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= fin) return 0;
        if (i == 8) {
            valor = (valor << 8) | p[i];
            return 9;
        }
        valor = (valor << 7) | (p[i] & 0x7f);
        if ((p[i] & 0x80) == 0) return i + 1;
    }
    return 9;
}

inline int largoVarint(uint64_t v) {
    if (v > 0x00ffffffffffffffULL) return 9;
    int n = 1;
    while (v > 0x7f) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Writes `v` as a variable-length integer; returns the bytes written.
inline int escribirVarint(unsigned char* p, uint64_t v) {
    if (v > 0x00ffffffffffffffULL) {
        p[8] = static_cast<unsigned char>(v);
        v >>= 8;
        for (int i = 7; i >= 0; --i) {
            p[i] = static_cast<unsigned char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        return 9;
    }
    const int n = largoVarint(v);
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<unsigned char>((v & 0x7f) | (i == n - 1 ? 0 : 0x80));
        v >>= 7;
    }
    return n;
}

// The bytes of a payload of `total` bytes kept in the cell itself, in pages
// of `util` usable bytes (the rest goes to overflow pages); a table leaf's
// rule or an index's.
inline uint32_t bytesLocales(uint64_t total, uint32_t util, bool tabla) {
    const uint64_t maximo = tabla ? util - 35 : (uint64_t(util) - 12) * 64 / 255 - 23;
    if (total <= maximo) return uint32_t(total);
    const uint64_t minimo = (uint64_t(util) - 12) * 32 / 255 - 23;
    const uint64_t k = minimo + (total - minimo) % (util - 4);
    return uint32_t(k <= maximo ? k : minimo);
}

} // namespace FormatoPagina
