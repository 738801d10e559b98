// kvtiposfiltrados: the shifts-by-type window on a large company, on its most
// used shift type. The tree: opening it, expanding an employee and the branch
// of all employees, the refresh after one saved shift against a full reload.
// The window: the click on "  TODOS" (the list of every shift of the type,
// painted), a jump to the end of that list, the date order turned round and
// the nickname order, each with the memory it adds. Reads only.
//   kvbench --conservar RUTA        (builds the company once)
//   kvtiposfiltrados RUTA
#include "Medicion.h"
#include "core/Globales.h"
#include "platform/Statement.h"
#include "shifttypes/ArbolTiposFiltrados.h"
#include "shifttypes/ListaTiposFiltrados.h"
#include "shifttypes/frmTiposFiltrados.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <cstdio>

namespace {
double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Resident memory of this process, in MB.
double memoria() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A step of the window measured as the user sees it: done and painted. The
// time and the memory it leaves added, over several runs (after one unmeasured).
struct Paso {
    Medicion::Medida tiempo;
    double memoriaMax = 0;
};

Paso medirPaso(const std::function<void()>& antes, const std::function<void()>& paso, QWidget* pintar) {
    std::vector<double> t;
    Paso r;
    for (int i = 0; i < 8; ++i) {
        antes();
        QApplication::processEvents();
        const double m0 = memoria();
        QElapsedTimer reloj;
        reloj.start();
        paso();
        pintar->repaint();
        QApplication::processEvents();
        const double transcurrido = ms(reloj);
        const double m1 = memoria();
        if (i == 0) continue;
        t.push_back(transcurrido);
        r.memoriaMax = std::max(r.memoriaMax, m1 - m0);
    }
    std::sort(t.begin(), t.end());
    r.tiempo = {t[t.size() / 2], t.front()};
    return r;
}

void imprimirPaso(const char* que, const Paso& p, long long filas) {
    std::printf("  %-44s %8.1f ms (mejor %7.1f)  +%5.1f MB  %lld filas\n", que, p.tiempo.mediana, p.tiempo.mejor,
                p.memoriaMax, filas);
}
} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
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
    {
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
    }

    // The window, as the user sees it.
    std::printf("Ventana (memoria al empezar %.1f MB):\n", memoria());
    glbIdTipoDiaElegido = tipo;
    auto* w = new frmTiposFiltrados;
    w->resize(450, 445);
    w->show();
    QApplication::processEvents();
    ArbolTiposFiltrados* a = w->arbol();
    const QModelIndex todos = a->index(a->rowCount() - 1, 0);
    const QModelIndex primero = a->index(0, 0);
    QTableView* lv = w->ListView1();
    QWidget* vista = lv->viewport();
    auto enEmpleado = [&] { w->TrV()->setCurrentIndex(primero); };
    auto enTodos = [&] { w->TrV()->setCurrentIndex(todos); };
    {
        // The first click of a fresh window: what it adds to the memory of
        // the process (nothing freed earlier to reuse).
        const double m0 = memoria();
        QElapsedTimer r;
        r.start();
        enTodos();
        vista->repaint();
        QApplication::processEvents();
        const double t = ms(r);
        std::printf("  primer clic en TODOS                         %8.1f ms  +%5.1f MB\n", t, memoria() - m0);
    }
    const Paso clic = medirPaso(enEmpleado, enTodos, vista);
    imprimirPaso("clic en TODOS (lista pintada)", clic, w->lista()->rowCount());
    const Paso fin = medirPaso(
        [&] {
            enEmpleado();
            enTodos();
        },
        [&] { lv->verticalScrollBar()->setValue(lv->verticalScrollBar()->maximum()); }, vista);
    imprimirPaso("salto al final de TODOS", fin, w->lista()->rowCount());
    const Paso pagina = medirPaso([] {}, [&] {
        QScrollBar* b = lv->verticalScrollBar();
        b->setValue(b->value() > b->pageStep() ? b->value() - b->pageStep() : b->maximum());
    }, vista);
    imprimirPaso("una página hacia arriba", pagina, w->lista()->rowCount());
    enEmpleado();
    enTodos();
    const Paso fecha = medirPaso([] {}, [&] { w->ColumnClick(ListaTiposFiltrados::ColFecha); }, vista);
    imprimirPaso("orden por fecha (cada clic la invierte)", fecha, w->lista()->rowCount());
    const Paso apodo = medirPaso([] {}, [&] { w->ColumnClick(ListaTiposFiltrados::ColEmpleado); }, vista);
    imprimirPaso("orden por empleado (en memoria)", apodo, w->lista()->rowCount());
    std::printf("  memoria al terminar %.1f MB\n", memoria());
    w->close();
    delete w;
    return 0;
}
