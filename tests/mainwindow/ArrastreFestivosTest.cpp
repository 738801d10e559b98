#include "EntornoPrueba.h"
#include "core/VariosFestivos.h"
#include "mainwindow/ArrastreFestivos.h"

#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FestivosFalsos : public IDiasFestivos {
public:
    void DropDesdeCalMes() override { llamadas << QStringLiteral("CalMes"); }
    void DropDesdeTV() override { llamadas << QStringLiteral("TV"); }
    void DropDesdeListView() override { llamadas << QStringLiteral("ListView"); }
    QStringList llamadas;
};

class ArrastreFestivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        festivosVentana.setObjectName(QStringLiteral("DiasFestivos"));
        otraVentana.setObjectName(QStringLiteral("Horarios"));
        ponerDiasFestivos(&festivos);
    }
    void TearDown() override { ponerDiasFestivos(nullptr); }
    FestivosFalsos festivos;
    QWidget festivosVentana;
    QWidget otraVentana;
};

TEST_F(ArrastreFestivosTest, OnlyTheTreeAndTheYearlyListOfTheActiveHolidaysWindowCount) {
    struct Caso {
        QWidget* activa;
        const char* control;
        const char* esperado; // the call on the holidays window, "" for none
    };
    const Caso casos[] = {
        {&festivosVentana, "TV", "TV"},
        {&festivosVentana, "List1Fest", "ListView"},
        {&festivosVentana, "CalendarioMes1", ""}, // a calendar drop is the window's own business
        {&festivosVentana, "Otro", ""},
        {&otraVentana, "TV", ""},
        {nullptr, "List1Fest", ""},
    };
    for (const auto& c : casos) {
        festivos.llamadas.clear();
        ArrastreFestivos::MDIForm_DragDrop(c.activa, QString::fromUtf8(c.control));
        EXPECT_EQ(festivos.llamadas.join(QLatin1Char(',')), QString::fromUtf8(c.esperado))
            << c.control;
    }
}

TEST_F(ArrastreFestivosTest, DropWithoutAHolidaysWindowDoesNothing) {
    ponerDiasFestivos(nullptr);
    ArrastreFestivos::MDIForm_DragDrop(&festivosVentana, QStringLiteral("TV"));
    EXPECT_TRUE(festivos.llamadas.isEmpty());
}

TEST(ArrastreFestivosDatos, TheDragNamesItsControl) {
    std::unique_ptr<QMimeData> d(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    EXPECT_EQ(ArrastreFestivos::controlDe(d.get()), QStringLiteral("List1Fest"));
    QMimeData texto;
    texto.setText(QStringLiteral("TV"));
    EXPECT_EQ(ArrastreFestivos::controlDe(&texto), QString());
    EXPECT_EQ(ArrastreFestivos::controlDe(nullptr), QString());
}

} // namespace
