/*
 * Checks a bar on which time ranges of a day are drawn, first its model alone and then the widget
 * driven by mouse events. The model keeps ranges as minutes, sorted by start and indexed from 0,
 * and applies the rules on limits, rounding, merging and neighbours. The widget tests turn minutes
 * into pixels, send press, move and release events, and then read the ranges and signals that
 * result.
 */
#include "outside/KVHor.h"
#include "EntornoPrueba.h"
#include "platform/KvError.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using Pares = KVHorModelo::Pares;

// Copies the model's ranges in index order, so one comparison checks their number, order and
// limits.
Pares pares(const KVHorModelo& m) {
    Pares r;
    for (int i = 0; i < m.num(); ++i)
        r.emplace_back(m.tramo(i).inicio, m.tramo(i).fin);
    return r;
}

TEST(KVHorModeloTest, LoadedRangesAreKeptInStartOrder) {
    KVHorModelo m;
    m.asignar({{1320, 1800}, {480, 600}, {0, 1440}});
    EXPECT_EQ(pares(m), (Pares{{0, 1440}, {480, 600}, {1320, 1800}}));
    m.asignar({});
    EXPECT_EQ(m.num(), 0);
}

TEST(KVHorModeloTest, InvalidRangesAreRefusedWithoutChange) {
    KVHorModelo m;
    m.asignar({{480, 600}});
    // In turn: empty, reversed, starting before 0, starting at 1440, and ending after 1920. Each
    // follows a valid range in the same call, so the test also shows that a load is taken whole or
    // not at all.
    for (const auto& malo : Pares{{600, 600}, {700, 600}, {-1, 60}, {1440, 1500}, {480, 1921}}) {
        EXPECT_THROW(m.asignar({{0, 60}, malo}), KvError) << malo.first << "-" << malo.second;
        EXPECT_EQ(pares(m), (Pares{{480, 600}}));
    }
    EXPECT_THROW(m.tramo(1), KvError);
    EXPECT_THROW(m.borrar(-1), KvError);
}

TEST(KVHorModeloTest, DrawnRangesAreRoundedToTheStep) {
    struct Caso {
        int paso, desde, hasta;
        std::pair<int, int> esperado;
    };
    // Both ends go to the nearest multiple of the step and stay within 0 to 1440: with step 60,
    // -20 becomes 0 and 95 becomes 120. Step 0 leaves the minutes as drawn.
    for (const Caso& c : {Caso{15, 487, 533, {480, 540}}, Caso{5, 482, 538, {480, 540}},
                         Caso{30, 1430, 1500, {1440, 1440}}, Caso{60, -20, 95, {0, 120}},
                         Caso{0, 481, 539, {481, 539}}}) {
        KVHorModelo m;
        m.setRedondeo(c.paso);
        const int i = m.anadir(c.desde, c.hasta);
        // Equal limits mark a range that rounding leaves empty: 1430 and 1500 both end at 1440.
        // Nothing is added then, and anadir returns -1 instead of an index.
        if (c.esperado.first == c.esperado.second) {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(m.num(), 0);
        } else {
            ASSERT_EQ(i, 0);
            EXPECT_EQ(pares(m), (Pares{c.esperado})) << c.paso;
        }
    }
}

TEST(KVHorModeloTest, OverlappingRangesMergeTouchingOnesStayApart) {
    KVHorModelo m;
    m.asignar({{480, 600}, {720, 840}, {900, 960}});
    EXPECT_EQ(m.anadir(600, 660), 1); // touches the first: a range of its own
    EXPECT_EQ(pares(m), (Pares{{480, 600}, {600, 660}, {720, 840}, {900, 960}}));
    // The new range joins 600-660, 720-840 and 900-960 into 600-960, filling the gaps between
    // them. The first range ends at 600, before the new one starts, and stays apart.
    EXPECT_EQ(m.anadir(630, 930), 1); // overlaps three
    EXPECT_EQ(pares(m), (Pares{{480, 600}, {600, 960}}));
    EXPECT_EQ(m.totalMinutos(), 480);
    m.borrar(0);
    EXPECT_EQ(pares(m), (Pares{{600, 960}}));
}

TEST(KVHorModeloTest, TotalCountsOverlapsOnce) {
    KVHorModelo m;
    m.asignar({{480, 1920}, {600, 700}});
    // The second range lies inside the first, so only 1920 - 480 = 1440 minutes count.
    EXPECT_EQ(m.totalMinutos(), 1440);
    m.asignar({{0, 60}, {1320, 1800}});
    EXPECT_EQ(m.totalMinutos(), 540);
    EXPECT_EQ(m.tramoEn(1400), 1);
    // The end minute is not part of a range: 60 is already outside 0-60.
    EXPECT_EQ(m.tramoEn(60), -1);
}

