// The time-range row as its container sees it: its key and pointer events,
// its properties, and the colours of its boxes.

#include "EntornoPrueba.h"
#include "core/VariosHorario.h"
#include "shifttypes/KVmaskHor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class KVmaskHorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* capa = new QVBoxLayout(&ventana);
        fila = new KVmaskHor(&ventana);
        siguiente = new QPushButton(QStringLiteral("Siguiente"), &ventana);
        capa->addWidget(fila);
        capa->addWidget(siguiente);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QApplication::processEvents();
    }
    QWidget ventana;
    KVmaskHor* fila = nullptr;
    QPushButton* siguiente = nullptr;
};

// The keys typed in a box reach the container in the order down, press, up;
// a key or character it sets to 0 does not reach the box.
TEST_F(KVmaskHorTest, LasTeclasLleganAlContenedorQuePuedeAnularlas) {
    QStringList eventos;
    int anular = 0; // the character the container refuses
    QObject::connect(fila, &KVmaskHor::KeyDown, [&](int& k, int) { eventos << QStringLiteral("down %1").arg(k); });
    QObject::connect(fila, &KVmaskHor::KeyPress, [&](int& c) {
        eventos << QStringLiteral("press %1").arg(QChar(c));
        if (c == anular) c = 0;
    });
    QObject::connect(fila, &KVmaskHor::KeyUp, [&](int& k, int) { eventos << QStringLiteral("up %1").arg(k); });
    QLineEdit* desde = fila->cajaDesde();
    desde->setFocus();
    desde->setText(QString());
    desde->setCursorPosition(0);
    anular = u'5';
    QTest::keyClick(desde, Qt::Key_0);
    QTest::keyClick(desde, Qt::Key_5);
    QTest::keyClick(desde, Qt::Key_7);
    EXPECT_EQ(eventos.mid(0, 3), (QStringList{QStringLiteral("down %1").arg(int(Qt::Key_0)),
                                              QStringLiteral("press 0"),
                                              QStringLiteral("up %1").arg(int(Qt::Key_0))}));
    EXPECT_TRUE(desde->text().startsWith(QStringLiteral("07"))) << desde->text().toStdString();
}

// The pointer over the separator is told, in the separator's coordinates;
// over a box it is not.
TEST_F(KVmaskHorTest, ElRatonSobreLasEtiquetasSeAvisaYSobreLasCajasNo) {
    std::vector<QPointF> movimientos;
    QObject::connect(fila, &KVmaskHor::MouseMove,
                     [&](int, int, double x, double y) { movimientos.emplace_back(x, y); });
    QLabel* separador = nullptr;
    for (QLabel* l : fila->findChildren<QLabel*>())
        if (l->text() == fila->Caption()) separador = l;
    ASSERT_NE(separador, nullptr);
    QTest::mouseMove(fila->cajaDesde(), QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(movimientos.empty());
    QTest::mouseMove(separador, QPoint(3, 4));
    QApplication::processEvents();
    ASSERT_FALSE(movimientos.empty());
    EXPECT_EQ(movimientos.back(), QPointF(3, 4));
}

// AutoTab moves on from a full "to" box; without it the focus stays.
TEST_F(KVmaskHorTest, AutoTabPasaAlSiguienteControlCuandoLaCajaHastaEstaLlena) {
    for (const bool autoTab : {true, false}) {
        SCOPED_TRACE(autoTab);
        fila->setAutoTab(autoTab);
        QLineEdit* hasta = fila->cajaHasta();
        hasta->setFocus();
        hasta->setText(QString());
        hasta->setCursorPosition(0);
        QTest::keyClicks(hasta, QStringLiteral("1530"));
        QApplication::processEvents();
        EXPECT_EQ(hasta->text(), QStringLiteral("15:30"));
        EXPECT_EQ(QApplication::focusWidget() == siguiente, autoTab);
    }
}

// Mask, prompt character and prompt inclusion act on both boxes; the
// separator takes its own back colour; a box that loses the focus takes the
// row's own background back, not BackColor.
TEST_F(KVmaskHorTest, PropiedadesDeMascaraYColores) {
    EXPECT_EQ(fila->Mask(), QStringLiteral("##:##"));
    EXPECT_EQ(fila->Format(), QStringLiteral("hh:mm"));
    EXPECT_EQ(fila->PromptChar(), QStringLiteral("#"));
    EXPECT_TRUE(fila->PromptInclude());
    fila->setText1(QString());
    EXPECT_EQ(fila->Text1(), QStringLiteral("##:##"));
    fila->setPromptChar(QStringLiteral("_"));
    EXPECT_EQ(fila->Text1(), QStringLiteral("__:__"));
    fila->setPromptInclude(false);
    EXPECT_EQ(fila->Text1(), QStringLiteral(":"));

    fila->setLblBackColor(0x00FF00);
    EXPECT_EQ(fila->LblBackColor(), 0x00FF00);
    EXPECT_EQ(fila->BackColor(), 0xFFFFFF);

    fila->setBackColor(0x0000FF); // red
    fila->setColorFoco(0x00FFFF);
    QLineEdit* desde = fila->cajaDesde();
    siguiente->setFocus();
    desde->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(desde->palette().color(QPalette::Base), Varios::ColorAQColor(0x00FFFF));
    siguiente->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(desde->palette().color(QPalette::Base), Varios::ColorAQColor(Varios::ColorVentanaSistema));
}

} // namespace
