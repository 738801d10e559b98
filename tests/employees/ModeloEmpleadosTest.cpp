/*
 * Checks the in-memory batch that the employee windows edit: values go in through ponerValor, rows
 * come and go through nuevo and eliminar, and nothing reaches the database until guardar or
 * guardarFila writes it. The fixture opens a company as the global connection, fills it and loads
 * the model, so a test can set what the model shows beside what SQL reads back. Rows are addressed
 * by a model key, which claveDeId finds from the database id. The global flag glbModificado and
 * the global employee collections are shared state, which is why SetUp resets them before loading.
 * The course tests add a CursosEmpleado, saved in the same call as its employee.
 */
#include "employees/ModeloEmpleados.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "employees/CursosEmpleado.h"

#include <gtest/gtest.h>

namespace {

// A small company: Ana, Bea and Carlos, the first two with a shift, its
// department worked, a day extra with an incidence value, and a course.
class ModeloEmpleadosTest : public ::testing::Test {
protected:
    // The order matters: the company must be the global connection before glbConexion is used, and
    // cargar comes last so that the model reads the finished data. Carlos is left without
    // department, shift or course, which gives the tests an employee with missing values.
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Sala"), 45000);
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"));
        carlos = empresa.empleado(QStringLiteral("Carlos"));
        const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
        glbConexion.exec("INSERT INTO TipoIncidencia (Nombre) VALUES ('Horas')");
        const qint64 tipoInc = glbConexion.lastInsertId();
        for (int e : {ana, bea}) {
            const int t = empresa.turno(e, 45292, m);
            glbConexion
                .prepare("INSERT INTO DtosTrabajados (IdTurno, Departamento) VALUES (?, 'Sala')")
                .bind(1, t)
                .exec();
            glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (?, 45292, 'n')")
                .bind(1, e)
                .exec();
            // The id has to be read here, before the next INSERT replaces it, because the
            // incidence hangs on this DiaEmple row.
            const qint64 dia = glbConexion.lastInsertId();
            glbConexion.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, 2)")
                .bindAll(dia, tipoInc)
                .exec();
            glbConexion.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso) VALUES (?, 'Higiene')")
                .bind(1, e)
                .exec();
        }
        Utilidades::NuevaColEmpl();
        // Cleared after the inserts so that a test finding it true knows a save of the model set
        // it.
        glbModificado = false;
        modelo.cargar();
    }

    // The query must have one placeholder for the id and yield a row whatever the data, as
    // COUNT(*) does; the result of step is therefore not looked at.
    int cuenta(const char* sql, int id) {
        Statement s = glbConexion.prepare(sql);
        s.bind(1, id);
        s.step();
        return s.getInt(0);
    }
    // A column name can't be bound as a parameter, so it is put into the SQL text; pass literals.
    // The marker for a missing row keeps a deleted employee apart from one whose column is empty,
    // which compares equal to QString().
    QString campoEnArchivo(const char* columna, int id) {
        Statement s = glbConexion.prepare(QStringLiteral("SELECT %1 FROM Empleados WHERE IdEmpleado = ?")
                                              .arg(QLatin1String(columna)));
        s.bind(1, id);
        return s.step() ? s.getText(0) : QStringLiteral("<sin fila>");
    }
    int empleadosEnArchivo() { return glbConexion.valor("SELECT COUNT(*) FROM Empleados").toInt(); }
    // Everything hanging on the employee, counted.
    int dependientes(int id) {
        // Ana and Bea have a row in each of the five tables. The last two counts go through Turnos
        // and DiaEmple, so they drop to zero as soon as those parents are gone, even if orphans
        // stayed behind; a delete test has to count these two tables whole as well.
        return cuenta("SELECT COUNT(*) FROM Turnos WHERE IdEmpleado = ?", id) +
               cuenta("SELECT COUNT(*) FROM DiaEmple WHERE IdEmpleado = ?", id) +
               cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ?", id) +
               cuenta("SELECT COUNT(*) FROM DtosTrabajados WHERE IdTurno IN "
                      "(SELECT IdTurno FROM Turnos WHERE IdEmpleado = ?)",
                      id) +
               cuenta("SELECT COUNT(*) FROM Incidencias WHERE IdDiaEmple IN "
                      "(SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ?)",
                      id);
    }
    // Compared before and after an operation to show that no row was added or lost. It doesn't see
    // changed values, so tests read the columns too.
    int totalFilas() {
        return glbConexion
            .valor("SELECT (SELECT COUNT(*) FROM Empleados) + (SELECT COUNT(*) FROM Turnos) + "
                   "(SELECT COUNT(*) FROM DtosTrabajados) + (SELECT COUNT(*) FROM DiaEmple) + "
                   "(SELECT COUNT(*) FROM Incidencias) + (SELECT COUNT(*) FROM Cursos)")
            .toInt();
    }

    // Members are destroyed in reverse order, so the model goes before the company it was loaded
    // from.
    EmpresaPrueba empresa;
    ModeloEmpleados modelo;
    // These are database ids, not model keys; turn them into keys with claveDeId before calling
    // the model.
    int ana = 0, bea = 0, carlos = 0;
};

