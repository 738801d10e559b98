/*
 * Turns the numeric generation options into captions and holds the rules for which of them apply.
 * Captions come from small tables or, for free weekends, from the counts and the two weekly rest
 * days. The remaining functions decide what a kind of generation leaves enabled, check an n-of-m
 * weekend entry and choose the mode stored for it. Nothing here keeps state.
 */
#include "generator/OpcionesGeneracion.h"

#include "platform/DiaNumero.h"

#include <QDate>
#include <QLocale>

OpcionesGen OpcionesGen::PorDefecto(int hoy) {
    OpcionesGen o;
    o.fechaIni = hoy;
    o.fechaFin = DiaNumero::deFecha(QDate(DiaNumero::aFecha(hoy).year(), 12, 31));
    return o;
}

namespace OpcionesGeneracion {
namespace {
// primero is the option value of the first entry: with primero 1, value 2 reads entry 1. Values on
// either side of the table end as an empty text.
QString deTabla(int v, std::initializer_list<const char*> t, int primero = 0) {
    const int i = v - primero;
    if (i < 0 || i >= int(t.size())) return {};
    return QString::fromUtf8(*(t.begin() + i));
}
QString nombreDia(int festivo) { // 1 Sunday ... 7 Saturday
    // Qt counts Monday 1 to Sunday 7, so Sunday 1 becomes 7 and Saturday 7 becomes 6.
    const int qt = festivo == 1 ? 7 : festivo - 1;
    return QLocale().dayName(qt, QLocale::LongFormat);
}
} // namespace

QString TextoOmitir(int v) {
    return deTabla(v, {"No omitir", "Omitir festivos", "Omitir laborables", "Omitir festivos semanales",
                       "Omitir días hábiles de la semana"});
}
QString TextoRotar(int v) {
    return deTabla(v, {"No rotar", "Semanalmente", "Decenalmente", "Quincenalmente", "Mensualmente", "Trimestralmente"});
}
QString TextoRecuperar(int v) { return deTabla(v, {"No recuperar", "Recuperar días", "Recuperar horas"}); }
QString TextoVacs(int v) {
    return deTabla(v, {"Rellenar con otro empleado", "No rellenar y dejar hueco", "Ignorar"}, 1);
}

int MascaraDescansos(int festivo1, int festivo2) {
    int m = 0;
    for (int f : {festivo1, festivo2}) {
        // Saturday and Sunday (7 and 1) give 32 + 64 = 96 in either order; a 0 sets no bit.
        if (f == 1) m |= 1 << 6;
        else if (f >= 2 && f <= 7) m |= 1 << (f - 2);
    }
    return m;
}

QString TextoFinesDe(const OpcionesGen& o, int festivo1, int festivo2) {
    if (o.FinDeSaltar == 0) return QStringLiteral("No alternar");
    QString sufijo;
    // With 96, Saturday and Sunday, the caption names no days.
    if (MascaraDescansos(festivo1, festivo2) == 96) {
    } else if (o.FinDeSaltar == 1) {
        if (festivo1 >= 1 && festivo1 <= 7 && festivo2 >= 1 && festivo2 <= 7)
            sufijo = QStringLiteral(" (") + nombreDia(festivo1) + QLatin1Char('-') + nombreDia(festivo2) +
                     QLatin1Char(')');
    } else {
        sufijo = QStringLiteral(" (sábado-domingo)");
    }
    return QString::number(o.FinDeNum) + QStringLiteral(" de cada ") + QString::number(o.FinDeTot) +
           QLatin1Char(' ') + sufijo;
}

Habilitados PorTipo(int tipoGen, int empleadosElegidos) {
    Habilitados h;
    switch (tipoGen) {
    case 1:
        h.rotar = false;
        // The maximum stays at least 1 even with nobody chosen.
        h.maxOffset = std::max(1, empleadosElegidos);
        break;
    case 2:
        h.finesDe = h.rotar = h.recuperar = false;
        h.maxOffset = 15;
        break;
    case 3:
        h.offset = false;
        h.maxOffset = 1;
        break;
    default:
        break;
    }
    return h;
}

std::optional<QString> ValidarFinesDe(const QString& n, const QString& m) {
    const auto digitos = [](const QString& t) {
        if (t.isEmpty()) return false;
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return true;
    };
    // toInt gives 0 when the digits overflow an int, so such an n is refused here and such an m by
    // the next test. 1 of 4 passes, 4 of 4 does not.
    if (!digitos(n) || !digitos(m) || n.toInt() < 1)
        return QStringLiteral("No es posible alternar los fines de semana con los valores introducidos.");
    if (m.toInt() <= n.toInt())
        return QStringLiteral("No es posible omitir ") + n + QStringLiteral(" de cada ") + m +
               QStringLiteral(" fines de semana.");
    return std::nullopt;
}

int ModoFinesDe(bool restoSabadoDomingo, bool sabadoDomingo) {
    return restoSabadoDomingo || sabadoDomingo ? 2 : 1;
}

} // namespace OpcionesGeneracion
