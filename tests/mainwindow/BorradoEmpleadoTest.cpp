// An employee deleted on the card goes from every open window that shows the
// employees (the employee list, the summary of one employee), and an edit the
// list still holds for him is told when the list closes, never dropped in
// silence. The real windows, opened from the main window's menus on a company
// opened as the program opens it.

#include "EmpresaPrueba.h"
#include "PrincipalAbierto.h"
#include "employees/FrmPrincipalEmpleados.h"
#include "employees/ModeloTablaEmpleados.h"
#include "employees/RegistroEmpleados.h"
#include "employees/frmDetallesEmpleados.h"
#include "platform/DiaNumero.h"
#include "statistics/RegistroEstadisticas.h"
#include "statistics/VentanaResumen.h"
#include "statistics/ctlResumenEmple.h"

#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

class BorradoEmpleadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarEmpleados();
        registrarEstadisticas();
        const int alta = DiaNumero::deFecha(QDate(2023, 1, 1));
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Caja"), alta);
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Almacén"), alta);
        carlos = empresa.empleado(QStringLiteral("Carlos"), QStringLiteral("Caja"), alta);
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override {
        abierto.reset();
        Respuestas::instancia().limpiar();
    }

    FrmPrincipalEmpleados* lista() {
        abierto->menu("mnuEmpleados");
        return qobject_cast<FrmPrincipalEmpleados*>(PrincipalAbierto::vista("FrmPrincipalEmpleados"));
    }
    // Deletes the employee on the card (Sí), then Aceptar unless the card is
    // to stay open.
    void borrarEnLaFicha(int id, bool cerrar = true) {
        abierto->menu("mnuFichaEmpl");
        auto* ficha = qobject_cast<frmDetallesEmpleados*>(PrincipalAbierto::vista("frmDetallesEmpleados"));
        ASSERT_NE(ficha, nullptr);
        Preajuste p;
        p.empleado = id;
        ficha->preajustar(p);
        Respuestas::instancia().encolar(Msg::Yes);
        ficha->cmdCerrar_Click(2);
        if (cerrar) ficha->cmdCerrar_Click(0);
        QApplication::processEvents();
        if (cerrar) {
            ASSERT_EQ(PrincipalAbierto::vista("frmDetallesEmpleados"), nullptr);
        }
        ASSERT_EQ(glbConexion.valor(QStringLiteral("SELECT COUNT(*) FROM Empleados WHERE IdEmpleado = %1").arg(id).toUtf8().constData()).toInt(), 0);
    }
    static QStringList apodos(QTableView* g) {
        QStringList r;
        const int c = ModeloTablaEmpleados::columnaDeCampo(kvApodo);
        for (int f = 0; f < g->model()->rowCount(); ++f) r << g->model()->index(f, c).data().toString();
        return r;
    }
    static QStringList apodos(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }

    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
    int ana = 0, bea = 0, carlos = 0;
};

TEST_F(BorradoEmpleadoTest, TheOpenListAndSummaryDropTheDeletedEmployee) {
    FrmPrincipalEmpleados* l = lista();
    ASSERT_NE(l, nullptr);
    auto* resumen = qobject_cast<VentanaResumen*>(abierto->panelEstadisticas("optEmples", true, "frmEstadEmple"));
    ASSERT_NE(resumen, nullptr);
    ASSERT_EQ(apodos(resumen->ListEmples()), (QStringList{"Ana", "Bea", "Carlos"}));
    resumen->ListEmples()->setCurrentRow(1);
    ASSERT_EQ(resumen->ctlRes()->idEmple(), bea);

    borrarEnLaFicha(bea);

    EXPECT_EQ(apodos(l->DGrid()), (QStringList{"Ana", "Carlos"}));
    EXPECT_EQ(l->caption()->text(), QStringLiteral("Registro 1 de 2 - Ana"));
    EXPECT_EQ(apodos(resumen->ListEmples()), (QStringList{"Ana", "Carlos"}));
    // The summary that showed him shows the first employee now.
    EXPECT_EQ(resumen->ctlRes()->idEmple(), ana);
    ASSERT_NE(resumen->ListEmples()->currentItem(), nullptr);
    EXPECT_EQ(resumen->ListEmples()->currentItem()->text(), QStringLiteral("Ana"));
}

