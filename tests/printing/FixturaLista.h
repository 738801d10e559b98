/*
 * Builds predictable report lists for the printing tests and wraps one as a printable window. When
 * the dispatcher asks the window to print, it hands its list and title to clsImprimirListView and
 * counts the call. The window keeps a reference to the list, so the list must outlive it.
 */
#pragma once

// A report list of a few columns and a printable window over it.

#include "core/Globales.h"
#include "printing/IImprimible.h"
#include "printing/Imprimir.h"
#include "printing/ListaInforme.h"
#include "printing/clsImprimirListView.h"


inline ListaFija listaDePrueba(int filas, int columnas = 4, double ancho = 1800) {
    ListaFija l;
    for (int c = 0; c < columnas; ++c) {
        l.cabeceras << QStringLiteral("Columna %1").arg(c + 1);
        l.anchos << ancho;
    }
    for (int r = 0; r < filas; ++r) {
        QStringList fila{QStringLiteral("Empleado %1").arg(r + 1)};
        // Column 0 holds the name, so numbers start at c = 1: the first row reads "Empleado 1",
        // 11, 12, 13.
        for (int c = 1; c < columnas; ++c)
            fila << QString::number((r + 1) * 10 + c);
        l.datos << fila;
    }
    return l;
}

// A window that prints its list through the list printer.
class VentanaLista : public IImprimible {
public:
    explicit VentanaLista(const ListaInforme& lista, QString titulo = QStringLiteral("Listado de prueba"))
        : lista_(lista), titulo_(std::move(titulo)) {}
    void imprimir(DestinoImpresion&) override {
        ++llamadas;
        clsImprimirListView p;
        p.setLView(&lista_);
        p.setTitulo(titulo_);
        // Draws on the dispatcher's current target, not on the parameter, so glbImpresion() must
        // be set here.
        p.ImprimeLV(*Imprimir::glbImpresion());
    }
    double tamanoFuenteImpresion() const override { return 8.25; }
    bool soloHorizontal() const override { return horizontal; }
    int llamadas = 0;
    bool horizontal = false;

private:
    const ListaInforme& lista_;
    QString titulo_;
};

