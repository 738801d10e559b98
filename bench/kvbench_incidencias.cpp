// Times the incidence statistics on the large benchmark company: it takes the
// company that `kvbench --conservar RUTA` keeps, works on a copy, adds a year
// of incidence values (about four employee-days in ten carry one) and times
// the statistics of that year: the two set queries with the totals engine,
// the list model, and the whole refill of the window.
//   kvbench_incidencias RUTA [--anyo AAAA]
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/ConsultasIncidencias.h"
#include "incidences/EstadInci.h"
#include "incidences/ModeloEstadInci.h"
#include "incidences/frmEstadInci.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Transaction.h"
#include "Medicion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Supplies seven as the usual count and a fixed false as the last argument, so the calls in main
// give only the work to time.
Medicion::Medida medir(const std::function<void()>& f, int veces = 7) {
    return Medicion::medir(f, veces, false);
}

using Medicion::imprimir;
using Medicion::Medida;

// A year of values of type 1 on about four employee-days in ten.
void anyadirAnyo(Database& db, int desde, int hasta) {
    // Both inserts share one transaction and one commit, so the new days and their values are
    // stored together.
    Transaction t(db);
    // The recursive part lists the day numbers from ?1 to ?2, both included, and pairs them with
    // each employee. The remainder picks the days: for employee 3, day 100 gives 1793 % 10 = 3 and
    // is taken, day 102 gives 1827 % 10 = 7 and is not. As 17 shares no factor with 10, any ten
    // days in a row give an employee exactly four. Days already present are skipped.
    Statement dias = db.prepare(
        "INSERT INTO DiaEmple (IdEmpleado, Dia) "
        "SELECT e.IdEmpleado, d.Dia FROM Empleados e, "
        " (WITH RECURSIVE n(Dia) AS (SELECT ?1 UNION ALL SELECT Dia + 1 FROM n WHERE Dia < ?2)"
        "  SELECT Dia FROM n) d "
        "WHERE (e.IdEmpleado * 31 + d.Dia * 17) % 10 < 4 AND NOT EXISTS "
        " (SELECT 1 FROM DiaEmple x WHERE x.IdEmpleado = e.IdEmpleado AND x.Dia = d.Dia)");
    dias.bindAll(desde, hasta);
    dias.exec();
    // Must follow the first insert, whose IdDiaEmple it reads. The same remainder test also
    // selects matching days that were there before, unless they already carry type 1. Values run
    // from 0.5 to 4.0 in half steps: employee 3 on day 100 gives 103 % 8 = 7, so 4.0.
    Statement valores = db.prepare(
        "INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) "
        "SELECT IdDiaEmple, 1, ((IdEmpleado + Dia) % 8) * 0.5 + 0.5 FROM DiaEmple "
        "WHERE Dia BETWEEN ?1 AND ?2 AND (IdEmpleado * 31 + Dia * 17) % 10 < 4 AND NOT EXISTS "
        " (SELECT 1 FROM Incidencias i WHERE i.IdDiaEmple = DiaEmple.IdDiaEmple AND i.IdIncidencia = 1)");
    valores.bindAll(desde, hasta);
    valores.exec();
    t.commit();
    // Refreshes the planner's statistics after the bulk insert, so the timed queries are planned
    // for the enlarged tables.
    db.exec("ANALYZE");
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is built, so it has to be set first. A
    // value already given by the caller is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: kvbench_incidencias RUTA [--anyo AAAA]   (RUTA: kvbench --conservar)\n");
        return 2;
    }
    int anyo = 2024;
    // Options are read in pairs after the path; a last option without its value is ignored, and a
    // repeated one takes its later value.
    for (int i = 2; i + 1 < args.size(); i += 2)
        if (args[i] == QLatin1String("--anyo")) anyo = args[i + 1].toInt();
    const int desde = DiaNumero::deFecha(QDate(anyo, 1, 1));
    const int hasta = DiaNumero::deFecha(QDate(anyo, 12, 31));

    // The directory and the copy inside it are deleted when main returns.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchInci.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    try {
        glbConexion.abrir(ruta);
        QElapsedTimer reloj;
        reloj.start();
        anyadirAnyo(glbConexion, desde, hasta);
        std::printf("Un año de incidencias (%d) añadido en %.1f s; Incidencias del tipo 1 en el año: %lld\n",
                    anyo, double(reloj.elapsed()) / 1000.0,
                    (long long)ConsultasIncidencias::ValoresTipo(glbConexion, 1, desde, hasta).filas.size());
        // Loaded before the first measurement, so their cost is in none of the figures.
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        const auto nombre = [](int id) { return BaseDatos::BuscaApodoONombre(id); };

        std::printf("\nEstadísticas de incidencias de un año, %d empleados:\n", glbColEmpl.Count());
        long long valores = 0;
        // The result is kept in a variable before printing: with medir nested in the imprimir
        // call, valores could be read before the lambda had set it, since argument order is
        // unspecified.
        const Medida lectura = medir([&] {
            valores =
                (long long)ConsultasIncidencias::ValoresTipo(glbConexion, 1, desde, hasta).filas.size();
        });
        imprimir("consulta de los valores (lectura)", lectura, valores);
        long long filas = 0;
        const Medida calculo = medir([&] {
            filas = (long long)EstadInci::Calcular(glbConexion, 1, desde, hasta, false, nombre).filas.size();
        });
        imprimir("EstadInci::Calcular (2 consultas + motor + nombres)", calculo, filas);
        ModeloEstadInci modelo;
        // Includes a whole Calcular, so the model's own cost is the difference from the figure
        // above.
        imprimir("Calcular + modelo de la lista", medir([&] {
                     modelo.poner(EstadInci::Calcular(glbConexion, 1, desde, hasta, false, nombre).filas);
                 }));
        imprimir("ordenar por Total", medir([&] { modelo.ordenarColumna(ModeloEstadInci::Total); }));

        glbPrimerDia = desde;
        frmEstadInci ventana;
        ventana.resize(900, 600);
        ventana.show();
        QApplication::processEvents();
        // The row in the list is not the type number, so the number stored in each item is
        // compared. Type 1 is the one anyadirAnyo fills.
        for (int i = 0; i < ventana.ListIncis()->count(); ++i)
            if (ventana.ListIncis()->item(i)->data(Qt::UserRole).toInt() == 1) ventana.elegirTipo(i);
        std::printf("  (ventana sobre el tipo \"%s\")\n", qPrintable(ventana.nombreTipoElegido()));
        // Events are handled inside the measurement so that the repaint the refill leaves pending
        // is counted too.
        imprimir("ventana: rellenado completo del año (RellenarLista)", medir([&] {
                     ventana.ponerPeriodo(desde, hasta);
                     QApplication::processEvents();
                 }));
        // June has 30 days, so the first plus 29 is its last day.
        const int mes = DiaNumero::deFecha(QDate(anyo, 6, 1));
        imprimir("ventana: rellenado de un mes", medir([&] {
                     ventana.ponerPeriodo(mes, mes + 29);
                     QApplication::processEvents();
                 }));
        glbConexion.cerrar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
