#include "platform/ArbolNuevo.h"

#include "platform/CifradoPaginas.h"
#include "platform/FormatoPagina.h"

#include <cstring>
#include <optional>

using namespace FormatoPagina;

namespace {
constexpr uint32_t kPaginaNueva = CifradoPaginas::kPagina;
constexpr uint32_t kUtilNueva = CifradoPaginas::kUtil;
constexpr size_t kCeldaMinima = 4; // the engine counts a smaller cell as 4 bytes
constexpr uint32_t kPaginasBloque = 2048; // 2 MB handed over at a time
} // namespace

// The page being filled at one level, and the cell held back there until
// the next one comes (the last cell of a level is placed knowing it is the
// last, so that no page is left without cells).
struct ArbolNuevo::Nivel {
    std::vector<Celda> celdas;
    size_t ocupado = 0; // cells (padded) and their pointers
    std::optional<Celda> pendiente;
};

void ArbolNuevo::Bytes::resize(size_t n) {
    if (n > kCorto) {
        if (n_ <= kCorto) largo_.assign(corto_, corto_ + n_);
        largo_.resize(n);
    } else if (n_ > kCorto) {
        std::memcpy(corto_, largo_.data(), n);
        largo_.clear();
    }
    n_ = n;
}

uint32_t ArbolNuevo::Paginas::cuantas() const {
    return uint32_t(bytes.size() / kPaginaNueva);
}

void ArbolNuevo::Paginas::numerar(const std::function<uint32_t(uint32_t)>& final) {
    for (const size_t donde : numeros) escribir4(bytes.data() + donde, final(leer4(bytes.data() + donde)));
    raiz = final(raiz);
}

ArbolNuevo::ArbolNuevo(bool indice, Salida salida)
    : indice_(indice), paginaUno_(false), salida_(std::move(salida)), porBloque_(kPaginasBloque) {
    niveles_.emplace_back();
}

ArbolNuevo::ArbolNuevo(bool indice, bool paginaUno)
    : indice_(indice), paginaUno_(paginaUno), porBloque_(UINT32_MAX) {
    if (paginaUno_) nuevaPagina(); // the root's place
    niveles_.emplace_back();
}

ArbolNuevo::~ArbolNuevo() = default;

uint32_t ArbolNuevo::nuevaPagina() {
    const uint32_t numero = ++hechas_;
    if (!salida_.reservar) {
        if (bloques_.empty()) bloques_.emplace_back();
        bloques_.front().bytes.resize(size_t(numero) * kPaginaNueva, 0);
        return numero;
    }
    if ((numero - 1) % porBloque_ == 0) {
        if (numero > 1) {
            // The block before is full: it takes its place in the file, and
            // the one before it (whose pages point at most into it) goes.
            bases_.push_back(salida_.reservar(porBloque_));
            if (bloques_.size() >= 2) volcarBloque(porBloque_);
        }
        Bloque b;
        if (!libres_.empty()) {
            b.bytes = std::move(libres_.back());
            libres_.pop_back();
        }
        b.bytes.resize(size_t(porBloque_) * kPaginaNueva);
        bloques_.push_back(std::move(b));
    }
    std::memset(pagina(numero), 0, kPaginaNueva);
    return numero;
}

unsigned char* ArbolNuevo::pagina(uint32_t numero) {
    const uint32_t i = numero - 1;
    return bloques_[i / porBloque_ - primerBloque_].bytes.data() +
           size_t(i % porBloque_) * kPaginaNueva;
}

void ArbolNuevo::apuntar(uint32_t numero, size_t donde) {
    const uint32_t i = numero - 1;
    bloques_[i / porBloque_ - primerBloque_].numeros.push_back(size_t(i % porBloque_) *
                                                                kPaginaNueva + donde);
}

uint32_t ArbolNuevo::enArchivo(uint32_t numero) const {
    const uint32_t i = numero - 1;
    return paginaTras(bases_[i / porBloque_], i % porBloque_, salida_.saltar);
}

void ArbolNuevo::volcarBloque(uint32_t paginas) {
    Bloque& b = bloques_.front();
    for (const size_t donde : b.numeros)
        escribir4(b.bytes.data() + donde, enArchivo(leer4(b.bytes.data() + donde)));
    salida_.volcar(b.bytes.data(), bases_[primerBloque_], paginas);
    libres_.push_back(std::move(b.bytes));
    bloques_.pop_front();
    ++primerBloque_;
}

