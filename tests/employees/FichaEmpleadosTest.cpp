/*
 * Tests the logic behind the employee card without its window, against a real database. Each test
 * inserts employees by SQL, then calls `abrir()`, which loads them into a `FichaEmpleados`, and
 * works it as the card would: entering values, moving between rows, filtering, sorting, deleting
 * and closing. Entered values live in the card until the row is left or the card closes, so checks
 * read both the card and the tables. Message boxes are answered and recorded by the shared
 * `Respuestas`, which is cleared around each test.
 */
#include "employees/FichaEmpleados.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasTexto.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Both members are optional so that each can be created and destroyed at a chosen moment instead
// of with the fixture.
class FichaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps errors raised on purpose in the test folder's own log.
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        // Must come before any helper, because they all work through `glbConexion`.
        empresa->abrirComoConexion();
        Respuestas::instancia().limpiar();
    }
    void TearDown() override {
        // The card was built on the connection, so it goes before the company that provides it.
        ficha.reset();
        empresa.reset();
        Respuestas::instancia().limpiar();
    }
    int empleado(const QString& apodo, const QString& nombre = {}, const QString& apellidos = {}) {
        const int id = empresa->empleado(apodo);
        // Empty names are stored as NULL rather than as empty text, which lets a test tell an
        // unwritten name by `isNull()`.
        glbConexion.prepare("UPDATE Empleados SET Nombre = ?, Apellidos = ? WHERE IdEmpleado = ?")
            .bindAll(nombre.isEmpty() ? QVariant() : QVariant(nombre),
                     apellidos.isEmpty() ? QVariant() : QVariant(apellidos), id)
            .exec();
        return id;
    }
    // The column name is placed directly in the SQL, since a name cannot be a bound parameter.
    // Only the value and the id are bound.
    void poner(int id, const char* columna, const QVariant& valor) {
        glbConexion.prepare(QStringLiteral("UPDATE Empleados SET %1 = ? WHERE IdEmpleado = ?")
                                .arg(QLatin1String(columna)))
            .bindAll(valor, id)
            .exec();
    }
    // Gives an invalid QVariant when no row matches. That is null too, so a null result alone does
    // not prove that the row exists.
    QVariant leer(const QString& sql, const QVariant& id) {
        Statement s = glbConexion.prepare(sql);
        s.bindAll(id);
        return s.step() ? s.getValue(0) : QVariant();
    }
    int contar(const char* sql) { return glbConexion.valor(sql).toInt(); }
    // Rows have to be inserted before this call to be loaded. The returned reference points into
    // `ficha` and holds until the card is replaced or reset.
    FichaEmpleados& abrir() {
        Utilidades::NuevaColEmpl();
        ficha.emplace(glbConexion);
        ficha->cargar();
        return *ficha;
    }
    // Empty when the card has no current employee, so comparisons fail cleanly instead of
    // dereferencing null.
    QString apodo() const { return ficha->actual() ? ficha->actual()->apodo() : QString(); }
    bool mostro(const QString& texto) const { return Respuestas::instancia().contiene(texto); }

    std::optional<EmpresaPrueba> empresa;
    std::optional<FichaEmpleados> ficha;
};

// The employees are inserted out of alphabetical order, so opening on Ana shows that the card
// sorts by nickname and not by id.
TEST_F(FichaTest, OpensOnTheFirstByNicknameAndWritesTheRowItLeaves) {
    empleado(QStringLiteral("Carlos"));
    const int ana = empleado(QStringLiteral("Ana"));
    empleado(QStringLiteral("Bea"));
    FichaEmpleados& f = abrir();
    EXPECT_EQ(apodo(), QStringLiteral("Ana"));
    // The nickname is set apart from the position by exactly 59 spaces, and the whole title is
    // compared.
    EXPECT_EQ(f.tituloRegistro(),
              QStringLiteral("Registro: 1º de 3") + QString(59, QLatin1Char(' ')) + QStringLiteral("Ana"));
    EXPECT_FALSE(f.cambios());

    // Typed values stay on the card until the row is left, then they are written.
    f.campoActivo(kvNombre);
    EXPECT_TRUE(f.comprobarCampo(kvNombre, QStringLiteral("  Ana María  ")).aceptar);
    // The field began as NULL. It must still be NULL here, because accepting a value does not
    // write it.
    EXPECT_TRUE(leer("SELECT Nombre FROM Empleados WHERE IdEmpleado = ?", ana).isNull());
    ASSERT_TRUE(f.siguiente());
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));
    // The surrounding blanks were dropped, and the inner space and the accent were kept.
    EXPECT_EQ(leer("SELECT Nombre FROM Empleados WHERE IdEmpleado = ?", ana).toString(),
              QStringLiteral("Ana María"));
    EXPECT_TRUE(f.ultimo());
    EXPECT_EQ(apodo(), QStringLiteral("Carlos"));
    EXPECT_TRUE(f.irAEmpleado(ana));
    EXPECT_EQ(apodo(), QStringLiteral("Ana"));
    // An id that nobody has is reported by the return value.
    EXPECT_FALSE(f.irAEmpleado(9999));
}

