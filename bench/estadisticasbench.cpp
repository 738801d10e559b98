// Times the statistics of hours and days on the large benchmark company that
// `kvbench --conservar RUTA` keeps: a year of all employees per employee and
// per department (the load of the period, the counting engine, the names and
// the list model), and the refill of both windows. Works on a copy; with
// --disperso the copy's Turnos and DtosTrabajados are first rewritten in
// shuffled order, so the rows of a period lie scattered over the file.
//   estadisticasbench RUTA [--anyo AAAA] [--disperso]
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "database/CargaPeriodo.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "statistics/CalculoEstadisticas.h"
#include "statistics/FuentesEstadistica.h"
#include "statistics/ModeloEstadisticas.h"
#include "mainwindow/SelectorPeriodo.h"
#include "statistics/frmEstadisticas.h"
#include "statistics/frmEstadisticasDpto.h"
#include "Dispersar.h"
#include "Medicion.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using Medicion::imprimir;
using Medicion::Medida;

// Unqualified calls to medir in this file come here, since only imprimir and Medida are brought in
// from Medicion. Every measure below therefore rests on the same seven runs, and a change here
// shifts them all.
Medida medir(const std::function<void()>& f) {
    return Medicion::medir(f, 7, true);
}

} // namespace

// Exits with 2 when the company is not given and with 1 when the copy or a measure fails, so a
// script can tell wrong use from a failed run.
int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: estadisticasbench RUTA [--anyo AAAA] [--disperso]\n");
        return 2;
    }
    int anyo = 2024;
    bool disperso = false;
    for (int i = 2; i < args.size(); ++i) {
        // The inner ++i consumes the year, so it is not taken for an option on the next turn. With
        // RUTA --anyo 2023 --disperso, i is 2 at the option, 3 at the year and 4 at --disperso. An
        // --anyo in last place has no value behind it and leaves the default year.
        if (args[i] == QLatin1String("--anyo") && i + 1 < args.size()) anyo = args[++i].toInt();
        if (args[i] == QLatin1String("--disperso")) disperso = true;
    }
    // Day numbers of 1 January and 31 December. The same pair goes to the direct reads, the
    // calculations and both windows, so their times refer to the same period and can be compared.
    const int desde = DiaNumero::deFecha(QDate(anyo, 1, 1));
    const int hasta = DiaNumero::deFecha(QDate(anyo, 12, 31));

    // Declared outside the try, so the folder and the copy in it last until main returns and are
    // deleted then, after an exception too.
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/BenchEstad.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se puede copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    try {
        glbConexion.abrir(ruta);
        // The shuffle comes before the first read, and its time is printed on its own, so the
        // measures show only what the scattered rows cost to read.
        if (disperso) {
            QElapsedTimer reloj;
            reloj.start();
            Dispersar::turnos(glbConexion);
            std::printf("Turnos y DtosTrabajados reescritos en orden aleatorio en %.1f s\n",
                        double(reloj.elapsed()) / 1000.0);
        }
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        // Passed to both calculations as the way to turn an employee id into a name, so the
        // lookups are part of their times.
        const auto nombre = [](int id) { return BaseDatos::BuscaApodoONombre(id); };
        // This box is never shown. It serves to get the department list the same way the windows'
        // boxes can be filled, and its texts are then copied into the list PorDepartamentos
        // receives.
        QComboBox combo;
        Varios::RellenaComboDptos(&combo, false);
        QStringList dptos;
        for (int i = 0; i < combo.count(); ++i)
            dptos << combo.itemText(i);

        std::printf("\nEstadísticas de %d, %d empleados, %lld departamentos (%s):\n", anyo,
                    glbColEmpl.Count(), (long long)dptos.size(), disperso ? "disperso" : "meses juntos");
        // Loaded once, outside the measures, so the direct reads below are timed without it.
        const CatalogoTipos catalogo = CatalogoTipos::cargar(glbConexion);
        long long tramos = 0;
        Medida m = medir([&] {
            // Only the rows of tramos are counted; the ausencias that LeerPeriodo also returns are
            // read and timed but left out of the number. The count is stored outside the lambda,
            // and the value of the last run is what gets printed.
            tramos = (long long)FuentesEstadistica::LeerPeriodo(glbConexion, catalogo, desde, hasta)
                         .tramos.filas.size();
        });
        imprimir("lectura de los turnos del año (LeerPeriodo)", m, tramos);
        long long grupos = 0;
        m = medir([&] {
            grupos = (long long)FuentesEstadistica::LeerPorDepartamento(glbConexion, catalogo, desde, hasta)
                         .size();
        });
        imprimir("lectura con departamentos (LeerPorDepartamento), grupos:", m, grupos);
        // The rows are moved into the totals, so each run has to read the period again and start
        // with a fresh clsTotales. The engine alone is roughly this time less that of LeerPeriodo:
        // 55 ms here against 40 ms there would leave about 15 ms.
        m = medir([&] {
            clsTotales t;
            FuentesEstadistica::Filas f = FuentesEstadistica::LeerPeriodo(glbConexion, catalogo, desde, hasta);
            t.rstDatos = std::move(f.tramos);
            t.rstLibres = std::move(f.ausencias);
            t.bolPorEmples = true;
            t.ProcesaStats();
        });
        imprimir("lectura + motor por empleado", m);
        long long filas = 0;
        m = medir([&] {
            filas = (long long)CalculoEstadisticas::PorEmpleados(glbConexion, desde, hasta, false, nombre)
                        .filas.size();
        });
        imprimir("POR EMPLEADOS: PorEmpleados (activos + lectura + motor + nombres)", m, filas);
        m = medir([&] {
            filas = (long long)CalculoEstadisticas::PorDepartamentos(glbConexion, desde, hasta, false,
                                                                     dptos, {}, nombre)
                        .filas.size();
        });
        imprimir("POR DEPARTAMENTOS: PorDepartamentos (todos)", m, filas);
        ModeloEstadisticas modelo(ModeloEstadisticas::PorEmpleados);
        // The rows are put in the model once, before the timing, so the next measure holds the
        // sort and not the calculation. Its runs share this model, and each one starts from the
        // order the previous one left.
        modelo.poner(CalculoEstadisticas::PorEmpleados(glbConexion, desde, hasta, false, nombre).filas);
        imprimir("ordenar la lista por Hs Tot", medir([&] { modelo.ordenarColumna(8); }));

        glbPrimerDia = desde;
        frmEstadisticas ventana;
        ventana.resize(1000, 600);
        ventana.show();
        // Delivers the events pending from show() now, so that the first paint does not fall
        // inside the measure. The call within the lambda is there for the opposite reason: it
        // counts the events the refill itself leaves in the queue.
        QApplication::processEvents();
        ventana.selector()->ponerPeriodo(desde, hasta);
        imprimir("ventana por empleados: RellenarLista del año", medir([&] {
                     ventana.RellenarLista();
                     QApplication::processEvents();
                 }),
                 ventana.modelo().rowCount());
        frmEstadisticasDpto dpto;
        dpto.resize(1000, 600);
        dpto.show();
        QApplication::processEvents();
        dpto.selector()->ponerPeriodo(desde, hasta);
        // The period and the department choice are set before the timing, so whatever those
        // changes trigger at once stays out of the refill's time.
        dpto.Combo2()->setCurrentIndex(0);
        imprimir("ventana por departamentos: RellenarLista del año", medir([&] {
                     dpto.RellenarLista();
                     QApplication::processEvents();
                 }),
                 dpto.modelo().rowCount());
        // Closed by hand because the folder holding the copy is removed when main ends, and the
        // file should no longer be open by then.
        glbConexion.cerrar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
