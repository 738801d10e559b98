#include "printing/ListaInforme.h"

#include <QAbstractItemModel>
#include <QHeaderView>

ListaDeModelo::ListaDeModelo(const QAbstractItemModel* modelo, const QHeaderView* cabecera)
    : modelo_(modelo), cabecera_(cabecera) {}

int ListaDeModelo::columnas() const {
    return modelo_ ? modelo_->columnCount() : 0;
}

QString ListaDeModelo::cabecera(int c) const {
    return modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

double ListaDeModelo::ancho(int c) const {
    if (!cabecera_) return 0;
    const int dpi = cabecera_->logicalDpiX() > 0 ? cabecera_->logicalDpiX() : 96;
    return cabecera_->sectionSize(c) * 1440.0 / dpi;
}

int ListaDeModelo::filas() const {
    return modelo_ ? modelo_->rowCount() : 0;
}

int ListaDeModelo::celdas(int) const {
    return columnas();
}

QString ListaDeModelo::texto(int f, int c) const {
    return modelo_->index(f, c).data(Qt::DisplayRole).toString();
}

double tamanoFuenteLista(const QWidget* lista) {
    if (!lista) return 8.25;
    const double p = lista->font().pointSizeF();
    return p > 0 ? p : 8.25;
}