// Follows the model's current order and filter, so it shows what a window would list rather than
// all loaded employees.
QStringList apodosVisibles(const ModeloEmpleados& m) {
    QStringList r;
    for (int i = 0; i < m.filas(); ++i) r << m.empleadoEnFila(i).apodo();
    return r;
}

} // namespace

TEST_F(ModeloEmpleadosTest, LoadsEveryEmployeeInNicknameOrder) {
    empresa.empleado(QStringLiteral("ñu"));
    empresa.empleado(QStringLiteral("Nora"));
    empresa.empleado(QStringLiteral("Óscar"));
    empresa.empleado(QStringLiteral("álvaro"));
    // The four employees were inserted after SetUp loaded the model, which doesn't notice them
    // until it is loaded again.
    modelo.cargar();
    // Comparing raw character codes would put Óscar, álvaro and ñu after all the unaccented names,
    // in that order. The expected list ignores case and accents, so álvaro comes before Ana.
    EXPECT_EQ(apodosVisibles(modelo),
              QStringList({"álvaro", "Ana", "Bea", "Carlos", "Nora", "ñu", "Óscar"}));
    const Empleado& a = modelo.empleado(modelo.claveDeId(ana));
    EXPECT_EQ(a.texto(kvDpto), QStringLiteral("Sala"));
    EXPECT_EQ(a.fecha(kvFechaAntig), 45000);
    // The same field reads as a day number or as text: 45000 is 15/03/2023, counted on the scale
    // where 45292 is 1 January 2024. A missing date is an empty optional, not zero.
    EXPECT_EQ(a.texto(kvFechaAntig), QStringLiteral("15/03/2023"));
    EXPECT_FALSE(a.fecha(kvCese).has_value());
    EXPECT_FALSE(modelo.hayCambios());
}

TEST_F(ModeloEmpleadosTest, DuplicateNicknameIsRefusedKeptForCorrectionThenSaved) {
    const int kAna = modelo.claveDeId(ana), kCarlos = modelo.claveDeId(carlos);
    EXPECT_EQ(modelo.ponerValor(kCarlos, kvDpto, QStringLiteral(" Barra ")), MotivoRechazo::Ninguno);
    // Case and accents do not make another nickname; the value stays for correction.
    EXPECT_EQ(modelo.ponerValor(kAna, kvApodo, QStringLiteral("BÉA")), MotivoRechazo::ApodoDuplicado);
    EXPECT_EQ(modelo.empleado(kAna).apodo(), QStringLiteral("BÉA"));

    // The refused nickname is still in the model, so guardar finds it again and refuses the whole
    // batch, Carlos's valid department included. The result carries the key of the offending row,
    // so that a window can go to it.
    ResultadoGuardar r = modelo.guardar();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.motivo, MotivoRechazo::ApodoDuplicado);
    EXPECT_EQ(r.clave, kAna);
    // Nothing written, nothing pending lost, no transaction left open.
    EXPECT_EQ(campoEnArchivo("Apodo", ana), QStringLiteral("Ana"));
    EXPECT_EQ(campoEnArchivo("Dpto", carlos), QString());
    EXPECT_FALSE(glbConexion.enTransaccion());
    EXPECT_FALSE(glbModificado);
    EXPECT_TRUE(modelo.hayCambios());
    // The value was typed as " Barra " and is held without the outer spaces.
    EXPECT_EQ(modelo.empleado(kCarlos).texto(kvDpto), QStringLiteral("Barra"));

    // Fixed: the whole batch, the edit made before the refusal included, is written.
    EXPECT_EQ(modelo.ponerValor(kAna, kvApodo, QStringLiteral("Anita")), MotivoRechazo::Ninguno);
    r = modelo.guardar();
    ASSERT_TRUE(r.ok) << qPrintable(r.detalle);
    EXPECT_EQ(campoEnArchivo("Apodo", ana), QStringLiteral("Anita"));
    EXPECT_EQ(campoEnArchivo("Dpto", carlos), QStringLiteral("Barra"));
    EXPECT_FALSE(modelo.hayCambios());
    EXPECT_TRUE(glbModificado);
    // The employee collections follow the file.
    ASSERT_NE(glbColApodos.buscar(QString::number(ana)), nullptr);
    EXPECT_EQ(*glbColApodos.buscar(QString::number(ana)), QStringLiteral("Anita"));
}

