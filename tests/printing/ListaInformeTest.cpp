// A window's list as the printouts read it: texts from the model, widths in twips.

#include "EntornoPrueba.h"
#include "printing/ListaInforme.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(ListaInformeTest, ModelTextsAndHeaderWidthsInTwips) {
    QStandardItemModel m(2, 3);
    m.setHorizontalHeaderLabels({QStringLiteral("Empleado"), QStringLiteral("Horas"), QStringLiteral("Días")});
    m.setItem(0, 0, new QStandardItem(QStringLiteral("Ana")));
    m.setItem(0, 1, new QStandardItem(QStringLiteral("7,5")));
    // Row 1 gets an item only in column 0, so cell (1, 2) has none and must read as empty text.
    m.setItem(1, 0, new QStandardItem(QStringLiteral("Luis")));
    QTreeView v;
    v.setModel(&m);
    v.header()->resizeSection(0, 120);
    v.header()->resizeSection(1, 60);
    QFont f = v.font();
    // Set to 9 so that the result can be told apart from the 8.25 returned when there is no view.
    f.setPointSizeF(9);
    v.setFont(f);
    const ListaDeModelo l(&m, v.header());
    EXPECT_EQ(l.columnas(), 3);
    EXPECT_EQ(l.filas(), 2);
    EXPECT_EQ(l.cabecera(1), QStringLiteral("Horas"));
    EXPECT_EQ(l.texto(0, 1), QStringLiteral("7,5"));
    EXPECT_TRUE(l.texto(1, 2).isEmpty());
    // An inch is 1440 twips, so the factor depends on the screen: at 96 dpi a pixel is 15 twips
    // and the 120-pixel column measures 1800.
    const double twipsPorPixel = 1440.0 / v.header()->logicalDpiX();
    EXPECT_DOUBLE_EQ(l.ancho(0), 120 * twipsPorPixel);
    EXPECT_DOUBLE_EQ(l.ancho(1), 60 * twipsPorPixel);
    EXPECT_DOUBLE_EQ(tamanoFuenteLista(&v), 9);
    EXPECT_DOUBLE_EQ(tamanoFuenteLista(nullptr), 8.25);
}

} // namespace
