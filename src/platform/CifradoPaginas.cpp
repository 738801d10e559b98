#include "platform/CifradoPaginas.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kIteraciones = 64000;
constexpr int kIteracionesHmac = 2;
constexpr unsigned char kMascaraSal = 0x3a;
constexpr int kIv = 16;
constexpr int kHmac = 20;
constexpr int kSalEnPagina1 = 16; // the salt's place in page 1

struct LiberarCifrado {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct LiberarMac {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};
struct LiberarTipoMac {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};

// Random bytes that are wiped when dropped.
struct Azar {
    std::vector<unsigned char> bytes;
    explicit Azar(size_t n) : bytes(n) {}
    ~Azar() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

} // namespace

bool CifradoPaginas::admite(const QByteArray& clave) {
    // The engine takes "x'<hex>'" of a key's (or key and salt's) length as
    // the raw key: that form is left to it.
    return !clave.isEmpty() && !clave.startsWith("x'") && !clave.startsWith("X'");
}

CifradoPaginas::CifradoPaginas(const QByteArray& clave) {
    if (!admite(clave)) return;
    if (RAND_bytes(sal_, sizeof(sal_)) != 1) return;
    if (PKCS5_PBKDF2_HMAC(clave.constData(), int(clave.size()), sal_, int(sizeof(sal_)),
                          kIteraciones, EVP_sha1(), int(sizeof(clave_)), clave_) != 1)
        return;
    unsigned char salHmac[sizeof(sal_)];
    for (size_t i = 0; i < sizeof(sal_); ++i) salHmac[i] = sal_[i] ^ kMascaraSal;
    valida_ = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(clave_), int(sizeof(clave_)), salHmac,
                                int(sizeof(salHmac)), kIteracionesHmac, EVP_sha1(),
                                int(sizeof(claveHmac_)), claveHmac_) == 1;
}

CifradoPaginas::~CifradoPaginas() {
    OPENSSL_cleanse(clave_, sizeof(clave_));
    OPENSSL_cleanse(claveHmac_, sizeof(claveHmac_));
}

bool CifradoPaginas::cifrar(unsigned char* paginas, uint32_t primera, size_t n) const {
    if (!valida_) return false;
    if (n == 0) return true;
    std::unique_ptr<EVP_CIPHER_CTX, LiberarCifrado> aes(EVP_CIPHER_CTX_new());
    std::unique_ptr<EVP_MAC, LiberarTipoMac> tipoMac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr));
    if (!aes || !tipoMac) return false;
    std::unique_ptr<EVP_MAC_CTX, LiberarMac> mac(EVP_MAC_CTX_new(tipoMac.get()));
    char sha1[] = "SHA1";
    const OSSL_PARAM parametros[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, sha1, 0), OSSL_PARAM_END};
    if (!mac || EVP_MAC_CTX_set_params(mac.get(), parametros) != 1) return false;
    if (EVP_EncryptInit_ex2(aes.get(), EVP_aes_256_cbc(), clave_, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(aes.get(), 0) != 1)
        return false;
    // The reserve of every page starts as random bytes (its IV among them);
    // the HMAC then takes its place after the IV.
    Azar azar(n * kReserva);
    if (RAND_bytes(azar.bytes.data(), int(azar.bytes.size())) != 1) return false;
    bool claveMacPuesta = false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char* p = paginas + i * kPagina;
        const uint32_t numero = primera + uint32_t(i);
        const int desde = numero == 1 ? kSalEnPagina1 : 0;
        unsigned char* iv = p + kUtil;
        std::memcpy(iv, azar.bytes.data() + i * kReserva, kReserva);
        int escrito = 0, final = 0;
        if (EVP_EncryptInit_ex2(aes.get(), nullptr, nullptr, iv, nullptr) != 1 ||
            EVP_EncryptUpdate(aes.get(), p + desde, &escrito, p + desde, kUtil - desde) != 1 ||
            EVP_EncryptFinal_ex(aes.get(), p + desde + escrito, &final) != 1 ||
            escrito + final != kUtil - desde)
            return false;
        const unsigned char numeroLe[4] = {static_cast<unsigned char>(numero),
                                           static_cast<unsigned char>(numero >> 8),
                                           static_cast<unsigned char>(numero >> 16),
                                           static_cast<unsigned char>(numero >> 24)};
        size_t largo = 0;
        // The first init sets the key; later ones start again with it.
        const bool ok =
            EVP_MAC_init(mac.get(), claveMacPuesta ? nullptr : claveHmac_,
                         claveMacPuesta ? 0 : sizeof(claveHmac_), nullptr) == 1 &&
            EVP_MAC_update(mac.get(), p + desde, size_t(kUtil - desde + kIv)) == 1 &&
            EVP_MAC_update(mac.get(), numeroLe, sizeof(numeroLe)) == 1 &&
            EVP_MAC_final(mac.get(), p + kUtil + kIv, &largo, kHmac) == 1 && largo == kHmac;
        if (!ok) return false;
        claveMacPuesta = true;
        if (numero == 1) std::memcpy(p, sal_, kSalEnPagina1);
    }
    return true;
}