TEST_F(ModeloEmpleadosTest, NicknameChecksInsideTheBatch) {
    // Two new rows with one nickname; then a swap of two nicknames, which is fine.
    const int n1 = modelo.nuevo(), n2 = modelo.nuevo();
    // Both new rows are unsaved, so this clash can be found only by comparing pending rows with
    // each other, not by asking the database.
    modelo.ponerValor(n1, kvApodo, QStringLiteral("Zoe"));
    EXPECT_EQ(modelo.ponerValor(n2, kvApodo, QStringLiteral("zoé")), MotivoRechazo::ApodoDuplicado);
    ResultadoGuardar r = modelo.guardar();
    EXPECT_EQ(r.motivo, MotivoRechazo::ApodoDuplicado);
    EXPECT_EQ(empleadosEnArchivo(), 3);

    modelo.ponerValor(n2, kvApodo, QStringLiteral("Zacarías"));
    const int kAna = modelo.claveDeId(ana), kBea = modelo.claveDeId(bea);
    // At this moment Bea still holds the nickname, so this step collides and its result is not
    // checked. The next line frees it, and guardar judges the final state of the batch, not the
    // path to it.
    modelo.ponerValor(kAna, kvApodo, QStringLiteral("Bea"));
    modelo.ponerValor(kBea, kvApodo, QStringLiteral("Ana"));
    r = modelo.guardar();
    ASSERT_TRUE(r.ok) << qPrintable(r.detalle);
    EXPECT_EQ(campoEnArchivo("Apodo", ana), QStringLiteral("Bea"));
    EXPECT_EQ(campoEnArchivo("Apodo", bea), QStringLiteral("Ana"));
    EXPECT_EQ(empleadosEnArchivo(), 5);
    // New rows keep their keys and now carry their ids.
    EXPECT_GT(modelo.empleado(n1).id, 0);
    // The key handed out by nuevo outlives the save, so a window may keep it; after saving, the
    // new id leads back to the same key.
    EXPECT_EQ(modelo.claveDeId(modelo.empleado(n1).id), n1);

    // A blank nickname is not taken at all.
    EXPECT_EQ(modelo.ponerValor(kAna, kvApodo, QStringLiteral("   ")), MotivoRechazo::ApodoVacio);
    // Unlike a duplicate, which stays in the row for correction, a blank nickname leaves the
    // previous value in place.
    EXPECT_EQ(modelo.empleado(kAna).apodo(), QStringLiteral("Bea"));
}

TEST_F(ModeloEmpleadosTest, EmptyNewRowsAndNothingPending) {
    // Nothing pending: nothing written, the company's flag untouched.
    const int antes = totalFilas();
    EXPECT_TRUE(modelo.guardar().ok);
    EXPECT_FALSE(glbModificado);
    // An edit put back as it was is no change.
    const int kBea = modelo.claveDeId(bea);
    // Cocina is the loaded value, so hayCambios has to compare against what was read; a flag
    // raised at the first edit would still be set here.
    modelo.ponerValor(kBea, kvDpto, QStringLiteral("Sala"));
    modelo.ponerValor(kBea, kvDpto, QStringLiteral("Cocina"));
    EXPECT_FALSE(modelo.hayCambios());
    // A new row left empty, alone, is no change and writes nothing.
    const int vacia = modelo.nuevo();
    EXPECT_FALSE(modelo.hayCambios());
    // The save succeeds but doesn't discard the empty row: the same key is named in the refusal
    // further down.
    EXPECT_TRUE(modelo.guardar().ok);
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(totalFilas(), antes);

    // Beside another change it is refused, and named.
    modelo.ponerValor(kBea, kvNombre, QStringLiteral("Beatriz"));
    ResultadoGuardar r = modelo.guardar();
    EXPECT_EQ(r.motivo, MotivoRechazo::FilaVacia);
    EXPECT_EQ(r.clave, vacia);
    EXPECT_EQ(Empleados::TextoRechazo(r.motivo, VentanaEmpleados::Lista),
              QStringLiteral("No es posible insertar una fila (un empleado) sin datos"));
    EXPECT_EQ(Empleados::AyudaRechazo(r.motivo, VentanaEmpleados::Lista), 0);
    // Bea's new name was valid, but a refusal of any row holds back the whole batch.
    EXPECT_EQ(campoEnArchivo("Nombre", bea), QString());

    // A new row with data but no nickname.
    modelo.ponerValor(vacia, kvCiudad, QStringLiteral("Soria"));
    // With a city the row is no longer empty, so the same key is now refused for its missing
    // nickname instead.
    r = modelo.guardar();
    EXPECT_EQ(r.motivo, MotivoRechazo::ApodoVacio);
    EXPECT_EQ(r.clave, vacia);
    EXPECT_EQ(Empleados::TextoRechazo(r.motivo, VentanaEmpleados::ListaSegundo),
              QStringLiteral("No es posible dejar en blanco el apodo del empleado.\nSe invalidarán "
                             "los cambios realizados en este formulario."));
    EXPECT_EQ(totalFilas(), antes);
}

