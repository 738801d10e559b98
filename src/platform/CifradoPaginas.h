#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Encrypts database pages the way the engine stores an encrypted company:
// 1 KB pages whose last 48 bytes hold a random IV and an HMAC-SHA1, the rest
// in AES-256-CBC; the keys derived from the passphrase with PBKDF2-HMAC-SHA1
// (64,000 iterations for the page key over a random 16-byte salt kept as the
// file's first 16 bytes, 2 more for the HMAC key over the salt masked with
// 0x3a). Page 1 is encrypted from byte 16 on. A file written with these pages
// opens in the engine (and its stock client) with just the passphrase.
class CifradoPaginas {
public:
    static constexpr int kPagina = 1024;
    static constexpr int kReserva = 48; // IV, HMAC, random rest
    static constexpr int kUtil = kPagina - kReserva;

    // False for a passphrase the engine would take as a raw key ("x'...'"),
    // which is not handled here.
    static bool admite(const QByteArray& clave);
    // Derives the keys for a new file (with a new salt); valida() is false
    // when that fails or the passphrase is not one admite().
    explicit CifradoPaginas(const QByteArray& clave);
    ~CifradoPaginas();
    CifradoPaginas(const CifradoPaginas&) = delete;
    CifradoPaginas& operator=(const CifradoPaginas&) = delete;

    bool valida() const { return valida_; }
    // Encrypts in place `n` consecutive pages, the first being page number
    // `primera`. May run on several threads at once.
    bool cifrar(unsigned char* paginas, uint32_t primera, size_t n) const;

private:
    unsigned char sal_[16] = {};
    unsigned char clave_[32] = {};
    unsigned char claveHmac_[32] = {};
    bool valida_ = false;
};
