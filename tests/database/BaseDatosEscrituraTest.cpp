#include "database/BaseDatosEscritura.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "database/BaseDatosTiposTurno.h"
#include "platform/DbError.h"
#include "platform/Transaction.h"

#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

using namespace BaseDatos;

constexpr int Lunes = 45292; // 1 January 2024
constexpr int Martes = Lunes + 1;

const QString Raro = QStringLiteral("Sala 'B'; DROP TABLE Turnos; -- \"x\"");

// The main window as the writers see it: only its status bar.
class VentanaFalsa : public IVentanaPrincipal {
public:
    QWidget* ventana() override { return nullptr; }
    QStatusBar* StatusBar1() override { return &barra; }
    QProgressBar* ProgressBar1() override { return nullptr; }
    bool bolStatus() const override { return false; }
    void setBolStatus(bool) override {}
    QList<QWidget*> formularios() override { return {}; }
    QWidget* formularioActivo() override { return nullptr; }
    void PrincipalVacio() override {}
    QStatusBar barra;
};

class EscrituraTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
        luis = empresa.empleado(QStringLiteral("Luis"));
        partido = empresa.tipoTurno(QStringLiteral("PA"), {{h(8), h(14)}, {h(16), h(20)}});
        manana = empresa.tipoTurno(QStringLiteral("MA"), {{h(7), h(15)}});
        glbModificado = false;
    }
    int cuenta(const QString& sql) { return glbConexion.valor(sql.toUtf8().constData()).toInt(); }
    QString texto(const char* sql, int id) {
        Statement s = glbConexion.prepare(sql);
        s.bind(1, id);
        return s.step() ? s.getText(0) : QStringLiteral("<ninguno>");
    }
    void fallarAlInsertar(const char* tabla, const char* condicion) {
        glbConexion.exec(QStringLiteral("CREATE TRIGGER falla%1 BEFORE INSERT ON %1 WHEN %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'forzado'); END")
                             .arg(QLatin1String(tabla), QLatin1String(condicion)));
    }
    EmpresaPrueba empresa;
    int ana = 0, luis = 0, partido = 0, manana = 0;
};

TEST_F(EscrituraTest, OneShiftPerEmployeeDay) {
    const int id = ActualizaTurno(ana, Lunes, partido);
    EXPECT_GT(id, 0);
    EXPECT_EQ(ActualizaTurno(ana, Lunes, manana), id);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 1);
    EXPECT_EQ(cuenta("SELECT IdTipoDia FROM Turnos"), manana);

    // A day that broke the rule is brought back to one shift.
    empresa.turno(ana, Lunes + 1, 1);
    const int segundo = empresa.turno(ana, Lunes + 1, 2);
    const int primero = segundo - 1;
    EXPECT_EQ(ActualizaTurno(ana, Lunes + 1, 3), primero);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos WHERE Dia = 45293 AND IdTipoDia = 3"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos WHERE Dia = 45293"), 1);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(EscrituraTest, RemovingClearsTheShiftAndLeavesItsDepartmentsForTheCleaning) {
    EXPECT_EQ(ActualizaTurno(ana, Lunes, QuitarTurno), 0);
    EXPECT_TRUE(glbModificado);
    const int id = ActualizaTurno(ana, Lunes, partido);
    DptoTrabajadoPorDefecto(id, partido);
    ASSERT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 2);
    EXPECT_EQ(ActualizaTurno(ana, Lunes, QuitarTurno), id);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE IdTurno = " + QString::number(id)), 2);
    // A new shift on the same day gets a new id: the old rows never reach it.
    const int nuevo = ActualizaTurno(ana, Lunes, partido);
    EXPECT_NE(nuevo, id);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE IdTurno = " + QString::number(nuevo)),
              0);
}

TEST_F(EscrituraTest, MissingEmployeeIsToldRolledBackAndGivesZero) {
    VentanaFalsa ventana;
    ponerVentanaPrincipal(&ventana);
    EXPECT_EQ(ActualizaTurno(999, Lunes, partido), 0);
    ponerVentanaPrincipal(nullptr);
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 0);
    EXPECT_EQ(ventana.barra.currentMessage(),
              QStringLiteral("Ocurrió un error al actualizar los datos."));
    const auto& m = Respuestas::instancia().mostrados();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].texto, QStringLiteral("No es posible actualizar la base de datos porque no se "
                                         "encuentra el empleado solicitado."));
    EXPECT_EQ(m[0].estilo, Msg::Exclamation | Msg::HelpButton);
    EXPECT_EQ(m[0].contextoAyuda, 1033);
}

