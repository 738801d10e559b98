/*
 * Drives the password window through its own child widgets, found by object name, and checks what
 * comes out: the answer, the wiped box, the mask, the split prompt and the caps lock sign. The
 * first five tests build a window directly and click its buttons; the last one enters through
 * InputBox and lets the program open the window itself. The caps lock reader, the dialog and the
 * input responder are set by free functions and outlive a test, so the tests that change them put
 * them back at their end.
 */
#include "companyfiles/frmPWD.h"
#include "EntornoPrueba.h"
#include "core/UtilidadesVentanas.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Looks the child up by type and object name, at any depth below the window. The check is an
// EXPECT because a gtest ASSERT returns without a value and so cannot be used in a function that
// returns a pointer.
template <typename T> T* hijo(QWidget& w, const char* nombre) {
    T* h = w.findChild<T*>(QLatin1String(nombre));
    EXPECT_NE(h, nullptr) << nombre;
    return h;
}

// The click runs the connected slots before it returns, so callers can check the result on the
// next line.
void pulsar(QWidget& w, const char* boton) {
    hijo<QPushButton>(w, boton)->click();
}

// True when nothing of the typed text is left in the box: no text and no
// step to undo back to it.
bool vaciado(QLineEdit* e) {
    const auto modo = e->echoMode();
    e->setEchoMode(QLineEdit::Normal); // undo is only offered in plain view
    const bool r = e->text().isEmpty() && !e->isUndoAvailable();
    // Callers check the echo mode after this call, so the probe must leave it as it found it.
    e->setEchoMode(modo);
    return r;
}

// Runs a local event loop instead of sleeping, because the window's timers only fire while events
// are being processed.
void esperar(int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

TEST(frmPWDTest, AcceptGivesTheTextExactlyAsTypedAndWipesTheBox) {
    // Outer spaces must not be trimmed, and accents, quotes and ampersands must pass unchanged.
    // The empty string is an answer too: accepting an empty box gives an optional that holds "",
    // not an empty optional.
    const QString casos[] = {QStringLiteral("  con espacios  "), QStringLiteral("Ñandú&]'\"x;--"),
                             QString()};
    for (const QString& clave : casos) {
        SCOPED_TRACE(clave.toStdString());
        frmPWD w;
        auto* texto = hijo<QLineEdit>(w, "Text1");
        EXPECT_EQ(texto->echoMode(), QLineEdit::Password);
        texto->insert(clave); // as if typed: leaves an undo step behind
        pulsar(w, "cmdOK");
        EXPECT_EQ(w.result(), QDialog::Accepted);
        const std::optional<QString> r = w.tomarRespuesta();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, clave);
        EXPECT_TRUE(vaciado(texto));
        EXPECT_FALSE(w.tomarRespuesta().has_value()); // handed over once
    }
}

TEST(frmPWDTest, CancelAndClosingGiveNothingAndWipeTheBox) {
    // The two ways out without an answer, the cancel button and closing the window, must behave
    // alike.
    for (const bool desdeTitulo : {false, true}) {
        frmPWD w;
        // QDialog turns a close into a rejection only while it is visible, so the window has to be
        // on screen first.
        w.show();
        auto* texto = hijo<QLineEdit>(w, "Text1");
        texto->insert(QStringLiteral("secreta"));
        pulsar(w, "Command1"); // shown in clear while typing
        if (desdeTitulo)
            w.close();
        else
            pulsar(w, "cmdCancel");
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.tomarRespuesta().has_value());
        EXPECT_TRUE(vaciado(texto));
        // Command1 had put the box in clear text, so leaving must also bring the mask back.
        EXPECT_EQ(texto->echoMode(), QLineEdit::Password);
    }
}

TEST(frmPWDTest, ShowButtonTogglesTheMask) {
    frmPWD w;
    auto* texto = hijo<QLineEdit>(w, "Text1");
    EXPECT_EQ(hijo<QPushButton>(w, "Command1")->toolTip(),
              QStringLiteral("Muestra o esconde los caracteres introducidos"));
    pulsar(w, "Command1");
    EXPECT_EQ(texto->echoMode(), QLineEdit::Normal);
    pulsar(w, "Command1");
    EXPECT_EQ(texto->echoMode(), QLineEdit::Password);
    // Each masked character shows as "*".
    EXPECT_EQ(texto->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, texto),
              int(u'*'));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Solicitud de contraseña"));
    // Being the default button lets Enter in the box accept the dialog.
    EXPECT_TRUE(hijo<QPushButton>(w, "cmdOK")->isDefault());
}