// With no employees, the card starts on a new, unwritten row. The test closes it empty, then names
// the employee and closes again.
TEST_F(FichaTest, CompanyWithoutEmployeesStartsTheFirstOne) {
    FichaEmpleados& f = abrir();
    EXPECT_TRUE(f.primerEmpleado());
    EXPECT_TRUE(f.esNueva());
    EXPECT_FALSE(f.cursosVisibles());
    EXPECT_FALSE(f.menusCompletos(FichaEmpleados::Momento::Activacion, true));
    EXPECT_FALSE(f.menusCompletos(FichaEmpleados::Momento::Desactivacion, true));
    // Closing with nothing typed writes nothing and says nothing.
    f.marcarCambios();
    // Marking changes first means the save has something to consider, yet a new row without data
    // must neither reach the table nor raise a message.
    EXPECT_TRUE(f.guardarAlCerrar());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 0);

    // Leaving the nickname empty is refused where it is typed.
    EXPECT_FALSE(f.comprobarCampo(kvApodo, QStringLiteral("   ")).aceptar);
    EXPECT_TRUE(mostro(QStringLiteral("No es posible dejar en blanco el campo \"Apodo\"")));
    EXPECT_TRUE(f.comprobarCampo(kvApodo, QStringLiteral("Zoe")).aceptar);
    f.marcarCambios();
    EXPECT_TRUE(f.guardarAlCerrar());
    EXPECT_EQ(glbConexion.valor("SELECT Apodo FROM Empleados").toString(), QStringLiteral("Zoe"));
    // The second argument tells whether the nickname box is empty. With a stored employee and a
    // filled box the full menus are available.
    EXPECT_TRUE(f.menusCompletos(FichaEmpleados::Momento::Cierre, false));
    // The one employee with the nickname box emptied: employee-only menus but
    // while another window is active.
    EXPECT_FALSE(f.menusCompletos(FichaEmpleados::Momento::Activacion, true));
    EXPECT_TRUE(f.menusCompletos(FichaEmpleados::Momento::Desactivacion, true));
    EXPECT_FALSE(f.menusCompletos(FichaEmpleados::Momento::Cierre, true));
}

