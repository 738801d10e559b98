// Times the charts on the large benchmark company that `kvbench --conservar
// RUTA` keeps: the general chart of a month (every employee and every
// measure gathered, then the chart drawn, in the real window), the annual
// chart of one employee and the shift-type counts of every employee. Works on
// a copy; with --disperso the copy's Turnos and DtosTrabajados are first
// rewritten in shuffled order, so the rows of a period lie scattered.
//   graficosbench RUTA [--mes AAAA-MM] [--disperso]
#include "charts/AlmacenGraficoGeneral.h"
#include "charts/CuentaTiposTurno.h"
#include "charts/LienzoGraficoGeneral.h"
#include "charts/SerieAnual.h"
#include "charts/frmGrafEstad.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "mainwindow/SelectorPeriodo.h"
#include "Dispersar.h"
#include "Medicion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

// Parses the month and the options, copies the company into a temporary folder and opens the copy
// in glbConexion, which the later steps share. The company-wide collections are filled next,
// because the title, the annual chart and the shift-type choice take their employees from
// glbColEmpl. The timings then go from the bare read of the month to read plus count, the real
// window, and the annual and shift-type queries. Returns 2 for a missing path and 1 when the copy
// or a database step fails.
int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: graficosbench RUTA [--mes AAAA-MM] [--disperso]\n");
        return 2;
    }
    QDate mes(2024, 3, 1);
    bool disperso = false;
    // Starts at 2 because 0 is the program and 1 the path. --mes counts only when a value follows,
    // and ++i steps over that value.
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--mes") && i + 1 < args.size())
            mes = QDate::fromString(args[++i] + QStringLiteral("-01"), Qt::ISODate);
        if (args[i] == QLatin1String("--disperso")) disperso = true;
    }
    // Both ends are inclusive: for 2024-03, desde is the number of 1 March, and hasta comes from 1
    // April less one day, 31 March, so the length of the month needs no table.
    const int desde = DiaNumero::deFecha(mes);
    const int hasta = DiaNumero::deFecha(mes.addMonths(1).addDays(-1));

    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchGraf.kvn");
    // QFile::copy fails when the source cannot be read or the target exists; the fresh folder
    // rules out the second. The shuffle rewrites tables, so it must run on this copy and not on
    // the file the user keeps.
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    try {
        glbConexion.abrir(ruta);
        if (disperso) {
            QElapsedTimer reloj;
            reloj.start();
            Dispersar::turnos(glbConexion);
            std::printf("Turnos y DtosTrabajados reescritos en orden aleatorio en %.1f s\n",
                        double(reloj.elapsed()) / 1000.0);
        }
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        std::printf("\nGráficos de %s, %d empleados, %d tipos de incidencia (%s):\n",
                    qPrintable(mes.toString(QStringLiteral("yyyy-MM"))), glbColEmpl.Count(), glbColIncid.Count(),
                    disperso ? "disperso" : "meses juntos");

        // Set inside the timed function, so the count printed beside the time is that of the last
        // repetition.
        long long tramos = 0;
        Medicion::Medida m = Medicion::medir([&] {
            tramos = (long long)EntradaGraficoGeneral::deEmpresa(glbConexion, desde, hasta).filas.tramos.filas.size();
        });
        Medicion::imprimir("general: lectura del mes (empleados, turnos, incidencias)", m, tramos);
        // Reads the month again and gathers it into a new store on each run, so nothing carries
        // over between runs. The difference from the previous line is roughly the cost of the
        // counting.
        Medicion::imprimir("general: lectura + cuenta de todas las medidas", Medicion::medir([&] {
                               AlmacenGraficoGeneral a;
                               a.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, desde, hasta));
                           }));

        glbPrimerDia = hasta;
        frmGrafEstad ventana;
        // The window is shown and its pending events handled before the clock starts, which keeps
        // the first layout and paint out of the next measure.
        ventana.resize(1000, 700);
        ventana.show();
        QApplication::processEvents();
        ventana.selector()->ponerPeriodo(desde, hasta);
        // repaint() draws at once, where update() would only queue the paint and leave it outside
        // the measured time.
        Medicion::imprimir("GENERAL: ventana, mes reunido y dibujado (Total días)", Medicion::medir([&] {
                               ventana.AlmacenaStats();
                               ventana.ListModo_Click();
                               ventana.lienzo()->repaint();
                           }),
                           ventana.almacen().numEmpleados());
        std::printf("    (%d días, hasta %lld días trabajados por empleado)\n", ventana.almacen().numDias(),
                    (long long)ventana.almacen().maximoEmpleado(MedidaFija::DiasTot));
        // Starts on row 2 so that the first run moves to 5, the next back to 2, and so on. Setting
        // the row that is already current would emit no change signal, and the run would time only
        // a repaint.
        ventana.ListModo()->setCurrentRow(2);
        Medicion::imprimir("general: cambio de medida (Total horas), dibujado", Medicion::medir([&] {
                               ventana.ListModo()->setCurrentRow(ventana.ListModo()->currentRow() == 2 ? 5 : 2);
                               ventana.lienzo()->repaint();
                           }));
        Medicion::imprimir("general: imagen completa (todas las filas)",
                           Medicion::medir([&] { (void)ventana.lienzo()->imagenCompleta(1000); }));

        // The collection counts from 1, so this is its first employee; the company needs at least
        // one.
        const int emple = glbColEmpl.Clave(1).toInt();
        Medicion::imprimir("anual: 12 meses x 7 series de un empleado",
                           Medicion::medir([&] { (void)SerieAnual::deEmpresa(glbConexion, emple, mes.year()); }));

        CuentaTiposTurno::Eleccion e;
        e.desde = desde;
        e.hasta = hasta;
        for (int i = 1; i <= glbColEmpl.Count(); ++i)
            e.empleados.push_back({glbColEmpl.Clave(i).toInt(), glbColApodos.Item(i)});
        // The choice of employees and types is completed before the timing, so only the grouped
        // count is measured. Five types at most, the lowest ids first.
        Statement s = glbConexion.prepare("SELECT IdTipoDia, TipoDia FROM TiposDia ORDER BY IdTipoDia LIMIT 5");
        while (s.step()) e.tipos.push_back({s.getInt(0), s.getText(1)});
        long long celdas = 0;
        m = Medicion::medir([&] { celdas = (long long)CuentaTiposTurno::contar(glbConexion, e).size(); });
        Medicion::imprimir("tipos de turno: cuenta agrupada de todos los empleados", m, celdas);
    } catch (const KvError& err) {
        std::fprintf(stderr, "error %d: %s\n", err.numero(), qPrintable(err.descripcion()));
        return 1;
    }
    return 0;
}
