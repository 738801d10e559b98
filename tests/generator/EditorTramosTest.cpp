#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "generator/frmIntroTipo.h"
#include "outside/KVHor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The time tip of the range editor: the minute under the mouse, rounded
// down to the step, 24:00 at the end of the day.
TEST(EditorTramosTest, TheTimeTipRoundsDownToTheStep) {
    struct Caso {
        int minuto;
        int redondeo;
        const char* texto;
    };
    const Caso casos[] = {{0, 15, "00:00"}, {487, 15, "08:00"}, {487, 5, "08:05"}, {1439, 15, "23:45"},
                          {1440, 15, "24:00"}, {1500, 15, "24:00"}};
    for (const Caso& c : casos)
        EXPECT_EQ(EditorTramos::TextoTip(c.minuto, c.redondeo), QString::fromLatin1(c.texto)) << c.minuto;
}

class EditorTramosVentanaTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg_.show();
        dlg_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg_));
    }
    // Types a range into row `i` and leaves its end with Tab.
    void teclearRango(std::size_t i, const char* inicio, const char* fin) {
        dlg_.inicioFila(i)->setText(QLatin1String(inicio));
        dlg_.finFila(i)->setText(QLatin1String(fin));
        dlg_.finFila(i)->setFocus();
        QTest::keyClick(dlg_.finFila(i), Qt::Key_Tab);
    }
    int paso_ = glbRedondeoMin = 15; // the program's step, before the dialog reads it
    frmIntroTipo dlg_;
};

// Moving over the day bar shows the time under the mouse; moving over the
// dialog hides it.
TEST_F(EditorTramosVentanaTest, TheMouseOverTheBarShowsItsTime) {
    KVHor* barra = dlg_.barraDia();
    QTest::mouseMove(barra, QPoint(int(barra->xDeMinuto(9 * 60 + 20)), barra->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg_.tip()->isVisible(); }, 2000));
    EXPECT_TRUE(dlg_.tip()->text() == "09:15" || dlg_.tip()->text() == "09:00") << dlg_.tip()->text().toStdString();
    QTest::mouseMove(&dlg_, QPoint(5, dlg_.height() - 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg_.tip()->isVisible(); }, 2000));
}

// The tip stands under the bar, right of the pointer; toward the bar's end it
// turns to the pointer's left, so that it ends a little past the pointer.
TEST_F(EditorTramosVentanaTest, TheTimeTipStandsUnderTheBarBesideThePointer) {
    KVHor* barra = dlg_.barraDia();
    struct Caso {
        int minuto;
        const char* texto;
        bool aLaDerecha;
    };
    const Caso casos[] = {{9 * 60, "09:00", true}, {1440, "24:00", false}};
    for (const Caso& c : casos) {
        const int x = int(barra->xDeMinuto(c.minuto));
        QTest::mouseMove(barra, QPoint(std::min(x, barra->width() - 1), barra->height() / 2));
        emit barra->MouseMove(0, 0, c.minuto, 0); // the exact minute, whatever the pixel gives
        ASSERT_TRUE(dlg_.tip()->isVisible()) << c.minuto;
        EXPECT_EQ(dlg_.tip()->text(), QLatin1String(c.texto));
        const QPoint puntero = barra->mapTo(&dlg_, QPoint(x, barra->height()));
        const QRect tip = dlg_.tip()->geometry();
        EXPECT_GE(tip.top(), puntero.y()) << c.minuto;
        if (c.aLaDerecha) {
            EXPECT_GT(tip.left(), puntero.x()) << c.minuto;
        } else {
            EXPECT_LT(tip.left(), puntero.x()) << c.minuto;
            EXPECT_GT(tip.right(), puntero.x()) << c.minuto;
            EXPECT_LE(tip.right(), puntero.x() + dlg_.logicalDpiX() * 300 / 1440) << c.minuto;
        }
    }
}

// A typed range that is refused keeps the focus in its row and shows the
// row's delete picture, which removes the row.
TEST_F(EditorTramosVentanaTest, ARefusedRowKeepsTheFocusAndCanBeDeleted) {
    dlg_.NuevoTramo();
    teclearRango(0, "08:00", "15:00");
    ASSERT_EQ(dlg_.barraDia()->NumTramos(), 1);
    dlg_.NuevoTramo(); // overlaps the first
    ASSERT_EQ(dlg_.numFilas(), 2u);
    teclearRango(1, "14:00", "18:00");
    QTest::qWait(50);
    EXPECT_TRUE(dlg_.finFila(1)->hasFocus());
    EXPECT_TRUE(dlg_.borrarFila(1)->isVisible());
    EXPECT_FALSE(dlg_.borrarFila(0)->isVisible());
    EXPECT_EQ(dlg_.barraDia()->NumTramos(), 1);
    QTest::mouseClick(dlg_.borrarFila(1), Qt::LeftButton);
    EXPECT_EQ(dlg_.numFilas(), 1u);
    EXPECT_EQ(dlg_.barraDia()->NumTramos(), 1);
    EXPECT_TRUE(dlg_.inicioFila(0)->hasFocus());
}

// A drawn range whose row is then spoilt and refused goes with the row's
// delete picture: off the bar, and its row with it.
TEST_F(EditorTramosVentanaTest, ASpoiltDrawnRowIsDeletedWithItsRange) {
    dlg_.NuevoTramo();
    teclearRango(0, "08:00", "15:00");
    ASSERT_EQ(dlg_.barraDia()->NumTramos(), 1);
    dlg_.finFila(0)->setFocus();
    dlg_.finFila(0)->setText(QStringLiteral("2"));
    QTest::keyClick(dlg_.finFila(0), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg_.finFila(0)->hasFocus(); }, 2000));
    ASSERT_TRUE(dlg_.borrarFila(0)->isVisible());
    QTest::mouseClick(dlg_.borrarFila(0), Qt::LeftButton);
    EXPECT_EQ(dlg_.barraDia()->NumTramos(), 0);
    EXPECT_EQ(dlg_.numFilas(), 0u);
    EXPECT_TRUE(dlg_.isVisible());
}

} // namespace

namespace {

// Four rows fit the dialog's first height; each row past the fourth adds
// 400 twips.
TEST_F(EditorTramosVentanaTest, FourRowsFitTheFirstHeightAndEachMoreAdds400Twips) {
    const int alto = dlg_.height();
    EXPECT_GE(alto, 3960 / 15);
    for (int n = 1; n <= 6; ++n) {
        dlg_.NuevoTramo();
        ASSERT_EQ(dlg_.numFilas(), std::size_t(n));
        QApplication::processEvents();
        EXPECT_EQ(dlg_.height(), alto + std::max(0, n - 4) * 400 / 15) << n << " rows";
    }
}

} // namespace
