#include "comments/PeriodoBusqueda.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"

namespace {
std::pair<int, int> mesEntero(int anyo, int mes) {
    const QDate primero(anyo, mes, 1);
    // The last day is the day before the next month's first: for February 2024, 1 March less one
    // day gives the 29th.
    return {DiaNumero::deFecha(primero), DiaNumero::deFecha(primero.addMonths(1).addDays(-1))};
}
} // namespace

namespace PeriodoBusqueda {

Extremos ExtremosFechas() {
    ErrorScope scope("frmBuscarTexto \\ ExtremosFechas");
    Extremos e;
    intentar([&] {
        Statement s = glbConexion.prepare("SELECT MIN(Dia), MAX(Dia), COUNT(Dia) FROM DiaEmple "
                                          "WHERE length(Notas) > 0");
        // The aggregate query gives one row even without comments, so the count decides.
        if (s.step() && s.getInt(2) > 0) e = {s.getInt(0), s.getInt(1)};
    });
    return e;
}

QList<int> anyos(const Extremos& e, const QDate& hoy) {
    if (!e.hayComentarios()) return {hoy.year()};
    QList<int> r;
    // Years between the extremes are listed even when they hold no comment.
    for (int a = DiaNumero::aFecha(e.desde).year(); a <= DiaNumero::aFecha(e.hasta).year(); ++a)
        r << a;
    return r;
}

std::pair<int, int> periodo(Tipo tipo, const Extremos& e, int intervaloDesde, int intervaloHasta,
                            int anyo, int mes, const QDate& hoy) {
    switch (tipo) {
    case Intervalo: return {intervaloDesde, intervaloHasta};
    case MesAnyo: return mesEntero(anyo, mes);
    case MesActual: return mesEntero(hoy.year(), hoy.month());
    case Todo: break;
    }
    return {e.desde, e.hasta};
}

} // namespace PeriodoBusqueda
