#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Which of the main window's child windows is active, and which control has
// the keyboard: one state, decided here. The active window is on top, not
// minimised, and its control (the control it had last, or the one its view
// names) has the keyboard. Every way a window shows, becomes active, is
// minimised, restored or closed passes through here.
//
// When the active window closes or is minimised, the window the planner used
// last before it takes its place, in the order the planner went through them
// (the press on the close box of a window behind makes it the last one used
// for a moment: the window active before it is the one given back). Closing
// a window that is not the active one leaves the active one as it is. A
// minimised window is never picked; with none left, no window is active.
// Restoring a window makes it the active one.
//
// The closing window hands the activation over as its view hides, before the
// keyboard leaves it: left to itself the focus would pass to the next control
// of the main window, that is to the first window opened, and the next key
// would act there.
class OrdenActivacion : public QObject {
    Q_OBJECT
public:
    // The control of a window's content that takes the keyboard when the
    // window becomes active and no control of it had it yet.
    using ControlInicial = std::function<QWidget*(QWidget* contenido)>;

    explicit OrdenActivacion(QMdiArea* area);

    // The order kept for an area (nullptr when it has none).
    static OrdenActivacion* de(const QMdiArea* area);
    void ponerControlInicial(ControlInicial c) { controlInicial_ = std::move(c); }

    // Makes `sub` the active window: restored when minimised, shown, and its
    // control given the keyboard.
    void activar(QMdiSubWindow* sub);
    // The active window: the area's, unless minimised or hidden; while the
    // main window is not the active one (a dialog over it), the one active
    // last. nullptr when no window is.
    QMdiSubWindow* activa() const;
    // The window to activate when `sub` closes or is minimised, or nullptr.
    QMdiSubWindow* regreso(const QMdiSubWindow* sub) const;
    // `sub` is closing: when it is the active one, the window used before it
    // takes the activation and the keyboard.
    void cerrando(QMdiSubWindow* sub);
    // Ctrl+F4: the active window is asked to close (its view may refuse).
    void cerrarActiva();
    // The windows laid out anew by `organizar` (Cascada, Mosaico): the
    // active window stays the active one, on top, and its control keeps the
    // keyboard; the controls the area focuses as it restores maximised
    // windows are no one's choice.
    void disponer(const std::function<void()>& organizar);

    // A command of the main window has ended, its dialogs closed: when they
    // left no window of the program active (nested dialogs closing at once,
    // a company opened again behind them), the main window is made active,
    // and with it the active window's control takes the keyboard. The same
    // when the main window shows again after a window that hid it, and when
    // a window of the program's own closes while it is the active one.
    void comandoTerminado();

    // The control of `sub` that takes the keyboard when it is active.
    QWidget* controlDe(QMdiSubWindow* sub) const;
    // `control` is where the planner sent the keyboard, though it has not
    // had it yet: a check run as he left a box raised a message, and the
    // keyboard goes there when his window is active again (or stays in the
    // box the check refused to let go).
    static void elegido(QWidget* control);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void activada(QMdiSubWindow* sub);
    void seguir(QMdiSubWindow* sub);
    // `control` has the keyboard: the control its window goes back to, when
    // the planner chose it (the mouse, Tab, a shortcut) or its window is the
    // active one. The controls the window area focuses while it activates,
    // maximises or restores windows, and the control the keyboard passes to
    // when the one that had it hides, are no one's choice.
    void recordar(QWidget* control, Qt::FocusReason motivo);
    void minimizada(QMdiSubWindow* sub);
    // The keyboard to the active window's control, unless the main window is
    // not the active one. Outside an activation, a control of the window
    // that has it already keeps it.
    void darTeclado(bool activando = false);
    void darTecladoLuego(bool activando = false);
    // No window of the program active while the main window shows: the main
    // window is made active.
    void recobrar();
    void recobrarLuego();
    static bool disponible(const QMdiSubWindow* candidata, const QMdiSubWindow* cerrada);

    QMdiArea* area_;
    ControlInicial controlInicial_;
    QList<QPointer<QMdiSubWindow>> historia_; // the last active at the end
    QSet<const QMdiSubWindow*> seguidas_;
    // The control each window had when it was last active.
    QHash<const QMdiSubWindow*, QPointer<QWidget>> recordado_;
    QPointer<QWidget> anterior_; // the control that had the keyboard before
    bool tecladoPendiente_ = false;
    bool enActivacion_ = false; // between the area's activation and the keyboard given
    bool activandoPendiente_ = false;
    // A window being maximised or brought back to its size (until the
    // events it posted are handled).
    bool cambiandoEstado_ = false;
};
