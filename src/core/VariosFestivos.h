#pragma once

#include <QString>

// What the rest of the program needs of the holidays window: where a holiday
// dragged out of it and dropped on another window is carried back to. The
// window registers itself while it is loaded and unregisters when it goes.
class IDiasFestivos {
public:
    virtual ~IDiasFestivos() = default;
    // A day dragged from one of the month calendars.
    virtual void DropDesdeCalMes() = 0;
    // A dated holiday dragged from the year tree.
    virtual void DropDesdeTV() = 0;
    // A yearly holiday dragged from the list of yearly holidays.
    virtual void DropDesdeListView() = 0;
};

// The loaded holidays window, or nullptr.
IDiasFestivos* DiasFestivos();
void ponerDiasFestivos(IDiasFestivos* ventana);

namespace Varios {
// Carries a holiday dropped on another window back to the holidays window,
// by the name of the control the drag started from ("TV", "List1Fest" or
// "CalendarioMes1", any case). Other names, or no holidays window loaded, do
// nothing. Errors are logged and go no further.
void DropFestivos(const QString& nombreControl);
} // namespace Varios
