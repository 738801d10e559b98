// Times the employee model on the large benchmark company: it takes the
// company that `kvbench --conservar RUTA` keeps (1,000 employees, ten years of
// shifts), works on a copy, and times the load of every employee, a batch of
// 1,000 edits saved in one transaction (the employee collections rebuilt
// after it), the filter and the sort of the rows in memory, and the delete of
// one employee with ten years of shifts behind it.
//   empleadosbench RUTA
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "employees/ModeloEmpleados.h"
#include "platform/Database.h"
#include "Medicion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

Medicion::Medida medir(const std::function<void()>& f, int veces = 7) {
    return Medicion::medir(f, veces, false);
}

using Medicion::imprimir;
using Medicion::Medida;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: empleadosbench RUTA (la empresa de kvbench --conservar)\n");
        return 2;
    }
    QTemporaryDir carpeta;
    const QString ruta = carpeta.path() + QStringLiteral("/Empleados.kvn");
    if (!QFile::copy(args[1], ruta)) {
        std::fprintf(stderr, "no se pudo copiar %s\n", qPrintable(args[1]));
        return 1;
    }
    try {
        glbConexion.abrir(ruta);
        Utilidades::NuevaColEmpl();
        ModeloEmpleados modelo;
        modelo.cargar();
        std::printf("%d empleados\n", modelo.filas());

        imprimir("cargar(): todos los empleados, una consulta", medir([&] { modelo.cargar(); }));

        // 1,000 edits: a phone on every employee, and a new nickname on one in ten.
        int vuelta = 0;
        const auto editar = [&] {
            ++vuelta;
            for (int i = 0; i < modelo.filas(); ++i) {
                const int clave = modelo.clave(i);
                modelo.ponerValor(clave, kvTfno1, QStringLiteral("6%1%2").arg(vuelta).arg(i));
                if (i % 10 == 0)
                    modelo.ponerValor(clave, kvApodo,
                                      modelo.empleado(clave).apodo().section(QLatin1Char('~'), 0, 0) +
                                          QStringLiteral("~%1").arg(vuelta));
            }
        };
        imprimir("1.000 ediciones en el modelo (con la comprobación de apodos)",
                 medir([&] { editar(); modelo.restaurar(); }));
        Medida guardar = medir([&] {
            editar();
            const ResultadoGuardar r = modelo.guardar();
            if (!r.ok) std::fprintf(stderr, "rechazado: %s\n", qPrintable(r.detalle));
        });
        // The same, with the time of the write alone.
        std::vector<double> soloEscritura;
        for (int i = 0; i < 7; ++i) {
            editar();
            QElapsedTimer t;
            t.start();
            modelo.guardar();
            soloEscritura.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(soloEscritura.begin(), soloEscritura.end());
        imprimir("1.000 ediciones + guardar() en una transacción", guardar);
        imprimir("guardar() solo (escritura, commit, colecciones)",
                 {soloEscritura[3], soloEscritura.front()});
        imprimir("Utilidades::NuevaColEmpl()", medir([] { Utilidades::NuevaColEmpl(); }));

        imprimir("filtro en memoria: Dpto contiene \"a\"", medir([&] {
                     modelo.ponerFiltro(FiltroEmpleado::contiene(kvDpto, QStringLiteral("a")));
                     modelo.ponerFiltro(std::nullopt);
                 }));
        imprimir("ordenar por Apellidos y volver al apodo", medir([&] {
                     modelo.ordenar(kvApellidos, true);
                     modelo.quitarOrden();
                 }));

        // The delete of one employee with ten years of shifts: timed once.
        const int clave = modelo.clave(0);
        Statement s = glbConexion.prepare("SELECT COUNT(*) FROM Turnos WHERE IdEmpleado = ?");
        s.bind(1, modelo.empleado(clave).id);
        s.step();
        const int n = s.getInt(0);
        modelo.eliminar(clave);
        QElapsedTimer t;
        t.start();
        const ResultadoGuardar r = modelo.guardar();
        std::printf("  %-58s %9.2f ms  (%d turnos)%s\n", "eliminar un empleado con sus turnos y guardar",
                    double(t.nsecsElapsed()) / 1e6, n, r.ok ? "" : " RECHAZADO");
        glbConexion.cerrar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
