// The range editor as the planner reaches it: the wizard opened from the main
// window's menu on a company opened by the open sequence, "Nuevo" in step 1,
// then keys and clicks in the editor.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/PasoTipos.h"
#include "generator/RegistroGenerador.h"
#include "generator/frmIntroTipo.h"
#include "outside/KVHor.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TramosDesdeAsistenteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarGenerador();
        empresa_.empleado(QStringLiteral("Ana"));
        abierto_ = std::make_unique<PrincipalAbierto>(empresa_.ruta());
        abierto_->menu("mnuGenAutoHerr");
        asistente_ = GenTurnos::Instancia();
        ASSERT_NE(asistente_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(asistente_));
    }
    void TearDown() override {
        if (asistente_) asistente_->close();
        abierto_.reset();
        Respuestas::instancia().limpiar();
    }
    // Step 1's "Nuevo", with `f` acting on the range editor it opens; the
    // editor is cancelled afterwards when `f` left it open.
    void nuevo(const std::function<void(frmIntroTipo&)>& f) {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmIntroTipo*>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            if (QTest::qWaitForWindowActive(d)) {
                f(*d);
            } else {
                ADD_FAILURE() << "the range editor is not active";
            }
            if (d->isVisible()) d->reject();
        });
        for (QPushButton* b : asistente_->paso1()->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Nuevo")) b->click();
        EXPECT_TRUE(visto) << "the range editor did not open";
    }
    // A tool-bar command; a new row is shown with the focus in its start.
    static void accion(frmIntroTipo& d, const char* texto) {
        for (QAction* a : d.findChild<QToolBar*>()->actions())
            if (a->text() == QLatin1String(texto)) {
                a->trigger();
                if (a->text() == QStringLiteral("Nuevo tramo")) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return d.inicioFila(d.numFilas() - 1)->hasFocus(); }, 2000));
                }
                return;
            }
        ADD_FAILURE() << "no action " << texto;
    }
    static QPushButton* boton(frmIntroTipo& d, const char* texto) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QLatin1String(texto)) return b;
        return nullptr;
    }
    // Types the digits of a start and an end into the last row.
    static void teclearFila(frmIntroTipo& d, const char* inicio, const char* fin) {
        const std::size_t i = d.numFilas() - 1;
        QTest::keyClicks(d.inicioFila(i), QLatin1String(inicio));
        QTest::keyClick(d.inicioFila(i), Qt::Key_Tab);
        ASSERT_TRUE(d.finFila(i)->hasFocus()) << "the start's Tab leads to the end box";
        QTest::keyClicks(d.finFila(i), QLatin1String(fin));
    }
    EmpresaPrueba empresa_;
    std::unique_ptr<PrincipalAbierto> abierto_;
    QPointer<GenTurnos> asistente_;
};

// A typed row passes on to Aceptar. A row left half typed, by Tab,
// Shift+Tab or a click on Aceptar, or with
// Enter pressed in it, is refused: the focus stays in the box being left, the
// row shows its delete picture and nothing is accepted. Deleting it lets the
// drawn range through to the wizard's row.
TEST_F(TramosDesdeAsistenteTest, ARowLeftHalfTypedKeepsTheFocus) {
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        ASSERT_EQ(d.numFilas(), 1u);
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "0800", "1500"));
        QTest::keyClick(d.finFila(0), Qt::Key_Tab);
        ASSERT_EQ(d.barraDia()->NumTramos(), 1);
        // Tab from the last row leads to Aceptar, not to Cancelar.
        EXPECT_TRUE(boton(d, "&Aceptar")->hasFocus());

        accion(d, "Nuevo tramo");
        ASSERT_EQ(d.numFilas(), 2u);
        QTest::keyClicks(d.inicioFila(1), QStringLiteral("2"));
        struct Caso {
            const char* como;
            std::function<void()> salir;
            QLineEdit* queda;
        };
        const Caso casos[] = {
            {"Shift+Tab from the start", [&] { QTest::keyClick(d.inicioFila(1), Qt::Key_Backtab); }, d.inicioFila(1)},
            {"Enter in the start", [&] { QTest::keyClick(d.inicioFila(1), Qt::Key_Return); }, d.inicioFila(1)},
            {"Tab from a half-typed end",
             [&] {
                 d.finFila(1)->setFocus();
                 QTest::keyClicks(d.finFila(1), QStringLiteral("1"));
                 QTest::keyClick(d.finFila(1), Qt::Key_Tab);
             },
             d.finFila(1)},
            {"a click on Aceptar", [&] { QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton); }, d.finFila(1)},
        };
        for (const Caso& c : casos) {
            c.salir();
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.queda->hasFocus(); }, 2000)) << c.como;
            EXPECT_TRUE(d.isVisible()) << c.como;
            EXPECT_TRUE(d.borrarFila(1)->isVisible()) << c.como;
            EXPECT_FALSE(d.borrarFila(0)->isVisible()) << c.como;
            EXPECT_EQ(d.barraDia()->NumTramos(), 1) << c.como;
        }
        QTest::mouseClick(d.borrarFila(1), Qt::LeftButton);
        ASSERT_EQ(d.numFilas(), 1u);
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    EXPECT_EQ(p->fila(0)->datos().tramos, (FilaTipoGen::Tramos{{480, 900}}));
}

// Cancelar leaves a half-typed row without a word and passes nothing.
TEST_F(TramosDesdeAsistenteTest, CancelarLeavesAHalfTypedRowAlone) {
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        QTest::keyClicks(d.inicioFila(0), QStringLiteral("2"));
        QTest::mouseClick(boton(d, "&Cancelar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    EXPECT_TRUE(p->fila(0)->datos().tramos.empty());
}

} // namespace
