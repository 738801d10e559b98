#pragma once

#include <QString>

// An item view (grid, list or tree) of the program: a typed character never
// moves the current item to one whose text starts with it (Qt's keyboard
// search). A key either reaches the view's editor or does nothing, so a key
// typed where a cell takes no input can never send the next write elsewhere.
// Every view the program builds is one of these.
template <class Vista> class SinBusqueda : public Vista {
public:
    using Vista::Vista;
    void keyboardSearch(const QString&) override {}
};
