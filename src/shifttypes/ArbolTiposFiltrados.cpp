/*
 * Tree model of the shifts of one type, with employees at the top and years, months and days below
 * them. Cargar reads the top level and the set of distinct days; fetchMore reads a branch when the
 * view asks for it, and construirDias turns its sorted days into nodes. Saved shifts collect in
 * pendientes_ until AplicarCambios rereads what they touch inside one model reset. Nodes belong to
 * raiz_ or to their parent's hijos, and model indexes carry raw pointers to them, so changes to
 * those lists must be announced to the view.
 */
#include "shifttypes/ArbolTiposFiltrados.h"

#include "core/Imagenes.h"

#include "companyfiles/ExportarTexto.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "database/BaseDatosEmpleados.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QColor>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>

ArbolTiposFiltrados::ArbolTiposFiltrados(QObject* parent)
    : QAbstractItemModel(parent), aplicar_(new RellenoDiferido(this, 0, [this] { AplicarCambios(); })) {}
ArbolTiposFiltrados::~ArbolTiposFiltrados() = default;

void ArbolTiposFiltrados::Cargar(int idTipoDia) {
    beginResetModel();
    tipo_ = idTipoDia;
    consultas_ = 0;
    // Changes noted for the earlier type are dropped, since the full read that follows already
    // includes them.
    pendientes_.clear();
    leerRaiz();
    endResetModel();
}

// INDEXED BY makes SQLite reject a statement whose index is missing or unusable, so renaming or
// dropping either index breaks these reads instead of just slowing them.
void ArbolTiposFiltrados::leerRaiz() {
    raiz_.clear();
    empleados_.clear();
    dias_.clear();
    // The employees who work the type: each found by the first such shift.
    Statement e = glbConexion.prepare(
        "SELECT IdEmpleado FROM Empleados WHERE EXISTS (SELECT 1 FROM Turnos INDEXED BY idxTurnosEmpleDia "
        "WHERE Turnos.IdEmpleado = Empleados.IdEmpleado AND Turnos.IdTipoDia = ?) ORDER BY IdEmpleado");
    e.bindAll(tipo_);
    ++consultas_;
    while (e.step()) empleados_.push_back(e.getInt(0));
    // The distinct days, read from the index by day alone.
    Statement d = glbConexion.prepare(
        "SELECT DISTINCT Dia FROM Turnos INDEXED BY idxTurnosDia WHERE IdTipoDia = ? ORDER BY Dia");
    d.bindAll(tipo_);
    ++consultas_;
    while (d.step()) dias_.insert(d.getInt(0));
    // These nodes start with cargado false, which is what makes the view call fetchMore when one
    // is expanded.
    for (int id : empleados_) {
        auto n = std::make_unique<Nodo>();
        n->clase = Clase::Empleado;
        n->empleado = id;
        raiz_.push_back(std::move(n));
    }
    // The branch of all employees exists only when somebody works the type. Its days are already
    // in dias_, so expanding it runs no query.
    if (!empleados_.empty()) {
        auto t = std::make_unique<Nodo>();
        t->clase = Clase::Todos;
        raiz_.push_back(std::move(t));
    }
}

std::vector<int> ArbolTiposFiltrados::diasEmpleado(int empleado) {
    std::vector<int> dias;
    Statement s = glbConexion.prepare(
        "SELECT Dia FROM Turnos INDEXED BY idxTurnosEmpleDia WHERE IdEmpleado = ? AND IdTipoDia = ? ORDER BY Dia");
    s.bindAll(empleado, tipo_);
    ++consultas_;
    while (s.step()) dias.push_back(s.getInt(0));
    return dias;
}

// The days must come in ascending order, because a node is opened whenever the year or month
// differs from the previous day's; unsorted input would give repeated nodes. 30 January, 2
// February and 5 February 2024 make one year with two months, holding one day and two days.
void ArbolTiposFiltrados::construirDias(Nodo& raiz, const std::vector<int>& dias) {
    raiz.hijos.clear();
    Nodo* anyo = nullptr;
    Nodo* mes = nullptr;
    for (int d : dias) {
        const QDate f = DiaNumero::aFecha(d);
        if (!anyo || anyo->anyo != f.year()) {
            auto n = std::make_unique<Nodo>();
            n->clase = Clase::Anyo;
            n->empleado = raiz.empleado;
            n->anyo = f.year();
            n->padre = &raiz;
            // Years, months and days are built complete, so the view never has to fetch below
            // them.
            n->cargado = true;
            anyo = n.get();
            raiz.hijos.push_back(std::move(n));
            // Without this, January 2024 coming straight after January 2023 would land in the 2023
            // month, as the month numbers are equal.
            mes = nullptr;
        }
        if (!mes || mes->mes != f.month()) {
            auto n = std::make_unique<Nodo>();
            n->clase = Clase::Mes;
            n->empleado = raiz.empleado;
            n->anyo = f.year();
            n->mes = f.month();
            n->padre = anyo;
            n->cargado = true;
            mes = n.get();
            anyo->hijos.push_back(std::move(n));
        }
        auto n = std::make_unique<Nodo>();
        n->clase = Clase::Dia;
        n->empleado = raiz.empleado;
        n->anyo = f.year();
        n->mes = f.month();
        n->dia = d;
        n->padre = mes;
        n->cargado = true;
        mes->hijos.push_back(std::move(n));
    }
    raiz.cargado = true;
}