void ArbolNuevo::celdaHoja(int64_t rowid, const unsigned char* datos, size_t largo,
                           Celda& celda) {
    const bool tabla = !indice_;
    const uint32_t local = bytesLocales(largo, kUtilNueva, tabla);
    celda.desborda = local < largo;
    const size_t cabecera =
        size_t(largoVarint(largo)) + (tabla ? size_t(largoVarint(uint64_t(rowid))) : 0);
    auto& b = celda.bytes;
    b.resize(cabecera + local + (celda.desborda ? 4 : 0));
    size_t n = size_t(escribirVarint(b.data(), largo));
    if (tabla) n += size_t(escribirVarint(b.data() + n, uint64_t(rowid)));
    std::memcpy(b.data() + n, datos, local);
    n += local;
    if (celda.desborda) {
        // The rest in a chain of overflow pages: the next page's number,
        // then the data.
        const size_t porPagina = kUtilNueva - 4;
        uint32_t anterior = 0;
        uint32_t primera = 0;
        for (size_t desde = local; desde < largo; desde += porPagina) {
            const uint32_t numero = nuevaPagina();
            if (primera == 0) {
                primera = numero;
            } else {
                escribir4(pagina(anterior), numero);
                apuntar(anterior, 0);
            }
            std::memcpy(pagina(numero) + 4, datos + desde, std::min(porPagina, largo - desde));
            anterior = numero;
        }
        escribir4(b.data() + n, primera);
    }
    celda.clave = rowid;
}

void ArbolNuevo::anadir(int64_t rowid, const unsigned char* datos, size_t largo) {
    Celda celda;
    celdaHoja(rowid, datos, largo, celda);
    empujar(0, std::move(celda));
}

void ArbolNuevo::empujar(size_t nivel, Celda&& celda) {
    if (niveles_.size() <= nivel) niveles_.resize(nivel + 1);
    std::optional<Celda> antes = std::move(niveles_[nivel].pendiente);
    niveles_[nivel].pendiente = std::move(celda);
    if (antes) colocar(nivel, std::move(*antes), false);
}

bool ArbolNuevo::cabe(const Nivel& n, size_t nivel, size_t largo) const {
    const size_t cabecera = nivel == 0 ? 8 : 12;
    const size_t celda = std::max(kCeldaMinima, largo + (nivel == 0 ? 0 : 4));
    return cabecera + n.ocupado + celda + 2 <= kUtilNueva;
}

void ArbolNuevo::agregar(Nivel& n, size_t nivel, Celda&& celda) {
    n.ocupado += std::max(kCeldaMinima, celda.bytes.size() + (nivel == 0 ? 0 : 4)) + 2;
    n.celdas.push_back(std::move(celda));
}

void ArbolNuevo::colocar(size_t nivel, Celda&& celda, bool ultima) {
    Nivel* n = &niveles_[nivel];
    if (cabe(*n, nivel, celda.bytes.size())) {
        agregar(*n, nivel, std::move(celda));
        return;
    }
    if (nivel == 0 && !indice_) {
        // A full table leaf: its last rowid is the key above it.
        Celda clave;
        clave.clave = n->celdas.back().clave;
        clave.bytes.resize(9);
        clave.bytes.resize(size_t(escribirVarint(clave.bytes.data(), uint64_t(clave.clave))));
        clave.hijo = cerrar(nivel, 0);
        empujar(nivel + 1, std::move(clave));
        agregar(niveles_[nivel], nivel, std::move(celda));
        return;
    }
    if (!ultima) {
        // The cell that does not fit goes up, the page closed below it with
        // the cell's child as its rightmost one.
        const uint32_t derecha = celda.hijo;
        celda.hijo = cerrar(nivel, derecha);
        empujar(nivel + 1, std::move(celda));
        return;
    }
    // The last cell of the level: the page's own last cell goes up instead,
    // so that the last page keeps a cell.
    Celda arriba = std::move(n->celdas.back());
    n->celdas.pop_back();
    n->ocupado -= std::max(kCeldaMinima, arriba.bytes.size() + (nivel == 0 ? 0 : 4)) + 2;
    arriba.hijo = cerrar(nivel, arriba.hijo);
    empujar(nivel + 1, std::move(arriba));
    agregar(niveles_[nivel], nivel, std::move(celda));
}

