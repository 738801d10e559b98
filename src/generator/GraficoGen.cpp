/*
 * Turns the preview's totals into the chart's bars, labels and summary figures. A key is looked up
 * once in Entradas, and its position there selects the value, scale, title and unit, so Calcular
 * and the small lookups must agree on that order. An unknown key gives an empty result instead of
 * an error.
 */
#include "generator/GraficoGen.h"

#include <QLocale>
#include <cmath>

namespace GraficoGen {

const std::vector<Entrada>& Entradas() {
    static const std::vector<Entrada> e = {
        {"TotDias", "Total dias"},   {"DiasFest", "Días festivos"},  {"TotHs", "Total horas"},
        {"HsFest", "Hs festivas"},   {"HsFestNoct", "Hs fest-noct"}, {"HsNoct", "Hs nocturnas"},
    };
    return e;
}

QString& EstadisticaElegida() {
    static QString clave;
    return clave;
}

namespace {
// Positions 0 and 1 are day counts and 2 to 5 are minutes; EsDeHoras, Valor, ValorMax and
// ConvTitulo depend on this. Returns -1 for an unknown key.
int indice(const QString& clave) {
    const auto& e = Entradas();
    for (std::size_t i = 0; i < e.size(); ++i)
        if (clave == QLatin1String(e[i].clave)) return int(i);
    return -1;
}
} // namespace

bool EsDeHoras(const QString& clave) { return indice(clave) >= 2; }

std::optional<qint64> Valor(const clsEstadistica& e, const QString& clave) {
    switch (indice(clave)) {
    case 0: return e.DiasTot;
    case 1: return e.DiasFest;
    case 2: return e.HsTotales;
    case 3: return e.HsFestivas;
    case 4: return e.HsFestNoct;
    case 5: return e.HsNocturnas;
    default: return std::nullopt;
    }
}

std::optional<qint64> ValorMax(const VistaPreviaGen::Estadisticas& est, const QString& clave) {
    const int i = indice(clave);
    if (i < 0) return std::nullopt;
    return i < 2 ? qint64(est.diasTotMax) : est.hsTotMax;
}

QString ConvTitulo(const QString& clave) {
    static const char* const titulos[] = {"Total días",     "Días festivos",           "Total horas",
                                          "Horas festivas", "Horas festivas nocturnas", "Horas nocturnas"};
    const int i = indice(clave);
    return i < 0 ? QString() : QString::fromUtf8(titulos[i]);
}

QString Numero(double v, int decimales) {
    const double f = std::pow(10.0, decimales);
    // With the default rounding mode halves go to the even neighbour: 7.25 to one decimal becomes
    // 72.5, then 72, then 7.2.
    const double r = std::nearbyint(v * f) / f;
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(r, 'g', 15);
}

Dibujo Calcular(const VistaPreviaGen::Estadisticas& est, const QString& clave) {
    Dibujo d;
    d.titulo = ConvTitulo(clave);
    const auto escala = ValorMax(est, clave);
    if (!escala) return d;
    d.valido = true;
    const bool horas = EsDeHoras(clave);
    const double esc = double(*escala);
    double suma = 0, cuadrados = 0, minimo = 0, maximo = 0;
    bool hayMinimo = false;
    for (const clsEstadistica& e : est.porEmpleado) {
        // The key is known here, because ValorMax gave a scale, so Valor has a value.
        const double v = double(*Valor(e, clave));
        int pasos = 0;
        QString rotulo;
        if (esc > 0) {
            suma += v;
            cuadrados += v * v;
            if (!hayMinimo || v < minimo) minimo = v;
            hayMinimo = true;
            maximo = std::max(maximo, v);
            // 300 minutes on a scale of 480 give 62.5, rounded to 62 steps.
            pasos = int(std::nearbyint(v * Pasos / esc));
            if (pasos >= 5) rotulo = horas ? VistaPreviaGen::Horas(qint64(v)) : QString::number(qint64(v));
        }
        d.pasos.push_back(pasos);
        d.rotulos.push_back(rotulo);
    }
    const double n = double(est.porEmpleado.size());
    const double media = n > 0 ? suma / n : 0;
    // Rounding can leave a tiny negative variance, hence abs before the root. Values 10 and 20
    // have mean 15 and deviation 5, shown as 33.3% and in red.
    const double desv = n > 0 ? std::sqrt(std::abs(cuadrados / n - media * media)) : 0;
    const double div = horas ? 60.0 : 1.0;
    d.media = Numero(media / div, 1);
    d.minimo = Numero(minimo / div, horas ? 1 : 0);
    d.maximo = Numero(maximo / div, horas ? 1 : 0);
    d.desviacion = media != 0 ? Numero(desv * 100.0 / media, 1) + QLatin1Char('%') : QStringLiteral("0");
    d.rojo = media > 0 && desv / media > 0.05;
    return d;
}

} // namespace GraficoGen
