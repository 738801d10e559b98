#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace abx {

// Keeps the focus in a box whose check refused its value when the focus left
// it. The focus change in progress ends first, so the return is queued; the
// control that held the focus meanwhile is neither entered nor checked.
class RetencionFoco {
public:
    void retener(QWidget* caja) {
        caja_ = caja;
        QTimer::singleShot(0, caja, [this, caja] {
            // The focus events of the move back arrive inside setFocus.
            caja->setFocus(Qt::OtherFocusReason);
            caja_ = nullptr;
        });
    }
    // True while the focus is on its way back to another box: the focus
    // events of `w` are then passed over.
    bool pasaPorAlto(const QObject* w) const { return caja_ && caja_ != w; }
    // The refused box has the focus again.
    void llega(const QObject* w) {
        if (caja_ == w) caja_ = nullptr;
    }

private:
    QPointer<QWidget> caja_;
};

} // namespace abx