TEST_F(ModeloEmpleadosTest, RestaurarDropsTheWholeBatch) {
    // Sorting by something other than the nickname lets the test tell a kept order from a return
    // to the loading order.
    modelo.ordenar(kvDpto, true);
    const QStringList antes = apodosVisibles(modelo);
    const int n = modelo.nuevo();
    modelo.ponerValor(n, kvApodo, QStringLiteral("Diego"));
    modelo.ponerValor(modelo.claveDeId(ana), kvCalle, QStringLiteral("Mayor 1"));
    ASSERT_EQ(modelo.eliminar(modelo.claveDeId(bea)), MotivoRechazo::Ninguno);
    // Three loaded, one added and one deleted: 3 + 1 - 1 = 3. Pending deletes leave the visible
    // rows at once, before any save.
    EXPECT_EQ(modelo.filas(), 3);
    EXPECT_TRUE(modelo.hayCambios());

    modelo.restaurar();
    EXPECT_FALSE(modelo.hayCambios());
    EXPECT_EQ(apodosVisibles(modelo), antes);
    EXPECT_EQ(modelo.empleado(modelo.claveDeId(ana)).texto(kvCalle), QString());
    // The key of a discarded new row is no longer valid, and fila answers -1 for it. The sort
    // field survives, as it belongs to the view and not to the batch.
    EXPECT_EQ(modelo.fila(n), -1);
    EXPECT_EQ(modelo.campoOrden(), int(kvDpto));
    EXPECT_TRUE(modelo.guardar().ok);
    EXPECT_FALSE(glbModificado);
}

TEST_F(ModeloEmpleadosTest, DeleteRulesAndTheCascade) {
    // Under a filter that shows one row the company still has three: allowed.
    EXPECT_EQ(modelo.ponerFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("ana"))), 1);
    EXPECT_EQ(modelo.eliminar(modelo.claveDeId(ana)), MotivoRechazo::Ninguno);
    EXPECT_EQ(modelo.filas(), 0);
    modelo.ponerFiltro(std::nullopt);
    // A row whose pending nickname could not be saved is deleted all the same.
    modelo.ponerValor(modelo.claveDeId(carlos), kvApodo, QStringLiteral("BEA"));
    // Ana is already marked for deletion, so this leaves Bea alone; the check counts the employees
    // remaining in the batch, not those still in the database.
    EXPECT_EQ(modelo.eliminar(modelo.claveDeId(carlos)), MotivoRechazo::Ninguno);
    // The last employee stays.
    EXPECT_EQ(modelo.eliminar(modelo.claveDeId(bea)), MotivoRechazo::UltimoEmpleado);
    EXPECT_EQ(Empleados::TextoUltimoEmpleado(),
              QStringLiteral("No es posible borrar este empleado. Al menos tiene que haber un "
                             "empleado en la empresa."));

    // The schema's cascades are not what deletes the dependants.
    glbConexion.exec("PRAGMA foreign_keys = OFF");
    const int beaAntes = dependientes(bea);
    ASSERT_GT(dependientes(ana), 0);
    const ResultadoGuardar r = modelo.guardar();
    // Restored before the assertion, since a failing ASSERT leaves the test at once and would skip
    // it.
    glbConexion.exec("PRAGMA foreign_keys = ON");
    ASSERT_TRUE(r.ok) << qPrintable(r.detalle);
    EXPECT_EQ(empleadosEnArchivo(), 1);
    EXPECT_EQ(dependientes(ana), 0);
    EXPECT_EQ(dependientes(carlos), 0);
    // Counted over the whole table to catch orphans that dependientes can't see: of the two rows
    // from SetUp, Bea's alone may remain.
    EXPECT_EQ(glbConexion.valor("SELECT COUNT(*) FROM DtosTrabajados").toInt(), 1);
    EXPECT_EQ(glbConexion.valor("SELECT COUNT(*) FROM Incidencias").toInt(), 1);
    EXPECT_EQ(dependientes(bea), beaAntes);
    EXPECT_EQ(modelo.total(), 1);
    EXPECT_EQ(glbColEmpl.buscar(QString::number(ana)), nullptr);
}

