#include "OpcionesPrueba.h"
#include "options/frmProps.h"
#include "shifttypes/RegistroTiposTurno.h"

#include <QMdiSubWindow>
#include <QAbstractButton>
#include <memory>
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

// Dialogs without a maximise button open at the size they ask for, fixed
// there: the shift-type colours from the Herramientas menu, the system report
// from the about box.
TEST_F(BotonesVentanaTest, DialogsOpenAtTheSizeTheyAskFor) {
    registrarTiposTurno();
    principal->show();
    // Runs `paso` on each modal window that comes up until it returns true.
    const auto alAbrirse = [](std::function<bool(QWidget*)> paso) {
        auto mirar = std::make_shared<std::function<void()>>();
        *mirar = [paso, mirar] {
            QWidget* m = QApplication::activeModalWidget();
            if (!(m && m->isVisible() && paso(m))) QTimer::singleShot(10, *mirar);
        };
        QTimer::singleShot(0, *mirar);
    };
    struct Visto {
        QString titulo;
        QSize tamano;
        bool fijo = false;
    };
    const auto anotar = [](QWidget* m) {
        return Visto{m->windowTitle(), m->size(), m->minimumSize() == m->maximumSize()};
    };

    Visto colores;
    alAbrirse([&](QWidget* m) {
        colores = anotar(m);
        static_cast<QDialog*>(m)->reject();
        return true;
    });
    principal->ejecutarComando(QStringLiteral("mnuColorTiposHerram"));
    EXPECT_EQ(colores.titulo, QStringLiteral("Colores Tipos de Turno"));
    EXPECT_EQ(colores.tamano, QSize(430, 380));
    EXPECT_TRUE(colores.fijo);

    Visto informe;
    alAbrirse([&](QWidget* m) {
        if (m->objectName() != QLatin1String("frmAbout")) return false;
        alAbrirse([&](QWidget* i) {
            if (i == m) return false;
            informe = anotar(i);
            static_cast<QDialog*>(i)->reject();
            QTimer::singleShot(0, m, [m] { static_cast<QDialog*>(m)->accept(); });
            return true;
        });
        m->findChild<QAbstractButton*>(QStringLiteral("cmdSysInfo"))->click();
        return true;
    });
    principal->ejecutarComando(QStringLiteral("mnuAcerca"));
    EXPECT_EQ(informe.titulo, QStringLiteral("Info. del sistema"));
    EXPECT_EQ(informe.tamano, QSize(640, 480));
    EXPECT_TRUE(informe.fijo);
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
