#include "shifttypes/ValidacionTramo.h"

namespace {

int dosDigitos(const QString& t, int desde) {
    const QChar a = t.at(desde), b = t.at(desde + 1);
    if (!a.isDigit() || !b.isDigit()) return -1;
    return a.digitValue() * 10 + b.digitValue();
}

QString textoHora(int h, int m) {
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

} // namespace

bool EsHoraValida(const QString& texto, bool conVeinticuatro) {
    if (texto.size() != 5 || texto.at(2) != QLatin1Char(':')) return false;
    if (conVeinticuatro && texto == QLatin1String("24:00")) return true;
    const int h = dosDigitos(texto, 0), m = dosDigitos(texto, 3);
    return h >= 0 && h <= 23 && m >= 0 && m <= 59;
}

TramoValidado ValidarTramo(const QString& texto1, const QString& texto2, int redondeo) {
    TramoValidado r;
    r.texto1 = texto1;
    r.texto2 = texto2;
    if (!EsHoraValida(texto1, false) || !EsHoraValida(texto2, true)) return r;
    const int paso = redondeo > 0 ? redondeo : 1;
    const int h1 = dosDigitos(texto1, 0), m1 = dosDigitos(texto1, 3) / paso * paso;
    const int h2 = dosDigitos(texto2, 0), m2 = dosDigitos(texto2, 3) / paso * paso;
    r.texto1 = textoHora(h1, m1);
    r.texto2 = textoHora(h2, m2);
    r.inicio = h1 * 60 + m1;
    const int fin = h2 * 60 + m2;
    // Equal times mean 24 hours, also when the rounding made them equal from
    // a range that passed midnight (08:10 to 08:05 is all but a day). A short
    // range that the rounding collapsed (08:00 to 08:07) is refused: it would
    // become a whole day.
    const int finTecleado = h2 * 60 + dosDigitos(texto2, 3);
    const int inicioTecleado = h1 * 60 + dosDigitos(texto1, 3);
    if (fin == r.inicio && finTecleado > inicioTecleado) {
        r.texto1 = texto1;
        r.texto2 = texto2;
        return r;
    }
    r.fin = r.inicio < fin ? fin : fin + 1440;
    r.valido = true;
    return r;
}
