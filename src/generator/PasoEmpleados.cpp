/*
 * Lets the planner choose, order and restrict the employees of a generation run. The table model
 * works by reference on the step's own list, so ticks, sorting and moves change the same entries
 * that the side panel edits. Choosing a row loads its employee into the panel through PropsEmple,
 * and a change in the panel goes back through escribirPanel. actual_ is the row the panel stands
 * for and must follow its employee when rows change places; cargando_ blocks the write-back while
 * the panel is being filled. Siguiente then decides whether the step may be left.
 */
#include "generator/PasoEmpleados.h"

#include "generator/FilaTipoGen.h"
#include "generator/OrdenesAsistente.h"
#include "outside/KVHor.h"
#include "platform/Collation.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

// Expects a valid index, as the row is used unchecked. The tick belongs to column 0, while the
// texts cover the four columns.
QVariant ModeloEmpleadosPaso2::data(const QModelIndex& i, int rol) const {
    const auto& e = lista_[std::size_t(i.row())];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case 0: return e.apodo;
        case 1: return e.nombre;
        case 2: return e.apellidos;
        default: return e.dpto;
        }
    }
    if (rol == Qt::CheckStateRole && i.column() == 0) return e.sel ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ModeloEmpleadosPaso2::setData(const QModelIndex& i, const QVariant& v, int rol) {
    if (rol != Qt::CheckStateRole || i.column() != 0) return false;
    // The list is changed before the signals go out, because the slot on marcado reads sel to
    // decide whether to select the row or to deselect it.
    lista_[std::size_t(i.row())].sel = v.toInt() == Qt::Checked;
    emit dataChanged(i, i);
    emit marcado(i.row());
    return true;
}

QVariant ModeloEmpleadosPaso2::headerData(int s, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    static const char* t[] = {"Empleado", "Nombre", "Apellidos", "Dpto"};
    // s must be 0 to 3, the columns that columnCount reports.
    return QString::fromLatin1(t[s]);
}

Qt::ItemFlags ModeloEmpleadosPaso2::flags(const QModelIndex& i) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloEmpleadosPaso2::ordenarPor(int columna) {
    // The direction flips before sorting and starts out false, so the first click sorts ascending
    // and the second descending, even if it lands on another column.
    ascendente_ = !ascendente_;
    const auto campo = [columna](const EmpleadoPaso2& e) -> const QString& {
        return columna == 0 ? e.apodo : columna == 1 ? e.nombre : columna == 2 ? e.apellidos : e.dpto;
    };
    beginResetModel();
    // Stable, so employees with equal keys keep their relative order: sorting by name and then by
    // department leaves the names ordered within a department. The comparison is strict in both
    // directions, as std::stable_sort requires.
    std::stable_sort(lista_.begin(), lista_.end(), [&](const EmpleadoPaso2& a, const EmpleadoPaso2& b) {
        const int c = Collation::comparar(campo(a), campo(b));
        return ascendente_ ? c < 0 : c > 0;
    });
    endResetModel();
}

// Exchanges the two rows instead of shifting those between them, which is the same thing for the
// neighbouring rows that Subir and Bajar pass. Rows outside the list and a move onto itself do
// nothing.
void ModeloEmpleadosPaso2::moverFila(int desde, int hasta) {
    if (desde < 0 || hasta < 0 || desde >= rowCount() || hasta >= rowCount() || desde == hasta) return;
    std::swap(lista_[std::size_t(desde)], lista_[std::size_t(hasta)]);
    // min and max put the upper row first, as dataChanged expects its top left corner before its
    // bottom right one.
    emit dataChanged(index(std::min(desde, hasta), 0), index(std::max(desde, hasta), 3));
}

