#include "../monthly/FixtureHorarios.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/RegistroAnual.h"
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <memory>

namespace {

class TiposIncidenciaAnualTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        registrarCuadranteAnual();
        registrarIncidencias();
        principal = std::make_unique<Principal>();
        principal->show();
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }
    static QStringList entradas(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    std::unique_ptr<Principal> principal;
};

// The incidence types changed from the main window's menu while the annual
// grid shows one of them: the grid's mode list is the new one and the grid
// is back on its shifts.
TEST_F(TiposIncidenciaAnualTest, AnOpenAnnualGridTakesTheNewTypesAndGoesBackToShifts) {
    principal->accion(QStringLiteral("mnuAnualM"))->trigger();
    auto* f = dynamic_cast<FrmAnual*>(RegistroVistas::instancia().buscar(QStringLiteral("FrmAnual")));
    ASSERT_NE(f, nullptr);
    const QStringList antes = entradas(f->cmbIncidencias());
    ASSERT_TRUE(antes.contains(QStringLiteral("Dietas")));
    f->cmbIncidencias()->setCurrentIndex(f->cmbIncidencias()->findText(QStringLiteral("Dietas")));
    ASSERT_EQ(f->lngModo(), 2);

    bool visto = false;
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != QLatin1String("frmIncidenciasTipos")) return;
        visto = true;
        auto* lista = d->findChild<QListWidget*>(QStringLiteral("lstIncidencias"));
        lista->setCurrentItem(lista->findItems(QStringLiteral("Dietas"), Qt::MatchExactly).value(0));
        Respuestas::instancia().encolar(Msg::Yes);
        d->findChild<QAbstractButton*>(QStringLiteral("cmdDel"))->click();
        d->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->click();
    });
    principal->ejecutarComando(QStringLiteral("mnuPrincTiposInci"));
    ASSERT_TRUE(visto) << "the incidence types window did not open";
    QStringList despues = antes;
    despues.removeAll(QStringLiteral("Dietas"));
    EXPECT_EQ(entradas(f->cmbIncidencias()), despues);
    EXPECT_EQ(f->cmbIncidencias()->currentIndex(), 0);
    EXPECT_EQ(f->lngModo(), 0);
}

} // namespace
