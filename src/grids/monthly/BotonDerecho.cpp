/*
 * Tells a right-button drag from a click that opens the menu. pulsado() resets the state, movido()
 * starts the drag once the press has lasted long enough, and soltado() answers whether the menu
 * opens.
 */
#include "grids/monthly/BotonDerecho.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

BotonDerecho::BotonDerecho(QWidget* origen, QString tipoMime) : origen_(origen), tipoMime_(std::move(tipoMime)) {}

void BotonDerecho::pulsado(const QMouseEvent* e, bool arrastrable) {
    pulsado_ = arrastrable;
    arrastrado_ = false;
    pulsadoEn_ = e->timestamp();
    if (arrastrable) tick_.start();
}

bool BotonDerecho::movido(const QMouseEvent* e) {
    if (!pulsado_ || !(e->buttons() & Qt::RightButton)) return false;
    // X times are 32-bit milliseconds that wrap; events made by the program
    // itself carry none, and then the clock decides.
    const qint64 ms = pulsadoEn_ != 0 && e->timestamp() != 0
                          ? qint64(quint32(e->timestamp() - pulsadoEn_))
                          : tick_.elapsed();
    // Keeping 32 bits of the difference survives a wrap: a press at 4294967290 and a move at 30
    // give 36 ms, still no drag.
    if (ms > 60 && !arrastrado_) {
        arrastrado_ = true;
        // Cleared before exec(), which does not return until the drag ends; arrastrado_ stays set
        // so that a later release opens no menu.
        pulsado_ = false;
        auto* d = new QDrag(origen_);
        auto* m = new QMimeData;
        m->setData(tipoMime_, origen_->objectName().toLatin1());
        d->setMimeData(m);
        d->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }
    return true;
}

bool BotonDerecho::soltado(const QMouseEvent* e) {
    const bool menu = !arrastrado_ && e->modifiers() == Qt::NoModifier;
    pulsado_ = false;
    arrastrado_ = false;
    return menu;
}
