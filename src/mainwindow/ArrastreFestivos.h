#pragma once

#include <QString>

class QMimeData;
class QWidget;

// Holidays dragged out of the holidays window and released over the main
// window's own area (outside every view). The drag carries the name of the
// control it started from.
namespace ArrastreFestivos {

inline constexpr const char* TipoMime = "application/x-kavrelo-festivo";

// The drag data the holidays window starts a drag with.
QMimeData* datos(const QString& nombreControl);
// The control a drag started from; empty when it is not a holiday drag.
QString controlDe(const QMimeData* datos);

// Lets a view take holidays dropped on it, or on any of its controls that take
// no drops of their own: each goes back to the holidays window by the name of
// the control it came from (Varios::DropFestivos). Other drops are refused.
void admitirEn(QWidget* vista);

// The main window's drop: while the holidays window is the active view (the
// active child window is its MDI wrapper or the window itself), a
// holiday dragged from its year tree ("TV") or its list of yearly holidays
// ("List1Fest") goes back to it, which removes it after its own checks.
// Any other drop does nothing. Errors are logged and go no further.
void MDIForm_DragDrop(const QWidget* activa, const QString& nombreControl);

} // namespace ArrastreFestivos
