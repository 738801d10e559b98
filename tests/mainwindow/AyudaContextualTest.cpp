#include "mainwindow/AyudaContextual.h"
#include "EntornoPrueba.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// F1 did nothing anywhere, though the welcome text promises it.
TEST(AyudaContextual, F1OpensTheHelpOfTheActiveWindowOrDialog) {
    QList<int> abiertas;
    AyudaContextual filtro(nullptr, [&](int c) { abiertas << c; });
    qApp->installEventFilter(&filtro);

    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* caja = new QLineEdit(&ventana);
    capa->addWidget(caja);
    const auto f1 = [&] {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(caja, &pulsada);
    };

    f1(); // no context anywhere: the contents
    ventana.setProperty(AyudaContextual::Propiedad, 1089);
    f1(); // the window's page, from a box inside it
    caja->setProperty(AyudaContextual::Propiedad, 1033);
    f1(); // the nearest one counts
    QKeyEvent otra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(caja, &otra);

    qApp->removeEventFilter(&filtro);
    EXPECT_EQ(abiertas, (QList<int>{0, 1089, 1033}));
    EXPECT_EQ(caja->text(), QStringLiteral("a")); // other keys go on as usual
}

} // namespace
