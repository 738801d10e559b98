#include "platform/CifradoRapido.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <mutex>

// The engine's table of cipher functions, as this engine release lays it out
// (SQLCipher 3.4.1 on SQLite 3.15.2; `instalar` checks the release first).
// Not in its public header: declared here as the library exports it.
extern "C" {
struct sqlcipher_provider {
    int (*activate)(void* ctx);
    int (*deactivate)(void* ctx);
    const char* (*get_provider_name)(void* ctx);
    int (*add_random)(void* ctx, void* buffer, int length);
    int (*random)(void* ctx, void* buffer, int length);
    int (*hmac)(void* ctx, unsigned char* hmac_key, int key_sz, unsigned char* in, int in_sz,
                unsigned char* in2, int in2_sz, unsigned char* out);
    int (*kdf)(void* ctx, const unsigned char* pass, int pass_sz, unsigned char* salt, int salt_sz,
               int workfactor, int key_sz, unsigned char* key);
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv,
                  unsigned char* in, int in_sz, unsigned char* out);
    int (*set_cipher)(void* ctx, const char* cipher_name);
    const char* (*get_cipher)(void* ctx);
    int (*get_key_sz)(void* ctx);
    int (*get_iv_sz)(void* ctx);
    int (*get_block_sz)(void* ctx);
    int (*get_hmac_sz)(void* ctx);
    int (*ctx_copy)(void* target_ctx, void* source_ctx);
    int (*ctx_cmp)(void* c1, void* c2);
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    int (*fips_status)(void* ctx);
    const char* (*get_provider_version)(void* ctx);
};
sqlcipher_provider* sqlcipher_get_provider(void);
int sqlcipher_register_provider(sqlcipher_provider* p);
int sqlcipher_openssl_setup(sqlcipher_provider* p);
void* sqlcipher_malloc(int sz);
}

namespace CifradoRapido {

namespace {

constexpr int kMotorConocido = 3015002; // SQLite 3.15.2, the base of SQLCipher 3.4.1
constexpr int kAzarMaximo = 256;        // larger requests go to the engine's own

// The engine's own functions, for what these do not handle.
sqlcipher_provider& propio() {
    static sqlcipher_provider p{};
    return p;
}

// What one thread keeps between pages.
struct Hilo {
    EVP_CIPHER* aes = nullptr;
    EVP_CIPHER_CTX* cifrado = nullptr;
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* hmac = nullptr;
    unsigned char azar[4096];
    int usados = int(sizeof(azar));

