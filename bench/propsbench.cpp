// propsbench: times the figures of the company properties window on a large
// company (work on a copy): the first reading, with the shared department
// list still to read, and the next ones.
//   propsbench RUTA
#include "Medicion.h"
#include "core/Globales.h"
#include "options/clsProps.h"

#include <QApplication>

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: propsbench RUTA\n");
        return 1;
    }
    glbRutaEmpresa = QString::fromLocal8Bit(argv[1]);
    glbConexion.abrir(glbRutaEmpresa);
    Medicion::imprimir("propiedades: primera lectura", Medicion::medir([] { const clsProps p; }, 1, false));
    Medicion::imprimir("propiedades: lecturas siguientes", Medicion::medir([] { const clsProps p; }));
    const clsProps p;
    std::printf("%d empleados, %lld turnos, %d departamentos\n", p.totEmples(), (long long)p.totTurnos(), p.totDptos());
    return 0;
}
