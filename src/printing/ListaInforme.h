#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QHeaderView;
class QWidget;

// A report list as printouts and exports read it: column headers with their
// widths in twips, and rows of texts (column 0 the row's own text, then its
// sub-items). A row may hold fewer texts than there are columns.
class ListaInforme {
public:
    virtual ~ListaInforme() = default;
    virtual int columnas() const = 0;
    virtual QString cabecera(int columna) const = 0;
    virtual double ancho(int columna) const = 0; // twips
    virtual int filas() const = 0;
    // How many texts the row holds (its text and its sub-items).
    virtual int celdas(int fila) const = 0;
    // A cell's text; empty beyond the texts the row holds.
    virtual QString texto(int fila, int columna) const = 0;
};

// A list held in memory (fixtures, lists built by code).
class ListaFija : public ListaInforme {
public:
    QStringList cabeceras;
    QList<double> anchos; // twips, one per header
    QList<QStringList> datos;

    int columnas() const override { return static_cast<int>(cabeceras.size()); }
    QString cabecera(int c) const override { return cabeceras.value(c); }
    double ancho(int c) const override { return anchos.value(c); }
    int filas() const override { return static_cast<int>(datos.size()); }
    int celdas(int f) const override { return static_cast<int>(datos.at(f).size()); }
    QString texto(int f, int c) const override { return datos.at(f).value(c); }
};

// The list a window shows: a model (display texts) and the header of its view
// (column widths on the screen, taken to twips at the screen's resolution).
class ListaDeModelo : public ListaInforme {
public:
    ListaDeModelo(const QAbstractItemModel* modelo, const QHeaderView* cabecera);
    int columnas() const override;
    QString cabecera(int c) const override;
    double ancho(int c) const override;
    int filas() const override;
    int celdas(int f) const override;
    QString texto(int f, int c) const override;

private:
    const QAbstractItemModel* modelo_;
    const QHeaderView* cabecera_;
};

// The size in points of a window's list font (what a printout of the list uses).
double tamanoFuenteLista(const QWidget* lista);
