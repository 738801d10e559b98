/*
 * Turns an entry and two unit factors into the text and flags of a conversion result. Convertir
 * picks the route: hours and minutes first, then plain factors, then temperature codes, and number
 * bases with Roman numerals last. The routes share no state and each ends in a Resultado, so a
 * refused entry comes back as a red message in it. Varios reads and formats the decimal values,
 * while Numeros does the work between bases.
 */
#include "calculator/MotorConversion.h"

#include "calculator/Numeros.h"
#include "calculator/VariosFormato.h"

#include <QLocale>
#include <cmath>
#include <optional>

namespace abx::MotorConversion {

namespace {

// The flags follow the order of Resultado: rojo, sonido, cambia. With cambia true the box takes
// the text even when it is empty.
Resultado valor(const QString& t) { return {t, false, false, true}; }
Resultado mensaje(const QString& t, bool sonido = true) { return {t, true, sonido, true}; }
Resultado entradaIncorrecta(bool sonido = true) { return mensaje(QStringLiteral("Entrada incorrecta"), sonido); }
Resultado error() { return mensaje(QStringLiteral("Error")); }
Resultado desbordamiento() { return mensaje(QStringLiteral("Desbordamiento")); }

// A 32-bit whole number as the hours or minutes of "h:m".
std::optional<qint64> entero32(const QString& t) {
    // Through ok, toLongLong refuses an empty text, a fraction and trailing letters, so only the
    // 32-bit range is left to test.
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    if (!ok || v > 2147483647LL || v < -2147483648LL) return std::nullopt;
    return v;
}

// The whole codes 20 to 23 are C, F, K and R in that order, as the cases in temperatura show.
bool esTemperatura(double codigo) { return codigo >= 20 && codigo <= 23 && codigo == std::floor(codigo); }

// Adds hours and minutes up in seconds and divides by the target's factor: "1:30" with factor 60
// gives (3600 + 1800) / 60 = 90. Without a colon the whole text is hours.
Resultado desdeHorasMinutos(const QString& entrada, double factorDestino) {
    const qsizetype dosPuntos = entrada.indexOf(QLatin1Char(':'));
    QString horas = entrada, minutos;
    if (dosPuntos >= 0) {
        horas = entrada.left(dosPuntos);
        minutos = entrada.mid(dosPuntos + 1);
    }
    const auto h = entero32(horas);
    // Nothing after the colon counts as 0 minutes, so "2:" is two hours; nothing before it fails
    // in entero32.
    const auto m = minutos.isEmpty() ? std::optional<qint64>(0) : entero32(minutos);
    if (!h || !m) return entradaIncorrecta();
    // Each step in 32-bit arithmetic, as the hours and minutes are 32-bit numbers.
    const auto fuera = [](qint64 v) { return v > 2147483647LL || v < -2147483648LL; };
    // The products are formed in 64 bits, where they fit, so that fuera can see them pass 32 bits:
    // 600000 hours make 2160000000 seconds and are refused.
    const qint64 deHoras = *h * 3600, deMinutos = *m * 60, segundos = deHoras + deMinutos;
    if (fuera(deHoras) || fuera(deMinutos) || fuera(segundos)) return entradaIncorrecta();
    const double r = double(segundos) / factorDestino;
    // A target factor of 0 gives infinity or NaN and is refused here.
    if (!std::isfinite(r)) return entradaIncorrecta();
    return valor(Varios::FormateaHastaNumDig(r, 10, true));
}

// Splits the hours with floor, so the minutes don't go negative: 5400 with factor 1 is 1.5 hours,
// hence 1 h and 30 min, while -0.5 hours becomes -1 h and 30 min.
Resultado aHorasMinutos(const QString& entrada, double factorOrigen) {
    double x = 0;
    if (!Varios::LeeNumero(entrada, x)) return error();
    const double horas = x * factorOrigen / 3600;
    if (!std::isfinite(horas)) return desbordamiento();
    const double enteras = std::floor(horas);
    QString texto = QString::number(enteras, 'f', 0);
    // floor keeps the sign of a negative zero, which could print as "-0".
    if (texto == QLatin1String("-0")) texto = QStringLiteral("0");
    return valor(texto + QStringLiteral(" h : ") + Varios::FormateaHastaNumDig((horas - enteras) * 60, 7, false) +
                 QStringLiteral(" min"));
}

Resultado lineal(const QString& entrada, double factorOrigen, double factorDestino) {
    double x = 0;
    if (!Varios::LeeNumero(entrada, x)) return error();
    const double producto = x * factorOrigen;
    if (!std::isfinite(producto)) return desbordamiento();
    // Zero over zero reports Desbordamiento and another value over zero Error. The test must
    // precede the division, whose non-finite result would give Desbordamiento for both.
    if (factorDestino == 0) return producto == 0 ? desbordamiento() : error();
    const double r = producto / factorDestino;
    if (!std::isfinite(r)) return desbordamiento();
    return valor(Varios::FormateaHastaNumDig(r, 20, true));
}

// Needs origen within 20 to 23, which Convertir checks beforehand, because it indexes minimos and
// forms the case number.
Resultado temperatura(const QString& entrada, int origen, double factorDestino) {
    double t = 0;
    if (!Varios::LeeNumero(entrada, t)) return error();
    static const double minimos[] = {-273.15, -459.67, 0, -218.52};
    // A value below the source scale's absolute zero is refused without sound, before the target
    // is looked at.
    if (t < minimos[origen - 20]) return entradaIncorrecta(false);
    if (!esTemperatura(factorDestino)) return {QString(), false, false, false};
    const int destino = int(factorDestino);
    // The same scale gives the entry back as typed, unformatted, so the switch needs no cases 0,
    // 11, 22 and 33.
    if (origen == destino) return valor(entrada);
    const double nueveQuintos = 9.0 / 5, cincoNovenos = 5.0 / 9, cuatroQuintos = 4.0 / 5, cincoCuartos = 5.0 / 4;
    double r = 0;
    // The tens are the source and the units the target, both counted from 20: F to K is 21 * 10 +
    // 22 - 220 = 12.
    switch (origen * 10 + destino - 220) {
    case 1: r = t * nueveQuintos + 32; break;                              // C to F
    case 2: r = t + 273.15; break;                                         // C to K
    case 3: r = t * cuatroQuintos; break;                                  // C to R
    case 10: r = (t - 32) * cincoNovenos; break;                           // F to C
    case 12:                                                               // F to K
        // At absolute zero the floating-point steps could leave a tiny remainder, so the text is
        // given directly.
        if (t == -459.67) return valor(QStringLiteral("0"));
        r = (t - 32) * cincoNovenos + 273.15;
        break;
    case 13: r = (t - 32) * cincoNovenos * cuatroQuintos; break;           // F to R
    case 20: r = t - 273.15; break;                                        // K to C
    case 21: r = (t - 273.15) * nueveQuintos + 32; break;                  // K to F
    case 23: r = (t - 273.15) * cuatroQuintos; break;                      // K to R
    case 30: r = t * cincoCuartos; break;                                  // R to C
    case 31: r = t * cincoCuartos * nueveQuintos + 32; break;              // R to F
    case 32:                                                               // R to K
        if (t == -218.52) return valor(QStringLiteral("0"));
        r = t * cincoCuartos + 273.15;
        break;
    default: return {QString(), false, false, false};
    }
    if (!std::isfinite(r)) return desbordamiento();
    return valor(Varios::FormateaHastaNumDig(r, 20, true));
}

int base(double factor) { return int(std::lround(factor)); }

// CambiaBase knows only positional digits, so Roman numerals pass through base 10 on their way in
// or out.
Resultado numeros(const QString& entrada, double factorOrigen, double factorDestino) {
    Resultado r;
    if (factorOrigen == CodigoRomanos) {
        const int v = Numeros::DeRomano(entrada);
        if (v == 0) return entradaIncorrecta();
        if (factorDestino == CodigoRomanos) r = valor(entrada);
        else {
            const QString t = Numeros::CambiaBase(QString::number(v), 10, base(factorDestino));
            if (t.isEmpty()) return entradaIncorrecta();
            r = valor(t);
        }
    } else if (factorDestino == CodigoRomanos) {
        const QString decimal = Numeros::CambiaBase(entrada, base(factorOrigen), 10);
        if (decimal.isEmpty()) return entradaIncorrecta();
        const qint64 v = decimal.toLongLong();
        // ARomano takes a 32-bit number, so this test has to stand before the cast.
        if (v > 2147483647LL) return desbordamiento();
        r = valor(Numeros::ARomano(std::int32_t(v)));
    } else {
        const QString t = Numeros::CambiaBase(entrada, base(factorOrigen), base(factorDestino));
        if (t.isEmpty()) return entradaIncorrecta();
        r = valor(t);
    }
    // The limit counts characters, Roman letters included: 65535 in base 2 has 16 digits and
    // passes, 65536 has 17 and gives the message.
    if (r.texto.size() > 16) return mensaje(QStringLiteral("Número demasiado grande"));
    return r;
}

} // namespace

bool esLineal(int categoria) { return categoria != CategoriaTemperatura && categoria != CategoriaNumeros; }

Resultado Convertir(const QString& entrada, double factorOrigen, double factorDestino, int categoria, bool esLinealFlag) {
    // Code 77 is special only in Tiempo. These cases come before the test for an empty entry, so
    // an empty "h:m" entry gives "Entrada incorrecta" unless the target is the same unit.
    if (esLinealFlag && categoria == CategoriaTiempo) {
        if (factorOrigen == CodigoHorasMinutos) {
            if (factorDestino == CodigoHorasMinutos) return valor(entrada);
            return desdeHorasMinutos(entrada, factorDestino);
        }
        if (factorDestino == CodigoHorasMinutos) return aHorasMinutos(entrada, factorOrigen);
    }
    if (entrada.isEmpty()) return valor(QString());
    if (esLinealFlag) return lineal(entrada, factorOrigen, factorDestino);
    if (esTemperatura(factorOrigen)) return temperatura(entrada, int(factorOrigen), factorDestino);
    return numeros(entrada, factorOrigen, factorDestino);
}

} // namespace abx::MotorConversion