TEST_F(ModeloEmpleadosTest, TheLastEmployeeGoesOnlyForAnotherWithData) {
    // Down to one employee, then the first-employee path of the card: a new
    // row first, then the delete.
    modelo.eliminar(modelo.claveDeId(ana));
    modelo.eliminar(modelo.claveDeId(bea));
    ASSERT_TRUE(modelo.guardar().ok);
    // The new row must exist before Carlos is deleted; otherwise eliminar would refuse him as the
    // last employee. An empty row is enough for eliminar but not for guardar, which refuses the
    // batch below.
    const int n = modelo.nuevo();
    EXPECT_EQ(modelo.eliminar(modelo.claveDeId(carlos)), MotivoRechazo::Ninguno);
    // Left empty, the company would have nobody.
    ResultadoGuardar r = modelo.guardar();
    EXPECT_EQ(r.motivo, MotivoRechazo::UltimoEmpleado);
    EXPECT_EQ(Empleados::TextoRechazo(r.motivo, VentanaEmpleados::Ficha),
              QStringLiteral("Para seguir trabajando con la aplicación necesita introducir al "
                             "menos un empleado"));
    EXPECT_EQ(empleadosEnArchivo(), 1);
    modelo.ponerValor(n, kvApodo, QStringLiteral("Dora"));
    ASSERT_TRUE(modelo.guardar().ok);
    // Carlos leaves and Dora enters in one save, so the count stays at one.
    EXPECT_EQ(empleadosEnArchivo(), 1);
    EXPECT_EQ(campoEnArchivo("Apodo", modelo.empleado(n).id), QStringLiteral("Dora"));
}

TEST_F(ModeloEmpleadosTest, AFailureMidwayLeavesTheFileAsBefore) {
    modelo.eliminar(modelo.claveDeId(ana));
    modelo.ponerValor(modelo.claveDeId(bea), kvApodo, QStringLiteral("Beatriz"));
    const int n = modelo.nuevo();
    modelo.ponerValor(n, kvApodo, QStringLiteral("Eva"));
    // Someone else took "EVA" after the model was read: the insert fails
    // after the delete and the edit ran.
    empresa.empleado(QStringLiteral("EVA"));
    // Taken after the outside insert, so EVA is part of the state that the failed save must
    // restore.
    const int antes = totalFilas();
    const ResultadoGuardar r = modelo.guardar();
    EXPECT_FALSE(r.ok);
    // The model never read EVA, so its own check has nothing to object to and the clash appears
    // while writing. It is still reported as a duplicate, with the key of the new row, and the
    // delete and edit already done are rolled back.
    EXPECT_EQ(r.motivo, MotivoRechazo::ApodoDuplicado);
    EXPECT_EQ(r.clave, n);
    EXPECT_EQ(totalFilas(), antes);
    EXPECT_EQ(campoEnArchivo("Apodo", ana), QStringLiteral("Ana"));
    EXPECT_GT(dependientes(ana), 0);
    EXPECT_EQ(campoEnArchivo("Apodo", bea), QStringLiteral("Bea"));
    EXPECT_FALSE(glbConexion.enTransaccion());
    EXPECT_TRUE(modelo.hayCambios());
    EXPECT_TRUE(modelo.pendiente(n));
    // Corrected, the same batch goes through.
    modelo.ponerValor(n, kvApodo, QStringLiteral("Eva María"));
    ASSERT_TRUE(modelo.guardar().ok);
    EXPECT_EQ(campoEnArchivo("Apodo", ana), QStringLiteral("<sin fila>"));
    EXPECT_EQ(campoEnArchivo("Apodo", bea), QStringLiteral("Beatriz"));
}

