// Times the employee card on a company built by kvbench --conservar RUTA:
// opening the card (departments, every employee, the first one's courses, the
// window shown offscreen), moving to the next employee, a quick search that
// walks the whole company, and a filter.
//   fichabench RUTA
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "employees/FichaEmpleados.h"
#include "employees/frmDetallesEmpleados.h"
#include "platform/Database.h"
#include "Medicion.h"
#include "MensajesBench.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Fifteen runs unless the caller says otherwise: the moves between employees ask for 200, being
// short steps, and the department list for 5.
Medicion::Medida medir(const std::function<void()>& f, int veces = 15) {
    return Medicion::medir(f, veces, true);
}

using Medicion::imprimir;
using Medicion::Medida;

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    Medicion::fallarEnMensajes();
    if (argc < 2) {
        std::fprintf(stderr, "uso: fichabench RUTA (una empresa de kvbench --conservar)\n");
        return 2;
    }
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        std::printf("Ficha de empleados, %d empleados:\n", glbColEmpl.Count());

        // The window is built and destroyed inside the lambda, so each run opens a new card and
        // its closing is counted too. Without processEvents the paint would still be waiting in
        // the queue when the clock stops.
        imprimir("abrir la ficha (ventana mostrada, primer empleado)", medir([] {
                     frmDetallesEmpleados v;
                     v.show();
                     QApplication::processEvents();
                 }));

        {
            // The inner block destroys this window before the measures that follow, which work
            // without one.
            frmDetallesEmpleados v;
            v.show();
            FichaEmpleados& l = v.logica();
            imprimir("pasar al siguiente en la ventana (campos, foto, cursos)", medir([&] {
                         // Rows count from 0, so with 1,000 employees the move made at row 999
                         // goes back to the first. The runs can then outnumber the employees and
                         // every one still makes a move.
                         if (l.fila() + 1 >= l.modelo().filas())
                             l.primero();
                         else
                             l.siguiente();
                     }, 200));
        }
        QComboBox combo;
        combo.setEditable(true);
        imprimir("lista de departamentos (primer uso de la caja)",
                 medir([&] { Varios::RellenaComboDptos(&combo, false); }, 5));

        // The same logic with no window attached. Moving here and moving in the window above
        // differ by what the window does to show each employee.
        FichaEmpleados f(glbConexion);
        // The measures after this one need the employees it loads, so it must stay first.
        imprimir("carga de la lógica (empleados y cursos del primero)", medir([&] { f.cargar(); }));
        imprimir("pasar al siguiente empleado", medir([&] {
                     if (f.fila() + 1 >= f.modelo().filas())
                         f.primero();
                     else
                         f.siguiente();
                 }, 200));
        // The moves above end at some row in the middle; going back to the first gives the search
        // a known start.
        f.primero();
        // A text that nobody has keeps the search from stopping early, so the time is that of the
        // full walk.
        imprimir("búsqueda rápida sin coincidencia (recorre todos)",
                 medir([&] { f.buscarRapido(QStringLiteral("no existe")); }));
        // Setting and removing the filter go together so that each run starts from the full list;
        // the time covers both.
        imprimir("filtro Dpto contiene y quitarlo", medir([&] {
                     f.aplicarFiltro(FiltroEmpleado::contiene(kvDpto, QStringLiteral("a")));
                     f.quitarFiltro();
                 }));
        // ordenarRapido takes no field of its own, so the active one has to be set before it is
        // called.
        f.campoActivo(kvNombre);
        imprimir("ordenación rápida por Nombre", medir([&] { f.ordenarRapido(); }));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
