#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of Abacorvinex goes through MsgBox, so tests can answer
// them in advance. Styles and answers use the classic message-box numbers.
namespace abx {

namespace Msg {
enum Estilo : int { OKOnly = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4, Critical = 16, Question = 32,
                    Exclamation = 48, Information = 64, DefaultButton2 = 256 };
enum Respuesta : int { OK = 1, Cancel = 2, Yes = 6, No = 7 };
} // namespace Msg

struct MensajeSolicitud {
    QString texto;
    QString titulo;
    int estilo = 0;
};

int MsgBox(const QString& texto, int estilo = Msg::OKOnly, const QString& titulo = QStringLiteral("Abacorvinex"),
           QWidget* propietaria = nullptr);

// Test seam: while set, answers instead of showing a window.
using RespondedorMensaje = std::function<int(const MensajeSolicitud&)>;
void ponerRespondedorMensajes(RespondedorMensaje r);

} // namespace abx
