#include "generator/VentanaTablaGen.h"

#include "generator/EntradaPanelGen.h"
#include "generator/GraficoGen.h"
#include "platform/Collation.h"
#include "platform/SinBusqueda.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {
// A number cell: shown as text, sorted by value.
class CeldaNumeroTabla : public QTableWidgetItem {
public:
    CeldaNumeroTabla(const QString& texto, double valor) : QTableWidgetItem(texto) {
        setData(Qt::UserRole, valor);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& o) const override {
        return data(Qt::UserRole).toDouble() < o.data(Qt::UserRole).toDouble();
    }
};
// A name, sorted in the program's text order.
class CeldaNombreTabla : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& o) const override { return Collation::comparar(text(), o.text()) < 0; }
};
} // namespace

VentanaTablaGen::VentanaTablaGen(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos, QWidget* parent)
    : VentanaFijaGen(QStringLiteral("GenStats"),
                     QStringLiteral("Kavrelo. Generación automática de cuadrantes. Estadisticas."),
                     QStringLiteral("Aún no se han introducido los turnos en la base de datos. Si está conforme con "
                                    "los turnos asignados pulse el botón \"Finalizar\" . En otro caso, pulse "
                                    "\"Volver\" y pruebe otras configuraciones. Pulse F1 para ver la Ayuda."),
                     parent),
      lista_(new SinBusqueda<QTableWidget>(this)) {
    // Its own entry marks the view in front: its picture stays.
    entradas().first()->setFija(true);
    modo()->setText(QStringLiteral("Tabla de datos"));
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setColumnCount(7);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Empleado"), QStringLiteral("Dias Tot"),
                                       QStringLiteral("Dias Fest"), QStringLiteral("Hs Tot"), QStringLiteral("Hs Fest"),
                                       QStringLiteral("Hs Noct"), QStringLiteral("Hs Fest-Noct")});
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, so that a click on a heading sorts without selecting its
    // column.
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setSectionsClickable(true);
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, &VentanaTablaGen::ordenar);
    rellenar(est, apodos);
    ponerVista(lista_);
}

void VentanaTablaGen::entradaPulsada(int i) {
    // "Tabla datos", the view already in front, goes on to the chart chosen
    // last.
    emit grafico(i == 0 ? GraficoGen::EstadisticaElegida()
                        : QString::fromLatin1(GraficoGen::Entradas()[std::size_t(i - 1)].clave));
}

void VentanaTablaGen::rellenar(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos) {
    lista_->setRowCount(int(est.porEmpleado.size()));
    for (int r = 0; r < int(est.porEmpleado.size()); ++r) {
        const clsEstadistica& e = est.porEmpleado[std::size_t(r)];
        lista_->setItem(r, 0, new CeldaNombreTabla(r < apodos.size() ? apodos[r] : QString()));
        lista_->setItem(r, 1, new CeldaNumeroTabla(QString::number(e.DiasTot), e.DiasTot));
        lista_->setItem(r, 2, new CeldaNumeroTabla(QString::number(e.DiasFest), e.DiasFest));
        const qint64 hs[] = {e.HsTotales, e.HsFestivas, e.HsNocturnas, e.HsFestNoct};
        for (int c = 0; c < 4; ++c)
            lista_->setItem(r, 3 + c, new CeldaNumeroTabla(VistaPreviaGen::Horas(hs[c]), double(hs[c])));
    }
}

void VentanaTablaGen::ordenar(int columna) {
    Qt::SortOrder orden;
    if (columna == 0) {
        ordenNombres_ = ordenNombres_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        orden = ordenNombres_;
    } else {
        ordenNumerico_ = !ordenNumerico_;
        orden = ordenNumerico_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    lista_->sortItems(columna, orden);
    lista_->horizontalHeader()->setSortIndicatorShown(true);
    lista_->horizontalHeader()->setSortIndicator(columna, orden);
}
