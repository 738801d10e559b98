#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Message boxes and input prompts: every one the program shows goes through
// these functions, so tests can answer them in advance.
//
// Styles and answers keep the classic message-box numbering that the
// program's messages are written in.
namespace Msg {
enum Estilo : int {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
    HelpButton = 16384,
};
enum Respuesta : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Msg

struct MensajeSolicitud {
    QString texto;
    QString titulo;
    int estilo = 0;
    int contextoAyuda = 0;
};

struct EntradaSolicitud {
    QString texto;
    QString titulo;
    QString porDefecto;
    bool oculta = false; // a password: typed characters are not shown
};

// Shows a message box and returns the button pressed (Msg::Respuesta).
int MsgBox(const QString& texto, int estilo = Msg::OKOnly, const QString& titulo = {},
           int contextoAyuda = 0);
// Asks for a line of text; nullopt when the user cancels.
std::optional<QString> InputBox(const QString& texto, const QString& titulo = {},
                                const QString& porDefecto = {}, bool oculta = false);

// The default answer to a message: the default button of its style.
int respuestaPorDefecto(int estilo);

// Test seams: while set, these answer instead of showing a window.
using RespondedorMensaje = std::function<int(const MensajeSolicitud&)>;
using RespondedorEntrada = std::function<std::optional<QString>(const EntradaSolicitud&)>;
void ponerRespondedorMensajes(RespondedorMensaje r);
void ponerRespondedorEntradas(RespondedorEntrada r);

// The window that asks for a password (a prompt with oculta set) when no test
// responder is set; without one a plain input dialog asks.
void ponerDialogoClave(RespondedorEntrada dialogo);

// The window that owns dialogs (the main window once it exists).
void ponerVentanaPropietaria(QWidget* w);
QWidget* ventanaPropietaria();
// The window that a message or a dialog raised now belongs to: the dialog
// that holds the program, else the program's active window, else the owner
// window.
QWidget* ventanaActual();

// What the Help button of a message does (opens the help at a context number).
void ponerAbridorAyuda(std::function<void(int)> abridor);
