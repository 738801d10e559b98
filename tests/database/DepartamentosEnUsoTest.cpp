// The shared list of departments in use, as the program's own writers leave
// the company: a change of departments is seen at once, a write that keeps
// them does not read every worked range again.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "database/BaseDatosEscritura.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/Transaction.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace BaseDatos;

constexpr int Lunes = 45292;

// Counts the full readings of the departments made on the connection.
class Lecturas {
public:
    explicit Lecturas(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Lecturas::traza, this);
    }
    ~Lecturas() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    int completas() const { return completas_; }

private:
    static int traza(unsigned, void* yo, void* stmt, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql && QByteArray(sql).contains("UNION SELECT Departamento FROM DtosTrabajados"))
            ++static_cast<Lecturas*>(yo)->completas_;
        return 0;
    }
    sqlite3* db_;
    int completas_ = 0;
};

struct Caso {
    const char* nombre;
    std::function<void(EmpresaPrueba&)> cambio;
    QStringList esperados;
    bool lecturaCompleta; // the change may need every worked range read again
};

class DepartamentosEnUso : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
        empresa.empleado(QStringLiteral("Luis"), QStringLiteral("Sala"));
        tipo() = empresa.tipoTurno(QStringLiteral("MA"), {{420, 900}});
        const int ana = 1;
        Transaction t(glbConexion);
        // Three weeks written by the program: the employee's own department,
        // and once a department of no employee.
        for (int d = 0; d < 21; ++d) DptoTrabajadoPorDefecto(ActualizaTurno(ana, Lunes + d, tipo()), tipo(), ana);
        const int bodega = ActualizaTurno(2, Lunes, tipo());
        ActualizaDptosTrabajados(bodega, tipo(), {{420, QStringLiteral("Bodega")}});
        t.commit();
    }
public:
    static int& tipo() {
        static int t = 0;
        return t;
    }

protected:
    EmpresaPrueba empresa;
};

TEST_P(DepartamentosEnUso, SeVenEnCuantoCambianYNoSeLeenOtraVezSiNoCambian) {
    const Caso& caso = GetParam();
    ASSERT_EQ(Varios::Departamentos(),
              QStringList({QStringLiteral("Bodega"), QStringLiteral("Cocina"), QStringLiteral("Sala")}));
    Lecturas lecturas(glbConexion.handle());

    caso.cambio(empresa);

    EXPECT_EQ(Varios::Departamentos(), caso.esperados);
    if (!caso.lecturaCompleta) {
        EXPECT_EQ(lecturas.completas(), 0);
    }
    // Asked again with nothing changed: the same list, nothing read.
    const int antes = lecturas.completas();
    EXPECT_EQ(Varios::Departamentos(), caso.esperados);
    EXPECT_EQ(lecturas.completas(), antes);
}

// The reading started when the company is opened runs on helper threads
// beside the planner's first steps: whatever is written before the list is
// first asked for (through the program or by another program) is in it.
TEST_P(DepartamentosEnUso, LaLecturaEmpezadaAlAbrirVeLoEscritoDespues) {
    const Caso& caso = GetParam();
    // Worked ranges enough for the reading to be made on helper threads.
    glbConexion.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                     "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT 1, 1, 'Cocina' FROM n");
    Lecturas lecturas(glbConexion.handle());
    Varios::LeerDepartamentosAlAbrir();

    caso.cambio(empresa);

    EXPECT_EQ(Varios::Departamentos(), caso.esperados);
    if (!caso.lecturaCompleta) {
        EXPECT_EQ(lecturas.completas(), 0);
    }
    // Later changes are seen as with a list read in the foreground.
    empresa.empleado(QStringLiteral("Zoe"), QStringLiteral("Zona"));
    EXPECT_EQ(Varios::Departamentos(), caso.esperados + QStringList{QStringLiteral("Zona")});
}

// A department written while the reading started at open is still going (the
// company's worked ranges read a slice at a time) is in the list.
TEST(DepartamentosAlAbrir, UnDepartamentoEscritoDuranteLaLecturaEstaEnLaLista) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
    const int tipo = empresa.tipoTurno(QStringLiteral("MA"), {{420, 900}});
    {
        // Enough worked ranges for many slices.
        Transaction t(glbConexion);
        Statement turno = glbConexion.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, ?, ?)");
        Statement dto = glbConexion.prepare(
            "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, 1, 'Cocina')");
        for (int d = 0; d < 200000; ++d) {
            turno.bindAll(Lunes + d, tipo).exec();
            turno.reset();
            dto.bindAll(glbConexion.lastInsertId()).exec();
            dto.reset();
        }
        t.commit();
    }
    // An empty name is no department.
    glbConexion.exec("UPDATE DtosTrabajados SET Departamento = '' WHERE IdDtoTrabajado = 5");
    Varios::LeerDepartamentosAlAbrir();
    // Written at once, while the slices are being read: the last range and an
    // employee change department, the first range gets a new one.
    glbConexion.exec("UPDATE DtosTrabajados SET Departamento = 'Bodega' WHERE IdDtoTrabajado = "
                     "(SELECT max(IdDtoTrabajado) FROM DtosTrabajados)");
    glbConexion.exec("UPDATE DtosTrabajados SET Departamento = 'Almacén' WHERE IdDtoTrabajado = "
                     "(SELECT min(IdDtoTrabajado) FROM DtosTrabajados)");
    glbConexion.exec("UPDATE Empleados SET Dpto = 'Sala' WHERE Apodo = 'Ana'");

    EXPECT_EQ(Varios::Departamentos(), QStringList({QStringLiteral("Almacén"), QStringLiteral("Bodega"),
                                                    QStringLiteral("Cocina"), QStringLiteral("Sala")}));
}

