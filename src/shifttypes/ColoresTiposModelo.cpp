/*
 * Holds an editable copy of the types' colours between Cargar and Guardar. ponerAuto and
 * ponerColor change the copy, raise cambios_ and tell the view to redraw the row; setData leads
 * the check box to ponerAuto. The Auto flag and the solid colour are kept apart in each row, and
 * valor joins them into the single number that is stored.
 */
#include "shifttypes/ColoresTiposModelo.h"

#include "core/Globales.h"
#include "core/VariosHorario.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

ColoresTiposModelo::ColoresTiposModelo(QObject* parent) : QAbstractTableModel(parent) {}

void ColoresTiposModelo::Cargar() {
    beginResetModel();
    filas_.clear();
    Statement s = glbConexion.prepare("SELECT IdTipoDia, TipoDia, Nombre, Color FROM TiposDia ORDER BY IdTipoDia");
    while (s.step()) {
        Fila f;
        f.idTipoDia = s.getInt(0);
        const QString abrev = s.isNull(1) ? QString() : s.getText(1);
        const QString nombre = s.isNull(2) ? QString() : s.getText(2);
        // A name made only of spaces counts as none, so such a type shows its abbreviation without
        // the dash.
        f.etiqueta = nombre.trimmed().isEmpty() ? abrev : abrev + QStringLiteral(" - ") + nombre;
        f.guardado = s.isNull(3) ? 0 : s.getInt(3);
        // The stored 0 is the mark for automatic; a null colour was turned into 0 just above and
        // so counts as automatic too.
        f.automatico = f.guardado == 0;
        // An automatic type's box holds the window background, as a
        // reference to that system colour, until a colour is chosen.
        f.color = f.automatico ? Varios::ColorVentanaSistema : f.guardado;
        filas_.push_back(f);
    }
    cambios_ = false;
    endResetModel();
}

void ColoresTiposModelo::ponerAuto(int fila, bool automatico) {
    // The row's colour is kept while Auto is ticked, so unticking it brings the same colour back.
    filas_[std::size_t(fila)].automatico = automatico;
    cambios_ = true;
    // The whole row is announced because the colour cell appears or empties with the Auto tick.
    emit dataChanged(index(fila, 0), index(fila, NumColumnas - 1));
}

void ColoresTiposModelo::ponerColor(int fila, int color) {
    filas_[std::size_t(fila)].color = color;
    cambios_ = true;
    emit dataChanged(index(fila, 0), index(fila, NumColumnas - 1));
}

int ColoresTiposModelo::Guardar() {
    if (!cambios_) return 0;
    // Any change, even one undone, writes every row again.
    glbModificado = true;
    int escritas = 0;
    {
        // All the updates share one transaction that is committed after the last row. If a write
        // throws, the lines after this block are skipped: guardado keeps the old values and
        // cambios_ stays true, so a further Guardar would try every row again.
        Transaction t(glbConexion);
        Statement s = glbConexion.prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?");
        for (const Fila& f : filas_) {
            // The one prepared statement serves every row, so it is reset before the next values
            // are bound.
            s.reset();
            s.bindAll(valor(f), f.idTipoDia);
            s.exec();
            ++escritas;
        }
        t.commit();
    }
    for (Fila& f : filas_) f.guardado = valor(f);
    cambios_ = false;
    return escritas;
}

int ColoresTiposModelo::rowCount(const QModelIndex& padre) const {
    // A valid parent means a cell of the table, and cells have no children.
    return padre.isValid() ? 0 : int(filas_.size());
}
int ColoresTiposModelo::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumColumnas;
}

QVariant ColoresTiposModelo::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    const Fila& f = filas_[std::size_t(i.row())];
    switch (i.column()) {
    case ColTipo:
        if (rol == Qt::DisplayRole) return f.etiqueta;
        break;
    case ColAuto:
        if (rol == Qt::CheckStateRole) return f.automatico ? Qt::Checked : Qt::Unchecked;
        break;
    case ColColor:
        // An automatic row gives no background, text or alignment here, so its colour cell stays
        // blank.
        if (f.automatico) break;
        if (rol == Qt::BackgroundRole) return Varios::ColorAQColor(f.color);
        if (rol == Qt::DisplayRole) return QStringLiteral("clic para elegir color");
        if (rol == Qt::ForegroundRole) return QColor(68, 68, 68);
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return {};
}

bool ColoresTiposModelo::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    // The Auto check box is the only thing the view may edit; colours come in through ponerColor
    // instead.
    if (i.column() != ColAuto || rol != Qt::CheckStateRole) return false;
    ponerAuto(i.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ColoresTiposModelo::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (i.column() == ColAuto) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ColoresTiposModelo::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    // The titles follow the order of the Columna values, so a new column needs its title at the
    // same position.
    static const char* t[] = {"Tipo de Turno", "Auto", "Color"};
    return QString::fromUtf8(t[seccion]);
}
