/*
 * Serves statistics rows to a table view, by employee or by department, followed by a blank row
 * and a totals row. The list campos_, fixed at construction, says what each column holds, and
 * headings, texts, numbers and sorting all look the column up there. poner swaps in new rows and
 * works out their totals; ordenarColumna reorders only filas_, so the totals stay last. The view
 * and the printable contents share texto, so both show the same strings.
 */
#include "statistics/ModeloEstadisticas.h"

#include "database/BaseDatosTiposTurno.h"
#include "platform/Collation.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

bool esTexto(ModeloEstadisticas::Campo c) {
    return c == ModeloEstadisticas::Nombre || c == ModeloEstadisticas::Dpto;
}
// Relies on the order of the enum: HsTot and whatever follows it are taken as minutes, so a new
// count of days must be declared before HsTot.
bool esHoras(ModeloEstadisticas::Campo c) {
    return c >= ModeloEstadisticas::HsTot;
}

// The name of a built-in absence type, or the designed caption before a
// company gave the names.
QString nombreEspecial(int id, const char* diseno) {
    const QString n = glbTiposEspeciales[std::size_t(id)].Nombre;
    return n.isEmpty() ? QString::fromUtf8(diseno) : n;
}

} // namespace

// The order of campos_ is the order of the columns. anchos lists its widths by the same positions,
// twelve or nine of them, so the two must change together.
ModeloEstadisticas::ModeloEstadisticas(Tipo tipo, QObject* parent)
    : QAbstractTableModel(parent), tipo_(tipo), rotuloHuecos_(QStringLiteral("Huecos")),
      tipTotales_(tipo == PorEmpleados ? QStringLiteral("Totales") : QStringLiteral("Totales anuales")) {
    if (tipo_ == PorEmpleados)
        campos_ = {Nombre, Dias, Festivos, Vacs, Enf, Permisos, Libres, Huecos,
                   HsTot, HsFest, HsNoct, HsFestNoct};
    else
        campos_ = {Dpto, Nombre, Dias, Laborables, Festivos, HsTot, HsFest, HsNoct, HsFestNoct};
}

QStringList ModeloEstadisticas::cabeceras() const {
    QStringList r;
    for (const Campo c : campos_) {
        // Each field must add exactly one heading, since headerData picks from the result by
        // column; a field without a case would shift the later headings.
        switch (c) {
        case Nombre: r << QStringLiteral("Empleado"); break;
        case Dpto: r << QStringLiteral("Departamento"); break;
        case Dias: r << QStringLiteral("Dias"); break;
        case Festivos:
            r << (tipo_ == PorEmpleados ? QStringLiteral("Festiv") : QStringLiteral("Festivos"));
            break;
        case Laborables: r << QStringLiteral("Laborables"); break;
        case Vacs: r << nombreEspecial(1, "Vacac"); break;
        case Enf: r << nombreEspecial(2, "Enferm"); break;
        case Permisos: r << nombreEspecial(3, "Permis"); break;
        case Libres: r << nombreEspecial(4, "Libres"); break;
        case Huecos: r << rotuloHuecos_; break;
        case HsTot: r << QStringLiteral("Hs Tot"); break;
        case HsFest: r << QStringLiteral("Hs Fest"); break;
        case HsNoct: r << QStringLiteral("Hs Noct"); break;
        case HsFestNoct: r << QStringLiteral("Hs Fest-Noct"); break;
        }
    }
    return r;
}

void ModeloEstadisticas::ponerRotulos(const QString& huecos, const QString& tipTotales) {
    rotuloHuecos_ = huecos;
    tipTotales_ = tipTotales;
    // The view must be told to repaint the headings. The tooltip needs no signal, as data reads it
    // at each request.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QList<int> ModeloEstadisticas::anchos() const {
    if (tipo_ == PorEmpleados) return {2200, 720, 720, 720, 720, 720, 720, 720, 815, 815, 815, 1105};
    return {2200, 1600, 1000, 1000, 1000, 1000, 1000, 1000, 1190};
}

// Gives hours with at most two decimals and no group separators, dropping trailing zeros: 90
// minutes give 1.5, and 100 minutes give 166.67, rounded to 167, so 1.67. The decimal sign is that
// of the default locale.
QString ModeloEstadisticas::TextoHoras(qint64 minutos) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const double horas = std::round(double(minutos) * 100.0 / 60.0) / 100.0;
    return l.toString(horas, 'g', 15);
}

int ModeloEstadisticas::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The two extra rows are the blank one and the totals. They are there after poner even if it
    // was given no rows, and gone after vaciar.
    return int(filas_.size()) + (conTotales_ ? 2 : 0);
}

int ModeloEstadisticas::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(campos_.size());
}

// With three employee rows, 0 to 2 come from filas_, 3 is blank (null) and 4 is the totals. The
// pointer leads into the model's own storage, so it must not be kept across poner, vaciar or a
// sort.
const FilaEstadistica* ModeloEstadisticas::fila(int f) const {
    if (esFilaEmpleado(f)) return &filas_[std::size_t(f)];
    if (conTotales_ && f == filasEmpleado() + 1) return &totales_;
    return nullptr; // the blank row, or beyond
}

int ModeloEstadisticas::empleadoEn(int f) const {
    return esFilaEmpleado(f) ? filas_[std::size_t(f)].idEmpleado : 0;
}

