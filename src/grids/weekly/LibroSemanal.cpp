#include "grids/weekly/LibroSemanal.h"

#include "core/clsErrores.h"
#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"

namespace Semanal {

namespace {

using namespace ExportarExcel;

constexpr int kColTotalHoja = 23; // W
constexpr int kPrimeraFila = 3;

// The sheet column of a grid column (the separators have none): day d in
// 3d + 2 .. 3d + 4.
int columnaHoja(int col) {
    if (col == 0) return 1;
    if (col == kColTotal) return kColTotalHoja;
    const int d = diaDeColumna(col);
    return d < 0 ? 0 : 3 * d + 2 + (col - colDesde(d));
}

// "hh:mm" (hours may pass 24) as a fraction of a day; -1 when not a time.
double comoTiempo(const QString& t) {
    const QStringList p = t.trimmed().split(QLatin1Char(':'));
    if (p.size() != 2) return -1;
    bool ok1 = false, ok2 = false;
    const int h = p[0].toInt(&ok1), m = p[1].toInt(&ok2);
    return ok1 && ok2 ? (h * 60 + m) / 1440.0 : -1;
}

void borde(HojaExcel& hoja, int fila, bool arriba) {
    for (int c = 1; c <= kColTotalHoja; ++c) {
        FormatoCelda& f = hoja.formato(fila, c);
        (arriba ? f.bordeSup : f.bordeInf) = true;
    }
}

} // namespace

std::unique_ptr<LibroExcel> libroSemanal(const Datos& datos) {
    auto libro = CrearXL();
    HojaExcel& hoja = libro->hoja();
    hoja.setName(QStringLiteral("CuadranteSemanal"));
    for (int d = 0; d < 7; ++d) {
        const int c = 3 * d + 2;
        hoja.setTexto(1, c, textoFecha(datos.dias[std::size_t(d)]));
        hoja.setTexto(2, c, textoDiaSemana(datos.dias[std::size_t(d)]));
        for (int fila = 1; fila <= 2; ++fila) {
            hoja.MergeCells({fila, c, fila, c + 2});
            XLFormateaTitulo(hoja, {fila, c, fila, c + 2}, ColorBanda, ColorBlanco, Centro, true, false);
        }
    }
    hoja.setTexto(1, kColTotalHoja, QStringLiteral("Total"));
    XLFormateaTitulo(hoja, {1, 1, 2, 1}, ColorBanda, ColorBlanco, Centro, true, false);
    XLFormateaTitulo(hoja, {1, kColTotalHoja, 2, kColTotalHoja}, ColorBanda, ColorBlanco, Centro, true, false);

    int primera = kPrimeraFila;
    int ultima = 2;
    for (int r = 0; r < datos.numFilas(); ++r) {
        const Fila& f = datos.filas[std::size_t(r)];
        const int fila = r + kPrimeraFila;
        if (f.tipo == TipoFila::Separador) continue;
        if (f.primera) {
            primera = fila;
            hoja.setTexto(fila, 1, datos.celda(r, 0).texto);
            borde(hoja, fila, true);
        }
        for (int c = 1; c < kColumnas; ++c) {
            const int ch = columnaHoja(c);
            if (ch <= 1) continue;
            const QString t = datos.celda(r, c).texto;
            if (t.trimmed().isEmpty()) continue;
            const double v = comoTiempo(t);
            if (v >= 0)
                hoja.setNumero(fila, ch, v, QStringLiteral("[h]:mm"));
            else
                hoja.setTexto(fila, ch, t);
            if (f.tipo == TipoFila::Total && c != kColTotal) {
                FormatoCelda& fc = hoja.formato(fila, ch);
                fc.relleno = ColorGrisOscuro;
                fc.colorFuente = ColorBlanco;
                fc.negrita = true;
            }
        }
        if (f.tipo == TipoFila::Total) {
            borde(hoja, fila, false);
            XLFormateaTitulo(hoja, {primera, 1, fila, 1}, ColorBanda, ColorBlanco, Izquierda, true, false);
            XLFormateaTitulo(hoja, {primera, kColTotalHoja, fila, kColTotalHoja}, ColorBanda, ColorBlanco,
                             Centro, true, false);
            ultima = fila;
        }
    }
    // The days framed from the headers down to the last total row.
    for (int d = 0; d < 7; ++d)
        for (int fila = 1; fila <= ultima; ++fila) {
            hoja.formato(fila, 3 * d + 2).bordeIzq = true;
            hoja.formato(fila, 3 * d + 4).bordeDer = true;
        }
    hoja.AutoFit();
    hoja.FreezePanes(kPrimeraFila, 1); // the two header rows stay in view
    hoja.Select(QStringLiteral("A1"));
    return libro;
}

bool ExportarExcelSemanal(const Datos& datos) {
    ErrorScope pila("SemanalExcel \\ ExportarExcelSemanal");
    std::unique_ptr<LibroExcel> libro;
    try {
        Espera espera;
        espera.porcentaje(10);
        libro = libroSemanal(datos);
        espera.porcentaje(100);
    } catch (...) {
        glbErrores.ManejoError();
        avisarFallo();
        return false;
    }
    return GuardarYCerrar(*libro);
}

} // namespace Semanal
