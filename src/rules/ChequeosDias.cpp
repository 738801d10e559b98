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
// employee's first, and a limit of 1 or more each run once.
void clsRegla::diasSeguidos() {
    const QString v = QString::number(r_.valor);
    porEmpleado([&](const EmpleadoRevision& e) {
        int anterior = 0;
        int largo = 0;
        bool dicho = false;
        bool primero = true;
        for (const DiaTurno& d : e.dias) {
            if (d.dia < inicio_ || d.dia > fin_ || !d.trabajado()) continue;
            if (primero) {
                // The employee's first worked day only opens a run.
                primero = false;
                anterior = d.dia;
                largo = 1;
                dicho = false;
                continue;
            }
            if (d.dia == anterior + 1) {
                if (!dicho) ++largo;
            } else {
                largo = 1;
                dicho = false;
            }
            anterior = d.dia;
            if (largo > r_.valor) {
                const int desde = anterior - largo + 1;
                fila(e.id, desde, QStringLiteral("Más de ") + v + QStringLiteral(" días seguidos a partir del ") +
                                      TextoDiaRegla(desde));
                dicho = true;
                largo = 1;
            }
        }
    });
}

void clsRegla::diasPorPeriodo(int unidad, bool festivos) {
    // Kind 18 counts a month only inside the period; the others widen it.
    const bool recortado = unidad == 3;
    const Unidad u = recortado ? Unidad::Mes : Unidad(unidad);
    const int desde = recortado ? inicio_ : InicioUnidad(inicio_, u);
    const int hasta = recortado ? fin_ + 1 : FinUnidad(fin_, u);
    const QString v = QString::number(r_.valor);
    porEmpleado([&](const EmpleadoRevision& e) {
        int actual = -1;
        int cuenta = 0;
        bool dicho = false;
        for (const DiaTurno& d : e.dias) {
            if (d.dia < desde || d.dia >= hasta || !d.trabajado()) continue;
            if (festivos && !Fechas::EsFestivo(d.dia)) continue;
            const int ini = InicioUnidad(d.dia, u);
            if (ini != actual) {
                actual = ini;
                cuenta = 0;
                dicho = false;
            }
            if (++cuenta <= r_.valor || dicho) continue;
            dicho = true;
            const QDate f = QDate(1899, 12, 30).addDays(d.dia);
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
        }
    });
}

void clsRegla::trasEspecial() {
    porEmpleado([&](const EmpleadoRevision& e) {
        for (std::size_t i = 0; i + 1 < e.dias.size(); ++i) {
            const DiaTurno& a = e.dias[i];
            const DiaTurno& b = e.dias[i + 1];
            if (a.dia < inicio_ || a.dia > fin_ || b.dia != a.dia + 1) continue;
            if (a.trabajado() && b.trabajado() && TipoEspecial(*a.tipo))
                fila(e.id, b.dia, QStringLiteral("Trabaja un día después de realizar un turno especial"));
        }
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
