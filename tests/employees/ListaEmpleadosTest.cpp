// The employee list window's logic on a small company: table edits feeding
// the batch, the save on closing (refused, kept, fixed, discarded), filter,
// delete, sort, restore and the rows handed to the printout.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "employees/LogicaListaEmpleados.h"
#include "platform/Statement.h"

#include <gtest/gtest.h>

namespace {

// Three employees in two departments, Ana and Carlos in Caja and Bea in Almacén, loaded into a
// list that has no window. Edits stay in the list's batch until QueryUnload writes them, so the
// tests compare what the table shows with what the file holds.
class ListaEmpleados : public ::testing::Test {
protected:
    void SetUp() override {
        // The message log is shared by all tests. A message left from an earlier one would satisfy
        // contiene or spoil a check that nothing was shown.
        Respuestas::instancia().limpiar();
        empresa.abrirComoConexion();
        // The employees must be in the file before lista.cargar() reads it. Their ids are kept to
        // look the rows up in the file later.
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Caja"));
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Almacén"));
        carlos = empresa.empleado(QStringLiteral("Carlos"), QStringLiteral("Caja"));
        // Set to false after the company is filled, so that a true found later can only come from
        // the list's own save.
        glbModificado = false;
        lista.cargar();
    }
    // The table cell of an employee (by nickname as shown) and column.
    QModelIndex celda(const QString& apodo, int campo) {
        // Searches the rows as they are shown, so it follows the sort order and finds nobody
        // hidden by a filter. The comparison respects case: "ana" and "Ana" are two different rows
        // here.
        ModeloEmpleados& m = lista.modelo();
        for (int f = 0; f < m.filas(); ++f)
            if (m.empleadoEnFila(f).apodo() == apodo)
                return lista.tabla().index(f, ModeloTablaEmpleados::columnaDeCampo(campo));
        return {};
    }
    // Edits through the table model as the grid would. The result tells whether the value was
    // taken, not whether it was saved.
    bool poner(const QString& apodo, int campo, const QString& texto) {
        return lista.tabla().setData(celda(apodo, campo), texto);
    }
    static QString enArchivo(int id, const char* columna) {
        // Reads the file and not the batch. A column name cannot be bound as a parameter, so it is
        // put into the text, while the id is bound. NULL and a missing row both come back as an
        // empty string.
        Statement s = glbConexion.prepare(QStringLiteral("SELECT %1 FROM Empleados WHERE IdEmpleado = ?")
                                              .arg(QLatin1String(columna)));
        s.bind(1, id);
        return s.step() && !s.isNull(0) ? s.getValue(0).toString() : QString();
    }
    static int empleadosEnArchivo() {
        Statement s = glbConexion.prepare("SELECT COUNT(*) FROM Empleados");
        s.step();
        return s.getInt(0);
    }
    QStringList apodosVisibles() {
        QStringList r;
        for (int f = 0; f < lista.modelo().filas(); ++f) r << lista.modelo().empleadoEnFila(f).apodo();
        return r;
    }

