// kvtiposfiltrados: the shifts-by-type tree on a large company: opening it on
// the most used shift type, expanding an employee and the branch of all
// employees, and the refresh after one saved shift, against a full reload.
//   kvbench --conservar RUTA        (builds the company once)
//   kvtiposfiltrados RUTA
#include "core/Globales.h"
#include "platform/Statement.h"
#include "shifttypes/ArbolTiposFiltrados.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: kvtiposfiltrados RUTA\n");
        return 1;
    }
    glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
    int tipo = 0;
    long long turnos = 0;
    {
        Statement s = glbConexion.prepare(
            "SELECT IdTipoDia, COUNT(*) FROM Turnos GROUP BY IdTipoDia ORDER BY COUNT(*) DESC LIMIT 1");
        if (s.step()) {
            tipo = s.getInt(0);
            turnos = s.getInt64(1);
        }
    }
    std::printf("Tipo más usado: %d (%lld turnos)\n", tipo, turnos);
    ArbolTiposFiltrados a;
    QElapsedTimer t;
    t.start();
    a.Cargar(tipo);
    const double abrir = ms(t);
    std::printf("  abrir (empleados y días del tipo)        %8.1f ms  %d nodos, %d días\n", abrir, a.rowCount(),
                a.totalDias());
    t.restart();
    const QModelIndex emp = a.index(a.rowCount() / 2, 0);
    a.fetchMore(emp);
    std::printf("  expandir un empleado                     %8.1f ms  %d años\n", ms(t), a.rowCount(emp));
    t.restart();
    const QModelIndex todos = a.index(a.rowCount() - 1, 0);
    a.fetchMore(todos);
    std::printf("  expandir TODOS                           %8.1f ms  %d años\n", ms(t), a.rowCount(todos));

    // One saved shift: the employee's day changes to the type.
    const int idEmple = a.nodo(emp)->empleado;
    int dia = 0;
    {
        Statement s = glbConexion.prepare(
            "SELECT Dia FROM Turnos WHERE IdEmpleado = ? AND IdTipoDia <> ? ORDER BY Dia LIMIT 1");
        s.bindAll(idEmple, tipo);
        if (s.step()) dia = s.getInt(0);
    }
    glbConexion.exec("BEGIN");
    glbConexion.prepare("UPDATE Turnos SET IdTipoDia = ? WHERE IdEmpleado = ? AND Dia = ?")
        .bindAll(tipo, idEmple, dia)
        .exec();
    const int antes = a.consultas();
    t.restart();
    a.Cambiado(idEmple, dia);
    a.AplicarCambios();
    const double refresco = ms(t);
    std::printf("  refresco tras un turno guardado          %8.1f ms  %d consultas\n", refresco,
                a.consultas() - antes);
    t.restart();
    a.Cargar(tipo);
    std::printf("  recarga completa (comparación)           %8.1f ms\n", ms(t));
    glbConexion.exec("ROLLBACK");
    return 0;
}
