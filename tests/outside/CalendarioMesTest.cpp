#include "outside/CalendarioMes.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "platform/DiaNumero.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Counts the times a signal fires and keeps the last value it carried.
struct Contador {
    int veces = 0;
    QVariant ultimo;
};

void pulsar(QWidget* w, const QPoint& p) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void tecla(QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

CalendarioMesDatos mesDe(int anyo, int mes) {
    CalendarioMesDatos c;
    c.ponerMes(mes);
    c.ponerAnyo(anyo);
    return c;
}

// The day under a cell: before day 1 and above the grid it is day 1, past the
// last day the last day (the holiday window's hit test relies on it).
TEST(CalendarioMesDatosTest, DayUnderACellIsClampedToTheMonth) {
    struct Caso {
        int anyo, mes, fila, columna, esperado;
    } casos[] = {
        {2024, 1, 0, 0, 1},   // January 2024 begins on a Monday
        {2024, 1, 0, 6, 7},   {2024, 1, 4, 2, 31}, {2024, 1, 5, 6, 31},
        {2024, 2, 0, 0, 1},   // begins on a Thursday: three empty cells
        {2024, 2, 0, 3, 1},   {2024, 2, 0, 4, 2},  {2024, 2, 4, 3, 29},
        {2023, 2, 4, 6, 28},  // common year
        {2026, 3, 0, 5, 1},   // begins on a Sunday: six empty cells
        {2026, 3, 0, 6, 1},   {2026, 3, 1, 0, 2},
    };
    for (const Caso& c : casos) {
        const CalendarioMesDatos m = mesDe(c.anyo, c.mes);
        EXPECT_EQ(m.diaEnCelda(c.fila, c.columna), c.esperado)
            << c.anyo << "-" << c.mes << " " << c.fila << "," << c.columna;
        EXPECT_EQ(m.diaEnCelda(m.celdaDeDia(c.esperado) / 7, m.celdaDeDia(c.esperado) % 7),
                  c.esperado);
    }
}

TEST(CalendarioMesDatosTest, NewMonthStartsPlainAndChosenDayFollows) {
    CalendarioMesDatos c = mesDe(2024, 1);
    EXPECT_EQ(c.fechaSel(), 0); // nothing chosen yet
    c.ponerDia(31);
    EXPECT_EQ(c.fechaSel(), dia(2024, 1, 31));
    c.ponerColorCelda(5, Qt::red);
    c.ponerColorCelda(40, Qt::red); // no such day: ignored
    EXPECT_EQ(c.colorCelda(5), QColor(Qt::red));

    // February of a leap year: the 31st becomes the 29th, the colours go.
    EXPECT_TRUE(c.ponerMes(2));
    EXPECT_EQ(c.diasMes(), 29);
    EXPECT_EQ(c.fechaSel(), dia(2024, 2, 29));
    EXPECT_EQ(c.colorCelda(5), c.colorFondo());
    c.ponerColorCelda(5, Qt::red);
    EXPECT_FALSE(c.ponerMes(2)); // the same month: colours kept
    EXPECT_EQ(c.colorCelda(5), QColor(Qt::red));
    EXPECT_TRUE(c.ponerAnyo(2023));
    EXPECT_EQ(c.fechaSel(), dia(2023, 2, 28));

    EXPECT_TRUE(c.moverMeses(-2));
    EXPECT_EQ(c.anyo(), 2022);
    EXPECT_EQ(c.mes(), 12);
    EXPECT_TRUE(c.ponerFecha(dia(2025, 7, 4)));
    EXPECT_EQ(c.fechaSel(), dia(2025, 7, 4));
    EXPECT_FALSE(c.ponerMes(13));
    EXPECT_FALSE(c.ponerAnyo(0));
}

TEST(CalendarioMesTest, EventsAndPointsOfTheControl) {
    CalendarioMes cal;
    cal.resize(196, 148);
    cal.setMes(1);
    cal.setAnyo(2024);
    Contador meses, anyos, eleccion, clics;
    QObject::connect(&cal, &CalendarioMes::AfterCambiaMes, [&] { ++meses.veces; });
    QObject::connect(&cal, &CalendarioMes::AfterCambioAnyo, [&] { ++anyos.veces; });
    QObject::connect(&cal, &CalendarioMes::SelChange, [&](const QString& t) {
        ++eleccion.veces;
        eleccion.ultimo = t;
    });
    QObject::connect(&cal, &CalendarioMes::ClickDia, [&](int f) {
        ++clics.veces;
        clics.ultimo = f;
    });

    cal.setMes(3);
    cal.setAnyo(2025);
    cal.setAnyo(2025); // no change, no event
    EXPECT_EQ(meses.veces, 2);
    EXPECT_EQ(anyos.veces, 1);

    cal.setDia(12);
    EXPECT_EQ(cal.FechaSel(), dia(2025, 3, 12));
    ASSERT_GT(eleccion.veces, 0);
    EXPECT_FALSE(eleccion.ultimo.toString().isEmpty());

    // A point in a day cell gives that day; the header gives none.
    const int celda = cal.datos().celdaDeDia(12);
    const QRect dias(0, 38, cal.width(), cal.height() - 38);
    const QPoint centro(dias.width() * (celda % 7) / 7 + dias.width() / 14,
                        dias.top() + dias.height() * (celda / 7) / 6 + dias.height() / 12);
    EXPECT_EQ(cal.fechaEn(centro), dia(2025, 3, 12));
    EXPECT_EQ(cal.fechaEn(QPoint(5, 5)), 0);
    EXPECT_EQ(cal.diaCercano(QPoint(5, 5)), 1);

    // A click chooses the day; a key the window consumes does nothing more.
    pulsar(&cal, centro);
    ASSERT_EQ(clics.veces, 1);
    EXPECT_EQ(clics.ultimo.toInt(), dia(2025, 3, 12));
    QObject::connect(&cal, &CalendarioMes::KeyDown, &cal,
            [](int tecla, Qt::KeyboardModifiers, bool* consumida) {
                if (tecla == Qt::Key_Right) *consumida = true;
            });
    tecla(&cal, Qt::Key_Right);
    EXPECT_EQ(cal.FechaSel(), dia(2025, 3, 12));
    tecla(&cal, Qt::Key_Down);
    EXPECT_EQ(cal.FechaSel(), dia(2025, 3, 19));
    // The arrows move the choice; only a click (or the window's Enter) chooses.
    EXPECT_EQ(clics.veces, 1);
    tecla(&cal, Qt::Key_PageDown);
    EXPECT_EQ(cal.Mes(), 4);
}

// A day's holiday colour is drawn in its number over whatever background the
// day has; it stays while the month does and goes with it.
TEST(CalendarioMesTest, HolidayColourOfADayColoursItsNumberOverItsBackground) {
    CalendarioMes cal;
    cal.resize(196, 148);
    cal.setMes(10);
    cal.setAnyo(2026);
    cal.setColorearSel(false);
    const QColor fondo(0xE7, 0xFB, 0xFA), texto(0, 0, 0x80), marca(170, 170, 255), rojo(255, 0, 0);
    cal.setColorFondo(fondo);
    cal.setColorTxtDias(texto);
    cal.setColorCelda(3, marca);
    cal.setColorFestivo(3, rojo);
    cal.setColorFestivo(4, rojo);
    cal.setColorFestivo(40, rojo); // no such day: ignored
    struct Caso {
        int dia;
        QColor fondo, texto;
    } casos[] = {{3, marca, rojo}, {4, fondo, rojo}, {5, fondo, texto}};
    const QImage imagen = cal.grab().toImage();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dia);
        EXPECT_EQ(cal.FondoDia(c.dia), c.fondo);
        EXPECT_EQ(cal.TextoDia(c.dia), c.texto);
        EXPECT_EQ(QColor(imagen.pixel(cal.rectDia(c.dia).topLeft())), c.fondo);
    }
    cal.setColorFestivo(4, QColor()); // taken off
    EXPECT_EQ(cal.TextoDia(4), texto);
    cal.setMes(10); // the same month: kept
    EXPECT_EQ(cal.ColorFestivo(3), rojo);
    // The chosen day, when the control colours it, shows as chosen.
    cal.setColorearSel(true);
    cal.setDia(3);
    EXPECT_EQ(cal.TextoDia(3), QColor(Qt::white));
    cal.setMes(11); // another month: gone
    EXPECT_FALSE(cal.ColorFestivo(3).isValid());
    EXPECT_EQ(cal.TextoDia(4), texto);
}

} // namespace
