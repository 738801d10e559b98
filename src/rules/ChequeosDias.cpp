// Kinds 14 to 20, 22 and 23: worked days, worked holidays, work after a
// special shift and uncovered daily posts.
#include "rules/Unidades.h"
#include "rules/clsRegla.h"

#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "database/BaseDatosPuestos.h"

#include <QDate>
#include <QLocale>

QString TextoDiaRegla(int dia);

// Kind 14. A run grows while worked days follow each other; once reported it
// counts from 1 again, so a limit of 0 reports every worked day after an
// employee's first, and a limit of 1 or more each run once. The progress
// follows the worked days of the period.
void clsRegla::diasSeguidos() {
    const QString v = QString::number(r_.valor);
    int empleado = 0;
    int anterior = 0;
    int largo = 0;
    bool dicho = false;
    porFila(
        inicio_, fin_ + 1, [](const DiaTurno& d) { return d.trabajado() ? 1 : 0; },
        [&](const EmpleadoRevision& e, std::size_t i, int) {
            const int dia = e.dias[i].dia;
            if (e.id != empleado) {
                // The employee's first worked day only opens a run.
                empleado = e.id;
                anterior = dia;
                largo = 1;
                dicho = false;
                return;
            }
            if (dia == anterior + 1) {
                if (!dicho) ++largo;
            } else {
                largo = 1;
                dicho = false;
            }
            anterior = dia;
            if (largo > r_.valor) {
                const int desde = anterior - largo + 1;
                fila(e.id, desde,
                     QStringLiteral("Más de ") + v + QStringLiteral(" días seguidos a partir del ") +
                         TextoDiaRegla(desde));
                dicho = true;
                largo = 1;
            }
        });
}

// Kinds 15 to 20. The progress follows every worked day read, holiday or not;
// kind 20 moves it once in 100 days.
void clsRegla::diasPorPeriodo(int unidad, bool festivos) {
    // Kind 18 counts a month only inside the period; the others widen it.
    const bool recortado = unidad == 3;
    const Unidad u = recortado ? Unidad::Mes : Unidad(unidad);
    const int desde = recortado ? inicio_ : InicioUnidad(inicio_, u);
    const int hasta = recortado ? fin_ + 1 : FinUnidad(fin_, u);
    const QString v = QString::number(r_.valor);
    int empleado = 0;
    int actual = -1;
    int cuenta = 0;
    bool dicho = false;
    porFila(
        desde, hasta, [](const DiaTurno& d) { return d.trabajado() ? 1 : 0; },
        [&](const EmpleadoRevision& e, std::size_t i, int) {
            const int dia = e.dias[i].dia;
            const int ini = InicioUnidad(dia, u);
            if (e.id != empleado || ini != actual) {
                empleado = e.id;
                actual = ini;
                cuenta = 0;
                dicho = false;
            }
            if (festivos && !Fechas::EsFestivo(dia)) return;
            if (++cuenta <= r_.valor || dicho) return;
            dicho = true;
            const QDate f = QDate(1899, 12, 30).addDays(dia);
            const QString mes = QLocale().standaloneMonthName(f.month(), QLocale::LongFormat);
            const QString anyo = QString::number(f.year());
            QString m = QStringLiteral("Más de ") + v;
            switch (u) {
            case Unidad::Semana:
                m += (festivos ? QStringLiteral(" dias FESTIVOS en la semana del ")
                               : QStringLiteral(" dias en la semana del ")) +
                     TextoDiaRegla(ini) + QStringLiteral(" al ") + TextoDiaRegla(ini + 6);
                break;
            case Unidad::Mes:
                m += (festivos ? QStringLiteral(" dias festivos en ") : QStringLiteral(" dias en ")) + mes +
                     QStringLiteral(" del ") + anyo;
                break;
            case Unidad::Anyo:
                m += (festivos ? QStringLiteral(" dias FESTIVOS en el año ") : QStringLiteral(" dias en el año ")) +
                     anyo;
                break;
            }
            fila(e.id, ini, m);
        },
        festivos && u == Unidad::Anyo ? 100 : 1);
}

// Kind 22: one row per range ending on the next day of a shift in the period
// when the employee works the day after; the progress follows those ranges.
void clsRegla::trasEspecial() {
    const auto nocturnos = [](const DiaTurno& d) {
        if (!d.trabajado()) return 0;
        int n = 0;
        for (const TramoTipo& t : d.tipo->tramos)
            if (t.hasta < t.desde) ++n;
        return n;
    };
    porFila(inicio_, fin_ + 1, nocturnos, [&](const EmpleadoRevision& e, std::size_t i, int n) {
        if (i + 1 >= e.dias.size()) return;
        const DiaTurno& b = e.dias[i + 1];
        if (b.dia != e.dias[i].dia + 1 || !b.trabajado()) return;
        for (int k = 0; k < n; ++k)
            fila(e.id, b.dia, QStringLiteral("Trabaja un día después de realizar un turno especial"));
    });
}

void clsRegla::incompletos() {
    const std::vector<bool> dias = BaseDatos::PuestosIncompletos(db_, inicio_, fin_, glbPuestosDiarios);
    for (std::size_t i = 0; i < dias.size(); ++i) {
        if (dias[i])
            fila(0, inicio_ + int(i), QStringLiteral("Día incompleto (puestos diarios sin cubrir)"));
        avance(i + 1, dias.size());
    }
}
