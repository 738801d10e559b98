#include "shifttypes/clsMaskHor.h"

#include "core/Globales.h"
#include "core/clsErrores.h"
#include "shifttypes/KVmaskHor.h"
#include "shifttypes/ValidacionTramo.h"
#include "shifttypes/clsMasksHors.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

clsMaskHor::clsMaskHor(clsMasksHors* parent) : QObject(parent), parent_(parent) {}

void clsMaskHor::setMask(KVmaskHor* mask) {
    if (mask_) disconnect(mask_, nullptr, this, nullptr);
    mask_ = mask;
    if (!mask) return;
    connect(mask, &KVmaskHor::Change, this, [this] { parent_->Notifica_Change(this); });
    connect(mask, &KVmaskHor::cmdEliminarClick, this,
            [this] { parent_->Notifica_cmdClickEliminar(this); });
    connect(mask, &KVmaskHor::entraFoco, this, [this] { parent_->Notifica_GotFocus(this); });
    connect(mask, &KVmaskHor::saleFoco, this, [this](QWidget* nuevo, Qt::FocusReason razon) {
        // The delete button does not validate the row it belongs to.
        if (nuevo && mask_ && mask_->isAncestorOf(nuevo)) return;
        if (CausaValidacion(nuevo, razon) && Mask_Validate()) {
            // Refused: the focus goes back to the box that was left.
            if (mask_) {
                QLineEdit* caja = mask_->ultimaCaja();
                QTimer::singleShot(0, caja, [caja] { caja->setFocus(); });
            }
            return;
        }
        parent_->Notifica_LostFocus(this);
    });
}

bool clsMaskHor::CausaValidacion(const QWidget* nuevo, Qt::FocusReason razon) const {
    // Another window, a popup or nothing taking the focus checks nothing;
    // neither does a control marked not to cause validation (Cancelar) when
    // it is clicked or reached by its key: by Tab it is one more control.
    if (!nuevo || !mask_ || nuevo->window() != mask_->window()) return false;
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
    const QVariant causa = nuevo->property("CausesValidation");
    if (causa.isValid() && !causa.toBool() && (razon == Qt::MouseFocusReason || razon == Qt::ShortcutFocusReason))
        return false;
    return true;
}

bool clsMaskHor::Mask_Validate() {
    ErrorScope ambito("clsMaskHor \\ Mask_Validate");
    bool cancel = false;
    try {
        const TramoValidado v = ValidarTramo(mask_->Text1(), mask_->Text2(), glbRedondeoMin);
        if (!v.valido) {
            cancel = true;
        } else {
            if (v.texto1 != mask_->Text1()) mask_->setText1(v.texto1);
            if (v.texto2 != mask_->Text2()) mask_->setText2(v.texto2);
            mask_->setInner1(v.inicio);
            mask_->setInner2(v.fin);
        }
        bool c = cancel;
        parent_->Notifica_Validate(this, c);
        cancel = c;
    } catch (...) {
        manejarYSeguir();
    }
    return cancel;
}