TEST_F(ModeloEmpleadosTest, OneRowAndItsCoursesSavedTogether) {
    const int kAna = modelo.claveDeId(ana), kBea = modelo.claveDeId(bea);
    modelo.ponerValor(kBea, kvTfno1, QStringLiteral("600"));
    modelo.ponerValor(kAna, kvTfno1, QStringLiteral("700"));
    CursosEmpleado cursos;
    cursos.cargar(glbConexion, ana);
    ASSERT_EQ(cursos.filas(), 1);
    const int c = cursos.nuevo();
    ASSERT_TRUE(cursos.ponerTexto(c, CursosEmpleado::ColNombre, QStringLiteral("Alérgenos")));
    ASSERT_TRUE(cursos.ponerTexto(c, CursosEmpleado::ColFecha, QStringLiteral("5-mar-2024")));
    // Row 0 is the Higiene course loaded from the database, so this save has to update one course
    // and insert another.
    ASSERT_TRUE(cursos.ponerTexto(0, CursosEmpleado::ColValoracion, QStringLiteral("Apto")));
    cursos.nuevo(); // a course row left empty is not written

    // Writes Ana's row and her courses and leaves the other pending rows alone, so Bea's phone
    // must still be waiting afterwards.
    ASSERT_TRUE(modelo.guardarFila(kAna, &cursos).ok);
    EXPECT_EQ(campoEnArchivo("Tfno1", ana), QStringLiteral("700"));
    EXPECT_EQ(campoEnArchivo("Tfno1", bea), QString()); // still pending
    EXPECT_TRUE(modelo.pendiente(kBea));
    EXPECT_FALSE(modelo.pendiente(kAna));
    EXPECT_FALSE(cursos.hayCambios());
    // Higiene and Alérgenos remain; the empty third row is dropped by the save.
    EXPECT_EQ(cursos.filas(), 2);
    EXPECT_GT(cursos.fila(1).idCurso, 0);
    // The typed 5-mar-2024 is stored as a day number: 45292 is 1 January 2024, and 31 + 29 + 4
    // days later gives 45356.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ? AND fechaCurso = 45356 "
                     "AND NombreCurso = 'Alérgenos'",
                     ana),
              1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ? AND Valoracion = 'Apto'", ana),
              1);

    // A new employee with a course: the course takes the new id, in the same write.
    const int n = modelo.nuevo();
    CursosEmpleado nuevos;
    // Id 0 stands for an employee not saved yet; the save fills in the real id, as idEmpleado
    // shows below.
    nuevos.cargar(glbConexion, 0);
    nuevos.ponerTexto(nuevos.nuevo(), CursosEmpleado::ColNombre, QStringLiteral("PRL"));
    // A course doesn't make up for an empty employee row: the refusal comes from the employee, and
    // the courses stay pending for the next attempt.
    EXPECT_EQ(modelo.guardarFila(n, &nuevos).motivo, MotivoRechazo::FilaVacia);
    modelo.ponerValor(n, kvApodo, QStringLiteral("Fede"));
    ASSERT_TRUE(modelo.guardarFila(n, &nuevos).ok);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ?", modelo.empleado(n).id), 1);
    EXPECT_EQ(nuevos.idEmpleado(), modelo.empleado(n).id);

    // Deleting a course and editing another.
    cursos.eliminar(0);
    // Deleting row 0 moved Alérgenos up into its place, so index 0 now means another course. An
    // empty text clears the date, which is stored as NULL.
    cursos.ponerTexto(0, CursosEmpleado::ColFecha, QString());
    // guardar takes the whole batch rather than one row, so it needs the key to know whose courses
    // these are.
    ASSERT_TRUE(modelo.guardar(&cursos, kAna).ok);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ? AND fechaCurso IS NULL", ana), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM Cursos WHERE IdEmpleado = ?", ana), 1);
}