    // Drops what holds key material (the cipher's key schedule, the HMAC's
    // keyed state) and the random bytes not handed out yet.
    void limpiar() {
        EVP_CIPHER_CTX_free(cifrado);
        cifrado = nullptr;
        EVP_MAC_CTX_free(hmac);
        hmac = nullptr;
        OPENSSL_cleanse(azar, sizeof(azar));
        usados = int(sizeof(azar));
    }
    ~Hilo() {
        limpiar();
        EVP_CIPHER_free(aes);
        EVP_MAC_free(mac);
    }
};

Hilo& hilo() {
    thread_local Hilo h;
    return h;
}

int azar(void* ctx, void* buffer, int largo) {
    Hilo& h = hilo();
    if (largo < 0 || largo > kAzarMaximo) return propio().random(ctx, buffer, largo);
    if (h.usados + largo > int(sizeof(h.azar))) {
        if (RAND_bytes(h.azar, int(sizeof(h.azar))) != 1) return propio().random(ctx, buffer, largo);
        h.usados = 0;
    }
    std::memcpy(buffer, h.azar + h.usados, size_t(largo));
    OPENSSL_cleanse(h.azar + h.usados, size_t(largo));
    h.usados += largo;
    return SQLITE_OK;
}

int hmac(void* ctx, unsigned char* clave, int largoClave, unsigned char* in, int largoIn,
         unsigned char* in2, int largoIn2, unsigned char* out) {
    if (in == nullptr) return SQLITE_ERROR;
    Hilo& h = hilo();
    if (!h.mac) h.mac = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
    if (h.mac && !h.hmac) {
        h.hmac = EVP_MAC_CTX_new(h.mac);
        char sha1[] = "SHA1";
        const OSSL_PARAM parametros[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, sha1, 0), OSSL_PARAM_END};
        if (h.hmac && EVP_MAC_CTX_set_params(h.hmac, parametros) != 1) {
            EVP_MAC_CTX_free(h.hmac);
            h.hmac = nullptr;
        }
    }
    if (!h.hmac) return propio().hmac(ctx, clave, largoClave, in, largoIn, in2, largoIn2, out);
    size_t largo = 0;
    const bool ok = EVP_MAC_init(h.hmac, clave, size_t(largoClave), nullptr) == 1 &&
                    EVP_MAC_update(h.hmac, in, size_t(largoIn)) == 1 &&
                    (in2 == nullptr || EVP_MAC_update(h.hmac, in2, size_t(largoIn2)) == 1) &&
                    EVP_MAC_final(h.hmac, out, &largo, EVP_MAC_CTX_get_mac_size(h.hmac)) == 1;
    return ok ? SQLITE_OK : SQLITE_ERROR;
}

int cifrar(void* ctx, int modo, unsigned char* clave, int largoClave, unsigned char* iv,
           unsigned char* in, int largoIn, unsigned char* out) {
    // Another cipher chosen for the file: the engine's own function.
    if (ctx == nullptr || *static_cast<const EVP_CIPHER* const*>(ctx) != EVP_aes_256_cbc())
        return propio().cipher(ctx, modo, clave, largoClave, iv, in, largoIn, out);
    Hilo& h = hilo();
    if (!h.aes) h.aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!h.aes || largoClave != EVP_CIPHER_get_key_length(h.aes) ||
        largoIn % EVP_CIPHER_get_block_size(h.aes) != 0)
        return propio().cipher(ctx, modo, clave, largoClave, iv, in, largoIn, out);
    bool ok;
    if (!h.cifrado) {
        h.cifrado = EVP_CIPHER_CTX_new();
        ok = h.cifrado && EVP_CipherInit_ex2(h.cifrado, h.aes, clave, iv, modo, nullptr) == 1;
    } else {
        // The same cipher: only the key, the IV and the direction change, and
        // the context keeps its provider state.
        ok = EVP_CipherInit_ex2(h.cifrado, nullptr, clave, iv, modo, nullptr) == 1;
    }
    if (!ok) {
        EVP_CIPHER_CTX_free(h.cifrado);
        h.cifrado = nullptr;
        return SQLITE_ERROR;
    }
    // Whole blocks in, the same length out: never padding.
    if (EVP_CIPHER_CTX_set_padding(h.cifrado, 0) != 1) return SQLITE_ERROR;
    int escrito = 0, final = 0;
    if (EVP_CipherUpdate(h.cifrado, out, &escrito, in, largoIn) != 1 ||
        EVP_CipherFinal_ex(h.cifrado, out + escrito, &final) != 1 || escrito + final != largoIn)
        return SQLITE_ERROR;
    return SQLITE_OK;
}

int liberar(void** ctx) {
    const int r = propio().ctx_free(ctx);
    hilo().limpiar();
    return r;
}

std::mutex& cerrojo() {
    static std::mutex m;
    return m;
}

} // namespace

bool instalado() {
    const sqlcipher_provider* actual = sqlcipher_get_provider();
    return actual && actual->cipher == &cifrar;
}

void instalar() {
    if (sqlite3_libversion_number() != kMotorConocido || sqlite3_initialize() != SQLITE_OK) return;
    const std::lock_guard<std::mutex> guarda(cerrojo());
    if (instalado()) return;
    // The engine frees the table it holds when it lets it go, with its own
    // allocator: the table is made with it.
    auto* p = static_cast<sqlcipher_provider*>(sqlcipher_malloc(int(sizeof(sqlcipher_provider))));
    if (!p) return;
    std::memset(p, 0, sizeof(*p));
    sqlcipher_openssl_setup(p);
    if (!p->random || !p->hmac || !p->cipher || !p->ctx_free) {
        sqlite3_free(p);
        return;
    }
    if (!propio().cipher) propio() = *p;
    p->random = &azar;
    p->hmac = &hmac;
    p->cipher = &cifrar;
    p->ctx_free = &liberar;
    sqlcipher_register_provider(p);
}

} // namespace CifradoRapido