// The model receives lista_, the member, and not the parameter of nearly the same name, which has
// been moved from by then. This works because lista_ is declared before modelo_ and so is
// initialised first; panel_ likewise precedes the widgets created inside it.
PasoEmpleados::PasoEmpleados(std::vector<EmpleadoPaso2> lista, std::vector<TipoGenerado> tipos, QWidget* parent)
    : QWidget(parent), lista_(std::move(lista)), tipos_(std::move(tipos)), modelo_(new ModeloEmpleadosPaso2(lista_, this)),
      tabla_(new SinBusqueda<QTableView>(this)), panel_(new QWidget(this)), apodo_(new QLabel(QStringLiteral("Empleado"), panel_)),
      listTipos_(new SinBusqueda<QListWidget>(panel_)), barra_(new KVHor(panel_)), fest_(new QCheckBox(QStringLiteral("&Fest"), panel_)) {
    auto* l = new QHBoxLayout(this);
    auto* izq = new QVBoxLayout;
    tabla_->setModel(modelo_);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->verticalHeader()->hide();
    tabla_->verticalHeader()->setDefaultSectionSize(20);
    tabla_->installEventFilter(this);
    tabla_->setColumnWidth(0, 110);
    tabla_->setColumnWidth(1, 90);
    tabla_->setColumnWidth(2, 120);
    tabla_->horizontalHeader()->setStretchLastSection(true);
    izq->addWidget(tabla_, 1);
    auto* pista = new QLabel(QStringLiteral("Marque los empleados que formarán parte de la generación automática. Una "
                                            "vez marcado un empleado, podrá indicar si trabajará los días festivos. "
                                            "Desmarque también los días de la semana que no debe trabajar ese "
                                            "empleado"),
                             this);
    pista->setWordWrap(true);
    pista->setStyleSheet(QStringLiteral("color: #808080"));
    auto* ordenes = new QHBoxLayout;
    const auto boton = [&](const char* t, QStyle::StandardPixmap imagen, auto f) {
        connect(OrdenesAsistente::Anadir(ordenes, this, t, imagen), &QPushButton::clicked, this, f);
    };
    const auto mover = [this](int paso) {
        const int p = tabla_->currentIndex().row();
        // No current row gives p = -1. The first row cannot go up nor the last one down.
        if (p < 0 || p + paso < 0 || p + paso >= modelo_->rowCount()) return;
        modelo_->moverFila(p, p + paso);
        // The panel's row travels with its employee: with actual_ 2, moving row 2 down makes it 3,
        // and the employee who was on row 3 is now on row 2. Setting the current index afterwards
        // reloads the panel from the new place.
        if (actual_ == p) actual_ = p + paso;
        else if (actual_ == p + paso) actual_ = p;
        tabla_->setCurrentIndex(modelo_->index(p + paso, 0));
    };
    boton("Subir", QStyle::SP_ArrowUp, [mover] { mover(-1); });
    boton("Bajar", QStyle::SP_ArrowDown, [mover] { mover(1); });
    boton("Todos", QStyle::SP_DialogApplyButton, [this] { marcarTodos(0); });
    boton("Ninguno", QStyle::SP_DialogCancelButton, [this] { marcarTodos(1); });
    boton("Invertir", QStyle::SP_BrowserReload, [this] { marcarTodos(2); });
    ordenes->addStretch();
    izq->addLayout(ordenes);
    izq->addWidget(pista);
    l->addLayout(izq, 3);

    auto* p = new QVBoxLayout(panel_);
    QFont negrita = apodo_->font();
    negrita.setBold(true);
    apodo_->setFont(negrita);
    p->addWidget(apodo_);
    titTipos_ = new QLabel(QStringLiteral("&Tipos de Turno"), panel_);
    titTipos_->setBuddy(listTipos_);
    p->addWidget(titTipos_);
    listTipos_->installEventFilter(this);
    p->addWidget(listTipos_, 1);
    barra_->setFixedHeight(20);
    barra_->setBloqueado(KVHor::Bloqueado);
    p->addWidget(barra_);
    auto* semana = new QHBoxLayout;
    // The position in this array is the bit number in diasProhib, Monday 0 to Sunday 6, so the
    // order must not change.
    const char* nombres[] = {"&Lun", "&Mar", "M&ié", "&Jue", "&Vie", "Sá&b", "&Dom"};
    for (int i = 0; i < 7; ++i) {
        dias_[std::size_t(i)] = new QCheckBox(QString::fromUtf8(nombres[i]), panel_);
        semana->addWidget(dias_[std::size_t(i)]);
        connect(dias_[std::size_t(i)], &QCheckBox::toggled, this, [this] { escribirPanel(); });
    }
    p->addLayout(semana);
    p->addWidget(fest_);
    connect(fest_, &QCheckBox::toggled, this, [this] { escribirPanel(); });
    // List row i stands for tipos_[i], and for entry i of an employee's tiposProhib. The slots
    // below and the panel's load and write-back rely on that, so this list must not be sorted or
    // filtered.
    for (const auto& t : tipos_) {
        auto* it = new QListWidgetItem(t.nombre.isEmpty() ? t.abrev
                                                          : t.abrev + QStringLiteral(" (") + t.nombre.toLower() +
                                                                QLatin1Char(')'),
                                       listTipos_);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    connect(listTipos_, &QListWidget::itemChanged, this, [this] { escribirPanel(); });
    connect(listTipos_, &QListWidget::currentRowChanged, this, [this](int i) {
        // The row is -1 when the list has no current item.
        if (i < 0 || std::size_t(i) >= tipos_.size()) return;
        const auto& t = tipos_[std::size_t(i)].tramos;
        if (t.empty()) barra_->Limpiar();
        else barra_->AsignaTramos(t);
        for (int k = 0; k < barra_->NumTramos(); ++k)
            barra_->ToolTipTramo(k, FiltrosFila::TextoTramo(barra_->IniTramo(k), barra_->FinTramo(k)));
    });
    l->addWidget(panel_, 2);
    panel_->hide();
    // The panel shows the current row however the planner reaches it: a
    // click, the arrow keys, Home and End, page keys.
    connect(tabla_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { PropsEmple(i.row()); });
    // A click on the row that is already current does not emit currentRowChanged, so clicks load
    // the panel as well.
    connect(tabla_, &QTableView::clicked, this, [this](const QModelIndex& i) { PropsEmple(i.row()); });
    // A row checked becomes the selected one; a row unchecked is left
    // unselected, still current for the keyboard.
    connect(modelo_, &ModeloEmpleadosPaso2::marcado, this, [this](int fila) {
        if (cargando_) return;
        const QModelIndex i = modelo_->index(fila, 0);
        if (lista_[std::size_t(fila)].sel) {
            tabla_->setCurrentIndex(i);
        } else {
            // Moving the current index with NoUpdate leaves the selection alone; the row is then
            // deselected in a separate step.
            tabla_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
            tabla_->selectionModel()->select(i, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        // Called directly because the row may have been current already, and the panel has to
        // appear or vanish with the tick.
        PropsEmple(fila);
    });
    connect(tabla_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        auto& e = lista_[std::size_t(i.row())];
        // Goes through setData and not straight to sel, so that the view is repainted and marcado
        // reaches the slot above.
        modelo_->setData(modelo_->index(i.row(), 0), e.sel ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    });
    connect(tabla_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Sorting changes the row numbers, so the employee is remembered by id and looked up again
        // afterwards. The model reset also drops the table's current index, which is why it is set
        // anew.
        const int id = actual_ >= 0 ? lista_[std::size_t(actual_)].id : 0;
        modelo_->ordenarPor(c);
        actual_ = -1;
        for (std::size_t i = 0; i < lista_.size(); ++i)
            if (lista_[i].id == id) actual_ = int(i);
        // The current row stays on the employee the panel shows.
        if (actual_ >= 0) tabla_->setCurrentIndex(modelo_->index(actual_, 0));
    });
}

void PasoEmpleados::PropsEmple(int fila) {
    if (fila < 0 || std::size_t(fila) >= lista_.size()) return;
    // Filling the boxes emits the same signals as a click. Without this flag escribirPanel would
    // run after the first changed box and store the remaining boxes, still those of the previous
    // employee, into this one.
    cargando_ = true;
    actual_ = fila;
    const auto& e = lista_[std::size_t(fila)];
    apodo_->setText(e.apodo);
    // The panel shows what is allowed while the employee stores what is forbidden, so the values
    // are inverted. A type beyond the end of tiposProhib counts as allowed.
    for (int i = 0; i < listTipos_->count(); ++i)
        listTipos_->item(i)->setCheckState(std::size_t(i) < e.tiposProhib.size() && e.tiposProhib[std::size_t(i)]
                                               ? Qt::Unchecked
                                               : Qt::Checked);
    fest_->setChecked(!e.prohibFest);
    // For example, diasProhib 96 has bits 5 and 6 set and unticks Saturday and Sunday.
    for (int i = 0; i < 7; ++i) dias_[std::size_t(i)]->setChecked(!((e.diasProhib >> i) & 1));
    panel_->setVisible(e.sel);
    cargando_ = false;
}

// The reverse of PropsEmple: stores the whole panel into the employee at actual_, whichever box
// changed. Nothing is written before an employee has been loaded.
void PasoEmpleados::escribirPanel() {
    if (cargando_ || actual_ < 0) return;
    auto& e = lista_[std::size_t(actual_)];
    e.prohibFest = !fest_->isChecked();
    // Rebuilt from zero: Monday and Sunday unticked give 1 + 64 = 65.
    e.diasProhib = 0;
    for (int i = 0; i < 7; ++i)
        if (!dias_[std::size_t(i)]->isChecked()) e.diasProhib |= 1 << i;
    // Sized to the shift types at hand, so a shorter or longer list from before is replaced.
    e.tiposProhib.assign(tipos_.size(), false);
    for (int i = 0; i < listTipos_->count() && std::size_t(i) < tipos_.size(); ++i)
        e.tiposProhib[std::size_t(i)] = listTipos_->item(i)->checkState() != Qt::Checked;
}

// Sets sel directly and bypasses setData, so marcado is not emitted and the selected row stays
// put. The restrictions are untouched, and for the panel it is enough to update its visibility.
void PasoEmpleados::marcarTodos(int modo) {
    cargando_ = true;
    for (auto& e : lista_) e.sel = modo == 0 ? true : modo == 1 ? false : !e.sel;
    modelo_->refrescar();
    cargando_ = false;
    if (actual_ >= 0) panel_->setVisible(lista_[std::size_t(actual_)].sel);
}

bool PasoEmpleados::Siguiente(int maxPuestos) {
    const auto sel = EmpleadosPaso2::Seleccionados(lista_);
    if (sel.empty()) {
        MsgBox(QStringLiteral("No ha seleccionado ningún empleado."), Msg::Information);
        return false;
    }
    // Fewer employees than maxPuestos is allowed after a question. No is the preselected answer,
    // and whatever is not Yes keeps the step open.
    if (int(sel.size()) < maxPuestos &&
        MsgBox(EmpleadosPaso2::TextoMenosEmpleados(int(sel.size()), maxPuestos),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return false;
    return true;
}

bool PasoEmpleados::eventFilter(QObject* o, QEvent* e) {
    // Space ticks or unticks the current row's employee whichever of its
    // columns the keyboard stands on: the whole row is one entry of the list.
    if (o == tabla_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QModelIndex i = tabla_->currentIndex();
        // The keypad modifier is ignored, but Space with Shift, Ctrl or Alt passes on to the
        // table.
        if (k->key() == Qt::Key_Space && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && i.isValid()) {
            const bool marcado = lista_[std::size_t(i.row())].sel;
            modelo_->setData(modelo_->index(i.row(), 0), marcado ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            // The key ends here; otherwise, in column 0, the table's own handling of Space would
            // toggle the tick back.
            return true;
        }
    }
    if (o == listTipos_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        QFont f = titTipos_->font();
        f.setBold(e->type() == QEvent::FocusIn);
        titTipos_->setFont(f);
    }
    return QWidget::eventFilter(o, e);
}
