#include "grids/monthly/HojaTiposTurno.h"

#include "printing/ExportarExcel.h"
#include "printing/LibroExcel.h"

namespace Horario {

void hojaTiposTurno(HojaExcel& h, const std::vector<TipoLeyenda>& tipos,
                    const std::vector<DatoCabecera>& cabecera) {
    using namespace ExportarExcel;
    FormatoCelda gris;
    gris.relleno = ColorGris;
    h.setFormatoHoja(gris);
    if (tipos.empty()) return;
    constexpr int B = 2, C = 3;
    std::vector<int> titulos;
    int r = 2;
    for (const DatoCabecera& dato : cabecera) {
        titulos.push_back(r);
        h.setTexto(r++, B, dato.titulo);
        if (dato.valor.typeId() == QMetaType::Int || dato.valor.typeId() == QMetaType::Double) {
            h.setNumero(r, B, dato.valor.toDouble());
            h.setHorizontalAlignment({r, B, r, B}, Izquierda);
        } else {
            h.setTexto(r, B, dato.valor.toString());
        }
        ++r;
    }
    titulos.push_back(r);
    h.setTexto(r++, B, QStringLiteral("Tipos de turno"));
    const int primera = r;
    for (const TipoLeyenda& t : tipos) {
        h.setTexto(r, B, t.linea);
        for (int col = B; col <= C; ++col) h.formato(r, col).bordeSup = true;
        if (t.tramos.isEmpty()) ++r;
        for (const QString& tramo : t.tramos) h.setTexto(r++, C, tramo);
    }
    const RangoExcel usado{2, B, r - 1, C};
    for (int i = usado.fila1; i <= usado.fila2; ++i)
        for (int j = usado.col1; j <= usado.col2; ++j) h.formato(i, j).relleno = ColorBlanco;
    XLBordeaRango(h, usado, false);
    for (int fila : titulos) XLFormateaTitulo(h, {fila, B, fila, C}, ColorBanda, ColorBlanco, Centro, true, false);
    h.setHorizontalAlignment({primera, C, r - 1, C}, Izquierda);
    h.AutoFit();
}

} // namespace Horario