// The company connection closed and opened again on the same file while the
// reading started at open goes on (the backup copies window closed without
// restoring, a password that could not be set): the program's writes on the
// new connection go through at once, and the list is right.
TEST(DepartamentosAlAbrir, LaEmpresaAbiertaDeNuevoEscribeMientrasSeLeian) {
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
    const int tipo = empresa.tipoTurno(QStringLiteral("MA"), {{420, 900}});
    glbConexion.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
                     "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) SELECT 1, 1, 'Cocina' FROM n");
    Varios::LeerDepartamentosAlAbrir();

    glbConexion.cerrar();
    glbConexion.abrir(empresa.ruta());
    // Each write its own commit, as the shift entry makes them.
    for (int d = 0; d < 20; ++d) {
        const int turno = ActualizaTurno(1, Lunes + d, tipo);
        ASSERT_NE(turno, 0) << "day " << d;
        ActualizaDptosTrabajados(turno, tipo, {{420, QStringLiteral("Sala")}});
    }

    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM DtosTrabajados WHERE Departamento = 'Sala'").toInt(), 20);
    EXPECT_EQ(Varios::Departamentos(), QStringList({QStringLiteral("Cocina"), QStringLiteral("Sala")}));
}

const QString Bodega = QStringLiteral("Bodega");
const QString Cocina = QStringLiteral("Cocina");
const QString Sala = QStringLiteral("Sala");

INSTANTIATE_TEST_SUITE_P(
    Cambios, DepartamentosEnUso,
    ::testing::Values(
        Caso{"TurnoTecleado",
             [](EmpresaPrueba&) {
                 const int t = ActualizaTurno(1, Lunes + 3, DepartamentosEnUso::tipo());
                 DptoTrabajadoPorDefecto(t, DepartamentosEnUso::tipo(), 1);
             },
             {Bodega, Cocina, Sala}, false},
        Caso{"TurnoQuitado", [](EmpresaPrueba&) { ActualizaTurno(1, Lunes + 5, QuitarTurno); },
             {Bodega, Cocina, Sala}, false},
        Caso{"DepartamentoNuevoEnUnTurno",
             [](EmpresaPrueba&) {
                 const int t = ActualizaTurno(1, Lunes + 30, DepartamentosEnUso::tipo());
                 ActualizaDptosTrabajados(t, DepartamentosEnUso::tipo(), {{420, QStringLiteral("Almacén")}});
             },
             {QStringLiteral("Almacén"), Bodega, Cocina, Sala}, false},
        // The removed shift's department rows stay until the cleaning, and
        // so does its department in the list.
        Caso{"UltimoTurnoDeUnDepartamentoQuitado",
             [](EmpresaPrueba&) { ActualizaTurno(2, Lunes, QuitarTurno); }, {Bodega, Cocina, Sala}, false},
        Caso{"UltimoTurnoDeUnDepartamentoQuitadoYLimpieza",
             [](EmpresaPrueba&) {
                 ActualizaTurno(2, Lunes, QuitarTurno);
                 BaseDatos::LimpiarEmpresa(glbConexion);
             },
             {Cocina, Sala}, false},
        Caso{"DepartamentoDeUnEmpleadoCambiado",
             [](EmpresaPrueba&) { glbConexion.exec("UPDATE Empleados SET Dpto = 'Recepción' WHERE Apodo = 'Luis'"); },
             {Bodega, Cocina, QStringLiteral("Recepción")}, false},
        Caso{"EmpleadoNuevo", [](EmpresaPrueba& e) { e.empleado(QStringLiteral("Eva"), QStringLiteral("Terraza")); },
             {Bodega, Cocina, Sala, QStringLiteral("Terraza")}, false},
        Caso{"OtroProgramaEscribeEnElArchivo",
             [](EmpresaPrueba& e) {
                 Database otro(e.ruta());
                 sqlite3_busy_timeout(otro.handle(), 5000); // a reading of this program may be under way
                 otro.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (1, 1, 'Jardín')");
             },
             {Bodega, Cocina, QStringLiteral("Jardín"), Sala}, true},
        Caso{"CambioDeshecho",
             [](EmpresaPrueba&) {
                 glbConexion.exec("BEGIN");
                 glbConexion.exec("UPDATE Empleados SET Dpto = 'Recepción' WHERE Apodo = 'Luis'");
                 glbConexion.exec("ROLLBACK");
             },
             {Bodega, Cocina, Sala}, false}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
