#pragma once

#include "outside/autogen/GeneradorTurnos.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

// The inputs of a generation as the caller set them, copied so that a
// schedule can be checked on any thread.
struct EntradaComprobador {
    struct Tipo {
        int num = 0;
        int descanso = 0;
        bool prohibFest = false;
        std::array<bool, 7> diasProhib{};
        std::vector<std::pair<int, int>> tramos;
    };
    struct Empleado {
        qint32 id = 0;
        bool prohibFest = false;
        std::array<bool, 7> diasProhib{};
        std::vector<bool> tiposProhib;
        std::vector<std::pair<QDate, QDate>> ausencias;
        QDate antig;
        QDate cese;
        std::vector<TurnoFijoGen> fijos;
    };
    QDate inicio;
    QDate fin;
    QList<QDate> festivos;
    std::array<bool, 7> descansoSemanal{};
    int omitFest = 0;
    int modoVacs = 1;
    bool prohibDiaSig = false;
    std::vector<Tipo> tipos;
    std::vector<Empleado> empleados;
    QSet<qint32> especialDiaAnt;
    QSet<qint32> trabajanDiaSig;
};

EntradaComprobador CopiarEntrada(const GeneradorTurnos& gen);

// Checks every hard rule of a generation on a schedule, independently of the
// model the solver works on; gives one line per broken rule (none: the
// schedule keeps them all). The rules:
//  - one value per employee and day, no type outside the collection;
//  - no shift on a day left untouched (OmitFest), nor on a kept absence;
//  - no shift outside the employment dates;
//  - the employee's weekdays, holidays and types;
//  - the type's weekdays and holidays: on a holiday (a dated or yearly
//    holiday or a weekly rest day) a type is given only when it allows
//    holidays and its weekday (a type with no weekday at all is one for
//    holidays only); on other days its weekday decides;
//  - never more than Num employees on a type a day;
//  - the Descanso days after a type have no shift (also when they run into
//    the day after the period and the employee works that day);
//  - no shift on the day after one that passes midnight when that is asked
//    for (prohibDiaSig), and never two shifts that overlap in time;
//  - the shifts the caller keeps count as worked: no generated shift on
//    their day or during their rest, no generated type whose rest reaches
//    them, no shift the day after one of them that passes midnight when
//    that is asked for (nor a generated one past midnight the day before
//    them), and no overlap with them;
//  - across the edges: no shift on the first day for an employee whose shift
//    of the day before passed midnight, and no shift passing midnight on
//    the last day for one who works the day after (their times are not
//    known, so they might overlap).
QStringList ComprobarHorario(const EntradaComprobador& entrada, const ResultadoGen& resultado);