TEST_F(EscrituraTest, OtherFailuresShowTheGeneralMessage) {
    // An engine failure that is not a missing related row.
    glbConexion.exec("CREATE TRIGGER desborde BEFORE INSERT ON Turnos "
                     "BEGIN SELECT abs(-9223372036854775808); END");
    EXPECT_EQ(ActualizaTurno(ana, Lunes, 2), 0);
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("no se encuentra el empleado")));
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Ocurrió un error al actualizar los datos.")));
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 0);
}

TEST_F(EscrituraTest, ShiftWriteWorksInsideACallersTransaction) {
    {
        Transaction t(glbConexion);
        EXPECT_GT(ActualizaTurno(ana, Lunes, partido), 0);
        EXPECT_EQ(ActualizaTurno(999, Lunes, partido), 0); // rolls back only itself
        EXPECT_GT(ActualizaTurno(luis, Lunes, 1), 0);
        t.commit();
    }
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 2);
    {
        Transaction t(glbConexion);
        ActualizaTurno(ana, Lunes + 1, partido);
    } // the caller gave up: nothing of it stays
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 2);
}

TEST_F(EscrituraTest, DepartmentsPerRange) {
    const int id = ActualizaTurno(ana, Lunes, partido);
    ActualizaDptosTrabajados(id, partido, {{h(8), Raro}, {h(16), QStringLiteral("  ")}});
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 1);
    EXPECT_EQ(
        texto("SELECT Departamento FROM DtosTrabajados d JOIN Tramos t ON t.IdTramo = d.IdTramo "
              "WHERE d.IdTurno = ? AND t.Desde = 480",
              id),
        Raro);
    // Written again: replaced, not doubled; a start that is no range of the
    // type and a second entry for the same range write nothing.
    ActualizaDptosTrabajados(id, partido,
                             {{h(8), QStringLiteral("Barra")},
                              {h(16), QStringLiteral("Sala")},
                              {h(9), QStringLiteral("Nada")},
                              {h(8), QStringLiteral("Otra")}});
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 2);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE Departamento IN ('Barra', 'Sala')"),
              2);
    // No shift, no rows.
    ActualizaDptosTrabajados(0, partido, {{h(8), QStringLiteral("Barra")}});
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 2);
}

TEST_F(EscrituraTest, FailedDepartmentWriteKeepsThePreviousOnes) {
    const int id = ActualizaTurno(ana, Lunes, partido);
    ActualizaDptosTrabajados(id, partido,
                             {{h(8), QStringLiteral("Barra")}, {h(16), QStringLiteral("Sala")}});
    fallarAlInsertar("DtosTrabajados", "NEW.Departamento = 'FALLA'");
    EXPECT_THROW(
        ActualizaDptosTrabajados(
            id, partido, {{h(8), QStringLiteral("Cocina")}, {h(16), QStringLiteral("FALLA")}}),
        KvError);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE Departamento IN ('Barra', 'Sala')"),
              2);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 2);
}

TEST_F(EscrituraTest, EmployeesOwnDepartmentInEveryRange) {
    const int id = ActualizaTurno(ana, Lunes, partido);
    glbConexion.prepare("UPDATE Empleados SET Dpto = ? WHERE IdEmpleado = ?")
        .bindAll(Raro, ana)
        .exec();
    DptoTrabajadoPorDefecto(id, partido); // the employee is read from the shift
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados WHERE IdTurno = " + QString::number(id)),
              2);
    EXPECT_EQ(texto("SELECT DISTINCT Departamento FROM DtosTrabajados WHERE IdTurno = ?", id),
              Raro);

    const int deLuis = ActualizaTurno(luis, Lunes, partido);
    ActualizaDptosTrabajados(deLuis, partido, {{h(8), QStringLiteral("Barra")}});
    DptoTrabajadoPorDefecto(deLuis, partido, luis); // Luis has no department
    EXPECT_EQ(
        cuenta("SELECT count(*) FROM DtosTrabajados WHERE IdTurno = " + QString::number(deLuis)),
        0);
}