TEST(KVHorModeloTest, MovingAndStretchingStopAtTheNeighbours) {
    KVHorModelo m;
    m.setRedondeo(15);
    m.asignar({{480, 600}, {720, 840}});
    // Moving keeps the length of 120, so the range stops with its end at 720, where the next one
    // starts.
    m.mover(0, 700); // would run into the second range
    EXPECT_EQ(pares(m), (Pares{{600, 720}, {720, 840}}));
    // With no later neighbour the limit is the end of the day: 1440 - 120 = 1320.
    m.mover(1, 1400);
    EXPECT_EQ(pares(m), (Pares{{600, 720}, {1320, 1440}}));
    m.cambiarFin(0, 2000);
    EXPECT_EQ(m.tramo(0).fin, 1320);
    // The end stays at 1320, so the latest start with a step of 15 is 1305.
    m.cambiarInicio(0, 1400); // keeps at least one step
    EXPECT_EQ(pares(m)[0], std::make_pair(1305, 1320));
    m.cambiarInicio(0, -50);
    EXPECT_EQ(m.tramo(0).inicio, 0);
}

class KVHorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        barra.resize(1442, 20); // one pixel per minute inside a one-pixel margin
        barra.show();
    }
    // botones holds the buttons still down after the event, as Qt reports them, so a release
    // passes NoButton. sendEvent delivers at once, and the result can be read right after the
    // call.
    void raton(QEvent::Type tipo, int minuto, Qt::MouseButtons botones) {
        const QPointF p(barra.xDeMinuto(minuto), 10);
        QMouseEvent e(tipo, p, barra.mapToGlobal(p), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(&barra, &e);
    }
    void arrastrar(int desde, int hasta) {
        raton(QEvent::MouseButtonPress, desde, Qt::LeftButton);
        raton(QEvent::MouseMove, (desde + hasta) / 2, Qt::LeftButton);
        raton(QEvent::MouseMove, hasta, Qt::LeftButton);
        raton(QEvent::MouseButtonRelease, hasta, Qt::NoButton);
    }
    KVHor barra;
};

TEST_F(KVHorWidgetTest, DrawingWithTheMouseAddsARoundedRange) {
    barra.setRedondeo(15);
    QList<int> refrescos;
    int clics = 0;
    QObject::connect(&barra, &KVHor::Refresca, [&](int i) { refrescos << i; });
    QObject::connect(&barra, &KVHor::Clic, [&] { ++clics; });

    arrastrar(484, 781);
    ASSERT_EQ(barra.NumTramos(), 1);
    EXPECT_EQ(barra.IniTramo(0), 480);
    EXPECT_EQ(barra.FinTramo(0), 780);
    EXPECT_EQ(barra.TotalMinutos(), 300);
    EXPECT_EQ(refrescos, QList<int>{0});
    EXPECT_EQ(barra.TramoSeleccionado(), 0);

    barra.setBloqueado(KVHor::Bloqueado); // locked: no drawing, clicks still come
    // A locked bar must emit no Refresca for this drag either; the full list compared at the end
    // would show it.
    arrastrar(900, 1000);
    EXPECT_EQ(barra.NumTramos(), 1);
    raton(QEvent::MouseButtonPress, 600, Qt::LeftButton);
    raton(QEvent::MouseButtonRelease, 600, Qt::NoButton);
    EXPECT_GE(clics, 1);

    // Deleting from code works while the bar is locked, and Refresca then carries -1 in place of
    // an index.
    barra.BorraTramo(0);
    EXPECT_EQ(barra.NumTramos(), 0);
    EXPECT_EQ(refrescos, (QList<int>{0, -1}));
}

TEST_F(KVHorWidgetTest, NextDayBarForcesRangesToStartAtMidnight) {
    barra.setForzarini(true);
    // Only the start is forced: 120 becomes 0, while the end stays where the mouse was released.
    arrastrar(120, 300);
    ASSERT_EQ(barra.NumTramos(), 1);
    EXPECT_EQ(barra.IniTramo(0), 0);
    EXPECT_EQ(barra.FinTramo(0), 300);
}

TEST_F(KVHorWidgetTest, MouseMoveReportsMinutes) {
    // Starts at a value the move cannot report, so a signal that never came would fail the check.
    double x = -1;
    QObject::connect(&barra, &KVHor::MouseMove, [&](int, int, double mx, double) { x = mx; });
    raton(QEvent::MouseMove, 720, Qt::NoButton);
    EXPECT_EQ(x, 720.0);
    EXPECT_EQ(barra.EscalaAncho(), 1440.0);
}

} // namespace