void ArbolTiposFiltrados::recargar(Nodo& n) {
    if (n.clase == Clase::Todos)
        construirDias(n, std::vector<int>(dias_.begin(), dias_.end()));
    else
        construirDias(n, diasEmpleado(n.empleado));
}

// Null stands for the invisible root, whose children are in raiz_.
ArbolTiposFiltrados::Nodo* ArbolTiposFiltrados::aNodo(const QModelIndex& i) const {
    return i.isValid() ? static_cast<Nodo*>(i.internalPointer()) : nullptr;
}

const ArbolTiposFiltrados::Nodo* ArbolTiposFiltrados::nodo(const QModelIndex& i) const { return aNodo(i); }

// The row is found by searching the siblings and is not stored in the node, so insertions and
// removals need no renumbering.
QModelIndex ArbolTiposFiltrados::indiceDe(const Nodo* n) const {
    if (!n) return {};
    const auto& hermanos = n->padre ? n->padre->hijos : raiz_;
    for (std::size_t f = 0; f < hermanos.size(); ++f)
        if (hermanos[f].get() == n) return createIndex(int(f), 0, const_cast<Nodo*>(n));
    return {};
}

QModelIndex ArbolTiposFiltrados::index(int fila, int columna, const QModelIndex& padre) const {
    const Nodo* p = aNodo(padre);
    const auto& hijos = p ? p->hijos : raiz_;
    if (columna != 0 || fila < 0 || fila >= int(hijos.size())) return {};
    return createIndex(fila, 0, hijos[std::size_t(fila)].get());
}

QModelIndex ArbolTiposFiltrados::parent(const QModelIndex& hijo) const {
    const Nodo* n = aNodo(hijo);
    return n ? indiceDe(n->padre) : QModelIndex();
}

int ArbolTiposFiltrados::rowCount(const QModelIndex& padre) const {
    if (padre.column() > 0) return 0;
    const Nodo* p = aNodo(padre);
    return int(p ? p->hijos.size() : raiz_.size());
}

bool ArbolTiposFiltrados::hasChildren(const QModelIndex& padre) const {
    const Nodo* p = aNodo(padre);
    if (!p) return !raiz_.empty();
    // An unread node claims to have children so that the view offers to expand it without a query.
    // Once read, its real content decides.
    return p->clase != Clase::Dia && (!p->cargado || !p->hijos.empty());
}

bool ArbolTiposFiltrados::canFetchMore(const QModelIndex& padre) const {
    const Nodo* p = aNodo(padre);
    return p && !p->cargado;
}

void ArbolTiposFiltrados::fetchMore(const QModelIndex& padre) {
    Nodo* p = aNodo(padre);
    if (!p || p->cargado) return;
    // The children are built in a temporary node because beginInsertRows needs their number before
    // the real node changes.
    Nodo tmp;
    tmp.clase = p->clase;
    tmp.empleado = p->empleado;
    recargar(tmp);
    // An empty insertion cannot be announced, as the last row would be -1. Marking the node as
    // read also stops further requests.
    if (tmp.hijos.empty()) {
        p->cargado = true;
        return;
    }
    beginInsertRows(padre, 0, int(tmp.hijos.size()) - 1);
    p->hijos = std::move(tmp.hijos);
    // The top children still point to tmp, which dies on return. Deeper nodes point to heap nodes
    // that did not move, so they need no change.
    for (auto& h : p->hijos) h->padre = p;
    p->cargado = true;
    endInsertRows();
}

QVariant ArbolTiposFiltrados::data(const QModelIndex& i, int rol) const {
    const Nodo* n = aNodo(i);
    if (!n) return {};
    if (rol == Qt::DisplayRole) {
        switch (n->clase) {
        case Clase::Empleado:
            return BaseDatos::BuscaDatosEmpl(n->empleado, 4);
        case Clase::Todos:
            return QStringLiteral("  TODOS");
        case Clase::Anyo:
            return QString::number(n->anyo);
        case Clase::Mes:
            return QLocale(QLocale::Spanish).standaloneMonthName(n->mes, QLocale::LongFormat).toLower();
        case Clase::Dia:
            return Exportar::FechaMedia(n->dia);
        }
    }
    if (rol == Qt::DecorationRole)
        return Imagenes::Cargar(n->clase == Clase::Dia ? QStringLiteral("NodoDia")
                                : n->abierto          ? QStringLiteral("NodoAbierto")
                                                      : QStringLiteral("NodoCerrado"));
    // RolFestivo answers true or false for each day, while a colour is given only for holidays;
    // other days fall through and keep the view's default.
    if (n->clase == Clase::Dia && (rol == Qt::ForegroundRole || rol == RolFestivo)) {
        const bool festivo = Fechas::EsFestivo(n->dia);
        if (rol == RolFestivo) return festivo;
        if (festivo) return QColor(255, 0, 0);
    }
    return {};
}