TEST_F(EscrituraTest, IncidenceValues) {
    auto valor = [&](int tipo) {
        Statement s = glbConexion.prepare(
            "SELECT Valor FROM Incidencias i JOIN DiaEmple d ON d.IdDiaEmple = i.IdDiaEmple "
            "WHERE d.IdEmpleado = ? AND d.Dia = ? AND i.IdIncidencia = ?");
        s.bindAll(ana, Lunes, tipo);
        return s.step() ? s.getDouble(0) : -999.0;
    };
    auto dias = [&] { return cuenta("SELECT count(*) FROM DiaEmple"); };
    glbConexion.exec("INSERT INTO TipoIncidencia (Nombre) VALUES ('Guardia')");
    const int otraIncidencia = int(glbConexion.lastInsertId());

    ActualizaIncidencia(ana, Lunes, 1, 0);
    EXPECT_EQ(dias(), 0);
    ActualizaIncidencia(ana, Lunes, 1, -1);
    EXPECT_EQ(dias(), 0);
    ActualizaIncidencia(ana, Lunes, 1, 2.5f);
    EXPECT_EQ(valor(1), 2.5);
    ActualizaIncidencia(ana, Lunes, otraIncidencia, 1);
    EXPECT_EQ(dias(), 1); // two types share one day record
    ActualizaIncidencia(ana, Lunes, 1, -1);
    EXPECT_EQ(valor(1), -1.0);
    ActualizaIncidencia(ana, Lunes, 1, 0);
    EXPECT_EQ(valor(1), -999.0);
    EXPECT_EQ(dias(), 1);
    ActualizaIncidencia(ana, Lunes, otraIncidencia, 0);
    EXPECT_EQ(dias(), 1); // the empty day record stays for the cleaning
    EXPECT_EQ(cuenta("SELECT count(*) FROM Incidencias"), 0);
}

TEST_F(EscrituraTest, CommentAndColourOfTheDay) {
    auto notas = [&] { return texto("SELECT Notas FROM DiaEmple WHERE IdEmpleado = ?", ana); };
    ActualizaComentario(ana, Lunes, QStringLiteral("   "));
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple"), 0);
    ActualizaComentario(ana, Lunes, Raro);
    EXPECT_EQ(notas(), Raro);
    ActualizaComentario(ana, Lunes, QStringLiteral("Llega tarde"));
    ActualizaColorDia(ana, Lunes, 255);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple"), 1);
    EXPECT_EQ(notas(), QStringLiteral("Llega tarde"));
    ActualizaComentario(ana, Lunes, {});
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple WHERE Notas = '' AND Color = 255"), 1);
    ActualizaColorDia(ana, Lunes, 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple"), 0);
}

// Emptying a comment keeps the day's row, its comment empty; the weekly
// grid's delete leaves it with no comment at all.
TEST_F(EscrituraTest, AnEmptiedCommentKeepsTheDaysRow) {
    ActualizaComentario(ana, Lunes, QStringLiteral("Llega tarde"));
    ActualizaComentario(ana, Lunes, QStringLiteral("  "));
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple WHERE IdEmpleado = " + QString::number(ana) +
                     " AND Notas = ''"),
              1);
    ActualizaComentario(ana, Martes, QStringLiteral("Cambia con Luis"));
    EliminaComentario(ana, Martes);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple WHERE IdEmpleado = " + QString::number(ana) +
                     " AND Notas IS NULL"),
              1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple"), 2);
    EXPECT_TRUE(BuscarComentario(ana, Lunes).isEmpty());
    EXPECT_TRUE(BuscarComentario(ana, Martes).isEmpty());
}

TEST_F(EscrituraTest, DayRecordWritersRefuseAMissingEmployeeAndLeaveNothingHalfWritten) {
    auto numero = [](auto&& f) {
        try {
            f();
        } catch (const KvError& e) {
            return e.numero();
        }
        return 0;
    };
    EXPECT_EQ(numero([&] { ActualizaIncidencia(999, Lunes, 1, 2); }),
              DbCodigo::RegistroRelacionado);
    EXPECT_EQ(numero([&] { ActualizaComentario(999, Lunes, QStringLiteral("x")); }),
              DbCodigo::RegistroRelacionado);
    // The day record made for a value that cannot be stored (no such
    // incidence type) goes with it.
    EXPECT_EQ(numero([&] { ActualizaIncidencia(ana, Lunes, 999, 2); }),
              DbCodigo::RegistroRelacionado);
    EXPECT_EQ(cuenta("SELECT count(*) FROM DiaEmple") + cuenta("SELECT count(*) FROM Incidencias"),
              0);
}

