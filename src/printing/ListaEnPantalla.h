#pragma once

#include "printing/ExportarListas.h"

#include <QString>
#include <QStyle>
#include <functional>
#include <initializer_list>

class QTableView;
class QToolBar;

// A result window's list as its table view shows it (the model's texts, the
// column widths on the screen), and what the result windows do with it:
// print it, tell its font size, write it to a text file or a workbook, and
// run their tool bar's "Imprimir", "Exportar" and "ExpExcel" buttons.
class ListaEnPantalla {
public:
    ListaEnPantalla(const QTableView* vista, ExportarListas::VentanaInforme ventana)
        : vista_(vista), ventana_(ventana) {}

    // Prints the list under the title on the current print target; nothing
    // outside a printout. Failures are raised.
    void imprimir(const QString& titulo) const;
    // The size in points of the list's font (what its printout uses).
    double tamanoFuente() const;
    // The list to a text file chosen by the user.
    void exportarTexto() const;
    // The list to a workbook.
    void exportarHoja() const;
    // Runs the tool bar button named clave when it is "Imprimir" (the main
    // window's print command), "Exportar" (its text export command) or
    // "ExpExcel" (exportarHoja); false for any other button.
    bool boton(const QString& clave) const;

    // The icon of the print command's button (not one of the style's).
    static constexpr QStyle::StandardPixmap IconoImprimir = QStyle::SP_CustomBase;
    // A button of a result window's tool bar: its name (also its text), its tip
    // and icon, and whether a separator stands before it.
    struct Boton {
        const char* clave;
        const char* ayuda;
        QStyle::StandardPixmap icono;
        bool separadorAntes = false;
    };
    // Adds the buttons to the tool bar; a click on one runs pulsar with its name.
    static void ponerBotones(QToolBar* barra, std::initializer_list<Boton> botones,
                             const std::function<void(const QString&)>& pulsar);

private:
    const QTableView* vista_;
    ExportarListas::VentanaInforme ventana_;
};