// Hours come out in minutes, and the callers convert them. Text fields give an invalid value, so
// callers test esTexto first.
QVariant ModeloEstadisticas::numero(const FilaEstadistica& f, Campo c) const {
    switch (c) {
    case Dias: return f.e.DiasTot;
    case Festivos: return f.e.DiasFest;
    case Laborables: return f.e.DiasLaborables();
    case Vacs: return f.e.Vacs;
    case Enf: return f.e.Enf;
    case Permisos: return f.e.Permisos;
    case Libres: return f.e.Libres;
    case Huecos: return f.huecos;
    case HsTot: return f.e.HsTotales;
    case HsFest: return f.e.HsFestivas;
    case HsNoct: return f.e.HsNocturnas;
    case HsFestNoct: return f.e.HsFestNoct;
    default: return {};
    }
}

QString ModeloEstadisticas::texto(int f, int columna) const {
    if (columna < 0 || columna >= campos_.size() || f < 0 || f >= rowCount()) return {};
    const Campo c = campos_.at(columna);
    const FilaEstadistica* r = fila(f);
    if (!r) return columna == 0 ? QStringLiteral(" ") : QString();
    // The totals row is known by its address, since fila returns a pointer to totales_ itself.
    const bool total = r == &totales_;
    // By employee the totals row is labelled by its own nombre; otherwise the label goes in the
    // department column and the name stays empty.
    if (c == Nombre) return total ? (tipo_ == PorEmpleados ? r->nombre : QString()) : r->nombre;
    if (c == Dpto) return total ? QStringLiteral("TOTALES") : r->departamento;
    const QVariant v = numero(*r, c);
    if (esHoras(c)) return TextoHoras(v.toLongLong());
    return QString::number(v.toLongLong());
}

QVariant ModeloEstadisticas::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int f = index.row();
    const int col = index.column();
    const Campo c = campos_.value(col);
    switch (role) {
    case Qt::DisplayRole: return texto(f, col);
    // The number behind the text, for callers that calculate: counts as they are, minutes as
    // unrounded hours, so 100 minutes give 1.666... where the display shows 1.67. The blank row
    // and text columns give nothing.
    case RolNumero: {
        const FilaEstadistica* r = fila(f);
        if (!r || esTexto(c)) return {};
        const QVariant v = numero(*r, c);
        return esHoras(c) ? QVariant(double(v.toLongLong()) / 60.0) : v;
    }
    case RolEmpleado: return esFilaEmpleado(f) ? QVariant(empleadoEn(f)) : QVariant();
    // True for the blank row as well as for the totals, so it marks all that is not an employee.
    case RolTotales: return !esFilaEmpleado(f);
    case Qt::TextAlignmentRole:
        return esTexto(c) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole: return QColor(0x00, 0x00, 0x80);
    case Qt::ToolTipRole:
        if (conTotales_ && f == rowCount() - 1) return tipTotales_;
        return {};
    case Qt::FontRole:
        if (conTotales_ && f == rowCount() - 1) {
            QFont fuente;
            fuente.setBold(true);
            return fuente;
        }
        return {};
    default: return {};
    }
}

QVariant ModeloEstadisticas::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= campos_.size()) return {};
    if (role == Qt::DisplayRole) return cabeceras().at(section);
    if (role == Qt::TextAlignmentRole)
        return esTexto(campos_.at(section)) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void ModeloEstadisticas::poner(std::vector<FilaEstadistica> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    // Computed from filas_, which must already hold the new rows, because the parameter has been
    // moved from.
    totales_ = CalculoEstadisticas::Totales(filas_);
    conTotales_ = true;
    endResetModel();
}

void ModeloEstadisticas::vaciar() {
    beginResetModel();
    filas_.clear();
    totales_ = FilaEstadistica{};
    conTotales_ = false;
    endResetModel();
}

// The sort is announced as a full reset, so indexes a view held before it are no longer valid.
// Both sorts are stable: sorting by name and then by days keeps the name order among rows with
// equal days.
void ModeloEstadisticas::ordenarColumna(int columna) {
    if (columna < 0 || columna >= campos_.size() || filas_.empty()) return;
    const Campo c = campos_.at(columna);
    beginResetModel();
    if (esTexto(c)) {
        const bool asc = orden_.texto();
        std::stable_sort(filas_.begin(), filas_.end(),
                         [asc, c](const FilaEstadistica& a, const FilaEstadistica& b) {
                             const int r = c == Nombre ? Collation::comparar(a.nombre, b.nombre)
                                                       : Collation::comparar(a.departamento, b.departamento);
                             // Descending order uses r > 0 and not the negation of r < 0, because
                             // equal names must compare false both ways for the sort to be valid.
                             return asc ? r < 0 : r > 0;
                         });
    } else {
        const bool asc = orden_.numerico();
        std::stable_sort(filas_.begin(), filas_.end(),
                         [this, asc, c](const FilaEstadistica& a, const FilaEstadistica& b) {
                             // Compares the stored minutes or counts, not the displayed text, so
                             // 10 hours sort after 9.
                             const qint64 x = numero(a, c).toLongLong();
                             const qint64 y = numero(b, c).toLongLong();
                             return asc ? x < y : x > y;
                         });
    }
    endResetModel();
}

ContenidoLista ModeloEstadisticas::contenido() const {
    ContenidoLista c;
    c.cabeceras = cabeceras();
    c.anchos = anchos();
    for (int f = 0; f < rowCount(); ++f) {
        QStringList r;
        for (int col = 0; col < columnCount(); ++col)
            r << texto(f, col);
        c.filas << r;
    }
    // The totals are the last row, after the blank one, which is also part of the contents.
    if (conTotales_) c.filasNegrita << rowCount() - 1;
    // The leading text columns: the name alone, or department and name.
    c.columnasEtiqueta = tipo_ == PorEmpleados ? 1 : 2;
    return c;
}

ContenidoLista ModeloEstadisticas::contenidoComoSeVe(const QHeaderView* cabecera) const {
    return SalidaListas::ComoSeVe(contenido(), cabecera);
}