// A date box never holds on to the focus: what it cannot read is emptied, marked red and
// explained, and the user moves on.
TEST_F(FichaTest, DateBoxesReadTheSpanishFormsAndEmptyWhatTheyCannotRead) {
    const int id = empleado(QStringLiteral("Ana"));
    FichaEmpleados& f = abrir();
    struct Caso {
        int campo;
        const char* tecleado;
        std::optional<int> guardado;
        const char* mensaje; // nullptr: no message
    };
    // The cases share one card, so their order counts. The blank birth date follows two good ones
    // and therefore proves that a held date is cleared, without a message. "mañana" and
    // "32/13/2020" likewise each follow a valid date in the same field.
    const Caso casos[] = {
        {kvFechaNac, "5 de marzo de 2024", dia(2024, 3, 5), nullptr},
        {kvFechaNac, "05/03/2024", dia(2024, 3, 5), nullptr},
        {kvFechaAntig, "5.3.2024", dia(2024, 3, 5), nullptr},
        {kvCese, "5-mar-2024", dia(2024, 3, 5), nullptr},
        {kvFechaNac, "  ", std::nullopt, nullptr},
        {kvFechaNac, "31/02/1970", std::nullopt, "La fecha de nacimiento no es correcta."},
        {kvFechaAntig, "mañana", std::nullopt, "La fecha de antiguedad no es correcta."},
        {kvCese, "32/13/2020", std::nullopt, "La fecha de cese no es correcta."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Cleared for each case, so that the count of one message below belongs to this case
        // alone.
        Respuestas::instancia().limpiar();
        const auto r = f.comprobarCampo(c.campo, QString::fromUtf8(c.tecleado));
        EXPECT_TRUE(r.aceptar); // a wrong date never keeps the focus
        EXPECT_EQ(r.rojo, c.mensaje != nullptr);
        // The text put back in the box is the stored date in its medium form, whatever form was
        // typed.
        EXPECT_EQ(r.texto, Fechas::TextoFechaMedia(c.guardado));
        EXPECT_EQ(r.dia, c.guardado);
        EXPECT_EQ(f.actual()->fecha(c.campo), c.guardado);
        if (c.mensaje) {
            ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
            EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(Respuestas::instancia().mostrados()[0].contextoAyuda, 1043);
        } else {
            EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
        }
    }
    // What the boxes took reaches the file with the row.
    f.comprobarCampo(kvFechaAntig, QStringLiteral("1 de febrero del 2003"));
    f.marcarCambios();
    EXPECT_TRUE(f.guardarAlCerrar());
    // The form with "del" is read as well, and the day number arrives in the table when the card
    // is saved on closing.
    EXPECT_EQ(leer("SELECT FechaAntig FROM Empleados WHERE IdEmpleado = ?", id).toInt(), dia(2003, 2, 1));
}

// Accepting stops at the first fault, so one message at most is shown.
TEST_F(FichaTest, AcceptChecksTheThreeDatesInOrder) {
    empleado(QStringLiteral("Ana"));
    FichaEmpleados& f = abrir();
    struct Caso {
        const char *antig, *nac, *cese;
        const char* mensaje; // nullptr: the card closes
    };
    // With all three dates wrong, only the seniority one is named; with that one blank, the birth
    // date is named before the leaving date. Equal seniority and leaving dates pass, while
    // 29/02/2020, a real leap day just before 01/03/2020, does not. Without a seniority date there
    // is nothing to compare.
    const Caso casos[] = {
        {"", "", "", nullptr},
        {"01/03/2020", "", "01/03/2020", nullptr},
        {"", "", "01/03/2020", nullptr},
        {"01/03/2020", "", "29/02/2020", "La fecha de antigüedad no puede ser posterior a la de cese"},
        {"xx", "yy", "zz", "La fecha de antigüedad es incorrecta"},
        {"", "31/02/1970", "zz", "La fecha de nacimiento es incorrecta"},
        {"", "", "zz", "La fecha de cese es incorrecta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.antig, c.nac, c.cese).toStdString());
        Respuestas::instancia().limpiar();
        // Takes the three box texts directly, so it must judge dates that never went through
        // `comprobarCampo`.
        const bool cierra = f.aceptar(QString::fromUtf8(c.antig), QString::fromUtf8(c.nac),
                                      QString::fromUtf8(c.cese));
        EXPECT_EQ(cierra, c.mensaje == nullptr);
        if (c.mensaje)
            EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QString::fromUtf8(c.mensaje)});
        else
            EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    }
}