uint32_t ArbolNuevo::cerrar(size_t nivel, uint32_t derecha, bool raiz) {
    const bool enPaginaUno = raiz && paginaUno_;
    const uint32_t numero = enPaginaUno ? 1 : nuevaPagina();
    unsigned char* p = pagina(numero);
    const size_t h = enPaginaUno ? kCabeceraArchivo : 0;
    const bool hoja = nivel == 0;
    Nivel& n = niveles_[nivel];
    p[h] = hoja ? (indice_ ? kHojaIndice : kHojaTabla) : (indice_ ? kInteriorIndice : kInteriorTabla);
    escribir2(p + h + 3, uint32_t(n.celdas.size()));
    p[h + 7] = 0;
    const size_t punteros = h + (hoja ? 8 : 12);
    if (!hoja) {
        escribir4(p + h + 8, derecha);
        apuntar(numero, h + 8);
    }
    size_t arriba = kUtilNueva;
    for (size_t i = 0; i < n.celdas.size(); ++i) {
        const Celda& c = n.celdas[i];
        const size_t largo = c.bytes.size() + (hoja ? 0 : 4);
        arriba -= std::max(kCeldaMinima, largo);
        unsigned char* d = p + arriba;
        if (!hoja) {
            escribir4(d, c.hijo);
            apuntar(numero, arriba);
            d += 4;
        }
        std::memcpy(d, c.bytes.data(), c.bytes.size());
        if (c.desborda) apuntar(numero, arriba + largo - 4);
        escribir2(p + punteros + 2 * i, uint32_t(arriba));
    }
    escribir2(p + h + 5, uint32_t(arriba));
    n.celdas.clear();
    n.ocupado = 0;
    return numero;
}

ArbolNuevo::Paginas ArbolNuevo::terminar() {
    uint32_t derecha = 0;
    for (size_t nivel = 0;; ++nivel) {
        if (std::optional<Celda> ultima = std::move(niveles_[nivel].pendiente)) {
            niveles_[nivel].pendiente.reset();
            colocar(nivel, std::move(*ultima), true);
        }
        const bool raiz = niveles_.size() == nivel + 1;
        if (raiz && paginaUno_ && !cabeEnPaginaUno(nivel)) {
            if (!partirBajoPaginaUno(nivel, derecha)) return {};
            break;
        }
        derecha = cerrar(nivel, derecha, raiz);
        if (raiz) break;
    }
    niveles_.clear();
    Paginas hechas;
    if (!salida_.reservar) {
        hechas.bytes = std::move(bloques_.front().bytes);
        hechas.numeros = std::move(bloques_.front().numeros);
        hechas.raiz = paginaUno_ ? 1 : derecha;
        return hechas;
    }
    // The last block, as long as it is, takes its place; then the blocks
    // still held go.
    const uint32_t ultimo = (hechas_ - 1) / porBloque_;
    bases_.push_back(salida_.reservar(hechas_ - ultimo * porBloque_));
    while (!bloques_.empty())
        volcarBloque(primerBloque_ == ultimo ? hechas_ - ultimo * porBloque_ : porBloque_);
    hechas.raiz = enArchivo(derecha);
    return hechas;
}

bool ArbolNuevo::cabeEnPaginaUno(size_t nivel) const {
    return kCabeceraArchivo + (nivel == 0 ? 8 : 12) + niveles_[nivel].ocupado <= kUtilNueva;
}

// The top level of a table does not fit page 1 beside the file header: its
// cells go to two pages of their own under page 1.
bool ArbolNuevo::partirBajoPaginaUno(size_t nivel, uint32_t derecha) {
    Nivel& n = niveles_[nivel];
    std::vector<Celda> todas = std::move(n.celdas);
    n.celdas.clear();
    n.ocupado = 0;
    const size_t mitad = todas.size() / 2;
    const bool hoja = nivel == 0;
    // Each page must keep a cell (a leaf: one each side; an interior page
    // also gives the middle cell up).
    if (indice_ || mitad == 0 || (!hoja && todas.size() < 3)) return false;
    Celda clave;
    for (size_t i = 0; i < mitad; ++i) agregar(niveles_[nivel], nivel, std::move(todas[i]));
    uint32_t izquierda;
    size_t desde;
    if (hoja) {
        clave.clave = niveles_[nivel].celdas.back().clave;
        clave.bytes.resize(9);
        clave.bytes.resize(size_t(escribirVarint(clave.bytes.data(), uint64_t(clave.clave))));
        izquierda = cerrar(nivel, 0);
        desde = mitad;
    } else {
        clave = std::move(todas[mitad]);
        izquierda = cerrar(nivel, clave.hijo);
        desde = mitad + 1;
    }
    for (size_t i = desde; i < todas.size(); ++i)
        agregar(niveles_[nivel], nivel, std::move(todas[i]));
    const uint32_t segunda = cerrar(nivel, derecha);
    clave.hijo = izquierda;
    clave.desborda = false;
    niveles_.resize(nivel + 2);
    agregar(niveles_[nivel + 1], nivel + 1, std::move(clave));
    cerrar(nivel + 1, segunda, true);
    return true;
}