TEST_F(EscrituraTest, EveryWriterMarksTheCompanyChangedEvenWhenItFails) {
    const int id = ActualizaTurno(ana, Lunes, partido);
    const std::function<void()> escritores[] = {
        [&] { ActualizaTurno(999, Lunes, partido); },
        [&] { ActualizaDptosTrabajados(id, partido, {}); },
        [&] { DptoTrabajadoPorDefecto(id, partido); },
        [&] { ActualizaIncidencia(999, Lunes, 1, 1); },
        [&] { ActualizaComentario(ana, Lunes, QStringLiteral("x")); },
        [&] { ActualizaColorDia(ana, Lunes, 0); },
        [&] {
            GuardarTurnoTramos(999, Lunes, {{{h(1), h(2)}, {}}}, true);
        },
    };
    for (std::size_t i = 0; i < std::size(escritores); ++i) {
        glbModificado = false;
        try {
            escritores[i]();
        } catch (const KvError&) {
        }
        EXPECT_TRUE(glbModificado) << i;
    }
}

TEST_F(EscrituraTest, ShiftFromDrawnRangesIsAllOrNothing) {
    const int id = GuardarTurnoTramos(
        ana, Lunes,
        {{{h(16), h(20)}, QStringLiteral("Sala")}, {{h(8), h(14)}, QStringLiteral("Barra")}}, true);
    EXPECT_GT(id, 0);
    EXPECT_EQ(cuenta("SELECT IdTipoDia FROM Turnos"), partido); // found, whatever the order
    EXPECT_EQ(cuenta("SELECT count(*) FROM DtosTrabajados"), 2);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    const int tipos = cuenta("SELECT count(*) FROM TiposDia");
    // A new set of ranges: the type is created and told once written.
    GuardarTurnoTramos(luis, Lunes, {{{h(22), h(24)}, {}}}, true);
    EXPECT_EQ(cuenta("SELECT count(*) FROM TiposDia"), tipos + 1);
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("Asignado un nuevo Tipo de Turno A")));

    // A failing department write undoes the new type and the shift as well.
    fallarAlInsertar("DtosTrabajados", "NEW.Departamento = 'FALLA'");
    EXPECT_THROW(
        GuardarTurnoTramos(ana, Lunes + 1, {{{h(1), h(3)}, QStringLiteral("FALLA")}}, true),
        KvError);
    // A missing employee: told by the shift writer, and no type is left behind.
    Respuestas::instancia().limpiar();
    EXPECT_EQ(GuardarTurnoTramos(999, Lunes, {{{h(4), h(5)}, {}}}, true), 0);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no se encuentra el empleado")));
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("Asignado")));
    EXPECT_EQ(cuenta("SELECT count(*) FROM TiposDia"), tipos + 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos"), 2);

    // No ranges: the shift is removed.
    EXPECT_EQ(GuardarTurnoTramos(ana, Lunes, {}, false), id);
    EXPECT_EQ(cuenta("SELECT count(*) FROM Turnos WHERE IdEmpleado = " + QString::number(ana)), 0);
}

TEST_F(EscrituraTest, ShiftIntoAnotherFileReplacesThatDaysShift) {
    EmpresaPrueba otra;
    Database db(otra.ruta());
    db.exec("INSERT INTO Empleados (IdEmpleado, Apodo) VALUES (7, 'Eva')");
    InsertarTurnoDividir(db, 7, Lunes, 1);
    InsertarTurnoDividir(db, 7, Lunes, 2);
    EXPECT_EQ(db.valor("SELECT group_concat(IdTipoDia) FROM Turnos").toString(),
              QStringLiteral("2"));
    EXPECT_FALSE(glbModificado);
    EXPECT_THROW(InsertarTurnoDividir(db, 8, Lunes, 1), KvError);
}

} // namespace
