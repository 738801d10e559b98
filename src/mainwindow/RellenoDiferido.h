#pragma once

#include <QObject>
#include <functional>

class QTimer;

// The fill of a view that does not run where it is asked for but after a wait
// (a timer, or the next turn of the event loop): every such fill of every view
// goes through one of these. Message boxes, wait windows and the check of a
// damaged company turn the event loop inside them, so the wait may end at any
// moment; the fill then runs only when the open company can be read (its
// connection open, no check or repair of damage under way), and waits
// otherwise. No error leaves it: a failure is logged (a damaged page it met
// leads to the check and repair offer, asked once) and the fill is not tried
// again until it is asked for again.
class RellenoDiferido : public QObject {
public:
    RellenoDiferido(QObject* dueno, int esperaMs, std::function<void()> rellenar);

    // A fill asked for once, at the next turn of the event loop; it goes
    // with its owner (the application when none is given).
    static void unaVez(QObject* dueno, std::function<void()> rellenar);

    // The wait starts (again, when it was running): the fill's own wait, or
    // the one given.
    void programar();
    void programarEn(int esperaMs);
    // Nothing waits any more.
    void anular();
    bool pendiente() const;

private:
    void vencer();

    QTimer* timer_;
    int espera_;
    std::function<void()> rellenar_;
    bool unaVez_ = false;
};
