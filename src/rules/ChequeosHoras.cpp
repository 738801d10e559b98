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
        fila(emp, d, (maximo ? QStringLiteral("Más de ") : QStringLiteral("Menos de ")) + v +
                         QStringLiteral(" hs. en un día."));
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

void clsRegla::periodoHorasMin(int unidad) {
    const Unidad u = Unidad(unidad);
    const int desde = InicioUnidad(inicio_, u);
    const int hasta = FinUnidad(fin_, u); // exclusive
    const QString v = QString::number(r_.valor);
    const bool excluye = !r_.excl.isEmpty() && u != Unidad::Anyo;
    const QString extra = u == Unidad::Anyo ? QString() : r_.excl;
    static const char* const kRevision[] = {"semanales", "mensuales", "anuales"};
    static const char* const kNoTrabaja[] = {" (no trabaja esa semana)", " (no trabaja ese mes)",
                                             " (no trabaja ese año)"};
    porEmpleado([&](const EmpleadoRevision& e) {
        // Employees who joined after or left before the widened period are not judged.
        if (e.fechaAntig && *e.fechaAntig >= hasta) return;
        if (e.cese && *e.cese < desde) return;
        const bool alguno = std::any_of(e.dias.begin(), e.dias.end(), [&](const DiaTurno& d) {
            return d.dia >= desde && d.dia < hasta;
        });
        if (!alguno) {
            fila(e.id, desde,
                 QStringLiteral("No trabaja en todo el periodo considerado (revisión horas mínimas ") +
                     QLatin1String(kRevision[unidad]) + QStringLiteral(")"),
                 extra);
            return;
        }
        auto it = std::lower_bound(e.dias.begin(), e.dias.end(), desde,
                                   [](const DiaTurno& d, int dia) { return d.dia < dia; });
        for (int ini = desde; ini < hasta; ini = FinUnidad(ini, u)) {
            const int fin = FinUnidad(ini, u);
            // Only the units the employee belongs to, wholly or in part.
            if (e.fechaAntig && *e.fechaAntig >= fin) continue;
            if (e.cese && *e.cese < ini) break;
            int total = 0;
            bool ausencia = false;
            for (; it != e.dias.end() && it->dia < fin; ++it) {
                if (it->dia < ini) continue;
                if (it->trabajado())
                    total += it->minutos();
                else
                    ausencia = true;
            }
            if (excluye && ausencia) continue;
            if (total >= r_.valor * 60) continue;
            const float horas = float(total) / 60.0f;
            QString m;
            if (total > 0) {
                if (u == Unidad::Mes)
                    m = QStringLiteral("Menos de ") + v + QStringLiteral(" hs. ") + nombreUnidad(ini, u, true) +
                        QStringLiteral(" (") + HorasTexto(horas) + QStringLiteral(" hs.)");
                else
                    m = HorasTexto(horas) + QStringLiteral(" hs. (menos de ") + v + QStringLiteral(" hs.) ") +
                        nombreUnidad(ini, u, true);
            } else {
                m = QStringLiteral("Menos de ") + v + QStringLiteral(" hs. ") + nombreUnidad(ini, u, true) +
                    QLatin1String(kNoTrabaja[unidad]);
            }
            fila(e.id, ini, m, extra);
        }
    });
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

void clsRegla::descanso() {
    const QString v = QString::number(r_.valor);
    porEmpleado([&](const EmpleadoRevision& e) {
        for (std::size_t i = 0; i + 1 < e.dias.size(); ++i) {
            const DiaTurno& a = e.dias[i];
            const DiaTurno& b = e.dias[i + 1];
            if (a.dia < inicio_ || a.dia > fin_ || b.dia != a.dia + 1) continue;
            if (!a.trabajado() || !b.trabajado() || a.tipo->tramos.empty() || b.tipo->tramos.empty())
                continue;
            const TramoTipo& ultimo = a.tipo->tramos.back(); // the latest-starting range
            const int finA = ultimo.desde + MinutosTramo(ultimo);
            const int inicioB = 1440 + b.tipo->tramos.front().desde;
            const float horas = float(inicioB - finA) / 60.0f;
            if (horas < float(r_.valor))
                fila(e.id, a.dia, HorasTexto(horas) + QStringLiteral(" hs. (menos de ") + v +
                                      QStringLiteral(" hs.) entre el final del turno y el principio del siguiente"));
        }
    });
}