TEST_F(FichaTest, NicknameBoxRefusesAnotherEmployeesNicknameWhateverTheCaseOrAccent) {
    empleado(QStringLiteral("Ángel"));
    empleado(QStringLiteral("Bea"));
    empleado(QStringLiteral("Carla"));
    FichaEmpleados& f = abrir();
    // Rows count from zero: Ángel is 0, Bea 1 and Carla 2.
    f.irAFila(1); // Bea
    for (const char* otro : {"ángel", "ANGEL", "carla"}) {
        SCOPED_TRACE(otro);
        Respuestas::instancia().limpiar();
        // "ángel" differs from the stored nickname in case and "ANGEL" in case and accent. Both
        // count as the same nickname.
        EXPECT_FALSE(f.comprobarCampo(kvApodo, QString::fromUtf8(otro)).aceptar);
        EXPECT_TRUE(mostro(QStringLiteral("Este apodo está siendo utilizado por otro empleado")));
    }
    // Hidden by the filter, the other employee still counts.
    f.aplicarFiltro(FiltroEmpleado::contiene(kvApodo, QStringLiteral("be")));
    // Only Bea contains "be", so Carla is out of the shown rows when her nickname is tried next.
    ASSERT_EQ(f.modelo().filas(), 1);
    EXPECT_FALSE(f.comprobarCampo(kvApodo, QStringLiteral("CARLA")).aceptar);
    // Its own nickname in another case passes.
    EXPECT_TRUE(f.comprobarCampo(kvApodo, QStringLiteral("BEA")).aceptar);
}

// A filter or a sort could hide or displace the new row, so both are dropped when it is added.
TEST_F(FichaTest, NewEmployeeDropsFilterAndSortAndIsWrittenWhenLeft) {
    empleado(QStringLiteral("Ana"));
    empleado(QStringLiteral("Bea"));
    FichaEmpleados& f = abrir();
    f.aplicarFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Bea")));
    f.campoActivo(kvApodo);
    f.ordenarRapido();
    ASSERT_TRUE(f.filtrado());
    ASSERT_TRUE(f.nuevo());
    EXPECT_FALSE(f.filtrado());
    // -1 means that no sort field is in force.
    EXPECT_EQ(f.modelo().campoOrden(), -1);
    EXPECT_TRUE(f.esNueva());
    EXPECT_FALSE(f.cursosVisibles());
    EXPECT_TRUE(f.cambios());
    // Nuevo again on the untouched row does not pile up empty rows.
    ASSERT_TRUE(f.nuevo());
    // Two stored employees plus a single new row, although `nuevo()` was called twice.
    EXPECT_EQ(f.modelo().filas(), 3);

    EXPECT_TRUE(f.comprobarCampo(kvApodo, QStringLiteral("Cris")).aceptar);
    // The course is entered before its employee is in the table. It can be stored only once the
    // employee has an id.
    f.cursos().nuevo();
    f.cursos().ponerTexto(0, CursosEmpleado::ColNombre, QStringLiteral("Primeros auxilios"));
    // Moving away writes the employee and then the course under the id just given, which the next
    // two queries confirm.
    EXPECT_TRUE(f.primero());
    const QVariant id = glbConexion.valor("SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Cris'");
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(leer("SELECT NombreCurso FROM Cursos WHERE IdEmpleado = ?", id).toString(),
              QStringLiteral("Primeros auxilios"));
    // An empty new row left behind simply goes.
    ASSERT_TRUE(f.nuevo());
    EXPECT_TRUE(f.primero());
    // Cris has been stored, so three rows remain on the card and in the table once the empty one
    // is gone.
    EXPECT_EQ(f.modelo().filas(), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 3);
}

// Answers are queued before each deletion, because the confirmation takes its reply from
// `Respuestas`.
TEST_F(FichaTest, DeleteKeepsOneEmployeeAndRemovesTheEmployeesRows) {
    const int ana = empleado(QStringLiteral("Ana"));
    empleado(QStringLiteral("Bea"));
    empleado(QStringLiteral("Carla"));
    const int tipo = empresa->tipoTurno(QStringLiteral("M"), {{480, 900}});
    // Ana gets the only shift and the only course, so a count of zero afterwards shows that her
    // dependent rows went with her.
    empresa->turno(ana, dia(2024, 5, 6), tipo);
    glbConexion.prepare("INSERT INTO Cursos (IdEmpleado, NombreCurso) VALUES (?, 'Carretillas')")
        .bindAll(ana)
        .exec();
    FichaEmpleados& f = abrir();

    // No: nothing happens.
    Respuestas::instancia().encolar(Msg::No);
    EXPECT_EQ(f.eliminar(), ComandosFicha::TrasEliminar::Nada);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 3);

    // Yes: gone from the file with its shifts and courses, the card on the first.
    Respuestas::instancia().encolar(Msg::Yes);
    EXPECT_EQ(f.eliminar(), ComandosFicha::TrasEliminar::Primero);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Turnos"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Cursos"), 0);
    // Bea and Carla remain, and Bea comes first by nickname.
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));
    EXPECT_TRUE(f.cambios());

    // Under a filter showing one of two: deleted, the filter goes, the first shows.
    f.aplicarFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Carla")));
    ASSERT_EQ(f.modelo().filas(), 1);
    Respuestas::instancia().encolar(Msg::Yes);
    // Carla was the only row under the filter. Keeping it would leave the card with nothing to
    // show, so it is dropped and Bea appears.
    EXPECT_EQ(f.eliminar(), ComandosFicha::TrasEliminar::Primero);
    EXPECT_FALSE(f.filtrado());
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 1);

    // The only employee: refused without a question.
    Respuestas::instancia().limpiar();
    EXPECT_EQ(f.eliminar(), ComandosFicha::TrasEliminar::Nada);
    EXPECT_TRUE(mostro(QStringLiteral("Al menos tiene que haber un empleado en la empresa.")));
    // One message in all: the refusal. A question before it would make two.
    EXPECT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Empleados"), 1);
}

