#include "platform/Mensajes.h"

#include "EntornoPrueba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The real message boxes, without the test responder.
class MensajesReales : public ::testing::Test {
protected:
    void SetUp() override { ponerRespondedorMensajes({}); }
    void TearDown() override {
        ponerAbridorAyuda({});
        ponerRespondedorMensajes([](const MensajeSolicitud& m) { return Respuestas::instancia().responder(m); });
    }
    // Runs `paso` on the box once it is up (and on the event loop's next turns
    // while it returns false).
    static void conLaCaja(std::function<bool(QMessageBox*)> paso) {
        QTimer::singleShot(0, [paso] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible() || !paso(caja)) conLaCaja(paso);
        });
    }
};

// The Help button opens the message's help while the box stays up, the same
// box, waiting for its answer.
TEST_F(MensajesReales, TheHelpButtonOpensTheHelpAndTheBoxStays) {
    QPointer<QMessageBox> vista;
    QList<int> contextos;
    bool cajaArriba = false;
    ponerAbridorAyuda([&](int contexto) {
        contextos << contexto;
        cajaArriba = vista && vista->isVisible() && QApplication::activeModalWidget() == vista;
    });
    int pasos = 0;
    conLaCaja([&](QMessageBox* caja) {
        if (pasos++ == 0) {
            vista = caja;
            caja->button(QMessageBox::Help)->click();
            return false; // next turn: the box is still there
        }
        EXPECT_EQ(caja, vista.data()) << "the box closed and came back";
        caja->button(QMessageBox::Ok)->click();
        return true;
    });
    EXPECT_EQ(MsgBox(QStringLiteral("No existe ese tipo de turno"), Msg::Information | Msg::HelpButton, {}, 1099),
              Msg::OK);
    EXPECT_EQ(contextos, QList<int>{1099});
    EXPECT_TRUE(cajaArriba);
    EXPECT_EQ(pasos, 2);
}

// Enter after the Help button (which then has the focus) presses the box's
// default answer instead of opening the help again; for both default buttons.
TEST_F(MensajesReales, EnterAfterHelpPressesTheDefaultButton) {
    struct Caso {
        int estilo;
        int respuesta;
    };
    for (const Caso c : {Caso{Msg::YesNo, Msg::Yes}, Caso{Msg::YesNo | Msg::DefaultButton2, Msg::No}}) {
        int ayudas = 0;
        ponerAbridorAyuda([&](int) { ++ayudas; });
        int pasos = 0;
        conLaCaja([&](QMessageBox* caja) {
            if (pasos++ == 0) {
                QAbstractButton* ayuda = caja->button(QMessageBox::Help);
                ayuda->setFocus(Qt::MouseFocusReason);
                ayuda->click();
                return false;
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : caja, &enter);
            // A box Enter left open is closed with No.
            QTimer::singleShot(300, caja, [caja] { caja->button(QMessageBox::No)->click(); });
            return true;
        });
        EXPECT_EQ(MsgBox(QStringLiteral("¿Realmente quiere eliminarlo?"), c.estilo | Msg::Question | Msg::HelpButton,
                         {}, 1099),
                  c.respuesta);
        EXPECT_EQ(ayudas, 1);
        EXPECT_EQ(pasos, 2);
    }
}

// A box raised while a dialog holds the program belongs to that dialog, not
// to the main window.
TEST_F(MensajesReales, TheBoxBelongsToTheDialogThatRaisedIt) {
    QWidget principal;
    ponerVentanaPropietaria(&principal);
    principal.show();
    QDialog dialogo; // a dialog opened without a parent
    dialogo.setModal(true);
    dialogo.show();
    QWidget* dueno = nullptr;
    conLaCaja([&](QMessageBox* caja) {
        dueno = caja->parentWidget();
        caja->button(QMessageBox::Ok)->click();
        return true;
    });
    MsgBox(QStringLiteral("La hora de empiece del siguiente día ha de ser las 00:00"), Msg::Information);
    EXPECT_EQ(dueno, &dialogo);
    ponerVentanaPropietaria(nullptr);
}

} // namespace
