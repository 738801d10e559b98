/*
 * Turns one row of the measure list and the figures in the store into what a chart can draw:
 * values, tip texts, scales and captions. The row number links filas, esSeparador and medida, so
 * the three must agree on which row holds which measure. The remaining functions hold no state and
 * turn a width, a count or a value into lengths on the drawing.
 */
#include "charts/MedidasGraficoGeneral.h"


#include <QLocale>
#include <cmath>

namespace {

// Follows from the order built in filas: rows 0 to 5 and the blank 6, absences 7 to 10, blank 11,
// then incidences.
constexpr int PrimeraIncidencia = 12;

// A number rounded to `decimales` decimals, halves to the even neighbour,
// written as the system writes numbers, without trailing zeros.
QString redondeado(double v, int decimales) {
    const double escala = std::pow(10.0, decimales);
    const double r = std::nearbyint(v * escala) / escala;
    QString t = QLocale().toString(r, 'f', decimales);
    const QChar coma = QLocale().decimalPoint().at(0);
    // Only zeros after a decimal separator may go: 7.50 becomes 7.5 and 8.00 becomes 8, while a
    // plain 100 stays whole.
    if (t.contains(coma)) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(coma)) t.chop(1);
    }
    return t;
}

} // namespace

namespace MedidasGraficoGeneral {

QStringList filas(const QStringList& ausencias, const QStringList& incidencias) {
    QStringList f{QStringLiteral("Total días"),     QStringLiteral("Días festivos"),
                  QStringLiteral("Total horas"),    QStringLiteral("Horas festivas"),
                  QStringLiteral("Horas fest-noct"), QStringLiteral("Horas nocturnas"),
                  QString()};
    // value() gives an empty text for a missing name, so four rows are added in any case and the
    // later row numbers hold.
    for (int i = 0; i < 4; ++i) f << ausencias.value(i);
    if (!incidencias.isEmpty()) {
        f << QStringLiteral(" ");
        f << incidencias;
    }
    return f;
}

bool esSeparador(int fila) {
    return fila == 6 || fila == 11;
}

Medida medida(const AlmacenGraficoGeneral& a, int fila) {
    Medida m;
    const int n = a.numEmpleados();
    const int dias = a.numDias();
    const QLocale loc;
    if (fila >= PrimeraIncidencia) {
        const int t = fila - PrimeraIncidencia;
        if (t >= a.numIncidencias()) return m;
        m.escalaBarras = a.maximoInci(t);
        m.escalaDias = a.maximoInciDia(t);
        for (int k = 0; k < n; ++k) {
            const float total = a.inciEmple(t, k);
            // Only the length is rounded; the tip text below keeps the total with its fraction.
            m.barras.push_back(qint64(std::nearbyint(double(total))));
            m.textosBarra.push_back(QLatin1Char(' ') + loc.toString(total) + QLatin1Char(' '));
        }
        for (int i = 0; i < dias; ++i) {
            m.dias.push_back(double(a.inciDia(t, i)));
            m.textosDia.push_back(redondeado(double(a.inciDia(t, i)), 2));
        }
        // Whole division: a scale of 7 is captioned 3 at the middle and 7 at the end.
        m.rotuloMedio = QString::number(m.escalaBarras / 2);
        m.rotuloFinal = QString::number(m.escalaBarras);
        return m;
    }
    if (fila < 0 || esSeparador(fila) || fila > 10) return m;
    // The blank row 6 has no MedidaFija, so the rows after it move down by one: row 7 is measure 6
    // and row 10 is measure 9.
    const MedidaFija medida = MedidaFija(fila > 6 ? fila - 1 : fila);
    const bool horas = fila >= 2 && fila <= 5;
    m.unidad = fila <= 1 ? QStringLiteral(" días") : horas ? QStringLiteral(" horas") : QStringLiteral(" día-s");
    m.escalaBarras = a.maximoEmpleado(medida);
    m.escalaDias = double(a.maximoDia(medida));
    // Hour measures are held in minutes: 450 is shown as 7.5 hours. The others are whole counts.
    auto texto = [&](qint64 v) { return horas ? redondeado(double(v) / 60.0, 2) : QString::number(v); };
    for (const clsEstadistica& e : a.colStatsEmples()) {
        const qint64 v = valorMedida(e, medida);
        m.barras.push_back(v);
        m.textosBarra.push_back(QLatin1Char(' ') + texto(v) + m.unidad + QLatin1Char(' '));
    }
    for (const clsEstadistica& d : a.arrTotalPorDias()) {
        const qint64 v = valorMedida(d, medida);
        m.dias.push_back(double(v));
        m.textosDia.push_back(texto(v) + m.unidad);
    }
    if (horas) {
        // Half the scale in hours is minutes / 60 / 2, hence 120: a scale of 900 minutes gives 7.5
        // and 15.
        m.rotuloMedio = redondeado(double(m.escalaBarras) / 120.0, 1);
        m.rotuloFinal = redondeado(double(m.escalaBarras) / 60.0, 1);
    } else {
        m.rotuloMedio = QString::number(m.escalaBarras / 2);
        m.rotuloFinal = QString::number(m.escalaBarras);
    }
    return m;
}

Franja franja(qint64 anchoMarco, int numDias) {
    Franja f;
    // A period without days counts as one, which keeps the division below from dividing by zero.
    const qint64 n = std::max(1, numDias);
    const double w = double(anchoMarco) / double(n);
    f.izquierdas.reserve(std::size_t(n));
    if (anchoMarco < 30 * n) {
        f.modo = Franja::Desplazable;
        f.anchoFranja = 30 * n;
        // Each scroll step is 100 twips: 30 days in a frame of 600 make a strip of 900 and 3
        // steps.
        f.maximoDesplazamiento = int(std::nearbyint(double(f.anchoFranja - anchoMarco) / 100.0));
        f.anchoDia = 20;
        for (qint64 i = 0; i < n; ++i) f.izquierdas.push_back(30 * i);
        return f;
    }
    f.anchoFranja = anchoMarco;
    const bool estrecha = anchoMarco < 90 * n;
    f.modo = estrecha ? Franja::Estrecha : Franja::Ancha;
    f.anchoDia = estrecha ? 20 : 60;
    // Bars start one bar width into the frame: 10 days in 3000 twips give lefts of 60, 360, 660
    // and so on.
    for (qint64 i = 0; i < n; ++i) f.izquierdas.push_back(qint64(w * double(i)) + f.anchoDia);
    return f;
}

qint64 anchoBarra(qint64 v, qint64 room, qint64 escala) {
    if (v < 1 || escala <= 0) return 0;
    // The minimum keeps small values visible: 1 of 1000 in a room of 6000 would be 6 long and
    // becomes 30.
    return std::max<qint64>(30, v * room / escala);
}

qint64 altoDia(double v, qint64 alto, double escala) {
    if (v <= 0 || escala <= 0) return 0;
    // Unlike anchoBarra there is no minimum, so a very small day can round to 0.
    return qint64(std::nearbyint(v * double(alto) / escala));
}

} // namespace MedidasGraficoGeneral
