#include "calculator/PrestamosCalculo.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/NumerosAnalisis.h"

#include <QMenu>
#include <QMenuBar>
#include <cmath>

namespace abx::PrestamosCalculo {

std::optional<double> Cuota(const QString& capital, const QString& interes, const QString& plazo) {
    const auto c = NumerosAnalisis::Leer(capital);
    const auto i = NumerosAnalisis::Leer(interes);
    const auto n = NumerosAnalisis::Leer(plazo);
    if (!c || !i || !n) return std::nullopt;
    const double r = *i / 1200;
    const double potencia = std::pow(1 + r, *n);
    const double divisor = potencia - 1;
    if (divisor == 0) return std::nullopt;
    const double cuota = r * (*c * potencia) / divisor;
    if (!std::isfinite(cuota)) return std::nullopt;
    return cuota;
}

QString TextoCuota(const QString& capital, const QString& interes, const QString& plazo) {
    const auto c = Cuota(capital, interes, plazo);
    return c ? NumerosAnalisis::Miles(*c) : QString();
}

QString Comprobar(Campo campo, const QString& texto) {
    if (texto.isEmpty()) return {};
    switch (campo) {
    case Campo::Capital:
        return Varios::EsNumero(texto, true) ? QString() : QStringLiteral("Valor erróneo de Capital");
    case Campo::Interes: {
        const auto v = NumerosAnalisis::Leer(texto, false);
        if (Varios::EsNumero(texto, true) && v && *v > 0 && *v < 100) return {};
        return QStringLiteral("Valor erróneo del Interés");
    }
    case Campo::Plazo:
        return Varios::EsNumero(texto, false) ? QString() : QStringLiteral("Valor erróneo del plazo");
    }
    return {};
}

QString CapitalAlEntrar(const QString& texto) {
    const auto v = NumerosAnalisis::Leer(texto);
    if (!v) return texto;
    return QString::number(static_cast<qlonglong>(NumerosAnalisis::RedondearPar(*v, 0)));
}

QString CapitalAlSalir(const QString& texto) {
    const auto v = NumerosAnalisis::Leer(texto);
    return v ? NumerosAnalisis::Miles(*v) : texto;
}

bool SeparadorInteres(QString& texto, int cursor) {
    if (cursor < 1 || cursor > texto.size()) return false;
    const QChar c = texto.at(cursor - 1);
    if (c != QLatin1Char('.') && c != QLatin1Char(',')) return false;
    const QString sep = ConfigPuntoDecimal::SeparadorDecimal();
    if (sep.size() != 1 || sep.at(0) == c) return false;
    texto[cursor - 1] = sep.at(0);
    return true;
}

} // namespace abx::PrestamosCalculo
