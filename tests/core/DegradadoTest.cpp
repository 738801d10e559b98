/*
 * Checks the gradient code from the colour table up to painted pixels, widget backdrops and the
 * panel control. Colours are ints with red in the low byte and blue in the third, so 0x0000FF is
 * red and 0xFF0000 is blue; colorEn turns a pixel into that form so that both sides compare
 * directly. Painting goes to images in memory, and each painter is closed by its block before the
 * pixels are read.
 */
#include "core/Degradado.h"
#include "EntornoPrueba.h"
#include "core/VariosHorario.h"
#include "core/ctlDegradado.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

int colorEn(const QImage& img, int x, int y) {
    return Varios::QColorAColor(img.pixelColor(x, y));
}

TEST(DegradadoTest, ColourTableStepsByTheDifferenceOverTheCount) {
    struct Caso {
        int cuantos;
        std::vector<int> tabla;
    };
    // The step is the difference divided by the count, not by the count less one, and the last
    // entry is then set to the final colour. For 4 entries the step is 63.75, giving 0, 64, 128
    // and then 255 instead of 191. A count of 1 still gives both end colours.
    for (const Caso& c :
         {Caso{3, {0, 85, 255}}, Caso{4, {0, 64, 128, 255}}, Caso{1, {0, 255}}, Caso{2, {0, 255}}})
        EXPECT_EQ(Degradado::GetColors(0, 255, c.cuantos), c.tabla) << c.cuantos;
    // Each channel on its own: blue 0 -> 200 and green 100 -> 0 over 5 lines.
    const std::vector<int> t = Degradado::GetColors(100 << 8, 200 << 16, 5);
    // At index 2 green has fallen by two steps of 20 to 60, and blue has risen by two steps of 40
    // to 80.
    EXPECT_EQ(t[2], (60 << 8) | (80 << 16));
    EXPECT_EQ(t.back(), 200 << 16);
}

TEST(DegradadoTest, SettingsAndTheirNormalForm) {
    Degradado d;
    EXPECT_EQ(d.ColorInicial(), 255);
    EXPECT_EQ(d.ColorFinal(), 0);
    EXPECT_EQ(d.Angulo(), 90.0f);
    // Angles are brought into the range from 0 up to but not including 360: 725.5 loses two full
    // turns and leaves 5.5, and -90 gains one to become 270.
    for (const auto& [puesto, leido] :
         std::vector<std::pair<double, float>>{{-90, 270}, {450, 90}, {360, 0}, {725.5, 5.5f}}) {
        d.setAngulo(puesto);
        EXPECT_EQ(d.Angulo(), leido) << puesto;
    }
    // With the high bit set the value is a system colour index. Index 15 is resolved when it is
    // set, while 25 (0x19) is kept as given.
    d.setColorInicial(int(0x8000000Fu));
    EXPECT_EQ(d.ColorInicial(), Varios::ColorSistema(15));
    d.setColorInicial(int(0x80000019u));
    EXPECT_EQ(d.ColorInicial(), int(0x80000019u));
}

TEST(DegradadoTest, StraightPaintingRunsFromFirstToLastColour) {
    Degradado d;
    d.setColorInicial(0x0000FF);
    d.setColorFinal(0xFF0000);
    // The image is two rows taller than the rectangle, so the lines painted past its height can be
    // checked too.
    QImage img(10, 52, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        d.PintarRecto(p, QRect(0, 0, 10, 50), true);
    }
    EXPECT_EQ(colorEn(img, 5, 0), 0x0000FF);
    EXPECT_EQ(colorEn(img, 5, 51), 0xFF0000); // 52 lines for a height of 50
    const std::vector<int> tabla = Degradado::GetColors(0x0000FF, 0xFF0000, 52);
    for (int y = 0; y < 52; ++y)
        EXPECT_EQ(colorEn(img, 9, y), tabla[std::size_t(y)]) << y;
}

