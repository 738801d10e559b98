#include "core/clsCombo.h"

#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

clsCombo::clsCombo(QComboBox* combo, std::function<void()> marcarModificado, QObject* parent)
    : QObject(parent), combo_(combo), marcarModificado_(std::move(marcarModificado)) {
    if (!combo_) return;
    combo_->installEventFilter(this);
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { marcar(); });
}

void clsCombo::marcar() {
    ErrorScope pila("clsCombo \\ cCombo_Click");
    intentar([&] {
        if (marcarModificado_) marcarModificado_();
    });
}

bool clsCombo::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        marcar();
        break;
    case QEvent::FocusOut:
        if (objeto == combo_ || (combo_ && objeto == combo_->lineEdit())) cCombo_Validate();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void clsCombo::cCombo_Validate() {
    ErrorScope pila("clsCombo \\ cCombo_Validate");
    intentar([&] {
        if (!combo_) return;
        QString texto = combo_->currentText();
        if (texto.size() > LargoMaximo) {
            MsgBox(QStringLiteral("La longitud máxima para un departamento es de 50 caracteres"),
                   Msg::Information);
            texto.truncate(LargoMaximo);
        }
        texto = texto.trimmed();
        if (texto != combo_->currentText()) combo_->setEditText(texto);
    });
}