TEST_F(FichaTest, FilterThatMatchesNobodyIsWithdrawnOnTheSameEmployee) {
    empleado(QStringLiteral("Ana"));
    empleado(QStringLiteral("Bea"));
    empleado(QStringLiteral("Carla"));
    FichaEmpleados& f = abrir();
    int pedidos = 0;
    int campoPedido = -1;
    std::optional<FiltroEmpleado> respuesta;
    // Stands in for the filter dialog. It counts the requests, notes the field offered and returns
    // `respuesta`, whose empty state means that the user cancelled. The captures are references,
    // so changing `respuesta` later changes the next answer.
    f.ponerPedirFiltro([&](int campo) {
        ++pedidos;
        campoPedido = campo;
        return respuesta;
    });
    f.irAFila(1);
    f.filtrarEmpl(); // cancelled
    EXPECT_EQ(campoPedido, int(kvDpto)); // no field had the focus yet
    EXPECT_FALSE(f.filtrado());
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));

    respuesta = FiltroEmpleado::contiene(kvApodo, QStringLiteral("a"));
    f.campoActivo(kvApodo);
    f.filtrarEmpl();
    EXPECT_EQ(campoPedido, int(kvApodo));
    EXPECT_TRUE(f.filtrado());
    // All three nicknames contain an "a", so the filter is in force although it hides nobody.
    EXPECT_EQ(f.modelo().filas(), 3);

    f.aplicarFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Carla")));
    ASSERT_EQ(f.modelo().filas(), 1);
    f.filtrarEmpl(); // one row shown: the command does nothing
    // Still two: the cancelled request and the accepted one. With one row shown, the dialog is not
    // even asked for.
    EXPECT_EQ(pedidos, 2);

    f.quitarFiltro();
    f.irAFila(1);
    Respuestas::instancia().limpiar();
    f.aplicarFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Nadie")));
    EXPECT_FALSE(f.filtrado());
    // The card was on Bea before the failed filter and must return to her, not to the first row.
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));
    EXPECT_TRUE(mostro(QStringLiteral("No hay registros que cumplan los criterios especificados. Se "
                                      "mostrarán todos los registros.")));
}

