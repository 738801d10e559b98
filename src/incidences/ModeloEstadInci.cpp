/*
 * Holds the employee rows and their totals, and presents them as a table whose two closing rows
 * exist only as row numbers, not as entries of filas_. The cell texts on screen and in contenido
 * both come from texto, which takes its figures from numero, as the value sort does. poner
 * replaces the rows and recomputes the totals, while ordenarColumna only rearranges the rows, so
 * the totals stay valid.
 */
#include "incidences/ModeloEstadInci.h"

#include "incidences/FormatoIncidencias.h"
#include "platform/Collation.h"

#include <QFont>
#include <algorithm>

using FormatoIncidencias::TextoValor;

ModeloEstadInci::ModeloEstadInci(QObject* parent) : QAbstractTableModel(parent), cabeceras_(Cabeceras()) {}

// The captions follow the order of Columna, as do the widths in Anchos. A new column needs an
// entry in both lists and a case in both switches of numero.
const QStringList& ModeloEstadInci::Cabeceras() {
    static const QStringList c = {QStringLiteral("Empleado"), QStringLiteral("Días"),
                                  QStringLiteral("Días Fest"), QStringLiteral("Total"),
                                  QStringLiteral("Tot Lab"),  QStringLiteral("Tot Fest"),
                                  QStringLiteral("Promedio"), QStringLiteral("Max dia")};
    return c;
}

const QList<int>& ModeloEstadInci::Anchos() {
    static const QList<int> a = {2000, 600, 880, 900, 900, 900, 900, 900};
    return a;
}

int ModeloEstadInci::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent counts none. Three employees give five rows: 0
    // to 2 for them, 3 blank and 4 for the totals.
    if (parent.isValid() || filas_.empty()) return 0;
    return int(filas_.size()) + 2;
}

int ModeloEstadInci::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NumColumnas;
}

// Gives the raw value of a cell, or an invalid QVariant for the blank row and the name column. The
// row must lie within rowCount(), as filas_ is indexed without a check; texto tests this before
// calling.
QVariant ModeloEstadInci::numero(int fila, int columna) const {
    const int n = filasEmpleado();
    if (fila == n) return {}; // the blank row
    if (fila > n) {
        const TotalesEstadInci& t = totales_;
        switch (columna) {
        case Dias: return t.dias;
        case DiasFest: return t.diasFest;
        case Total: return t.total;
        case TotLab: return t.totLab;
        case TotFest: return t.totFest;
        case Promedio: return t.promedio;
        case MaxDia: return t.maximo;
        default: return {};
        }
    }
    const FilaEstadInci& f = filas_[std::size_t(fila)];
    switch (columna) {
    case Dias: return f.e.DiasTotales;
    case DiasFest: return f.e.DiasFestivos;
    case Total: return f.e.Totales;
    case TotLab: return f.e.TotalLaborables();
    case TotFest: return f.e.TotalFestivos;
    case Promedio: return f.promedio;
    case MaxDia: return f.e.Maximo;
    default: return {};
    }
}

QString ModeloEstadInci::texto(int fila, int columna) const {
    const int n = filasEmpleado();
    if (fila < 0 || fila >= rowCount()) return {};
    if (columna == Empleado) {
        if (fila == n) return QStringLiteral(" ");
        if (fila > n) return QStringLiteral("TOTALES");
        return filas_[std::size_t(fila)].nombre;
    }
    const QVariant v = numero(fila, columna);
    if (!v.isValid()) return {};
    // The type held in the QVariant picks the format: an int is written plainly, and anything else
    // goes through TextoValor as a float. Changing the type of a field therefore changes how its
    // column looks.
    if (v.typeId() == QMetaType::Int) return QString::number(v.toInt());
    return TextoValor(v.toFloat());
}

QVariant ModeloEstadInci::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int fila = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: return texto(fila, col);
    case RolNumero: return numero(fila, col);
    // The blank and totals rows give an invalid QVariant rather than an id of 0, so a reader can
    // tell them from employees.
    case RolEmpleado: return esFilaEmpleado(fila) ? QVariant(empleadoEn(fila)) : QVariant();
    case Qt::TextAlignmentRole:
        return col == Empleado ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                               : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        // The totals row is bold in its text and its first six values.
        if (fila == rowCount() - 1 && col != MaxDia) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant ModeloEstadInci::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= NumColumnas) return {};
    if (role == Qt::DisplayRole) return cabeceras_.value(section);
    if (role == Qt::TextAlignmentRole)
        return section == Empleado ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Takes the rows by value, so a caller can move its own in. Rows and totals change inside the same
// reset, so attached views never read new rows with old totals.
void ModeloEstadInci::poner(std::vector<FilaEstadInci> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    totales_ = EstadInci::Totales(filas_);
    endResetModel();
}

void ModeloEstadInci::ordenarColumna(int columna) {
    // Leaves before orden_ is asked for a direction, because asking is what flips it.
    if (columna < 0 || columna >= NumColumnas || filas_.empty()) return;
    beginResetModel();
    if (columna == Empleado) {
        const bool asc = orden_.texto();
        // A stable sort keeps rows with equal keys in their previous order, so sorting by one
        // column and then another leaves the first as the tie-breaker. Descending order has its
        // own comparison instead of a reversal, which keeps this true both ways.
        std::stable_sort(filas_.begin(), filas_.end(), [asc](const FilaEstadInci& a, const FilaEstadInci& b) {
            const int c = Collation::comparar(a.nombre, b.nombre);
            return asc ? c < 0 : c > 0;
        });
    } else {
        // Pairs each value with its row index and sorts the pairs, so the larger rows are moved
        // only once, afterwards. Values 5, 2, 9 in ascending order give the indexes 1, 0, 2. Each
        // index occurs once, so no row is taken after it has been moved away.
        std::vector<std::pair<double, std::size_t>> claves;
        claves.reserve(filas_.size());
        for (std::size_t i = 0; i < filas_.size(); ++i)
            claves.emplace_back(numero(int(i), columna).toDouble(), i);
        const bool asc = orden_.numerico();
        std::stable_sort(claves.begin(), claves.end(), [asc](const auto& a, const auto& b) {
            return asc ? a.first < b.first : a.first > b.first;
        });
        std::vector<FilaEstadInci> nuevas;
        nuevas.reserve(filas_.size());
        for (const auto& c : claves)
            nuevas.push_back(std::move(filas_[c.second]));
        filas_ = std::move(nuevas);
    }
    endResetModel();
}

ContenidoLista ModeloEstadInci::contenido() const {
    ContenidoLista c;
    c.cabeceras = cabeceras_;
    c.anchos = Anchos();
    // Follows the current sort order and includes the blank and totals rows. An empty model gives
    // headers and widths without rows, and marks no bold row.
    for (int f = 0; f < rowCount(); ++f) {
        QStringList fila;
        for (int col = 0; col < NumColumnas; ++col)
            fila << texto(f, col);
        c.filas << fila;
    }
    if (rowCount() > 0) c.filasNegrita << rowCount() - 1;
    return c;
}
