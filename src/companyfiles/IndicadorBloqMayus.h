#pragma once

#include <QWidget>

class QTimer;

// The Caps Lock indicator of the password windows: a small solid red circle
// (shpMayus) and the red label "Bloq Mayus activado" (LblMayus), shown
// together exactly while Caps Lock is on. It checks again on every key that
// the watched widgets receive and every 200 ms (Timer1). Hidden, it keeps its
// place so the window does not move under the user's pointer.
class IndicadorBloqMayus : public QWidget {
    Q_OBJECT
public:
    explicit IndicadorBloqMayus(QWidget* parent);

    // Checks again on each key pressed or released in w.
    void vigilar(QWidget* w);
    // Shows or hides the indicator after the state of Caps Lock.
    void actualizar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTimer* Timer1;
};
