#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace abx {

// Gives the focus back to a box whose check refused the value when the focus
// left it. The focus change in progress ends first, so the return is queued.
inline void devolverFoco(QWidget* caja) {
    QPointer<QWidget> c(caja);
    QTimer::singleShot(0, caja, [c] {
        if (c) c->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace abx
