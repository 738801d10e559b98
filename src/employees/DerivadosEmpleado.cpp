#include "employees/DerivadosEmpleado.h"

#include "core/UtilidadesFechas.h"

#include <algorithm>

namespace DerivadosEmpleado {

bool EsFechaValida(std::optional<int> dia) {
    if (!dia) return false;
    const QDate f = DiaNumero::aFecha(*dia);
    return f.isValid() && f.year() >= 100 && f.year() <= 9999;
}

int AnyosCompletos(int desde, int hasta) {
    const QDate d = DiaNumero::aFecha(desde);
    const QDate h = DiaNumero::aFecha(hasta);
    int anyos = h.year() - d.year();
    if (d.month() > h.month() || (d.month() == h.month() && d.day() > h.day())) --anyos;
    return anyos;
}

int FinAntiguedad(std::optional<int> cese, int hoy) {
    return EsFechaValida(cese) && *cese < hoy ? *cese : hoy;
}

std::optional<int> Trienios(std::optional<int> fechaAntig, std::optional<int> cese, int hoy) {
    if (!EsFechaValida(fechaAntig) || !EsFechaValida(hoy)) return std::nullopt;
    return std::max(0, AnyosCompletos(*fechaAntig, FinAntiguedad(cese, hoy)) / 3);
}

std::optional<int> Edad(std::optional<int> fechaNac, int hoy) {
    if (!EsFechaValida(fechaNac) || !EsFechaValida(hoy)) return std::nullopt;
    return Utilidades::Edad(*fechaNac, hoy);
}

QString TextoEdad(std::optional<int> fechaNac, int hoy) {
    const auto edad = Edad(fechaNac, hoy);
    return edad ? QStringLiteral("Edad: ") + QString::number(*edad) : QString();
}

QString TextoTrienios(std::optional<int> fechaAntig, std::optional<int> cese, int hoy) {
    const auto t = Trienios(fechaAntig, cese, hoy);
    return t ? QStringLiteral("Trienios: ") + QString::number(*t) : QString();
}

} // namespace DerivadosEmpleado
