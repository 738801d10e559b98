// kvlistaempleados: the employee list window on the large company: opening it
// (every employee read, the table and the department list filled, the window
// shown), a filter, a sort, the printout of the whole list, and 1,000 cell
// edits written by the close. Works on a copy of the company.
//   kvbench --conservar RUTA        (builds the company once)
//   kvlistaempleados RUTA
#include "core/Globales.h"
#include "employees/DelegadoEmpleados.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "employees/ImprimirListadoEmpleados.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: kvlistaempleados RUTA\n");
        return 1;
    }
    const QString copia = QString::fromLocal8Bit(argv[1]) + QStringLiteral(".lista.kvn");
    QFile::remove(copia);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), copia)) return 1;
    glbConexion.abrir(copia);
    // Any message would block a run by hand: it is printed and answered.
    ponerRespondedorMensajes([](const MensajeSolicitud& m) {
        std::printf("  [mensaje] %s\n", qPrintable(m.texto));
        return respuestaPorDefecto(m.estilo);
    });
    glbNombreEmpresa = QStringLiteral("Grande");
    {
        Statement s = glbConexion.prepare("SELECT COUNT(*) FROM Empleados");
        s.step();
        std::printf("Empleados: %d\n", s.getInt(0));
    }

    std::vector<double> abrir, filtro, orden, impresion;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QElapsedTimer t;
        t.start();
        auto* w = new FrmPrincipalEmpleados;
        w->show();
        QApplication::processEvents();
        abrir.push_back(ms(t));

        t.restart();
        w->logica().filtrar(FiltroEmpleado::contiene(kvApodo, QStringLiteral("1")));
        QApplication::processEvents();
        filtro.push_back(ms(t));
        w->logica().quitarFiltro();

        t.restart();
        w->logica().ordenar(ModeloTablaEmpleados::columnaDeCampo(kvDpto));
        QApplication::processEvents();
        orden.push_back(ms(t));

        t.restart();
        DestinoPaginas d(GeometriaImpresora::A4(true));
        ImprimirListadoEmpleados p(w->logica().filasImprimir(),
                                   {{kvApodo, 0}, {kvNombre, 2500}, {kvApellidos, 5000},
                                    {kvDpto, 8000}, {kvFechaAntig, 10000}},
                                   false);
        p.ImprListEmpl(d);
        impresion.push_back(ms(t));
        if (vuelta == 0) std::printf("Páginas del listado: %d\n", int(d.paginas().size()));
        w->close();
        delete w;
    }
    std::printf("  abrir y mostrar la lista            %8.1f ms (mediana de 5)\n", mediana(abrir));
    std::printf("  filtro (Apodo contiene \"1\")         %8.1f ms\n", mediana(filtro));
    std::printf("  ordenar por Dpto                    %8.1f ms\n", mediana(orden));
    std::printf("  instantánea e impresión (5 columnas) %7.1f ms\n", mediana(impresion));

    {
        QElapsedTimer t;
        t.start();
        const QStringList dptos = DelegadoEmpleados::DepartamentosEnUso();
        std::printf("  lista de departamentos (al desplegarla la primera vez) %6.1f ms  %d\n", ms(t),
                    int(dptos.size()) - 1);
    }

    // 1,000 cell edits typed into the table, written when the window closes.
    auto* w = new FrmPrincipalEmpleados;
    QAbstractItemModel* m = w->DGrid()->model();
    const int col = ModeloTablaEmpleados::columnaDeCampo(kvObservaciones);
    QElapsedTimer t;
    t.start();
    for (int f = 0; f < m->rowCount(); ++f)
        m->setData(m->index(f, col), QStringLiteral("Revisado %1").arg(f));
    const double editar = ms(t);
    t.restart();
    const bool cerrada = w->close();
    const double guardar = ms(t);
    std::printf("  %d ediciones en la tabla            %8.1f ms\n", m->rowCount(), editar);
    std::printf("  guardar al cerrar (una transacción) %8.1f ms  %s\n", guardar,
                cerrada ? "cerrada" : "NO CERRADA");
    delete w;
    glbConexion.cerrar();
    QFile::remove(copia);
    return 0;
}
