// The general chart opened by its menu command in the real main window, on a
// company opened by the program's open sequence, while incidence types are
// deleted through their own window.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "charts/LienzoGraficoGeneral.h"
#include "charts/RegistroGraficos.h"
#include "charts/frmGrafEstad.h"
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/SelectorPeriodo.h"
#include "mainwindow/EscCierra.h"
#include "companyfiles/SettingsGlobales.h"
#include "platform/Mensajes.h"
#include "statistics/RegistroEstadisticas.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class GraficoGeneralPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarEstadisticas();
        registrarIncidencias();
        registrarGraficos();
        alex = empresa.empleado(QStringLiteral("Álex"), {}, 1);
        bea = empresa.empleado(QStringLiteral("Bea"), {}, 1);
        {
            Database db(empresa.ruta(), Database::LecturaEscritura);
            db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES (2, 'Dietas', 'EUR'),"
                    " (3, 'Plus', 'EUR')");
        }
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override { abierto.reset(); }

    // An incidence value of Álex on the first day shown.
    void valor(int tipo, double v) {
        glbConexion.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (?, ?)").bindAll(alex, glbPrimerDia).exec();
        glbConexion.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)")
            .bindAll(glbConexion.lastInsertId(), tipo, v)
            .exec();
    }
    static QStringList filas(const QListWidget* l) {
        QStringList r;
        for (int i = 12; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }

    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
    int alex = 0, bea = 0;
};

// After a type is deleted the next gathering's list holds the types it
// gathered, and each row draws its own type.
TEST_F(GraficoGeneralPrincipal, TheListFollowsTheGatheredTypes) {
    valor(2, 5);
    valor(3, 8);
    abierto->menu("mnuGrafGral");
    auto* w = dynamic_cast<frmGrafEstad*>(PrincipalAbierto::vista(frmGrafEstad::Clase));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(filas(w->ListModo()), (QStringList{"Hs Extra", "Dietas", "Plus"}));

    Respuestas::instancia().encolar(Msg::Yes); // "está siendo usado 1 veces"
    abierto->menu("mnuPrincTiposInci", [](QWidget* d) {
        auto* lista = d->findChild<QListWidget*>("lstIncidencias");
        lista->setCurrentItem(lista->findItems(QStringLiteral("Dietas"), Qt::MatchExactly).value(0));
        d->findChild<QAbstractButton*>("cmdDel")->click();
        d->findChild<QAbstractButton*>("cmdOK")->click();
    });
    w->selector()->elegir(false, w->selector()->hasta());
    ASSERT_EQ(filas(w->ListModo()), (QStringList{"Hs Extra", "Plus"}));
    w->ListModo()->setCurrentRow(13);
    EXPECT_EQ(w->lienzo()->rotulos(), (QStringList{"0", "4", "8"})) << "the row of Plus draws Plus";
}

// The tip of a day's total goes when another measure is drawn.
TEST_F(GraficoGeneralPrincipal, TheDailyTipGoesWithTheMeasure) {
    valor(3, 8);
    abierto->menu("mnuGrafGral");
    auto* w = dynamic_cast<frmGrafEstad*>(PrincipalAbierto::vista(frmGrafEstad::Clase));
    ASSERT_NE(w, nullptr);
    w->ListModo()->setCurrentRow(14);
    LienzoGraficoGeneral* lienzo = w->lienzo();
    for (int y = lienzo->height() - 1; y > 0 && !w->lblTip()->isVisible(); --y) {
        for (int x = 0; x < lienzo->width() && !w->lblTip()->isVisible(); x += 4) {
            QMouseEvent e(QEvent::MouseMove, QPointF(x, y), lienzo->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(lienzo, &e);
        }
    }
    ASSERT_TRUE(w->lblTip()->isVisible());
    w->ListModo()->setCurrentRow(0);
    EXPECT_FALSE(w->lblTip()->isVisible());
}

} // namespace

namespace {

// A change of width leaves the bars at the lengths they were drawn with and
// shows the refresh picture, which draws them again for the new width; the
// window's size is kept for the next start whatever its state.
TEST_F(GraficoGeneralPrincipal, AChangeOfWidthLeavesTheChartStaleUntilRefreshed) {
    abierto->menu("mnuGrafGral");
    auto* w = dynamic_cast<frmGrafEstad*>(PrincipalAbierto::vista(frmGrafEstad::Clase));
    ASSERT_NE(w, nullptr);
    QWidget* marco = w->parentWidget();
    ASSERT_NE(marco, nullptr);
    QApplication::processEvents();
    auto* refresco = w->findChild<QToolButton*>(QStringLiteral("imgRefresh"));
    ASSERT_NE(refresco, nullptr);
    EXPECT_EQ(refresco->toolTip(), QStringLiteral("Actualizar el gráfico"));
    EXPECT_TRUE(refresco->isHidden()) << "a window just opened is drawn for its width";
    const QStringList rotulos = w->lienzo()->rotulos();
    ASSERT_FALSE(rotulos.isEmpty());
    marco->resize(marco->width() + 40, marco->height());
    QApplication::processEvents();
    marco->resize(marco->width() + 40, marco->height());
    QApplication::processEvents();
    EXPECT_FALSE(refresco->isHidden());
    EXPECT_TRUE(w->lienzo()->rotulos().isEmpty()) << "the scale captions go";
    refresco->click();
    QApplication::processEvents();
    EXPECT_TRUE(refresco->isHidden());
    EXPECT_EQ(w->lienzo()->rotulos(), rotulos);
    marco->resize(marco->width(), marco->height() + 40);
    QApplication::processEvents();
    EXPECT_TRUE(refresco->isHidden()) << "a change of height alone draws nothing stale";

    marco->showMaximized();
    QApplication::processEvents();
    const QSize maximizada = w->size();
    CerrarVista(w);
    QApplication::processEvents();
    EXPECT_EQ(glbAnchoGraf, maximizada.width() * 15);
    EXPECT_EQ(glbAltoGraf, maximizada.height() * 15);
}

} // namespace
