#include "core/UtilidadesOrden.h"

#include "core/Fechas.h"
#include "core/UtilidadesTexto.h"
#include "platform/Collation.h"

#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// A cell of a list as the number it shows (a date as its day number).
double valorDeCelda(const QString& texto, bool esFecha) {
    if (esFecha) {
        const auto f = Fechas::LeerFecha(texto);
        if (!f) throw Utilidades::ErrorEjecucion(13);
        return std::floor(*f); // the date part
    }
    bool ok = false;
    const double v = QLocale().toDouble(texto.trimmed(), &ok);
    if (!ok) throw Utilidades::ErrorEjecucion(13);
    return v;
}

// A table cell as a 32-bit integer.
qint32 celdaComoLong(const QVariant& v) {
    if (v.isNull()) throw Utilidades::ErrorEjecucion(94);
    if (v.typeId() == QMetaType::QString) return Utilidades::CLng(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Utilidades::ErrorEjecucion(13);
    return Utilidades::CLng(d);
}

} // namespace

namespace Utilidades {

std::partial_ordering CompararOrden(const QVariant& a, const QVariant& b) {
    return KVUtils7::CompararValores(a, b);
}

std::partial_ordering CompararOrden(const QString& a, const QString& b) {
    const int c = Collation::comparar(a, b);
    return c < 0 ? std::partial_ordering::less
                 : (c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent);
}

void ListViewSortOnNonStringField(QTreeWidget* lista, int columna, int orden, bool esFecha) {
    ErrorScope scope("Utilidades \\ ListViewSortOnNonStringField");
    if (!lista) return;
    // The list is not repainted row by row while it is reordered.
    const bool repintaba = lista->updatesEnabled();
    lista->setUpdatesEnabled(false);
    try {
        const int col = columna - 1;
        const int n = lista->topLevelItemCount();
        struct Fila {
            double clave;
            QTreeWidgetItem* item;
        };
        std::vector<Fila> filas;
        filas.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* it = lista->topLevelItem(i);
            // Keys keep three decimals, as the list shows them.
            const double v = valorDeCelda(it->text(col), esFecha);
            filas.push_back({std::round(v * 1000.0) / 1000.0, it});
        }
        const bool descendente = orden == 1;
        std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
            return descendente ? b.clave < a.clave : a.clave < b.clave;
        });

        const QList<QTreeWidgetItem*> seleccion = lista->selectedItems();
        QTreeWidgetItem* actual = lista->currentItem();
        // Sorting by the text of the column would undo the order: keep it off.
        lista->setSortingEnabled(false);
        while (lista->topLevelItemCount() > 0)
            lista->takeTopLevelItem(0);
        QList<QTreeWidgetItem*> ordenados;
        ordenados.reserve(n);
        for (const Fila& f : filas)
            ordenados.push_back(f.item);
        lista->addTopLevelItems(ordenados);
        for (QTreeWidgetItem* it : seleccion)
            it->setSelected(true);
        if (actual) lista->setCurrentItem(actual, 0, QItemSelectionModel::NoUpdate);
        lista->header()->setSortIndicator(col,
                                          descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    } catch (...) {
        manejarYSeguir();
    }
    lista->setUpdatesEnabled(repintaba);
}

qint32 BinSearchLong(const std::vector<qint32>& array, qint32 valor) {
    ErrorScope scope("Utilidades \\ BinSearchLong");
    try {
        if (array.empty()) return -1;
        qint64 lo = 0, hi = qint64(array.size()) - 1;
        do {
            const qint64 mid = (lo + hi) / 2;
            const qint32 e = array[std::size_t(mid)];
            if (valor < e)
                hi = mid - 1;
            else if (valor > e)
                lo = mid + 1;
            else
                return qint32(mid);
        } while (hi >= lo);
    } catch (...) {
        manejarYSeguir();
    }
    return -1;
}

qint32 BuscaParOrdenadoLongs(const TablaFilas& tabla, int campo1, qint32 valor1, int campo2,
                             qint32 valor2, qint32 primeraFila) {
    ErrorScope scope("Utilidades \\ BuscaParOrdenadoLongs");
    try {
        if (KVUtils7::ArrayVacio(tabla)) return -1;
        qint32 lo = primeraFila;
        qint32 hi = tabla.ultimaFila();
        if (lo > hi)
            throw KvError(kvObjectError + 640, QStringLiteral("BuscaParOrdenadoLongs"),
                          QStringLiteral("No puede ser mayor el limite inferior que el superior"));
        const QVariant v1(valor1);
        do {
            const qint32 mid = lo + (hi - lo) / 2;
            // A null cell sorts before every value.
            const auto c = KVUtils7::CompararValores(v1, tabla(campo1, mid));
            if (c == std::partial_ordering::less) {
                hi = mid - 1;
            } else if (c == std::partial_ordering::greater ||
                       c == std::partial_ordering::unordered) {
                lo = mid + 1;
            } else {
                const qint32 celda2 = celdaComoLong(tabla(campo2, mid));
                if (valor2 < celda2)
                    hi = mid - 1;
                else if (valor2 > celda2)
                    lo = mid + 1;
                else
                    return mid;
            }
        } while (hi >= lo);
    } catch (...) {
        manejarYRelanzar();
    }
    return -1;
}

qint32 LimSup(qint32 a, qint32 b) {
    ErrorScope scope("Utilidades \\ LimSup");
    try {
        if (b == 0) throw ErrorEjecucion(11);
        return CLng(double((qint64(a) / b + 1) * qint64(b)));
    } catch (...) {
        manejarYSeguir();
    }
    return 0;
}

} // namespace Utilidades
