#pragma once

#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/weekly/RellenoSemanal.h"

// The monthly grid's small company seen a week at a time, from Monday
// 1 January 2024, with a whole-day type and shifts laid over the week.
class FixtureSemanal : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        diaEntero = empresa.tipoTurno(QStringLiteral("D"), {{0, 0}}, QStringLiteral("Día entero"));
        empresa.turno(ana, kPrimer, manana);        // Monday 07:00-15:00
        empresa.turno(ana, kPrimer + 1, partido);   // Tuesday 10:00-14:00, 17:00-21:00
        empresa.turno(ana, kPrimer + 2, noche);     // Wednesday 22:00-06:00
        empresa.turno(bea, kPrimer, 1);             // Monday, an absence
        for (int d = 0; d < 5; ++d) empresa.turno(cesa, kPrimer + 7 + d, diaEntero);
        glbOrdenSemanal = 4;
        glbColorSemanal = 0;
        glbUltimoFiltroDpto = QStringLiteral("TODOS");
    }

    Semanal::Datos semana(int lunes = kPrimer, int colorModo = 0, bool todos = true,
                          const QString& dpto = {}) {
        Semanal::Parametros p;
        p.lunes = lunes;
        p.colorModo = colorModo;
        p.mostrarTodos = todos;
        p.filtroDpto = dpto;
        return Semanal::rellenar(*db, p);
    }
    // The names of the blocks, top to bottom.
    static QStringList nombres(const Semanal::Datos& d) {
        QStringList r;
        for (int f = 0; f < d.numFilas(); ++f)
            if (d.filas[std::size_t(f)].primera) r << d.celda(f, 0).texto;
        return r;
    }
    // The total row of an employee's block.
    static int filaTotal(const Semanal::Datos& d, int id) {
        for (int f = d.filaDe(id); f >= 0 && f < d.numFilas(); ++f)
            if (d.filas[std::size_t(f)].tipo == Semanal::TipoFila::Total) return f;
        return -1;
    }

    int diaEntero = 0;
};
