/*
 * Turns days and numbers into SQL text, converts letter codes, and loads, searches and sorts query
 * rows held in one flat vector. OrdenaArray2D and BuscaEnColumna share the order of
 * menorParaOrden, so a column sorted ascending by the first can be searched by the second. That
 * order ranks nulls itself and leaves pairs of equal rank to CompararValores, whose unordered
 * result for a null could not drive a sort. Errors leave through fallo as KvError exceptions.
 */
#include "outside/KVUtils7.h"

#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/KvError.h"
#include "platform/Statement.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

const QString Fuente = QStringLiteral("KVUtils7");

[[noreturn]] void fallo(int numero, const QString& descripcion) {
    throw KvError(numero, Fuente, descripcion);
}

[[noreturn]] void fueraDeIntervalo() {
    fallo(9, QStringLiteral("Subíndice fuera del intervalo"));
}

// The shortest fixed-point text that reads back as the same value.
template <typename T> QString textoNumerico(T valor) {
    if (!std::isfinite(valor)) fallo(6, QStringLiteral("Desbordamiento"));
    if (valor == 0) return QStringLiteral("0"); // also -0
    // Fixed notation has no exponent: the largest double takes 309 digits and the smallest over
    // 320 decimals, so 400 characters hold either.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    if (r.ec != std::errc()) fallo(6, QStringLiteral("Desbordamiento"));
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// A value as a number when it is one (numbers, Booleans, dates).
bool comoNumero(const QVariant& v, double& n) {
    // The stored type decides, not the content: a string "12" is refused and sorts as a text. On
    // false, n is left unset.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        n = v.toDouble();
        return true;
    case QMetaType::QDate:
        n = DiaNumero::deFecha(v.toDate());
        return true;
    case QMetaType::QDateTime:
        n = DiaNumero::deFechaHora(v.toDateTime());
        return true;
    default:
        return false;
    }
}

// Total order for sorting: null first, then numbers, then texts.
int rangoDeOrden(const QVariant& v) {
    if (v.isNull()) return 0;
    double n;
    return comoNumero(v, n) ? 1 : 2;
}

bool menorParaOrden(const QVariant& a, const QVariant& b) {
    const int ra = rangoDeOrden(a), rb = rangoDeOrden(b);
    if (ra != rb) return ra < rb;
    if (ra == 0) return false;
    return KVUtils7::CompararValores(a, b) == std::partial_ordering::less;
}

template <typename T> int buscaOrdenado(const std::vector<T>& v, T valor) {
    const auto it = std::lower_bound(v.begin(), v.end(), valor);
    const int pos = int(it - v.begin());
    if (it != v.end() && *it == valor) return pos;
    // The extra -1 keeps a miss at position 0 apart from a hit there: 5 in {10, 20} gives -1, 25
    // gives -3.
    return -pos - 1;
}

} // namespace

// ---------------------------------------------------------------- TablaFilas

TablaFilas::TablaFilas(int campos, int filas)
    : campos_(std::max(0, campos)), filas_(std::max(0, filas)),
      celdas_(std::size_t(campos_) * std::size_t(filas_)) {}

TablaFilas TablaFilas::desdeConsulta(Statement& consulta) {
    TablaFilas t;
    // Must be set before the first row, because anadirFila grows the cells by campos_.
    t.campos_ = consulta.columnCount();
    while (consulta.step()) {
        const int f = t.anadirFila();
        for (int c = 0; c < t.campos_; ++c)
            t(c, f) = consulta.getValue(c);
    }
    return t;
}

std::size_t TablaFilas::indice(int campo, int fila) const {
    if (campo < 0 || campo >= campos_ || fila < 0 || fila >= filas_) fueraDeIntervalo();
    // With 3 fields, field 1 of row 2 is cell 2 * 3 + 1 = 7. Whole rows lie together, so appending
    // one shifts no other.
    return std::size_t(fila) * std::size_t(campos_) + std::size_t(campo);
}

QVariant& TablaFilas::operator()(int campo, int fila) {
    return celdas_[indice(campo, fila)];
}

const QVariant& TablaFilas::operator()(int campo, int fila) const {
    return celdas_[indice(campo, fila)];
}

int TablaFilas::anadirFila() {
    // Growing may reallocate, so references taken earlier from operator() must not be used
    // afterwards.
    celdas_.resize(celdas_.size() + std::size_t(campos_));
    return filas_++;
}

void TablaFilas::vaciar() {
    celdas_.clear();
    filas_ = 0;
}

// ------------------------------------------------------------------ KVUtils7