// The same while the card stays open: the other windows do not wait for it.
TEST_F(BorradoEmpleadoTest, TheOpenListAndSummaryDropHimWhileTheCardStaysOpen) {
    FrmPrincipalEmpleados* l = lista();
    ASSERT_NE(l, nullptr);
    auto* resumen = qobject_cast<VentanaResumen*>(abierto->panelEstadisticas("optEmples", true, "frmEstadEmple"));
    ASSERT_NE(resumen, nullptr);
    resumen->ListEmples()->setCurrentRow(1);
    ASSERT_EQ(resumen->ctlRes()->idEmple(), bea);

    borrarEnLaFicha(bea, false);

    ASSERT_NE(PrincipalAbierto::vista("frmDetallesEmpleados"), nullptr);
    EXPECT_EQ(apodos(l->DGrid()), (QStringList{"Ana", "Carlos"}));
    EXPECT_EQ(l->caption()->text(), QStringLiteral("Registro 1 de 2 - Ana"));
    EXPECT_EQ(apodos(resumen->ListEmples()), (QStringList{"Ana", "Carlos"}));
    EXPECT_EQ(resumen->ctlRes()->idEmple(), ana);
}

TEST_F(BorradoEmpleadoTest, AnEditOfTheDeletedEmployeeInTheListIsToldNotDropped) {
    FrmPrincipalEmpleados* l = lista();
    ASSERT_NE(l, nullptr);
    QAbstractItemModel* m = l->DGrid()->model();
    const int ciudad = ModeloTablaEmpleados::columnaDeCampo(kvCiudad);
    ASSERT_EQ(apodos(l->DGrid()).at(1), QStringLiteral("Bea"));
    ASSERT_TRUE(m->setData(m->index(1, ciudad), QStringLiteral("Soria")));

    borrarEnLaFicha(bea);

    // The list keeps its own edit, and its save says it cannot be written.
    EXPECT_FALSE(l->close());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ocurrió una excepción al actualizar el formulario:")));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Bea")));
    EXPECT_EQ(PrincipalAbierto::vista("FrmPrincipalEmpleados"), l);
    // A second request lets the list go, and says the changes are lost.
    EXPECT_TRUE(l->close());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("La excepción no ha podido ser solucionada.")));
    EXPECT_EQ(glbConexion.valor("SELECT COUNT(*) FROM Empleados").toInt(), 2);
}

} // namespace

namespace {

// The list holds an edit of another employee when one is deleted on the card:
// the deleted employee goes from it all the same, the edit stays on its row
// and the list's save writes it.
TEST_F(BorradoEmpleadoTest, AListWithAnotherEmployeesEditDropsTheDeletedOneAndKeepsTheEdit) {
    FrmPrincipalEmpleados* l = lista();
    ASSERT_NE(l, nullptr);
    QAbstractItemModel* m = l->DGrid()->model();
    const int ciudad = ModeloTablaEmpleados::columnaDeCampo(kvCiudad);
    ASSERT_EQ(apodos(l->DGrid()).at(2), QStringLiteral("Carlos"));
    ASSERT_TRUE(m->setData(m->index(2, ciudad), QStringLiteral("Soria")));

    borrarEnLaFicha(bea);

    EXPECT_EQ(apodos(l->DGrid()), (QStringList{"Ana", "Carlos"}));
    EXPECT_EQ(l->DGrid()->model()->index(1, ciudad).data().toString(), QStringLiteral("Soria"));
    EXPECT_TRUE(l->caption()->text().contains(QStringLiteral(" de 2"))) << l->caption()->text().toStdString();
    EXPECT_TRUE(l->close());
    EXPECT_EQ(glbConexion.valor(QStringLiteral("SELECT Ciudad FROM Empleados WHERE IdEmpleado = %1").arg(carlos).toUtf8().constData())
                  .toString(),
              QStringLiteral("Soria"));
    EXPECT_EQ(glbConexion.valor("SELECT COUNT(*) FROM Empleados").toInt(), 2);
}

} // namespace
