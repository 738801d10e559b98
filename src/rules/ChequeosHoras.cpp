// Kinds 2 to 10 and 21: hours of shifts, weeks, months, years and runs of days.
#include "rules/Unidades.h"
#include "rules/clsRegla.h"

#include "core/Fechas.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

QString TextoDiaRegla(int dia);
QString HorasTexto(float horas);

int InicioUnidad(int dia, Unidad u) {
    switch (u) {
    case Unidad::Semana: return Fechas::AnteriorLunes(dia);
    case Unidad::Mes: return Fechas::InicioMes(dia);
    case Unidad::Anyo: return Fechas::InicioAnyo(dia);
    }
    return dia;
}

int FinUnidad(int dia, Unidad u) {
    switch (u) {
    case Unidad::Semana: return InicioUnidad(dia, u) + 7;
    case Unidad::Mes: return Fechas::InicioProxMes(dia);
    case Unidad::Anyo: return Fechas::InicioProxAnyo(dia);
    }
    return dia + 1;
}

namespace {

constexpr std::size_t kUmbralDias = 4000;

QDate fecha(int dia) {
    return QDate(1899, 12, 30).addDays(dia);
}

// "en la semana del 01/01/2024 al 07/01/2024", "en enero del 2024", "en 2024".
QString nombreUnidad(int inicio, Unidad u, bool minimo) {
    const QDate f = fecha(inicio);
    switch (u) {
    case Unidad::Semana:
        return (minimo ? QStringLiteral("en la semana del: ") : QStringLiteral("en la semana del ")) +
               TextoDiaRegla(inicio) + QStringLiteral(" al ") + TextoDiaRegla(inicio + 6);
    case Unidad::Mes:
        return QStringLiteral("en ") + QLocale().standaloneMonthName(f.month(), QLocale::LongFormat) +
               QStringLiteral(" del ") + QString::number(f.year());
    case Unidad::Anyo: return QStringLiteral("en ") + QString::number(f.year());
    }
    return {};
}

} // namespace

void clsRegla::dia(bool maximo) {
    std::vector<std::pair<int, int>> hallados;
    const int limite = r_.valor * 60;
    porEmpleado([&](const EmpleadoRevision& e) {
        for (const DiaTurno& d : e.dias) {
            if (d.dia < inicio_ || d.dia > fin_ || !d.trabajado() || d.tipo->tramos.empty()) continue;
            const int m = d.minutos();
            if (maximo ? m > limite : m < limite) hallados.emplace_back(e.id, d.dia);
        }
    });
    const QString v = QString::number(r_.valor);
    if (hallados.size() > kUmbralDias) {
        filaVarios(QStringLiteral("Hay ") + QString::number(hallados.size()) +
                   (maximo ? QStringLiteral(" turnos con más de ") : QStringLiteral(" turnos con menos de ")) +
                   v + QStringLiteral(" hs."));
        return;
    }
    for (const auto& [emp, d] : hallados)
        fila(emp, d, maximo ? QStringLiteral("Más de ") + v + QStringLiteral(" hs. en un día.")
                            : QStringLiteral("Menos de ") + v + QStringLiteral(" hs. en un turno."));
}

void clsRegla::periodoHorasMax(int unidad) {
    const Unidad u = Unidad(unidad);
    const int desde = InicioUnidad(inicio_, u);
    const int hasta = FinUnidad(fin_, u); // exclusive
    const QString v = QString::number(r_.valor);
    porEmpleado([&](const EmpleadoRevision& e) {
        int actual = -1;
        int total = 0;
        bool dicho = false;
        for (const DiaTurno& d : e.dias) {
            if (d.dia < desde || d.dia >= hasta) continue;
            const int ini = InicioUnidad(d.dia, u);
            if (ini != actual) {
                actual = ini;
                total = 0;
                dicho = false;
            }
            total += d.minutos();
            if (!dicho && total > r_.valor * 60) {
                dicho = true;
                fila(e.id, ini, QStringLiteral("Más de ") + v + QStringLiteral(" hs. ") +
                                    nombreUnidad(ini, u, false));
            }
        }
    });
}

