// diasbench: the day views filled and painted for the busiest day of a
// company (work on a copy: kvbench --conservar's, or /work/wt/grande's), as
// the refresh timer does it: the day's query, the rows, the totals, one paint.
//   diasbench RUTA
#include "Medicion.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/SelectorDia.h"
#include "dayviews/TurnEmplDia.h"
#include "dayviews/TurnosDptos.h"
#include "platform/Statement.h"

#include <QApplication>

namespace {
template <typename V> long long medirVista(const char* que, int dia) {
    V v;
    v.resize(1200, 800);
    v.show();
    v.selector()->ponerDia(dia);
    long long filas = 0;
    const Medicion::Medida m = Medicion::medir([&] {
        v.Rellenar();
        v.lienzo()->repaint();
        filas = (long long)v.contenido().lineas.size();
    });
    Medicion::imprimir(que, m, filas);
    return filas;
}
} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: diasbench RUTA\n");
        return 1;
    }
    glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
    BaseDatos::ActualizaVacios();
    Utilidades::NuevaColEmpl();
    int dia = 0;
    {
        Statement s = glbConexion.prepare(
            "SELECT Dia FROM Turnos WHERE Dia = (SELECT MAX(Dia) FROM Turnos) - 30 LIMIT 1");
        if (s.step()) dia = s.getInt(0);
    }
    std::printf("Día %d\n", dia);
    medirVista<TurnEmplDia>("Turnos diarios: rellenar y pintar", dia);
    medirVista<TurnosDptos>("Turnos por departamento (todos): rellenar y pintar", dia);
    return 0;
}
