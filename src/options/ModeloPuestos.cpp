/*
 * Keeps the posts list as a vector of FilaPuesto behind a Qt table model, together with the number
 * editor and the view that work on it. An edit reaches setData, which normalises the number or
 * changes one weekday bit and then emits dataChanged for the views and editado for the owner.
 * Adding or removing a row emits editado too, but ponerFilas does not, so loading a list does not
 * count as a change. Enter is handled in two places: by the delegate while a cell is being edited,
 * by the view otherwise.
 */
#include "options/ModeloPuestos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
// One heading for each Columna value, in the same order. headerData indexes the array up to
// NumColumnas, so a new column needs its entry here.
const char* const CabecerasPuestos[] = {"Tipo de turno", "Nº", "L", "M", "X", "J", "V", "S", "D"};
}

void ModeloPuestos::ponerFilas(std::vector<FilaPuesto> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloPuestos::anadir(const FilaPuesto& f) {
    const int n = int(filas_.size());
    beginInsertRows({}, n, n);
    filas_.push_back(f);
    endInsertRows();
    emit editado();
    return n;
}

void ModeloPuestos::quitar(int fila) {
    if (fila < 0 || fila >= int(filas_.size())) return;
    beginRemoveRows({}, fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
    emit editado();
}

int ModeloPuestos::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas_.size());
}

int ModeloPuestos::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumColumnas;
}

QVariant ModeloPuestos::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= int(filas_.size())) return {};
    const FilaPuesto& f = filas_[std::size_t(i.row())];
    if (i.column() == ColTipo && rol == Qt::DisplayRole) return f.tipo;
    if (i.column() == ColNum) {
        if (rol == Qt::DisplayRole || rol == Qt::EditRole) return f.num;
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    }
    // The column less ColLunes is the bit number. With dias 5 (binary 101), columns 2 and 4 are
    // checked and column 3 is not: Monday and Wednesday.
    if (i.column() >= ColLunes && rol == Qt::CheckStateRole)
        return (f.dias >> (i.column() - ColLunes)) & 1 ? Qt::Checked : Qt::Unchecked;
    return {};
}

std::optional<QString> ModeloPuestos::numeroValido(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return QStringLiteral("1");
    if (t.size() > 3) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // Going through int drops leading zeros, so "007" is stored as "7" and "000" as "0". Three
    // digits cannot overflow.
    return QString::number(t.toInt());
}

bool ModeloPuestos::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!i.isValid() || i.row() >= int(filas_.size())) return false;
    FilaPuesto& f = filas_[std::size_t(i.row())];
    if (i.column() == ColNum && rol == Qt::EditRole) {
        const std::optional<QString> n = numeroValido(valor.toString());
        if (!n) return false;
        // An unchanged number is accepted without signals, so opening and closing the editor does
        // not mark the list as changed.
        if (*n == f.num) return true;
        f.num = *n;
    } else if (i.column() >= ColLunes && rol == Qt::CheckStateRole) {
        const int bit = 1 << (i.column() - ColLunes);
        // Unchecking Tuesday (column 3) gives bit 2, and 127 & ~2 leaves 125.
        f.dias = valor.toInt() == Qt::Checked ? (f.dias | bit) : (f.dias & ~bit);
    } else {
        return false;
    }
    emit dataChanged(i, i, {rol});
    emit editado();
    return true;
}

Qt::ItemFlags ModeloPuestos::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == ColNum) f |= Qt::ItemIsEditable;
    if (i.column() >= ColLunes) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloPuestos::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < NumColumnas)
        return QString::fromUtf8(CabecerasPuestos[seccion]);
    return {};
}

QWidget* DelegadoNumeroPuestos::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* e = new QLineEdit(padre);
    e->setAlignment(Qt::AlignCenter);
    // The pattern admits an empty box so that the digits can be deleted while typing; numeroValido
    // turns what is left empty into 1. The editor owns the validator.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
    connect(e, &QLineEdit::inputRejected, e, [] { QApplication::beep(); });
    return e;
}

bool DelegadoNumeroPuestos::eventFilter(QObject* editor, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            auto* w = static_cast<QWidget*>(editor);
            // The text must be committed before the editor closes, or it would be lost. Answering
            // true keeps the base class from handling Enter a second time.
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, e);
}

void VistaPuestos::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && currentIndex().column() == ModeloPuestos::ColNum) {
        const QModelIndex sig = moveCursor(MoveNext, Qt::NoModifier);
        if (sig.isValid()) setCurrentIndex(sig);
        e->accept();
        return;
    }
    SinBusqueda<QTableView>::keyPressEvent(e);
}

bool VistaPuestos::focusNextPrevChild(bool siguiente) {
    const QModelIndex i = currentIndex();
    const int filas = model() ? model()->rowCount() : 0;
    const int columnas = model() ? model()->columnCount() : 0;
    const bool enElBorde = !i.isValid() || (siguiente ? i.row() == filas - 1 && i.column() == columnas - 1
                                                      : i.row() == 0 && i.column() == 0);
    // Calling QWidget's version skips the cell movement of the table. In an empty list the current
    // index is invalid, so Tab leaves at once.
    if (state() != EditingState && enElBorde) return QWidget::focusNextPrevChild(siguiente);
    return SinBusqueda<QTableView>::focusNextPrevChild(siguiente);
}