// The search text is found in different fields: Marta is Ana's name, Tamara Ruiz holds Carla's
// match and Omar is a nickname. Bea matches nowhere.
TEST_F(FichaTest, QuickSearchWalksOnFromTheNextAndFindsWhatTheFilterHides) {
    empleado(QStringLiteral("Ana"), QStringLiteral("Marta"));
    empleado(QStringLiteral("Bea"));
    empleado(QStringLiteral("Carla"), {}, QStringLiteral("Tamara Ruiz"));
    empleado(QStringLiteral("Omar"));
    FichaEmpleados& f = abrir();
    // From Ana: Carla (Tamara), Omar, then back to Ana (Marta).
    for (const char* esperado : {"Carla", "Omar", "Ana", "Carla"}) {
        // Each search starts after the employee shown, passes over Bea and wraps at the end. The
        // fourth step reaches Carla again and so proves the full circle.
        EXPECT_TRUE(f.buscarRapido(QStringLiteral("MAR")));
        EXPECT_EQ(apodo(), QString::fromLatin1(esperado));
    }
    EXPECT_FALSE(f.buscarRapido(QString()));
    EXPECT_FALSE(f.buscarRapido(QStringLiteral("carl"))); // only the employee shown matches
    EXPECT_EQ(apodo(), QStringLiteral("Carla"));

    f.aplicarFiltro(FiltroEmpleado::contiene(kvApodo, QStringLiteral("a")));
    // All four nicknames contain an "a", so row 0 is Ana. The next filter then leaves just her on
    // the card.
    f.irAEmpleado(f.modelo().empleadoEnFila(0).id);
    f.aplicarFiltro(FiltroEmpleado::igualA(kvApodo, QStringLiteral("Ana")));
    ASSERT_EQ(f.modelo().filas(), 1);
    EXPECT_FALSE(f.buscarRapido(QStringLiteral("Bea"))); // one row shown: no search
    f.aplicarFiltro(FiltroEmpleado::contiene(kvApodo, QStringLiteral("a")));
    EXPECT_TRUE(f.buscarRapido(QStringLiteral("bea")));
    EXPECT_EQ(apodo(), QStringLiteral("Bea"));
    // Bea was already among the rows shown, so a successful search withdraws the filter even when
    // the match was not hidden.
    EXPECT_FALSE(f.filtrado());
}

// Sorting belongs to the field that last had the focus, and repeated sorts on it alternate
// direction. The value copied by Ctrl+2 depends on that same order.
TEST_F(FichaTest, QuickSortTogglesAndCtrl2CopiesFromThePreviousInThatOrder) {
    const int ana = empleado(QStringLiteral("Ana"));
    const int bea = empleado(QStringLiteral("Bea"));
    const int carla = empleado(QStringLiteral("Carla"));
    poner(ana, "Tfno1", QStringLiteral("111"));
    poner(bea, "Tfno1", QStringLiteral("222"));
    poner(carla, "Tfno1", QStringLiteral("333"));
    poner(ana, "Cese", dia(2020, 1, 1));
    FichaEmpleados& f = abrir();

    f.ordenarRapido(); // no field had the focus: nothing
    EXPECT_EQ(f.modelo().campoOrden(), -1);
    EXPECT_EQ(f.tipOrdenar(), QStringLiteral("Ordena según los valores del campo activo"));
    f.campoActivo(kvApodo);
    EXPECT_EQ(f.tipOrdenar(), QStringLiteral("Ordenar por \"Apodo\"."));
    f.ordenarRapido();
    EXPECT_TRUE(f.modelo().ordenAscendente());
    f.ordenarRapido();
    EXPECT_FALSE(f.modelo().ordenAscendente());
    // Descending by nickname puts Carla in row 0, while the card keeps showing Ana. Row numbers
    // and the current employee change independently.
    EXPECT_EQ(f.modelo().empleadoEnFila(0).apodo(), QStringLiteral("Carla"));
    EXPECT_EQ(apodo(), QStringLiteral("Ana")); // the card stays on its employee
    f.ordenarRapido();
    EXPECT_TRUE(f.modelo().ordenAscendente());

    // Ctrl+2 follows the ascending order of the last sort, whatever is shown.
    f.campoActivo(kvTfno1);
    f.ordenarRapido(); // by phone ascending: 111 Ana, 222 Bea, 333 Carla
    f.irAEmpleado(bea);
    EXPECT_EQ(f.valorAnterior(kvTfno1)->toString(), QStringLiteral("111"));
    // The previous employee is found by the sorted field, but any field can be copied from her.
    // Here the leaving date comes from Ana, who precedes Bea by phone.
    EXPECT_EQ(f.valorAnterior(kvCese)->toInt(), dia(2020, 1, 1));
    f.irAEmpleado(ana);
    // Ana has the lowest phone, 111, so nobody precedes her. The empty optional tells that apart
    // from an empty value.
    EXPECT_FALSE(f.valorAnterior(kvTfno1).has_value());
}

