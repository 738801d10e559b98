// Shows the employee filter dialog for looking at it by hand, and prints the
// filter it hands back.
//   kvver_filtro [CAMPO]   (a field code; 4 "Apodo" by default)
#include "database/FiltroEmpleado.h"
#include "employees/DlgFiltro.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int campo = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : int(kvApodo);
    const auto f = DlgFiltro::pedir(nullptr, campo);
    if (f) std::printf("%s\n", qPrintable(BaseDatos::DescribeFiltro(*f)));
    else std::printf("(cancelado)\n");
    return 0;
}
