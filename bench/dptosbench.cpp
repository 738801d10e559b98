// dptosbench: opening the shift entry window and the department colours
// dialog on the large company kvbench --conservar keeps (work on a copy).
// Both take the departments from the one list the windows share, read on
// first use and again only after the company changed.
//   dptosbench RUTA
#include "Medicion.h"
#include "comments/ColoresDptos.h"
#include "database/BaseDatosEscritura.h"
#include "employees/DelegadoEmpleados.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/Statement.h"
#include "shifttypes/IntroducirHorarios.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

namespace {
// A write rolled back: the company counts as changed, so the shared list is
// read anew at its next use.
void cambiarEmpresa() {
    glbConexion.exec("BEGIN");
    glbConexion.exec("UPDATE Empleados SET Dpto = Dpto WHERE IdEmpleado = (SELECT MIN(IdEmpleado) FROM Empleados)");
    glbConexion.exec("ROLLBACK");
}
// A shift typed into a grid cell, as the grid writes it: the shift, then its
// departments (the employee's own). Each run types on the next day, so every
// write changes the file.
void teclearTurno(int empleado, int dia, int tipo) {
    static int n = 0;
    const int id = BaseDatos::ActualizaTurno(empleado, dia + 1 + (n++ % 200), tipo);
    BaseDatos::DptoTrabajadoPorDefecto(id, tipo, empleado);
}
} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: dptosbench RUTA\n");
        return 1;
    }
    glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
    glbRedondeoMin = 15;
    BaseDatos::ActualizaVacios();
    Utilidades::NuevaColEmpl();
    int empleado = 0, dia = 0;
    {
        Statement s = glbConexion.prepare(
            "SELECT Turnos.IdEmpleado, Turnos.Dia FROM Turnos JOIN DtosTrabajados USING (IdTurno) "
            "WHERE Turnos.IdTipoDia > 4 ORDER BY Turnos.Dia DESC LIMIT 1");
        if (s.step()) {
            empleado = s.getInt(0);
            dia = s.getInt(1);
        }
    }
    std::printf("Departamentos en uso: %lld (empleado %d, día %d)\n",
                (long long)Varios::Departamentos().size(), empleado, dia);

    Medicion::imprimir("unión de departamentos (la lectura de antes, cada vez)", Medicion::medir([] {
                           Statement s = glbConexion.prepare(
                               "SELECT Dpto FROM Empleados UNION SELECT Departamento FROM DtosTrabajados");
                           while (s.step()) {
                           }
                       }));
    Medicion::imprimir("Introducir horarios: abrir con el turno guardado", Medicion::medir([&] {
                           IntroducirHorarios w(empleado, dia);
                       }));
    Medicion::imprimir("Introducir horarios: primer uso de un departamento", Medicion::medir([&] {
                           cambiarEmpresa();
                           IntroducirHorarios w(empleado, dia);
                           if (w.modelo().rangos().empty()) return;
                           QComboBox* c = w.Dpto(w.modelo().rangos().front().numero);
                           QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
                           QApplication::sendEvent(c, &entrar);
                       }));
    Medicion::imprimir("Colores Dptos.: abrir tras un cambio de la empresa", Medicion::medir([] {
                           cambiarEmpresa();
                           ColoresDptos dlg;
                       }));
    Medicion::imprimir("Colores Dptos.: abrir con la lista ya leída", Medicion::medir([] { ColoresDptos dlg; }));

    // After a shift typed into a grid cell (the write is not timed: only what
    // the window then waits for).
    int tipo = 0;
    {
        Statement s = glbConexion.prepare("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        s.bind(1, empleado).bind(2, dia);
        if (s.step()) tipo = s.getInt(0);
    }
    const auto trasTeclear = [&](const char* nombre, const std::function<void()>& paso) {
        std::vector<double> ms;
        for (int i = 0; i < 5; ++i) {
            teclearTurno(empleado, dia, tipo);
            ms.push_back(Medicion::medir(paso, 1, false).mediana);
        }
        std::sort(ms.begin(), ms.end());
        Medicion::imprimir(nombre, {ms[ms.size() / 2], ms.front()});
    };
    trasTeclear("tras teclear un turno: desplegable de departamentos de Introducir horarios", [&] {
        IntroducirHorarios w(empleado, dia);
        if (w.modelo().rangos().empty()) return;
        QComboBox* c = w.Dpto(w.modelo().rangos().front().numero);
        QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(c, &entrar);
    });
    trasTeclear("tras teclear un turno: Colores Dptos.", [] { ColoresDptos dlg; });
    trasTeclear("tras teclear un turno: celda Dpto del listado de empleados", [] {
        const QStringList l = DelegadoEmpleados::DepartamentosEnUso();
        (void)l;
    });
    return 0;
}
