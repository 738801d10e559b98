// Times the monthly grid's block operations on a company built by kvbench
// --conservar RUTA: a paste of every employee over 31 days (through the
// window's command: tests, one transaction, refill; between two days left
// without shifts, so that it is accepted on any company) and the colouring and
// uncolouring of as many cells (writes and refill).
//   operacionesbench RUTA
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/ColoresUsuario.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/OperacionesRegistradas.h"
#include "grids/monthly/RejillaHorarios.h"
#include "grids/monthly/SeleccionHorarios.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "Medicion.h"
#include "MensajesBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Medicion::kPrimerDia;
using Medicion::imprimir;
using Medicion::medir;
using Medicion::Medida;

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    Medicion::fallarEnMensajes();
    if (argc < 2) {
        std::fprintf(stderr, "uso: operacionesbench RUTA (una empresa de kvbench --conservar)\n");
        return 2;
    }
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        registrarOperacionesHorarios();
        const int origen = kPrimerDia + int(10 * 365.25) / 2;
        glbPrimerDia = origen;
        // The block is pasted over itself between two days without shifts: a
        // night shift at either edge of the month (the generator's rotations,
        // or one written by hand) cannot make the paste refuse it.
        for (const int vacio : {origen - 1, origen + Horario::kDias}) {
            glbConexion.prepare("DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos WHERE Dia = ?)")
                .bindAll(vacio)
                .exec();
            glbConexion.prepare("DELETE FROM Turnos WHERE Dia = ?").bindAll(vacio).exec();
        }

        Horarios ventana;
        ventana.resize(1400, 900);
        ventana.show();
        QApplication::processEvents();
        RejillaHorarios* rejilla = ventana.rejilla();
        const int filas = rejilla->modelo()->rowCount();
        std::printf("Operaciones del cuadrante mensual, %d filas x 31 días (%d celdas):\n", filas, filas * 31);

        rejilla->seleccionarBloque({0, filas - 1, 0, Horario::kDias - 1});
        const Medida copia = medir([&] { OperacionesHorarios::ejecutar(QStringLiteral("CopiarSel"), ventana); });
        imprimir("copia del bloque entero (lectura de turnos y dptos)", copia);

        // Pasted over itself: every shift of the month deleted and written
        // again; a refusal stops the bench with its message.
        const Medida pegado = medir([&] {
            rejilla->situar(0, 0);
            OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), ventana);
        });
        imprimir("pegado del bloque (pruebas, transacción, relleno)", pegado);

        const Horario::Datos& d = rejilla->modelo()->datos();
        const Horario::BloqueDatos b = Horario::bloqueDe(d, {0, d.numFilas() - 1, 0, Horario::kDias - 1});
        int color = 0x0000FF;
        const Medida colorea = medir([&] {
            color = color == 0x0000FF ? 0x00FF00 : 0x0000FF;
            Horario::ColoreaSel(glbConexion, b, color, filas * 31);
            ventana.RellenarFlxGrdHor();
        });
        imprimir("coloreado del bloque (escrituras y relleno)", colorea);
        const Medida quita = medir([&] {
            Horario::ColoreaSel(glbConexion, b, 0x0000FF, filas * 31);
            Horario::ColorAutoSel(glbConexion, b, filas * 31);
            ventana.RellenarFlxGrdHor();
        });
        imprimir("coloreado + automático del bloque (y relleno)", quita);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