TEST(CursosEmpleado, LimitsOfTheCourseCells) {
    using C = CursosEmpleado;
    const QString largo = QString(50, QLatin1Char('x'));
    // Each limit is tried at its last accepted length and one beyond: 50 and 51 characters for the
    // name, 12 and 13 for the assessment. The padded name has 54 characters but passes, because
    // outer spaces don't count. 29/02/2024 exists, as 2024 is a leap year; 31/02/2024 doesn't.
    const struct {
        C::Columna col;
        QString texto;
        const char* rechazo; // nullptr: taken
    } casos[] = {
        {C::ColNombre, largo, nullptr},
        {C::ColNombre, largo + QLatin1Char('x'), "La longitud máxima de este campo es de 50 caracteres"},
        {C::ColNombre, QStringLiteral("  ") + largo + QStringLiteral("  "), nullptr},
        {C::ColValoracion, QString(12, QLatin1Char('v')), nullptr},
        {C::ColValoracion, QString(13, QLatin1Char('v')),
         "La longitud máxima de la valoración de un curso es de 12 caracteres"},
        {C::ColFecha, QString(), nullptr},
        {C::ColFecha, QStringLiteral("29/02/2024"), nullptr},
        {C::ColFecha, QStringLiteral("31/02/2024"), "Ha de introducir una fecha en este campo"},
        {C::ColFecha, QStringLiteral("mañana"), "Ha de introducir una fecha en este campo"},
    };
    for (const auto& c : casos) {
        const auto r = C::Rechazo(c.col, c.texto);
        // value_or turns a missing refusal into an empty text, so the case fails with a readable
        // comparison instead of reading an empty optional.
        if (c.rechazo) EXPECT_EQ(r.value_or(QString()), QString::fromUtf8(c.rechazo)) << qPrintable(c.texto);
        else EXPECT_FALSE(r.has_value()) << qPrintable(c.texto);
    }
    C cursos;
    const int f = cursos.nuevo();
    // A refused course text doesn't enter the cell, so the date stays unset.
    EXPECT_FALSE(cursos.ponerTexto(f, C::ColFecha, QStringLiteral("31/02/2024")));
    EXPECT_FALSE(cursos.fila(f).fecha.has_value());
}

TEST_F(ModeloEmpleadosTest, SortFilterAndSnapshotSeeThePendingValues) {
    modelo.alternarOrden(kvDpto); // missing first, then Cocina, Sala
    EXPECT_EQ(apodosVisibles(modelo), QStringList({"Carlos", "Bea", "Ana"}));
    // The same field again reverses the direction; changing to another field starts ascending once
    // more.
    modelo.alternarOrden(kvDpto);
    EXPECT_FALSE(modelo.ordenAscendente());
    EXPECT_EQ(apodosVisibles(modelo), QStringList({"Ana", "Bea", "Carlos"}));
    modelo.alternarOrden(kvApodo);
    EXPECT_TRUE(modelo.ordenAscendente());

    modelo.ponerValor(modelo.claveDeId(carlos), kvDpto, QStringLiteral("Sala"));
    // Two rows match: Ana from the database and Carlos through his unsaved edit. The comparison
    // ignores case.
    EXPECT_EQ(modelo.ponerFiltro(FiltroEmpleado::igualA(kvDpto, QStringLiteral("sala"))), 2);
    // A numeric range on a text field raises error 5, and the filter in force stays, so two rows
    // are still visible.
    EXPECT_EQ(numeroDeError([&] { modelo.ponerFiltro(FiltroEmpleado::entre(kvDpto, 1, 2)); }), 5);
    EXPECT_EQ(modelo.filas(), 2);
    const std::vector<Empleado> foto = modelo.instantanea();
    ASSERT_EQ(foto.size(), 2u);
    EXPECT_EQ(foto[1].apodo(), QStringLiteral("Carlos"));
    EXPECT_EQ(foto[1].texto(kvDpto), QStringLiteral("Sala"));
    // A date typed in any Spanish form; an unreadable one is refused.
    EXPECT_EQ(modelo.ponerValor(modelo.claveDeId(carlos), kvCese, QStringLiteral("1 de enero de 2024")),
              MotivoRechazo::Ninguno);
    EXPECT_EQ(modelo.empleado(modelo.claveDeId(carlos)).fecha(kvCese), 45292);
    EXPECT_EQ(modelo.ponerValor(modelo.claveDeId(carlos), kvCese, QStringLiteral("30/02/2024")),
              MotivoRechazo::Otro);
    // The refused date didn't overwrite the good one: 45292, 1 January 2024, is still there.
    EXPECT_EQ(modelo.empleado(modelo.claveDeId(carlos)).fecha(kvCese), 45292);
}