    // Members are destroyed in reverse order, so the list goes before the company whose database
    // it works on.
    EmpresaPrueba empresa;
    LogicaListaEmpleados lista;
    int ana = 0, bea = 0, carlos = 0;
};

TEST_F(ListaEmpleados, CellEditsGoToTheBatchAndRefusedValuesAreToldAndNotTaken) {
    struct Caso {
        int campo;
        QString texto;
        bool tomado;
        QString mostrado; // what the cell shows after it
        QString mensaje;  // fragment of the message, empty when none
    };
    const QString largo(60, QLatin1Char('x'));
    // All the cases edit the same row, one after another, and the row is found by its nickname.
    // The blank nickname has to be refused, or the cases after it would no longer find "Ana".
    const Caso casos[] = {
        {kvApodo, QStringLiteral("   "), false, QStringLiteral("Ana"),
         QStringLiteral("No es posible dejar en blanco el campo \"Apodo\"")},
        {kvCese, QStringLiteral("31/02/2024"), false, QString(),
         QStringLiteral("Fecha incorrecta en el campo \"Cese\"")},
        {kvFechaAntig, QStringLiteral("5 de marzo de 2024"), true, QStringLiteral("05/03/2024"), {}},
        {kvFechaNac, QStringLiteral("5-mar-1980"), true, QStringLiteral("05/03/1980"), {}},
        {kvNombre, QStringLiteral("  Ana María  "), true, QStringLiteral("Ana María"), {}},
        {kvCalle, largo, true, QString(50, QLatin1Char('x')), {}},
        {kvDpto, QString(), true, QString(), {}},
    };
    for (const Caso& c : casos) {
        // Cleared for each case, so that a message found below belongs to this value.
        Respuestas::instancia().limpiar();
        EXPECT_EQ(poner(QStringLiteral("Ana"), c.campo, c.texto), c.tomado) << c.texto.toStdString();
        EXPECT_EQ(celda(QStringLiteral("Ana"), c.campo).data().toString(), c.mostrado)
            << c.texto.toStdString();
        // Also covers the street of 60 characters: it is cut to 50 and taken without a message.
        if (c.mensaje.isEmpty()) EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
        else EXPECT_TRUE(Respuestas::instancia().contiene(c.mensaje)) << c.mensaje.toStdString();
    }
    // Nothing reached the file yet.
    EXPECT_EQ(enArchivo(ana, "Dpto"), QStringLiteral("Caja"));
    EXPECT_TRUE(enArchivo(ana, "Nombre").isEmpty());
    EXPECT_FALSE(glbModificado);

    Respuestas::instancia().limpiar();
    // QueryUnload writes the batch and answers whether the window may close.
    EXPECT_TRUE(lista.QueryUnload());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_TRUE(lista.escrito());
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(enArchivo(ana, "Nombre"), QStringLiteral("Ana María"));
    EXPECT_TRUE(enArchivo(ana, "Dpto").isEmpty());
    // Dates are stored as day numbers. 1 January 2024 is 45292, and 31 + 29 + 4 days more, 2024
    // being a leap year, give 45356.
    EXPECT_EQ(enArchivo(ana, "FechaAntig"), QString::number(45356)); // 5 March 2024
    EXPECT_EQ(enArchivo(ana, "Calle").size(), 50);
}

TEST_F(ListaEmpleados, NothingPendingClosesWithoutWriting) {
    EXPECT_TRUE(lista.QueryUnload());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    // Closing is allowed, but nothing counts as written, so the global flag stays down as well.
    EXPECT_FALSE(lista.escrito());
    EXPECT_FALSE(glbModificado);
}

TEST_F(ListaEmpleados, DuplicateNicknameKeepsTheWindowAndBatchThenASecondCloseDiscards) {
    // A valid change in another row. It shows that the batch is saved whole or not at all: Bea's
    // duplicate must keep this name out of the file too.
    EXPECT_TRUE(poner(QStringLiteral("Carlos"), kvNombre, QStringLiteral("Carlos López")));
    // The cell takes the duplicate without complaint; it is the save that refuses it. "ANA"
    // clashes with "Ana", so nicknames are compared without regard to case.
    EXPECT_TRUE(poner(QStringLiteral("Bea"), kvApodo, QStringLiteral("ANA")));
    EXPECT_FALSE(lista.QueryUnload());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No puede haber dos empleados con el mismo apodo.")));
    // The refused row is given by its key in the model, which here must be the one that belongs to
    // Bea's id.
    EXPECT_EQ(lista.claveRechazada(), lista.modelo().claveDeId(bea));
    EXPECT_TRUE(lista.modelo().hayCambios()); // the batch stays for correction
    EXPECT_TRUE(enArchivo(carlos, "Nombre").isEmpty());
    // The refused save has to end its transaction, or the next attempt would start inside the old
    // one.
    EXPECT_FALSE(glbConexion.enTransaccion()); // no transaction left open

    Respuestas::instancia().limpiar();
    EXPECT_TRUE(lista.QueryUnload()); // second request, no edit in between: goes
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Se invalidarán los cambios")));
    EXPECT_TRUE(enArchivo(carlos, "Nombre").isEmpty());
    EXPECT_EQ(enArchivo(bea, "Apodo"), QStringLiteral("Bea"));
    EXPECT_FALSE(lista.escrito());
}

TEST_F(ListaEmpleados, FixingTheRefusedRowThenClosingWritesTheWholeBatch) {
    EXPECT_TRUE(poner(QStringLiteral("Carlos"), kvNombre, QStringLiteral("Carlos López")));
    EXPECT_TRUE(poner(QStringLiteral("Bea"), kvApodo, QStringLiteral("ana")));
    EXPECT_FALSE(lista.QueryUnload());
    // Two rows now differ only in case, and celda compares exactly, so "ana" finds Bea's row and
    // not Ana's. This edit also makes the next close a new attempt to save and not the second
    // request that discards.
    EXPECT_TRUE(poner(QStringLiteral("ana"), kvApodo, QStringLiteral("Beatriz"))); // the duplicate row
    Respuestas::instancia().limpiar();
    EXPECT_TRUE(lista.QueryUnload());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(enArchivo(bea, "Apodo"), QStringLiteral("Beatriz"));
    // Carlos's change outlived the refused close and is written together with the corrected row.
    EXPECT_EQ(enArchivo(carlos, "Nombre"), QStringLiteral("Carlos López"));
}

TEST_F(ListaEmpleados, EmptyNewRowWithOtherChangesIsRefusedWithoutHelp) {
    const int fila = lista.nuevo();
    // The new row goes to the end, after the rows 0 to 2.
    EXPECT_EQ(fila, 3);
    // A second change is needed to bring about the refusal, because an untouched new row alone
    // does not count as a change, as the second half of the test shows.
    EXPECT_TRUE(poner(QStringLiteral("Ana"), kvCiudad, QStringLiteral("Soria")));
    EXPECT_FALSE(lista.QueryUnload());
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud m = Respuestas::instancia().mostrados()[0];
    EXPECT_EQ(m.texto, QStringLiteral("No es posible insertar una fila (un empleado) sin datos"));
    // The style is a set of bits, and only the one for the help button is looked at.
    EXPECT_EQ(m.estilo & Msg::HelpButton, 0);
    EXPECT_EQ(empleadosEnArchivo(), 3);
    // An untouched new row alone is no change: the list closes writing nothing.
    LogicaListaEmpleados otra;
    // Reads the file again, so the town still pending in the other list is not in this one.
    otra.cargar();
    otra.nuevo();
    Respuestas::instancia().limpiar();
    EXPECT_TRUE(otra.QueryUnload());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(empleadosEnArchivo(), 3);
}

TEST_F(ListaEmpleados, FilterShowsMatchesOrRevertsAndNewRowRemovesIt) {
    // "caja" in lower case finds "Caja": the filter ignores case.
    EXPECT_TRUE(lista.filtrar(FiltroEmpleado::igualA(kvDpto, QStringLiteral("caja"))));
    EXPECT_TRUE(lista.filtrado());
    EXPECT_EQ(apodosVisibles(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Carlos")}));
    EXPECT_EQ(lista.tabla().rowCount(), 2);
    // Nothing passes: all again, and the planner is told.
    EXPECT_FALSE(lista.filtrar(FiltroEmpleado::contiene(kvApodo, QStringLiteral("%"))));
    // The percent sign is looked for as a plain character, and no nickname has one. Taken as an
    // SQL wildcard it would have matched all three employees.
    EXPECT_FALSE(lista.filtrado());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No hay registros que cumplan")));
    EXPECT_EQ(lista.tabla().rowCount(), 3);
    // A pending value counts for the filter.
    EXPECT_TRUE(poner(QStringLiteral("Bea"), kvDpto, QStringLiteral("Caja")));
    // Bea's new department is only in the batch, yet she passes along with Ana and Carlos, which
    // makes three.
    EXPECT_TRUE(lista.filtrar(FiltroEmpleado::igualA(kvDpto, QStringLiteral("Caja"))));
    EXPECT_EQ(lista.tabla().rowCount(), 3);
    EXPECT_TRUE(lista.filtrar(FiltroEmpleado::contiene(kvApodo, QStringLiteral("ea"))));
    // Only Bea contains "ea", so one row is showing, and an empty row could not pass that filter.
    // Adding it therefore removes the filter: 3 + 1 = 4 rows.
    lista.nuevo();
    EXPECT_FALSE(lista.filtrado());
    EXPECT_EQ(lista.tabla().rowCount(), 4);
}

TEST_F(ListaEmpleados, DeleteAsksAndKeepsTheCompanysLastEmployee) {
    // Answers are queued before the call that asks the question.
    Respuestas::instancia().encolar(Msg::No);
    EXPECT_FALSE(lista.eliminar(0));
    EXPECT_EQ(lista.tabla().rowCount(), 3);
    // Under a filter that shows one row of three the delete is allowed.
    ASSERT_TRUE(lista.filtrar(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Bea"))));
    Respuestas::instancia().encolar(Msg::Yes);
    // Row 0 is a row as shown, here Bea. The rule about the last employee counts the whole company
    // and not the single row left by the filter.
    EXPECT_TRUE(lista.eliminar(0));
    lista.quitarFiltro();
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(lista.eliminar(0)); // Ana
    Respuestas::instancia().limpiar();
    // Rows marked for deletion already count as gone, although the file still holds all three. The
    // list answers with a single message, and the row stays.
    EXPECT_FALSE(lista.eliminar(0)); // Carlos is the last one
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_EQ(Respuestas::instancia().mostrados()[0].contextoAyuda, 1031);
    EXPECT_EQ(empleadosEnArchivo(), 3); // still pending
    EXPECT_TRUE(lista.QueryUnload());
    // The two pending deletes are carried out on closing: 3 - 2 = 1.
    EXPECT_EQ(empleadosEnArchivo(), 1);
}

TEST_F(ListaEmpleados, SortTogglesOnTheSameColumnAndStartsAscendingOnAnother) {
    const int dpto = ModeloTablaEmpleados::columnaDeCampo(kvDpto);
    // The rows already stand in this order after loading, so the first sort shows only the
    // starting direction. The second one shows that the order really changes.
    lista.ordenar(0);
    EXPECT_EQ(apodosVisibles(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bea"),
                                             QStringLiteral("Carlos")}));
    lista.ordenar(0);
    EXPECT_EQ(apodosVisibles(), (QStringList{QStringLiteral("Carlos"), QStringLiteral("Bea"),
                                             QStringLiteral("Ana")}));
    lista.ordenar(dpto);
    // Ana and Carlos share a department, so only Bea's place is certain and only that is checked.
    EXPECT_EQ(apodosVisibles().first(), QStringLiteral("Bea")); // Almacén before Caja
    lista.ordenar(dpto);
    EXPECT_EQ(apodosVisibles().last(), QStringLiteral("Bea"));
    lista.ordenar(0);
    EXPECT_EQ(apodosVisibles().first(), QStringLiteral("Ana")); // another column: ascending
}

TEST_F(ListaEmpleados, RestoreAnsweredYesDropsEveryPendingChange) {
    // One change of each kind is made pending: an edit, a new row and a delete. Row 1 is Bea.
    EXPECT_TRUE(poner(QStringLiteral("Ana"), kvNombre, QStringLiteral("Otra")));
    lista.nuevo();
    Respuestas::instancia().encolar(Msg::Yes);
    ASSERT_TRUE(lista.eliminar(1));
    Respuestas::instancia().encolar(Msg::No);
    EXPECT_FALSE(lista.restaurar());
    // Three rows again, but other ones: 3 + 1 - 1. Answering No must leave all the pending changes
    // in place.
    EXPECT_EQ(lista.tabla().rowCount(), 3);
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_TRUE(lista.restaurar());
    EXPECT_EQ(apodosVisibles(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bea"),
                                             QStringLiteral("Carlos")}));
    // Ana was created without a first name, so an empty cell is the value from the file.
    EXPECT_TRUE(celda(QStringLiteral("Ana"), kvNombre).data().toString().isEmpty());
    EXPECT_FALSE(lista.modelo().hayCambios());
}

TEST_F(ListaEmpleados, PrintedRowsAreTheRowsShownWithTheirPendingValues) {
    EXPECT_TRUE(poner(QStringLiteral("Carlos"), kvCiudad, QStringLiteral("Teruel")));
    ASSERT_TRUE(lista.filtrar(FiltroEmpleado::igualA(kvDpto, QStringLiteral("Caja"))));
    lista.ordenar(0);
    // The first call sorts ascending and the second, on the same column, turns it round, so Carlos
    // comes before Ana.
    lista.ordenar(0); // descending by nickname
    // The rows carry the filter, the order and the pending values together. Each one is read by
    // field code, and the id travels with it.
    const std::vector<FilaListado> filas = lista.filasImprimir();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][kvApodo].toString(), QStringLiteral("Carlos"));
    EXPECT_EQ(filas[0][kvCiudad].toString(), QStringLiteral("Teruel"));
    EXPECT_EQ(filas[0][kvIdEmpleado].toInt(), carlos);
    EXPECT_EQ(filas[1][kvApodo].toString(), QStringLiteral("Ana"));
}

} // namespace

namespace {

// Stands apart from the fixture above, which always creates three employees.
TEST(ListaEmpleadosVacia, CompanyWithoutEmployeesOpensWithOneEmptyPendingRow) {
    Respuestas::instancia().limpiar();
    EmpresaPrueba empresa;
    empresa.abrirComoConexion();
    LogicaListaEmpleados lista;
    lista.cargar();
    ASSERT_EQ(lista.tabla().rowCount(), 1);
    EXPECT_TRUE(lista.tabla().index(0, 0).data().toString().isEmpty());
    EXPECT_FALSE(lista.modelo().hayCambios()); // left empty it is no change
    // Typing in the empty row makes it a real change, and closing then inserts it. Column 0 holds
    // the nickname.
    EXPECT_TRUE(lista.tabla().setData(lista.tabla().index(0, 0), QStringLiteral("Primera")));
    EXPECT_TRUE(lista.QueryUnload());
    Statement s = glbConexion.prepare("SELECT Apodo FROM Empleados");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.getText(0), QStringLiteral("Primera"));
}

} // namespace
