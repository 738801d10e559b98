// The annual statistics windows opened from the statistics panel of the
// real main window, on a company opened by the program's open sequence.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "annualstats/frmResAnual.h"
#include "incidences/RegistroIncidencias.h"
#include "platform/DiaNumero.h"
#include "statistics/RegistroEstadisticas.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AnualesPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarEstadisticas();
        registrarIncidencias();
        registrarEstadisticasAnuales();
        alex = empresa.empleado(QStringLiteral("Álex"), QStringLiteral("Recepción"), 1);
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"), 1);
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override { abierto.reset(); }

    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
    int alex = 0, bea = 0;
};

// The value columns of the thirteen lists share one direction: a value
// sort in February after one in January goes the other way.
TEST_F(AnualesPrincipal, TheMonthListsShareOneValueDirection) {
    const int anyo = DiaNumero::aFecha(glbPrimerDia).year();
    const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
    const int t = empresa.tipoTurno(QStringLiteral("T"), {{900, 1380}});
    for (int mes : {1, 2}) {
        for (int d : {4, 5, 6}) empresa.turno(alex, DiaNumero::deFecha(QDate(anyo, mes, d)), m);
        empresa.turno(bea, DiaNumero::deFecha(QDate(anyo, mes, 4)), t);
    }
    auto* w = dynamic_cast<frmResAnual*>(abierto->panelEstadisticas("optNormal", false, "frmResAnual"));
    ASSERT_NE(w, nullptr);
    auto* tabs = w->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    const auto ordenarMes = [&](int mes) {
        tabs->setCurrentIndex(mes);
        auto* lista = w->findChild<QTableView*>(QStringLiteral("ListAnual%1").arg(mes));
        EXPECT_EQ(w->modelo(mes).filasEmpleado(), 2);
        PrincipalAbierto::clicCabecera(lista, QStringLiteral("Hs Tot"));
        return w->modelo(mes).texto(0, 0);
    };
    EXPECT_EQ(ordenarMes(0), QStringLiteral("Bea")) << "ascending";
    EXPECT_EQ(ordenarMes(1), QStringLiteral("Álex")) << "descending: one direction for the window";
    EXPECT_EQ(ordenarMes(0), QStringLiteral("Bea")) << "ascending again";
}

} // namespace
