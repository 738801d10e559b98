#include "OpcionesPrueba.h"
#include "options/frmProps.h"

#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWindow>

namespace {

using BotonesVentanaTest = OpcionesPrueba;

constexpr Qt::WindowFlags kBotones = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// A modal dialog opened from the menu shows neither button, to the window
// manager too, and keeps the size its contents give it (nothing to maximise);
// a message box likewise.
TEST_F(BotonesVentanaTest, ModalDialogsHaveNeitherButton) {
    principal->show();
    Qt::WindowFlags propias, delSistema, caja;
    bool fijo = false;
    conOpciones([&](frmOpciones& d) {
        propias = d.windowFlags();
        delSistema = d.windowHandle() ? d.windowHandle()->flags() : Qt::WindowFlags{};
        fijo = d.minimumSize() == d.maximumSize();
    });
    EXPECT_TRUE(propias & Qt::CustomizeWindowHint);
    EXPECT_FALSE(propias & kBotones);
    EXPECT_TRUE(propias & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(delSistema & Qt::CustomizeWindowHint);
    EXPECT_FALSE(delSistema & kBotones);
    EXPECT_TRUE(fijo);

    // A message box shown for real.
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caja = m->windowHandle() ? m->windowHandle()->flags() : Qt::WindowFlags{};
            m->close();
        }
    });
    ponerRespondedorMensajes({});
    MsgBox(QStringLiteral("Prueba"), Msg::Information);
    ponerRespondedorMensajes([](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); });
    EXPECT_TRUE(caja & Qt::CustomizeWindowHint);
    EXPECT_FALSE(caja & kBotones);
}

// A document window whose design has no such buttons (the company
// properties) opens in a frame without them, its close button kept.
TEST_F(BotonesVentanaTest, DocumentWindowsFollowTheirDesign) {
    principal->show();
    principal->ejecutarComando(QStringLiteral("mnuProps"));
    auto* p = dynamic_cast<frmProps*>(RegistroVistas::instancia().buscar(QStringLiteral("frmProps")));
    ASSERT_NE(p, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowFlags() & kBotones);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowTitleHint);
}

} // namespace
