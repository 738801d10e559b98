// Esc in a calendar or list dropped down inside a window closes only that, and
// the window stays; the next Esc closes the window. The real windows, opened
// from the main window's menus on a company opened as the program opens it.

#include "EmpresaPrueba.h"
#include "PrincipalAbierto.h"
#include "dayviews/RegistroVistasDia.h"
#include "dayviews/SelectorDia.h"
#include "employees/CajaFecha.h"
#include "employees/RegistroEmpleados.h"
#include "incidences/RegistroIncidencias.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "statistics/RegistroEstadisticas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class EscCierraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarVistasDia();
        registrarEmpleados();
        registrarEstadisticas();
        registrarIncidencias();
        const int alta = DiaNumero::deFecha(QDate(2023, 1, 1));
        const int ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Recepción"), alta);
        empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"), alta);
        empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 3, 4)), empresa.tipoTurno(QStringLiteral("M"), {{480, 900}}));
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override { abierto.reset(); }

    static void esc() {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Escape);
        QApplication::processEvents();
    }

    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
};

// How a window is opened, and what drops down in it (shown by the call,
// returned so that the test can see it close).
struct Caso {
    const char* nombre;
    const char* clase;
    std::function<QWidget*(PrincipalAbierto&)> abrir;
    std::function<QWidget*(QWidget*)> desplegar;
};

QWidget* calendarioDelDia(QWidget* vista) {
    auto* selector = vista->findChild<SelectorDia*>();
    if (!selector) return nullptr;
    QTest::mouseClick(selector->findChild<QToolButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    return selector->calendario();
}

TEST_F(EscCierraTest, EscInADroppedDownCalendarOrListClosesOnlyThat) {
    const Caso casos[] = {
        {"Empleados-Dia", "TurnEmplDia",
         [](PrincipalAbierto& a) {
             a.menu("mnuTurnEmplDia");
             return PrincipalAbierto::vista("TurnEmplDia");
         },
         calendarioDelDia},
        {"Empleados-Dia-Dpto", "TurnosDptos",
         [](PrincipalAbierto& a) {
             a.menu("mnuTurnDptos");
             return PrincipalAbierto::vista("TurnosDptos");
         },
         calendarioDelDia},
        {"ficha del empleado", "frmDetallesEmpleados",
         [](PrincipalAbierto& a) {
             a.menu("mnuFichaEmpl");
             return PrincipalAbierto::vista("frmDetallesEmpleados");
         },
         [](QWidget* v) -> QWidget* {
             auto* caja = v->findChild<CajaFecha*>();
             if (!caja) return nullptr;
             QTest::mouseClick(caja->boton(), Qt::LeftButton);
             return caja->calendario();
         }},
        {"resumen de un empleado", "frmEstadEmple",
         [](PrincipalAbierto& a) { return a.panelEstadisticas("optEmples", true, "frmEstadEmple"); },
         [](QWidget* v) -> QWidget* {
             auto* dptos = v->findChild<QComboBox*>(QStringLiteral("CmbDptos"));
             if (!dptos) return nullptr;
             dptos->setFocus();
             dptos->showPopup();
             return dptos->view();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget* vista = c.abrir(*abierto);
        ASSERT_NE(vista, nullptr);
        QApplication::processEvents();
        QWidget* desplegado = c.desplegar(vista);
        QApplication::processEvents();
        ASSERT_NE(desplegado, nullptr);
        ASSERT_TRUE(desplegado->isVisible());
        esc();
        EXPECT_FALSE(desplegado->isVisible());
        ASSERT_EQ(PrincipalAbierto::vista(c.clase), vista) << "Esc closed the window";
        // The keyboard is back in the window, and Esc there closes it.
        QApplication::setActiveWindow(&abierto->principal());
        if (!vista->isAncestorOf(QApplication::focusWidget())) vista->setFocus();
        esc();
        QApplication::processEvents();
        EXPECT_EQ(PrincipalAbierto::vista(c.clase), nullptr) << "Esc outside a drop-down closes the window";
    }
}

} // namespace