// Kinds 5, 7 and 9. Every active employee with a day (worked or not) in the
// widened period has each of its weeks, months or years judged, those before,
// between and after the days included; the units after the employee's last
// day are listed as not worked whatever the limit. Then one row for each
// active employee without any day in the period.
void clsRegla::periodoHorasMin(int unidad) {
    const Unidad u = Unidad(unidad);
    const int desde = InicioUnidad(inicio_, u);
    const int hasta = FinUnidad(fin_, u); // exclusive
    const int limite = r_.valor * 60;
    const QString v = QString::number(r_.valor);
    const bool excluye = !r_.excl.isEmpty() && u != Unidad::Anyo;
    const QString extra = u == Unidad::Anyo ? QString() : r_.excl;
    static const char16_t* const kRevision[] = {u"semanales", u"mensuales", u"anuales"};
    static const char16_t* const kNoTrabaja[] = {u" (no trabaja esa semana)", u" (no trabaja ese mes)",
                                                 u" (no trabaja ese año)"};
    // Active: not left before the period, and joined by its last day (weeks:
    // by the Monday after it); an employee without days may have joined on
    // the first day after the period.
    const int ultimaAntig = u == Unidad::Semana ? hasta : hasta - 1;
    auto activo = [&](const EmpleadoRevision& e, int antig) {
        return (!e.cese || *e.cese >= desde) && (!e.fechaAntig || *e.fechaAntig <= antig);
    };
    auto filaUnidad = [&](int id, int ini, int total) {
        QString m;
        if (total > 0) {
            const QString horas = HorasTexto(float(total) / 60.0f);
            if (u == Unidad::Mes)
                m = QStringLiteral("Menos de ") + v + QStringLiteral(" hs. ") + nombreUnidad(ini, u, true) +
                    QStringLiteral(" (") + horas + QStringLiteral(" hs.)");
            else
                m = horas + QStringLiteral(" hs. (menos de ") + v + QStringLiteral(" hs.) ") +
                    nombreUnidad(ini, u, true);
        } else {
            m = QStringLiteral("Menos de ") + v + QStringLiteral(" hs. ") + nombreUnidad(ini, u, true) +
                QString::fromUtf16(kNoTrabaja[unidad]);
        }
        fila(id, ini, m, extra);
    };
    std::vector<int> sinDias;
    porEmpleado([&](const EmpleadoRevision& e) {
        auto it = std::lower_bound(e.dias.begin(), e.dias.end(), desde,
                                   [](const DiaTurno& d, int dia) { return d.dia < dia; });
        auto fin = std::lower_bound(it, e.dias.end(), hasta,
                                    [](const DiaTurno& d, int dia) { return d.dia < dia; });
        if (it == fin) {
            if (activo(e, hasta)) sinDias.push_back(e.id);
            return;
        }
        if (!activo(e, ultimaAntig)) return;
        for (int ini = desde; ini < hasta;) {
            const int sig = FinUnidad(ini, u);
            int total = 0;
            bool ausencia = false;
            for (; it != fin && it->dia < sig; ++it) {
                if (it->trabajado())
                    total += it->minutos();
                else
                    ausencia = true;
            }
            if (!(excluye && ausencia) && total < limite) filaUnidad(e.id, ini, total);
            ini = sig;
            if (it == fin) {
                // The employee's days have ended: the units left are not worked.
                for (; ini < hasta; ini = FinUnidad(ini, u)) filaUnidad(e.id, ini, 0);
            }
        }
    });
    for (int id : sinDias)
        fila(id, desde,
             QStringLiteral("No trabaja en todo el periodo considerado (revisión horas mínimas ") +
                 QString::fromUtf16(kRevision[unidad]) + QStringLiteral(")"),
             extra);
}

void clsRegla::enXDias() {
    const int x = r_.xDias;
    const QString v = QString::number(r_.valor);
    porEmpleado([&](const EmpleadoRevision& e) {
        std::vector<std::pair<int, int>> dias; // worked days in the period with their minutes
        for (const DiaTurno& d : e.dias)
            if (d.dia >= inicio_ && d.dia <= fin_ && d.trabajado()) dias.emplace_back(d.dia, d.minutos());
        std::size_t j = 0;
        long long suma = 0;
        for (std::size_t i = 0; i < dias.size(); ++i) {
            if (j < i) {
                j = i;
                suma = 0;
            }
            while (j < dias.size() && dias[j].first <= dias[i].first + x - 1) suma += dias[j++].second;
            if (suma > r_.valor * 60LL) {
                const int s = dias[i].first;
                fila(e.id, s,
                     HorasTexto(float(suma) / 60.0f) + QStringLiteral(" hs. (más de ") + v +
                         QStringLiteral(" hs.) en el período de ") + TextoDiaRegla(s) + QStringLiteral(" a ") +
                         TextoDiaRegla(s + x - 1) + QStringLiteral(" (") + QString::number(x) +
                         QStringLiteral(" días)"),
                     QString::number(x));
            }
            if (j > i) suma -= dias[i].second;
        }
    });
}

// Kind 10: the ranges of the worked shifts from the first day of the period
// to the day after it; the latest-starting range of a shift is compared with
// the earliest of the next day's. The progress follows the ranges read.
void clsRegla::descanso() {
    const QString v = QString::number(r_.valor);
    int empleado = 0;
    const DiaTurno* anterior = nullptr;
    porFila(
        inicio_, fin_ + 2, [](const DiaTurno& d) { return d.trabajado() ? int(d.tipo->tramos.size()) : 0; },
        [&](const EmpleadoRevision& e, std::size_t i, int) {
            const DiaTurno& b = e.dias[i];
            const DiaTurno* a = e.id == empleado ? anterior : nullptr;
            empleado = e.id;
            anterior = &b;
            if (!a || b.dia != a->dia + 1) return;
            const TramoTipo& ultimo = a->tipo->tramos.back(); // the latest-starting range
            const int finA = ultimo.desde + MinutosTramo(ultimo);
            const int inicioB = 1440 + b.tipo->tramos.front().desde;
            const float horas = float(inicioB - finA) / 60.0f;
            if (horas < float(r_.valor))
                fila(e.id, a->dia, HorasTexto(horas) + QStringLiteral(" hs. (menos de ") + v +
                                       QStringLiteral(" hs.) entre el final del turno y el principio del siguiente"));
        });
}
