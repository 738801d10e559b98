// Times the weekly grid on a large company (a copy: the program writes
// nothing here, but the file is opened read-write): the model fill of one
// week in each colour mode, and one week step with the paint of what is seen.
//   semanalbench RUTA [DIA]   (DIA: a day number inside the company's years)
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/RellenoSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "Medicion.h"

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <cstdio>

namespace {
constexpr int kRepeticiones = 15;
// Because it is volatile, the write made in each timed run has to be carried out, so the width of
// the grabbed pixmap counts as used.
volatile long long gSumidero = 0;
} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: semanalbench RUTA [DIA]\n");
        // Exit codes: 2 for a missing path, 1 for an exception during the run, 0 when all the
        // measurements were printed.
        return 2;
    }
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        // Text that is no number turns into 0 here and so falls through to the default day, just
        // like a missing argument.
        int dia = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
        if (dia <= 0) {
            const int primero = glbConexion.valor("SELECT min(Dia) FROM Turnos").toInt();
            const int ultimo = glbConexion.valor("SELECT max(Dia) FROM Turnos").toInt();
            // The midpoint of the days held in Turnos: with 100 and 301 it is 100 + 201 / 2 = 200.
            dia = primero + (ultimo - primero) / 2;
        }
        // The remainder counts the days since Monday: day 8 gives 13 % 7 = 6 and goes back to 2,
        // while day 9 gives 14 % 7 = 0 and stays.
        const int lunes = dia - (dia + 5) % 7; // day numbers: 2 is a Monday
        glbPrimerDia = lunes;
        ModeloSemanal modelo;
        int filas = 0;
        for (int modo = 0; modo < 4; ++modo) {
            const Medicion::Medida m = Medicion::medir(
                [&] {
                    Semanal::Parametros p;
                    p.lunes = lunes;
                    p.colorModo = modo;
                    Semanal::Datos d = Semanal::rellenar(glbConexion, p);
                    // Taken inside the timed lambda because the data is moved into the model on
                    // the next line; the printed figure is that of the last run.
                    filas = d.numFilas();
                    modelo.ponerDatos(std::move(d));
                },
                kRepeticiones, true);
            std::printf("Semana del %d, %d empleados, %d filas, modo de color %d:\n", lunes,
                        glbColEmpl.Count(), filas, modo);
            Medicion::imprimir("relleno del modelo (lecturas, filas, celdas, reset)", m);
        }
        {
            Semanal::Parametros p;
            p.lunes = lunes;
            modelo.ponerDatos(Semanal::rellenar(glbConexion, p));
            const std::vector<int> ids = modelo.datos().empleados();
            // Counts the runs; the stride of 37 scatters the employees picked instead of taking
            // neighbours: with 100 of them the indexes go 0, 37, 74, 11.
            std::size_t i = 0;
            const Medicion::Medida m = Medicion::medir(
                [&] { modelo.refrescarEmpleado(glbConexion, ids[(i++ * 37) % ids.size()]); }, kRepeticiones, true);
            Medicion::imprimir("un empleado leído y colocado otra vez (tras una edición)", m);
        }
        glbColorSemanal = 0;
        SemanalExcel ventana;
        ventana.resize(1400, 900);
        ventana.show();
        // Handles the events left by show() now, so that they do not fall into the first timed
        // step.
        QApplication::processEvents();
        int sentido = 1;
        const Medicion::Medida paso = Medicion::medir(
            [&] {
                ventana.cmdFlecha_Click(sentido);
                // Successive runs pass 1, 0, 1, 0 instead of repeating one argument.
                sentido = 1 - sentido;
                // grab() renders the widget into the pixmap at once, which puts the painting
                // inside the measured time without waiting for a paint event.
                QPixmap p = ventana.rejilla()->grab();
                gSumidero = gSumidero + p.width();
            },
            kRepeticiones, true);
        Medicion::imprimir("paso de una semana (relleno + anchos + pintado de lo visible)", paso);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