// The dates are set relative to today so that the expected ages hold whenever the test runs.
TEST_F(FichaTest, CardLabelsShowAgeAndTrieniosOfTheStoredDates) {
    const int ana = empleado(QStringLiteral("Ana"));
    const QDate hoy = QDate::currentDate();
    poner(ana, "FechaNac", DiaNumero::deFecha(hoy.addYears(-30)));
    poner(ana, "FechaAntig", DiaNumero::deFecha(hoy.addYears(-9)));
    const int bea = empleado(QStringLiteral("Bea"));
    // Her thirtieth birthday is tomorrow, so she is still 29. This catches an age worked out from
    // the years alone.
    poner(bea, "FechaNac", DiaNumero::deFecha(hoy.addYears(-30).addDays(1)));
    poner(bea, "FechaAntig", dia(2014, 5, 10));
    poner(bea, "Cese", dia(2020, 3, 1));
    empleado(QStringLiteral("Carla"));
    FichaEmpleados& f = abrir();
    EXPECT_EQ(f.textoEdad(), QStringLiteral("Edad: 30"));
    // Nine complete years make three periods of three.
    EXPECT_EQ(f.textoTrienios(), QStringLiteral("Trienios: 3"));
    f.siguiente();
    EXPECT_EQ(f.textoEdad(), QStringLiteral("Edad: 29"));
    // From 10/5/2014 to 1/3/2020 there are five complete years, which hold one full period of
    // three. Counting to today instead would give more.
    EXPECT_EQ(f.textoTrienios(), QStringLiteral("Trienios: 1")); // to the leaving date
    f.siguiente();
    // Without stored dates both labels are empty rather than showing zero.
    EXPECT_TRUE(f.textoEdad().isEmpty());
    EXPECT_TRUE(f.textoTrienios().isEmpty());
}

// A failed save gives the user one chance to correct the card. Closing a second time must succeed,
// or the card could never be closed.
TEST_F(FichaTest, RefusedSaveOnClosingKeepsTheCardOpenOnceThenDropsTheChanges) {
    const int ana = empleado(QStringLiteral("Ana"));
    empleado(QStringLiteral("Bea"));
    FichaEmpleados& f = abrir();
    // Accepted because nobody is called Eva yet. The clash appears only later, when the row is
    // written.
    EXPECT_TRUE(f.comprobarCampo(kvApodo, QStringLiteral("Eva")).aceptar);
    f.marcarCambios();
    // Another writer takes the nickname meanwhile: the write is refused.
    glbConexion.exec("INSERT INTO Empleados (Apodo) VALUES ('eva')");
    // The other row says "eva" and the card "Eva", and the difference in case is not enough to let
    // both be stored.
    EXPECT_FALSE(f.guardarAlCerrar());
    EXPECT_TRUE(mostro(QStringLiteral("No puede haber dos empleados con el mismo apodo.")));
    // The first refusal must not announce that changes are lost, because the card still holds
    // them.
    EXPECT_FALSE(mostro(QStringLiteral("Se desharán")));
    // Closing again drops this employee's changes, and says so.
    EXPECT_TRUE(f.guardarAlCerrar());
    EXPECT_TRUE(mostro(QStringLiteral("Se desharán los cambios efectuados en este empleado")));
    // Ana's stored row was never touched by the refused writes.
    EXPECT_EQ(leer("SELECT Apodo FROM Empleados WHERE IdEmpleado = ?", ana).toString(),
              QStringLiteral("Ana"));
}

// Tries both sides of the limit: 250 characters pass in silence and 251 are refused.
TEST_F(FichaTest, ObservationsTakeAtMost250Characters) {
    empleado(QStringLiteral("Ana"));
    FichaEmpleados& f = abrir();
    EXPECT_TRUE(f.comprobarCampo(kvObservaciones, QString(250, QLatin1Char('o'))).aceptar);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_FALSE(f.comprobarCampo(kvObservaciones, QString(251, QLatin1Char('o'))).aceptar);
    EXPECT_TRUE(mostro(QStringLiteral("La longitud máxima de este campo es de 250 caracteres")));
    // The refused text does not replace the value already held, nor is it cut to fit: the 250
    // characters accepted first remain.
    EXPECT_EQ(f.actual()->texto(kvObservaciones), QString(250, QLatin1Char('o')));
}

} // namespace
