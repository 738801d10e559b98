#include "EntornoAbx.h"
#include "calculator/CambioHerramienta.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using namespace abx;

// The switch carries the caller's place and closes it; leaving the converter
// carries nothing; a target that fails to load leaves the caller as it was.
TEST(CambioHerramienta, PasaLaPosicionYCierraElOrigen) {
    CambioHerramienta::registrar(Herramienta::Prestamos, [] { return new QLabel(QStringLiteral("P")); });
    CambioHerramienta::registrar(Herramienta::Funciones, [] { return static_cast<QWidget*>(nullptr); });

    auto* origen = new QLabel(QStringLiteral("E"));
    origen->setAttribute(Qt::WA_DeleteOnClose);
    origen->move(100, 200);
    origen->show();
    QPointer<QWidget> vigila(origen);

    EXPECT_EQ(CambioHerramienta::cambiar(origen, Herramienta::Estadisticas, Herramienta::Funciones), nullptr);
    EXPECT_TRUE(origen->isVisible());

    QWidget* destino = CambioHerramienta::cambiar(origen, Herramienta::Estadisticas, Herramienta::Prestamos);
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(destino->pos(), QPoint(100, 200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigila.isNull());
    destino->close();
}