// The path may come before or after the caption, and each must land in its own label. In the
// caption an ampersand is doubled, A&B.kvn becoming A&&B.kvn, because a QLabel with a buddy would
// take a single one as a shortcut mark.
TEST(frmPWDTest, PromptTextIsSplitIntoPathAndCaption) {
    const QString ruta = QStringLiteral("/home/ana/Empresas con & raro/<b>Bar</b>.kvn");
    struct Caso {
        QString texto;
        QString etiqueta;
    };
    const Caso casos[] = {
        // the opening's form and the imports' form of the prompt
        {ruta + QStringLiteral("\n\nIntroduzca la contraseña:"),
         QStringLiteral("Introduzca la contraseña:")},
        {QStringLiteral("Introduzca la contraseña de A&B.kvn\n") + ruta,
         QStringLiteral("Introduzca la contraseña de A&&B.kvn")},
        // no caption line: the design caption stays
        {ruta, QStringLiteral("&Introduzca la contraseña:")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        frmPWD w;
        w.ponerSolicitud({c.texto, QStringLiteral("Kavrelo"), {}, true});
        auto* archivo = hijo<QLabel>(w, "LblArchivo");
        // The label's text may hold zero-width spaces, which are removed from the copy returned by
        // text() before it is compared with the plain path.
        EXPECT_EQ(archivo->text().remove(QChar(u'\u200B')), ruta);
        EXPECT_EQ(archivo->textFormat(), Qt::PlainText); // a path is never markup
        EXPECT_EQ(hijo<QLabel>(w, "Label1")->text(), c.etiqueta);
        EXPECT_TRUE(hijo<QLineEdit>(w, "Text1")->text().isEmpty());
    }
}

TEST(frmPWDTest, CapsLockIndicatorFollowsKeysAndTimer) {
    bool activo = true;
    // The reader captures the flag by reference, so changing it below changes what the window sees
    // at its next reading. The inner block destroys the window before the reader is taken away.
    Utilidades::ponerLectorBloqMayus([&] { return std::optional<bool>(activo); });
    {
        frmPWD w;
        w.show();
        auto* circulo = hijo<QWidget>(w, "shpMayus");
        auto* etiqueta = hijo<QLabel>(w, "LblMayus");
        EXPECT_EQ(etiqueta->text(), QStringLiteral("Bloq Mayus activado"));
        EXPECT_TRUE(circulo->isVisible()); // set at the load
        EXPECT_TRUE(etiqueta->isVisible());

        activo = false;
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
        // sendEvent delivers at once, so the sign must already be hidden on the next line without
        // waiting for the timer.
        QApplication::sendEvent(hijo<QLineEdit>(w, "Text1"), &suelta);
        EXPECT_FALSE(circulo->isVisible());
        EXPECT_FALSE(etiqueta->isVisible());

        activo = true; // changed with the focus elsewhere: the timer sees it
        // No key event is sent this time, so only the timer can notice the change; the wait must
        // be longer than its period.
        esperar(450);
        EXPECT_TRUE(circulo->isVisible());
        EXPECT_TRUE(etiqueta->isVisible());
    }
    Utilidades::ponerLectorBloqMayus({});
}

// The hidden prompts of the program reach the window through the message
// seam when no test responder answers them.
TEST(frmPWDTest, HiddenPromptsAreAnsweredByTheWindow) {
    // With the test responder removed, the prompt falls through to the dialog function set on the
    // next line.
    ponerRespondedorEntradas({});
    ponerDialogoClave(&frmPWD::Solicitar);
    const QString ruta = QStringLiteral("/datos/Empresa.kvn");
    QString archivoVisto;
    // InputBox blocks until the window closes, so the typing is queued beforehand and runs inside
    // the window's own event loop, when it is already the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmPWD*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        archivoVisto = hijo<QLabel>(*w, "LblArchivo")->text().remove(QChar(u'\u200B'));
        hijo<QLineEdit>(*w, "Text1")->insert(QStringLiteral("Clave 1"));
        pulsar(*w, "cmdOK");
    });
    const std::optional<QString> r =
        InputBox(ruta + QStringLiteral("\n\nIntroduzca la contraseña de Empresa.kvn"),
                 QStringLiteral("Solicitud de contraseña"), {}, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, QStringLiteral("Clave 1"));
    EXPECT_EQ(archivoVisto, ruta);

    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmPWD*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        pulsar(*w, "cmdCancel");
    });
    // Cancelling gives no value at all, which callers can tell apart from an accepted empty
    // password.
    EXPECT_FALSE(InputBox(ruta, {}, {}, true).has_value());

    ponerDialogoClave({});
    ponerRespondedorEntradas(
        [](const EntradaSolicitud& e) { return Respuestas::instancia().responderEntrada(e); });
}

} // namespace
