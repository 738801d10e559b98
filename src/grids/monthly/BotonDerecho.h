#pragma once

#include <QElapsedTimer>
#include <QString>

class QMouseEvent;
class QWidget;

// The right button on a grid's day cells, as every grid takes it: the press
// picks a cell up, a move more than 60 ms after the press drags it (the drag
// carries the grid's own data type), and a release with no drag begun and no
// Shift, Ctrl or Alt held opens the pop-up menu. The menu never opens at the
// press, whatever the window system does with the button. The 60 ms are
// measured between the events' own times when the window system gives them,
// so a busy program that reads its queue late still sees the hand's timing.
class BotonDerecho {
public:
    BotonDerecho(QWidget* origen, QString tipoMime);

    // A press of any button; `arrastrable` when it is the right button on a
    // cell that can be dragged.
    void pulsado(const QMouseEvent* e, bool arrastrable);
    // A move; true when it belongs to the right button (a drag may have run).
    bool movido(const QMouseEvent* e);
    // The right button's release; true when it opens the pop-up menu.
    bool soltado(const QMouseEvent* e);

private:
    QWidget* origen_;
    QString tipoMime_;
    bool pulsado_ = false;
    bool arrastrado_ = false;
    QElapsedTimer tick_;
    quint64 pulsadoEn_ = 0;
};
