#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

// Which of the main window's child windows becomes active when the active one
// closes: the one the planner came from. A window presented while another was
// active (the statistics of the annual grid, a day opened from a view, a
// window of the menu) goes back to that one while it is open; otherwise to the
// window active before it, in the order the planner went through them.
//
// The closing window hands the activation over as its view hides, before the
// keyboard leaves it: left to itself the focus would pass to the next control
// of the main window, that is to the first window opened, and the next key
// would act there.
class OrdenActivacion : public QObject {
    Q_OBJECT
public:
    explicit OrdenActivacion(QMdiArea* area);

    // The order kept for an area (nullptr when it has none).
    static OrdenActivacion* de(const QMdiArea* area);

    // `sub` is about to be shown and activated: the window active now is the
    // one it came from.
    void presentada(QMdiSubWindow* sub);
    // The window to activate when `sub` closes, or nullptr.
    QMdiSubWindow* regreso(const QMdiSubWindow* sub) const;
    // `sub` is closing: when it is the active one, the window it came from
    // takes the activation and the keyboard.
    void cerrando(QMdiSubWindow* sub);

private:
    void activada(QMdiSubWindow* sub);
    static bool disponible(const QMdiSubWindow* candidata, const QMdiSubWindow* cerrada);

    QMdiArea* area_;
    QList<QPointer<QMdiSubWindow>> historia_; // the last active at the end
    QHash<const QMdiSubWindow*, QPointer<QMdiSubWindow>> origen_;
};