namespace KVUtils7 {

QString FechaSQL(double dia) {
    if (std::isfinite(dia) && dia == std::floor(dia) && std::fabs(dia) < 1e15)
        return QString::number(qint64(dia));
    return textoNumerico(dia);
}

QString NumeroSQL(float numero) {
    // Stays in single precision: 0.1f gives "0.1", where widening to double first would bring out
    // digits such as 0.10000000149.
    return textoNumerico(numero);
}

QString NumAAbrev(int numero) {
    if (numero < 0) fallo(5, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    QString codigo;
    // Base 26 without a zero digit, hence the decrement before each letter. For 26, k goes 27, 26
    // (letter A), 1, 0 (letter A), giving "AA". The 64-bit type keeps the + 1 from overflowing.
    qint64 k = qint64(numero) + 1;
    while (k > 0) {
        --k;
        codigo.prepend(QChar(char16_t(u'A' + k % 26)));
        k /= 26;
    }
    return codigo;
}

int AbrevANum(const QString& codigo) {
    if (codigo.isEmpty()) return -1;
    qint64 valor = 0;
    for (const QChar c : codigo) {
        const char16_t u = c.unicode();
        int letra;
        if (u >= u'A' && u <= u'Z')
            letra = u - u'A';
        else if (u >= u'a' && u <= u'z')
            letra = u - u'a';
        else
            return -1;
        valor = valor * 26 + letra + 1;
        // Checked at each letter, so a long code stops before valor can overflow. "AB" runs 1,
        // then 1 * 26 + 2 = 28, and gives 27.
        if (valor - 1 > 32767) return -1;
    }
    return int(valor - 1);
}

int BuscaFecha(const std::vector<int>& fechas, int fecha) {
    return buscaOrdenado(fechas, fecha);
}

int BuscaFecha(const std::vector<double>& fechas, double fecha) {
    return buscaOrdenado(fechas, fecha);
}

std::partial_ordering CompararValores(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return std::partial_ordering::unordered;
    double na, nb;
    const bool numA = comoNumero(a, na), numB = comoNumero(b, nb);
    if (numA && numB) return na <=> nb;
    if (numA) return std::partial_ordering::less; // a number sorts before a text
    if (numB) return std::partial_ordering::greater;
    const int c = Collation::comparar(a.toString(), b.toString());
    return c < 0 ? std::partial_ordering::less
                 : (c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent);
}

int BuscaEnColumna(const TablaFilas& tabla, int columna, const QVariant& valor, int primeraFila,
                   int ultimaFila) {
    // Leaves before the column check, so an empty table or a null value gives -1 even with a bad
    // column.
    if (tabla.vacia() || valor.isNull()) return -1;
    if (columna < 0 || columna >= tabla.campos()) fueraDeIntervalo();
    const int ultima =
        ultimaFila < 0 ? tabla.ultimaFila() : std::min(ultimaFila, tabla.ultimaFila());
    int lo = std::max(0, primeraFila);
    int hi = ultima + 1;
    // Lower bound in the sort order (nulls first, then numbers, then texts).
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (menorParaOrden(tabla(columna, mid), valor))
            lo = mid + 1;
        else
            hi = mid;
    }
    // The search stops at the first row not below valor, which may hold a greater value or lie
    // past the range, so equality is still to be tested.
    if (lo <= ultima &&
        CompararValores(tabla(columna, lo), valor) == std::partial_ordering::equivalent)
        return lo;
    return -1;
}

void OrdenaArray2D(TablaFilas& tabla, int columna, bool descendente, int cuenta, int primera) {
    // A count of 0 or 1 returns before the bounds are checked.
    if (cuenta <= 1) return;
    if (columna < 0 || columna >= tabla.campos() || primera < 0 ||
        qint64(primera) + cuenta > tabla.filas())
        fueraDeIntervalo();
    std::vector<int> orden(static_cast<std::size_t>(cuenta));
    std::iota(orden.begin(), orden.end(), primera);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of reversing the result, so the stable sort still
        // keeps equal rows in order. Nulls rank lowest and then come last.
        return descendente ? menorParaOrden(tabla(columna, b), tabla(columna, a))
                           : menorParaOrden(tabla(columna, a), tabla(columna, b));
    });
    const int campos = tabla.campos();
    // The rows are copied out in sorted order first; writing straight into the table would
    // overwrite rows still to be read.
    std::vector<QVariant> copia;
    copia.reserve(std::size_t(cuenta) * std::size_t(campos));
    for (int f : orden)
        for (int c = 0; c < campos; ++c)
            copia.push_back(tabla(c, f));
    std::size_t i = 0;
    for (int f = primera; f < primera + cuenta; ++f)
        for (int c = 0; c < campos; ++c)
            tabla(c, f) = std::move(copia[i++]);
}

// 480-840 and 780-1020 share 840 - 780 = 60; ranges that are apart give a negative difference,
// raised to 0.
int SolapeMinutos(int desde1, int hasta1, int desde2, int hasta2) {
    return std::max(0, std::min(hasta1, hasta2) - std::max(desde1, desde2));
}

int ParteHoras(qint32 minutos) {
    return minutos / 60;
}

int ParteMinutos(qint32 minutos) {
    return minutos % 60;
}

} // namespace KVUtils7
