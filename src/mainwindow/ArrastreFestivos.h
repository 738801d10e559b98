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

// Makes a window or control take holidays dragged out of the holidays window
// (for a table or other scrolled control, over its visible area) and carry
// them back there by the control they started from (Varios::DropFestivos).
// Other drags are left to the control.
void RecibirEn(QWidget* destino);
// Makes a control inside such a window refuse holiday drags instead of
// handing them to the window.
void RechazarEn(QWidget* control);

// The main window's drop: while the holidays window is the active view (the
// active child window is its MDI wrapper or the window itself), a
// holiday dragged from its year tree ("TV") or its list of yearly holidays
// ("List1Fest") goes back to it, which removes it after its own checks.
// Any other drop does nothing. Errors are logged and go no further.
void MDIForm_DragDrop(const QWidget* activa, const QString& nombreControl);

} // namespace ArrastreFestivos
