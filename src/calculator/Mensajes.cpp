#include "calculator/Mensajes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace abx {

namespace {
RespondedorMensaje& respondedorMensajes() {
    static RespondedorMensaje r;
    return r;
}

QMessageBox::StandardButtons botones(int estilo) {
    switch (estilo & 7) {
    case Msg::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Msg::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Msg::YesNo: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon icono(int estilo) {
    switch (estilo & 0x70) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int respuesta(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Cancel: return Msg::Cancel;
    case QMessageBox::Yes: return Msg::Yes;
    case QMessageBox::No: return Msg::No;
    default: return Msg::OK;
    }
}
} // namespace

void ponerRespondedorMensajes(RespondedorMensaje r) { respondedorMensajes() = std::move(r); }

int MsgBox(const QString& texto, int estilo, const QString& titulo, QWidget* propietaria) {
    if (respondedorMensajes()) return respondedorMensajes()({texto, titulo, estilo});
    // Owned by the active window, so it stands above a window kept on top.
    if (!propietaria) propietaria = QApplication::activeWindow();
    QMessageBox caja(icono(estilo), titulo, texto, botones(estilo), propietaria);
    const auto lista = caja.buttons();
    if ((estilo & Msg::DefaultButton2) && lista.size() > 1) caja.setDefaultButton(qobject_cast<QPushButton*>(lista.at(1)));
    return respuesta(static_cast<QMessageBox::StandardButton>(caja.exec()));
}

} // namespace abx
