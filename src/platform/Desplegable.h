#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QPoint;
class QWidget;

// What a control drops down (a month calendar, a list) as a popup window
// that never holds the program. Esc closes only it. A press outside it
// closes it and acts on what lies under the pointer at once: a button is
// clicked, a box or a list gets the press. A press on one of the controls
// the popup belongs to (its own box or arrow) only closes it, so a second
// click on them does not open it again.
class Desplegable : public QObject {
public:
    // Makes `emergente` a popup; it stays the caller's, this object is its child.
    explicit Desplegable(QWidget* emergente, const QList<QWidget*>& propios = {});

    // Shows it with its top left corner at a point of the screen and gives
    // it the keyboard.
    void mostrar(const QPoint& global);
    // True when a press at a point of the screen, the popup being open,
    // would only close it (it falls on one of its own controls).
    bool soloCierra(const QPoint& global) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* emergente_;
    QList<QPointer<QWidget>> propios_;
};
