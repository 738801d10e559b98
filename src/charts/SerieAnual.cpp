/*
 * Builds the annual table of one employee by running the statistics engine once for each month.
 * deEmpresa loads the whole year in a single read and passes it to tabla, which also works on rows
 * from elsewhere. The header, the figures of each month and the colours share one column order and
 * must change together.
 */
#include "charts/SerieAnual.h"

#include "annualstats/CalculoAnual.h"
#include "database/BaseDatosTiposTurno.h"
#include "database/CargaPeriodo.h"

#include <QLocale>

namespace SerieAnual {

const std::array<QColor, NumSeries>& colores() {
    // In column order: days worked, holidays, the four absence types and, in white, the gaps.
    static const std::array<QColor, NumSeries> c{QColor(0, 0, 200),     QColor(255, 0, 0),
                                                  QColor(255, 0, 255),   QColor(255, 255, 0),
                                                  QColor(0, 255, 255),   QColor(120, 255, 120),
                                                  QColor(255, 255, 255)};
    return c;
}

TablaGrafico tabla(FuentesEstadistica::Filas filas, int idEmpleado, int anyo,
                   const std::array<QString, 4>& nombresAusencias, const std::optional<ReglasCuenta>& reglas) {
    // Row 0 holds the series names and rows 1 to 12 the months.
    TablaGrafico t(13);
    t[0] << QString() << QStringLiteral("Días trabajados") << QStringLiteral("Festivos");
    for (const QString& n : nombresAusencias) t[0] << n;
    t[0] << QStringLiteral("Huecos");
    const QLocale loc;
    const std::optional<ReglasCuenta> r = reglas ? reglas : std::optional(ReglasCuenta::actuales());
    std::array<FuentesEstadistica::Filas, 12> meses = CalculoAnual::PorMeses(std::move(filas), anyo);
    for (int m = 0; m < 12; ++m) {
        // A new engine for each month keeps the totals of one from running into the next.
        clsTotales motor;
        motor.reglas = r;
        motor.rstDatos = std::move(meses[std::size_t(m)].tramos);
        motor.rstLibres = std::move(meses[std::size_t(m)].ausencias);
        motor.bolPorEmples = true;
        motor.ProcesaStats();
        const clsEstadistica e = motor.TotalEmple(idEmpleado);
        // Both ends count, hence the 1: day 1 to day 31 is 31 days.
        const int dias = CalculoAnual::UltimoDia(anyo, m) - CalculoAnual::PrimerDia(anyo, m) + 1;
        // What is left of the month: 30 days with 20 worked, 2 of Vacs, 1 of Enf and 5 of Libres
        // leave 2.
        const int huecos = dias - e.DiasTot - e.Vacs - e.Enf - e.Permisos - e.Libres;
        QStringList& fila = t[std::size_t(m + 1)];
        fila << loc.monthName(m + 1, QLocale::LongFormat).left(3).toLower();
        // The second figure is the days worked less those on working days, which leaves those on
        // holidays.
        for (int v : {e.DiasTot, e.DiasTot - e.DiasLaborables(), e.Vacs, e.Enf, e.Permisos, e.Libres, huecos})
            fila << QString::number(v);
    }
    return t;
}

TablaGrafico deEmpresa(Database& db, int idEmpleado, int anyo) {
    const TurnosPeriodo turnos = TurnosPeriodo::cargar(db, CalculoAnual::PrimerDia(anyo, 0),
                                                       CalculoAnual::UltimoDia(anyo, 11),
                                                       FiltroEmpleados::uno(idEmpleado));
    std::array<QString, 4> nombres;
    // The absence types sit at indexes 1 to 4 of the global table, one above their place here.
    for (int i = 0; i < 4; ++i) nombres[std::size_t(i)] = glbTiposEspeciales[std::size_t(i + 1)].Nombre;
    return tabla(FuentesEstadistica::DeTurnos(turnos), idEmpleado, anyo, nombres);
}

} // namespace SerieAnual
