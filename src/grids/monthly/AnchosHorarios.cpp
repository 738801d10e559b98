/*
 * Computes the grid's column widths after a fill and narrows them when the paper is too small.
 * calcularAnchos() builds the array and estrechar() cuts it in place.
 */
#include "grids/monthly/AnchosHorarios.h"

#include "core/UtilidadesTexto.h"

#include <algorithm>

namespace Horario {

int anchoAjustado(const QString& cabecera, const std::vector<QString>& textos, const Medidor& medir) {
    int ancho = medir(cabecera) + 90;
    for (const QString& t : textos) ancho = std::max(ancho, medir(t) + 90);
    return std::max(ancho, 320);
}

Anchos calcularAnchos(const Datos& d, const QString& cabeceraOrden, bool mostrarColOrden,
                      const Medidor& medir) {
    Anchos a{};
    std::vector<QString> textos;
    textos.reserve(d.filas.size());
    for (const Fila& f : d.filas) textos.push_back(f.nombre);
    a[0] = anchoAjustado(QString(), textos, medir);
    if (d.parametros.campoOrden != kCampoApodo && mostrarColOrden) {
        textos.clear();
        for (const Fila& f : d.filas) textos.push_back(f.valorOrden);
        a[1] = anchoAjustado(cabeceraOrden, textos, medir);
    }
    // The header counts as a row: 59 employees are still measured, 60 take the shortcut, which
    // saves measuring every day cell.
    const bool grande = d.numFilas() + 1 > 60;
    for (int i = 0; i < kDias; ++i) {
        if (grande) {
            const int l = d.largoMax[std::size_t(i)];
            a[std::size_t(i + 2)] = l == 2 ? 400 : l == 3 ? 500 : 340;
            continue;
        }
        textos.clear();
        for (int f = 0; f < d.numFilas(); ++f) textos.push_back(d.celda(f, i).texto);
        a[std::size_t(i + 2)] = anchoAjustado(d.dias[std::size_t(i)].cabecera, textos, medir);
    }
    return a;
}

// With sobrante 2000 and a[1] 500, 1500 remain; the days take 31 * 40 = 1240, and the last 260
// come off column 0.
void estrechar(Datos& d, Anchos& a, int sobrante) {
    if (sobrante <= 0) return;
    int resto = sobrante - a[1];
    a[1] = 0;
    if (resto > 0) {
        // Every day column loses the full 40, even when less would do.
        for (int i = 2; i < kColumnas; ++i) a[std::size_t(i)] -= 40;
        resto -= kDias * 40;
    }
    if (resto > 0) {
        // Changes the names in d itself, not just the widths.
        for (Fila& f : d.filas) f.nombre = Utilidades::Capitaliza(f.nombre);
        a[0] = std::max(a[0] - resto, 600);
    }
}

} // namespace Horario