TEST_F(ModeloEmpleadosTest, AnEngineFailureIsToldInTheWindowsWordsAndKeepsTheBatch) {
    Respuestas::instancia().limpiar();
    modelo.ponerValor(modelo.claveDeId(bea), kvEmail, QStringLiteral("bea@example.org"));
    glbConexion.exec("PRAGMA query_only = ON");
    // query_only makes SQLite reject the write itself, which gives a failure that no check of the
    // data could foresee. It is switched off right after the save, before any assertion can end
    // the test.
    const ResultadoGuardar r = modelo.guardar();
    glbConexion.exec("PRAGMA query_only = OFF");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.motivo, MotivoRechazo::Otro);
    EXPECT_FALSE(r.detalle.isEmpty());
    EXPECT_FALSE(glbConexion.enTransaccion());
    EXPECT_TRUE(modelo.hayCambios());

    // Each window words the same failure its own way; of the three, the list alone shows the
    // engine's detail.
    const struct {
        VentanaEmpleados ventana;
        QString inicio;
    } casos[] = {
        {VentanaEmpleados::Lista, QStringLiteral("Ocurrió una excepción al actualizar el formulario:\n") + r.detalle +
                                      QStringLiteral("\n\nRevise los datos introducidos y vuelva a cerrar la ventana")},
        {VentanaEmpleados::ListaSegundo,
         QStringLiteral("La excepción no ha podido ser solucionada.\n\nEs posible que se invaliden los "
                        "cambios\nrealizados en este formulario.")},
        {VentanaEmpleados::Ficha, QStringLiteral("Hubo un error al actualizar el formulario")},
    };
    for (const auto& c : casos) {
        Empleados::MostrarRechazo(r, c.ventana);
        // Must be an ASSERT: calling last() on an empty list is not allowed.
        ASSERT_FALSE(Respuestas::instancia().mostrados().isEmpty());
        const MensajeSolicitud m = Respuestas::instancia().mostrados().last();
        EXPECT_EQ(m.texto, c.inicio);
        EXPECT_EQ(m.contextoAyuda, 1033);
        EXPECT_TRUE(m.estilo & Msg::Exclamation);
        EXPECT_TRUE(m.estilo & Msg::HelpButton);
    }
    // The card shows nothing for an empty row it drops on closing.
    const int antes = int(Respuestas::instancia().mostrados().size());
    Empleados::MostrarRechazo({false, 0, MotivoRechazo::FilaVacia, {}}, VentanaEmpleados::Ficha);
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), antes);

    // The failed save kept the pending edit, so it goes through once writing is possible again,
    // with nothing retyped.
    ASSERT_TRUE(modelo.guardar().ok);
    EXPECT_EQ(campoEnArchivo("Email", bea), QStringLiteral("bea@example.org"));
}

TEST_F(ModeloEmpleadosTest, TwoWindowsEditingOneEmployeeKeepBothChanges) {
    // The list and the card each hold a model; each writes only what it changed.
    ModeloEmpleados ficha;
    ficha.cargar();
    modelo.ponerValor(modelo.claveDeId(ana), kvTfno1, QStringLiteral("600 000 000"));
    ficha.ponerValor(ficha.claveDeId(ana), kvEmail, QStringLiteral("ana@example.org"));
    ASSERT_TRUE(ficha.guardarFila(ficha.claveDeId(ana)).ok);
    // This model still holds the email as it was before the card's save. Writing the full row
    // would put that old value back; writing just the changed columns keeps both edits.
    ASSERT_TRUE(modelo.guardar().ok);
    EXPECT_EQ(campoEnArchivo("Tfno1", ana), QStringLiteral("600 000 000"));
    EXPECT_EQ(campoEnArchivo("Email", ana), QStringLiteral("ana@example.org"));
    EXPECT_EQ(campoEnArchivo("Dpto", ana), QStringLiteral("Sala"));
}

TEST_F(ModeloEmpleadosTest, ANicknameFreedInTheBatchCanBeTakenInIt) {
    // Carlos takes the nickname of Ana, who goes; a new row takes Bea's, who
    // gets another.
    modelo.eliminar(modelo.claveDeId(ana));
    EXPECT_EQ(modelo.ponerValor(modelo.claveDeId(carlos), kvApodo, QStringLiteral("ANA")),
              MotivoRechazo::Ninguno);
    // This has to come before the new row asks for "bea", which would otherwise be refused as
    // taken.
    modelo.ponerValor(modelo.claveDeId(bea), kvApodo, QStringLiteral("Beatriz"));
    const int n = modelo.nuevo();
    EXPECT_EQ(modelo.ponerValor(n, kvApodo, QStringLiteral("bea")), MotivoRechazo::Ninguno);
    // The database still holds Ana and Bea under their old nicknames when the save starts, so it
    // must release those names before giving them to Carlos and the new row.
    const ResultadoGuardar r = modelo.guardar();
    ASSERT_TRUE(r.ok) << qPrintable(r.detalle);
    // Case is ignored when comparing nicknames but kept when storing them, so the text is saved as
    // typed.
    EXPECT_EQ(campoEnArchivo("Apodo", carlos), QStringLiteral("ANA"));
    EXPECT_EQ(campoEnArchivo("Apodo", bea), QStringLiteral("Beatriz"));
    EXPECT_EQ(campoEnArchivo("Apodo", modelo.empleado(n).id), QStringLiteral("bea"));
}
