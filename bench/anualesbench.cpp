// Times the annual statistics on the large benchmark company (1,000
// employees, ten years): the thirteen tables of a year per employee and per
// department worked (all departments), from the staff query to the rows
// with their names. Works on a copy; with --disperso the copy's Turnos and
// DtosTrabajados are first rewritten in shuffled order.
//   anualesbench RUTA [--anyo AAAA] [--disperso]
#include "annualstats/CalculoAnual.h"
#include "annualstats/CalculoAnualIncis.h"
#include "statistics/ResumenEmpleado.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "Dispersar.h"
#include "Medicion.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// Copies the company into a temporary folder, opens the copy, optionally shuffles its shifts, and
// loads the program's global lists before timing anything. It then measures four calculations over
// the same connection: by employee, by department, for one incidence type and the summary of one
// employee. Each runs eight times, the first unmeasured, and every measured block leaves its row
// count in a shared variable for the report line. The exit code is 2 for wrong usage and 1 when
// the copy fails or an exception arrives.
int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: anualesbench RUTA [--anyo AAAA] [--disperso]\n");
        return 2;
    }
    int anyo = 2024;
    bool disperso = false;
    for (int i = 2; i < args.size(); ++i) {
        // The value is consumed with ++i, so "--anyo 2023 --disperso" reads 2023 and goes on at
        // --disperso. Without a value after it the option is ignored and 2024 stays; text that is
        // not a number gives 0.
        if (args[i] == QLatin1String("--anyo") && i + 1 < args.size()) anyo = args[++i].toInt();
        if (args[i] == QLatin1String("--disperso")) disperso = true;
    }
    // The folder and the copy in it are deleted when main returns, by whichever path.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchAnual.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    try {
        glbConexion.abrir(ruta);
        // Done before the lists are loaded and before any measurement, so the rewrite has its own
        // time and does not enter the others.
        if (disperso) {
            QElapsedTimer reloj;
            reloj.start();
            Dispersar::turnos(glbConexion);
            std::printf("Turnos y DtosTrabajados reescritos en orden aleatorio en %.1f s\n",
                        double(reloj.elapsed()) / 1000.0);
        }
        // These fill program-wide state and come after the company is open; glbColEmpl is read
        // below for the employee count and for the summary.
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        // Handed to the calculations so that looking up the names is part of the measured time.
        const auto nombre = [](int id) { return BaseDatos::BuscaApodoONombre(id); };
        // Never shown: it only receives the departments from the program's own filling routine,
        // and their texts are then copied in the same order.
        QComboBox combo;
        Varios::RellenaComboDptos(&combo, false);
        QStringList dptos;
        for (int i = 0; i < combo.count(); ++i)
            dptos << combo.itemText(i);
        std::printf("\nEstadísticas anuales de %d, %d empleados, %lld departamentos (%s):\n", anyo,
                    glbColEmpl.Count(), (long long)dptos.size(), disperso ? "disperso" : "tal cual");
        long long filas = 0;
        // The median is the 4th of the seven sorted times.
        Medicion::Medida m = Medicion::medir([&] {
                               auto r = CalculoAnual::PorEmpleados(glbConexion, anyo, false, nombre);
                               // A failure that comes back as a state, not as an exception, is
                               // printed to stderr and the measurement goes on.
                               if (r.estado == CalculoAnual::Resultado::Fallo)
                                   std::fprintf(stderr, "fallo: %s\n", qPrintable(r.descripcionError));
                               // Counts only the rows of the whole-year table, not those of all
                               // thirteen. Each run overwrites it, so the last one is reported.
                               filas = (long long)r.tablas[CalculoAnual::TablaAnyo].size();
                           }, 7, true);
        Medicion::imprimir("POR EMPLEADOS: 13 tablas (plantilla, lectura, 12 motores, nombres)", m,
                           filas);
        m = Medicion::medir([&] {
                               // Every department is passed by name, so this covers the whole
                               // company, as the run by employees does.
                               auto r = CalculoAnual::PorDepartamentos(glbConexion, anyo, false, dptos,
                                                                       {}, nombre);
                               if (r.estado == CalculoAnual::Resultado::Fallo)
                                   std::fprintf(stderr, "fallo: %s\n", qPrintable(r.descripcionError));
                               filas = (long long)r.tablas[CalculoAnual::TablaAnyo].size();
                           }, 7, true);
        Medicion::imprimir("POR DEPARTAMENTOS: 13 tablas, todos los departamentos", m, filas);

        // The incidence type with the most values in the year.
        Statement t = glbConexion.prepare(
            "SELECT i.IdIncidencia, COUNT(*) FROM Incidencias i JOIN DiaEmple d ON d.IdDiaEmple = i.IdDiaEmple "
            "WHERE d.Dia BETWEEN ? AND ? GROUP BY i.IdIncidencia ORDER BY 2 DESC LIMIT 1");
        // Months count from 0, so 0 and 11 give the first day of January and the last of December;
        // BETWEEN includes both.
        t.bindAll(CalculoAnual::PrimerDia(anyo, 0), CalculoAnual::UltimoDia(anyo, 11));
        // With no incidence in the year the query gives no row, and type 1 is measured instead.
        const int tipo = t.step() ? t.getInt(0) : 1;
        m = Medicion::medir([&] {
                               auto r = CalculoAnualIncis::Calcular(glbConexion, tipo, anyo, false, nombre);
                               if (r.estado == CalculoAnualIncis::Resultado::Fallo)
                                   std::fprintf(stderr, "fallo: %s\n", qPrintable(r.descripcionError));
                               filas = (long long)r.tablas[CalculoAnual::TablaAnyo].size();
                           }, 7, true);
        Medicion::imprimir("INCIDENCIAS: 13 tablas de un tipo (plantilla, lectura, 12 motores)", m, filas);

        // The summary of one employee: the year, then each of its months.
        const int empleado = glbColEmpl.Clave(1).toInt();
        // The same employee is used in every run, so after the warm-up this measures repeated
        // reads of the same data, unlike a first visit.
        m = Medicion::medir([&] {
                               // Made new in each run, then reused for the thirteen periods: only
                               // the dates change before each Calcula.
                               ResumenEmpleado r;
                               r.idEmple = empleado;
                               r.inicio = CalculoAnual::PrimerDia(anyo, 0);
                               r.fin = CalculoAnual::UltimoDia(anyo, 11);
                               r.Calcula(glbConexion);
                               for (int mes = 0; mes < 12; ++mes) {
                                   r.inicio = CalculoAnual::PrimerDia(anyo, mes);
                                   r.fin = CalculoAnual::UltimoDia(anyo, mes);
                                   r.Calcula(glbConexion);
                               }
                               // Here the figure is the number of summaries, one for the year and
                               // twelve for its months, not rows read.
                               filas = 13;
                           }, 7, true);
        Medicion::imprimir("RESUMEN DE UN EMPLEADO: el año y sus 12 meses", m, filas);
        // The connection is global and outlives main's locals, so it is closed here, before the
        // temporary folder is removed.
        glbConexion.cerrar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