void ArbolTiposFiltrados::ponerAbierto(const QModelIndex& i, bool abierto) {
    Nodo* n = aNodo(i);
    if (!n || n->abierto == abierto) return;
    n->abierto = abierto;
    emit dataChanged(i, i, {Qt::DecorationRole});
}

QList<int> ArbolTiposFiltrados::diasDe(const QModelIndex& i) {
    QList<int> r;
    const Nodo* n = aNodo(i);
    if (!n) return r;
    if (n->clase == Clase::Dia) r << n->dia;
    if (n->clase == Clase::Mes)
        for (const auto& h : n->hijos) r << h->dia;
    return r;
}

void ArbolTiposFiltrados::Cambiado(int idEmpleado, int dia) {
    // The set merges repeated saves of the same employee and day, and a refresh is scheduled only
    // when none is waiting.
    pendientes_.insert({idEmpleado, dia});
    if (!aplicar_->pendiente()) aplicar_->programar();
}

void ArbolTiposFiltrados::AplicarCambios() {
    // A direct call does the work now, so the scheduled run is cancelled.
    aplicar_->anular();
    if (pendientes_.empty() || tipo_ == 0) return;
    // Taken into a local set so that later changes start a new batch. The clear is needed because
    // a moved-from set has no guaranteed content.
    const auto pendientes = std::move(pendientes_);
    pendientes_.clear();
    Statement hayDia = glbConexion.prepare(
        "SELECT EXISTS (SELECT 1 FROM Turnos INDEXED BY idxTurnosDia WHERE Dia = ? AND IdTipoDia = ?)");
    Statement hayEmpleado = glbConexion.prepare(
        "SELECT EXISTS (SELECT 1 FROM Turnos INDEXED BY idxTurnosEmpleDia WHERE IdEmpleado = ? AND IdTipoDia = ?)");
    std::set<int> empleados;
    for (const auto& [emp, dia] : pendientes) {
        hayDia.reset();
        hayDia.bindAll(dia, tipo_);
        ++consultas_;
        if (hayDia.step() && hayDia.getInt(0))
            dias_.insert(dia);
        else
            dias_.erase(dia);
        empleados.insert(emp);
    }
    beginResetModel();
    // A read that fails on the way leaves the tree with what was rebuilt.
    const auto fin = qScopeGuard([this] { endResetModel(); });
    // Keep the loaded nodes that the changes do not touch.
    std::vector<std::unique_ptr<Nodo>> antes = std::move(raiz_);
    raiz_.clear();
    for (int emp : empleados) {
        hayEmpleado.reset();
        hayEmpleado.bindAll(emp, tipo_);
        ++consultas_;
        const bool trabaja = hayEmpleado.step() && hayEmpleado.getInt(0);
        // empleados_ is sorted, so this finds the employee or the place to insert it. With 3, 7
        // and 9, employee 5 gives the position of 7 and goes in before it.
        auto it = std::lower_bound(empleados_.begin(), empleados_.end(), emp);
        const bool estaba = it != empleados_.end() && *it == emp;
        if (trabaja && !estaba) empleados_.insert(it, emp);
        if (!trabaja && estaba) empleados_.erase(it);
    }
    for (int id : empleados_) {
        // A node moved out leaves a null pointer in antes, hence the test of n before its fields
        // are read.
        auto viejo = std::find_if(antes.begin(), antes.end(), [&](const auto& n) {
            return n && n->clase == Clase::Empleado && n->empleado == id;
        });
        std::unique_ptr<Nodo> n;
        // Moving the pointer leaves the node at its address, so its children's padre stays valid
        // and its abierto mark is kept.
        if (viejo != antes.end()) n = std::move(*viejo);
        else {
            n = std::make_unique<Nodo>();
            n->clase = Clase::Empleado;
            n->empleado = id;
        }
        // Only a branch that was already read and belongs to a changed employee is queried again;
        // an unread one still waits for fetchMore.
        if (n->cargado && empleados.count(id)) recargar(*n);
        raiz_.push_back(std::move(n));
    }
    if (!empleados_.empty()) {
        auto t = std::make_unique<Nodo>();
        t->clase = Clase::Todos;
        auto viejo = std::find_if(antes.begin(), antes.end(),
                                  [](const auto& n) { return n && n->clase == Clase::Todos; });
        // Rebuilt from dias_ without a query, and only if it had been read before; otherwise it
        // stays unread.
        if (viejo != antes.end() && (*viejo)->cargado) recargar(*t);
        raiz_.push_back(std::move(t));
    }
}
