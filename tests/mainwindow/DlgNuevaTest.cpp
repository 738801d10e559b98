#include "mainwindow/DlgNueva.h"

#include <QLabel>
#include <gtest/gtest.h>

// The fixed-width prompt must show its texts whole, whatever the font.
TEST(DlgNueva, LosTextosCabenEnLaVentana) {
    DlgNueva dlg;
    dlg.adjustSize();
    for (const char* nombre : {"Label1", "Label2"}) {
        const auto* etiqueta = dlg.findChild<QLabel*>(QLatin1String(nombre));
        ASSERT_NE(etiqueta, nullptr) << nombre;
        const QFontMetrics fm(etiqueta->font());
        const int alto =
            fm.boundingRect(etiqueta->contentsRect(), Qt::TextWordWrap | int(etiqueta->alignment()),
                            etiqueta->text())
                .height();
        if (etiqueta->wordWrap())
            EXPECT_LE(alto, etiqueta->height()) << nombre;
        else
            EXPECT_LE(fm.horizontalAdvance(etiqueta->text()), etiqueta->contentsRect().width())
                << nombre;
    }
}
