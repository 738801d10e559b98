#include "EmpresaPrueba.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "platform/DiaNumero.h"
#include "shifttypes/ArbolTiposFiltrados.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/frmTiposFiltrados.h"

#include <QLabel>
#include "shifttypes/ListaTiposFiltrados.h"
#include <gtest/gtest.h>

namespace {

using C = ArbolTiposFiltrados::Clase;

class TiposFiltradosTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        luis = empresa.empleado(QStringLiteral("Luis"));
        eva = empresa.empleado(QStringLiteral("Eva"));
        manana = empresa.tipoTurno(QStringLiteral("MA"), {{420, 900}});
        libre = empresa.tipoTurno(QStringLiteral("XX"), {{600, 660}});
        for (int d : {dia(2023, 12, 30), dia(2024, 3, 9), dia(2024, 3, 10), dia(2024, 4, 1)})
            empresa.turno(ana, d, manana);
        empresa.turno(luis, dia(2024, 3, 9), manana);
        empresa.turno(eva, dia(2024, 3, 9), libre);
    }
    EmpresaPrueba empresa;
    int ana = 0, luis = 0, eva = 0, manana = 0, libre = 0;
};

TEST_F(TiposFiltradosTest, ArbolPerezosoYRefrescoSoloDeLoTocado) {
    ArbolTiposFiltrados a;
    a.Cargar(manana);
    ASSERT_EQ(a.rowCount(), 3); // Ana, Luis, TODOS
    EXPECT_EQ(a.totalDias(), 4); // the day of both counts once
    EXPECT_EQ(a.index(2, 0).data().toString(), QStringLiteral("  TODOS"));
    const QModelIndex anaIdx = a.index(0, 0);
    EXPECT_EQ(a.rowCount(anaIdx), 0);
    EXPECT_TRUE(a.canFetchMore(anaIdx));
    a.fetchMore(anaIdx);
    ASSERT_EQ(a.rowCount(anaIdx), 2); // 2023, 2024
    const QModelIndex y2024 = a.index(1, 0, anaIdx);
    EXPECT_EQ(y2024.data().toString(), QStringLiteral("2024"));
    ASSERT_EQ(a.rowCount(y2024), 2); // marzo, abril
    EXPECT_EQ(a.index(0, 0, y2024).data().toString(), QStringLiteral("marzo"));
    EXPECT_EQ(a.diasDe(a.index(0, 0, y2024)), (QList<int>{dia(2024, 3, 9), dia(2024, 3, 10)}));
    const QModelIndex todos = a.index(2, 0);
    a.fetchMore(todos);
    EXPECT_EQ(a.rowCount(todos), 2);

    // Eva now works the type; Luis no longer. Two saves make one refresh.
    const int antes = a.consultas();
    glbConexion.exec(QStringLiteral("UPDATE Turnos SET IdTipoDia = %1 WHERE IdEmpleado = %2").arg(manana).arg(eva));
    glbConexion.exec(QStringLiteral("DELETE FROM Turnos WHERE IdEmpleado = %1").arg(luis));
    empresa.turno(ana, dia(2025, 1, 2), manana);
    a.Cambiado(eva, dia(2024, 3, 9));
    a.Cambiado(luis, dia(2024, 3, 9));
    a.Cambiado(ana, dia(2025, 1, 2));
    a.AplicarCambios();
    // Per change: one look at the day and one at the employee, plus the
    // loaded branch of Ana read again; never the whole type.
    EXPECT_LE(a.consultas() - antes, 7);
    ASSERT_EQ(a.rowCount(), 3);
    EXPECT_EQ(a.nodo(a.index(0, 0))->empleado, ana);
    EXPECT_EQ(a.nodo(a.index(1, 0))->empleado, eva);
    EXPECT_EQ(a.totalDias(), 5);
    EXPECT_EQ(a.rowCount(a.index(0, 0)), 3); // 2023, 2024, 2025, still loaded
}

TEST_F(TiposFiltradosTest, VentanaListaYTipoSinUso) {
    glbIdTipoDiaElegido = manana;
    frmTiposFiltrados w;
    EXPECT_FALSE(w.Label2()->isVisibleTo(&w));
    w.RellenarLista(2, 0, dia(2024, 3, 1));
    ASSERT_EQ(w.lista()->rowCount(), 3); // Ana 9 and 10, Luis 9 March
    EXPECT_EQ(w.lblEmpleado()->text(), QStringLiteral("Empleado: Todos"));
    w.RellenarLista(4, ana, 0);
    EXPECT_EQ(w.lista()->rowCount(), 4);
    EXPECT_EQ(w.lista()->index(0, 0).data().toString(), QStringLiteral("Ana"));
    EXPECT_EQ(w.lblPeriodo()->text(), QStringLiteral("Período:   Todo"));

    glbIdTipoDiaElegido = empresa.tipoTurno(QStringLiteral("ZZ"), {{60, 120}});
    w.RellenaTreeView();
    EXPECT_TRUE(w.Label2()->isVisibleTo(&w));
    EXPECT_EQ(w.Label2()->text(), QStringLiteral("El tipo de turno \"ZZ\" no está siendo utilizado."));
    EXPECT_EQ(w.lista()->rowCount(), 0);
}

} // namespace