TEST(DegradadoTest, AngledPaintingStartsOnTheSideOfTheAngle) {
    struct Caso {
        float angulo;
        QPoint inicio, fin;
    };
    // The angle runs counterclockwise from the left-to-right direction: 0 starts at the left, 90
    // at the bottom, 180 at the right and 270 at the top.
    for (const Caso c : {Caso{90, {50, 49}, {50, 0}}, Caso{0, {0, 25}, {99, 25}},
                         Caso{180, {99, 25}, {0, 25}}, Caso{270, {50, 0}, {50, 49}}}) {
        Degradado d;
        d.setAngulo(c.angulo);
        d.setColorInicial(0x000000);
        d.setColorFinal(0xFFFFFF);
        QImage img(100, 50, QImage::Format_RGB32);
        {
            QPainter p(&img);
            d.Pintar(p, img.rect());
        }
        EXPECT_LT(img.pixelColor(c.inicio).red(), 10) << c.angulo;
        EXPECT_GT(img.pixelColor(c.fin).red(), 245) << c.angulo;
        const QPoint medio = (c.inicio + c.fin) / 2;
        // Halfway from black to white is about 128 in each channel; the margin allows for rounding
        // of the midpoint and of the colour steps.
        EXPECT_NEAR(img.pixelColor(medio).red(), 128, 12) << c.angulo;
    }
}

TEST(DegradadoTest, BackdropNeedsAWidgetLargerThanOnePixel) {
    Degradado d;
    QObject noWidget;
    QWidget fino;
    fino.resize(1, 40);
    QWidget bueno;
    bueno.resize(30, 20);
    EXPECT_FALSE(d.DibujaObjeto(&noWidget));
    EXPECT_FALSE(d.DibujaXY(0, 0, 10, 10, &noWidget));
    EXPECT_FALSE(d.DibujaObjeto(&fino));
    EXPECT_TRUE(d.DibujaObjeto(&bueno));
    EXPECT_TRUE(bueno.autoFillBackground());
    EXPECT_TRUE(d.DibujaRectoXY(0, 0, 30, 10, &bueno, true));
    // The backdrop is kept as a texture brush in the widget's palette, so it can be read back
    // without showing the widget.
    const QImage fondo = bueno.palette().brush(bueno.backgroundRole()).texture().toImage();
    EXPECT_EQ(colorEn(fondo, 5, 0), 255); // the straight band starts red
}

TEST(CtlDegradadoTest, MirroredHalvesMeetInTheSecondColour) {
    ctlDegradado panel;
    panel.setColor1(0x000000);
    panel.setColor2(0xFFFFFF);
    panel.setModo(1);
    panel.setDegradadoVertical(true);
    panel.resize(20, 100);
    QImage img(20, 100, QImage::Format_RGB32);
    {
        QPainter p(&img);
        panel.pintar(p, img.rect());
    }
    EXPECT_EQ(colorEn(img, 10, 0), 0x000000);
    // The 100 rows split into 0 to 49 and 50 to 99, so both middle rows carry the full second
    // colour and the outer rows the first.
    EXPECT_EQ(colorEn(img, 10, 49), 0xFFFFFF);
    EXPECT_EQ(colorEn(img, 10, 50), 0xFFFFFF);
    EXPECT_EQ(colorEn(img, 10, 99), 0x000000);
    EXPECT_NEAR(img.pixelColor(10, 25).red(), 128, 8);
}

TEST(CtlDegradadoTest, BorderAndSavedSettings) {
    ctlDegradado panel;
    // Values out of range are clamped to 0 or 1 rather than refused.
    panel.setBorderStyle(5);
    EXPECT_EQ(panel.BorderStyle(), 1);
    panel.setBorderStyle(-1);
    EXPECT_EQ(panel.BorderStyle(), 0);

    const QVariantMap porDefecto = panel.WriteProperties();
    EXPECT_EQ(porDefecto.value(QStringLiteral("Color1")).toInt(), 15920357);
    EXPECT_EQ(porDefecto.value(QStringLiteral("Color2")).toInt(), 0xC0FFFF);

    ctlDegradado otro;
    // Color2 is left out on purpose: a missing key must fall back to the default colour checked
    // above.
    otro.ReadProperties({{QStringLiteral("Color1"), 1},
                         {QStringLiteral("Modo"), 2},
                         {QStringLiteral("BorderStyle"), 1},
                         {QStringLiteral("Vertical"), true}});
    EXPECT_EQ(otro.color1(), 1);
    EXPECT_EQ(otro.color2(), 0xC0FFFF);
    EXPECT_EQ(otro.modo(), 2);
    EXPECT_TRUE(otro.DegradadoVertical());
    EXPECT_EQ(otro.BorderStyle(), 1);
    otro.resize(40, 30);
    otro.show();
    EXPECT_EQ(otro.Picture1()->geometry(), QRect(0, 0, 40, 30));
}

} // namespace
