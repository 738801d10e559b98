/*
 * Serves shifts to a table view in one of two ways, chosen by enMemoria(). In date order
 * Rellenar() counts the rows, and data() gets them later through fila(), bloque() and
 * leerBloque(), which keep blocks and marks in mutable members. In the other orders leerTodas()
 * loads and sorts everything into todas_, and fila() takes rows from there. Rellenar() has to run
 * before rows can be had; blocks, marks and sorted rows hold for one filter and order, so Vaciar()
 * drops them when either changes.
 */
#include "shifttypes/ListaTiposFiltrados.h"

#include "companyfiles/RevisionDano.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QColor>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <numeric>

namespace {

// The conditions of a filter, in the order their values are bound: the type,
// the span of days, the employee.
QString condiciones(const ListaTiposFiltrados::Filtro& f, bool conDias) {
    // The conditions name the alias t, so each query has to call Turnos that. The placeholders
    // must stay in step with enlazar(): a condition added here needs its bind there.
    QString w = QStringLiteral(" WHERE t.IdTipoDia = ?");
    if (conDias) w += QStringLiteral(" AND t.Dia >= ? AND t.Dia <= ?");
    if (f.empleado != 0) w += QStringLiteral(" AND t.IdEmpleado = ?");
    return w;
}

// Binds the filter's values; returns the number of parameters bound.
int enlazar(Statement& s, const ListaTiposFiltrados::Filtro& f, bool conDias, int desde, int hasta) {
    int i = 0;
    s.bind(++i, f.tipo);
    if (conDias) {
        s.bind(++i, desde);
        s.bind(++i, hasta);
    }
    if (f.empleado != 0) s.bind(++i, f.empleado);
    return i;
}

// Without a period the limits are the ends of the int range, so leerBloque() can use the same
// query with a day condition in both cases.
int primerDia(const ListaTiposFiltrados::Filtro& f) { return f.conPeriodo ? f.desde : INT_MIN; }
int ultimoDia(const ListaTiposFiltrados::Filtro& f) { return f.conPeriodo ? f.hasta : INT_MAX; }

} // namespace

ListaTiposFiltrados::ListaTiposFiltrados(QObject* parent)
    : QAbstractTableModel(parent), redibujo_(new RellenoDiferido(this, 0, [this] {
          if (total_ > 0) emit dataChanged(index(0, 0), index(total_ - 1, columnCount() - 1));
      })) {}

void ListaTiposFiltrados::Vaciar() {
    beginResetModel();
    lleno_ = false;
    total_ = 0;
    bloques_.clear();
    usados_.clear();
    marcas_.clear();
    todas_.clear();
    todas_.shrink_to_fit();
    notas_.clear();
    endResetModel();
}

// Empties the list in a reset of its own and fills it inside a second one. If a query throws, the
// rows are dropped, the reset is closed so that views are not left waiting, and the exception goes
// on to the caller.
void ListaTiposFiltrados::Rellenar(const Filtro& f) {
    Vaciar();
    beginResetModel();
    try {
        filtro_ = f;
        bloquesLeidos_ = 0;
        apodos_.clear();
        Statement e = glbConexion.prepare("SELECT IdEmpleado, Apodo FROM Empleados");
        while (e.step()) apodos_.insert(e.getInt(0), e.isNull(1) ? QString() : e.getText(1));
        if (enMemoria())
            leerTodas();
        else
            contar();
        lleno_ = true;
    } catch (...) {
        lleno_ = false;
        total_ = 0;
        todas_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void ListaTiposFiltrados::Ordenar(Orden orden, Qt::SortOrder direccion) {
    // Rows already read belong to the old order, so a filled list is filled again with the same
    // filter; an empty one just keeps the order for later.
    const bool lleno = lleno_;
    const Filtro f = filtro_;
    orden_ = orden;
    direccion_ = direccion;
    if (lleno)
        Rellenar(f);
    else
        Vaciar();
}

void ListaTiposFiltrados::contar() {
    // Without a span the count comes from the type's own index alone.
    Statement s = glbConexion.prepare(QStringLiteral("SELECT COUNT(*) FROM Turnos t") +
                                      condiciones(filtro_, filtro_.conPeriodo));
    enlazar(s, filtro_, filtro_.conPeriodo, filtro_.desde, filtro_.hasta);
    total_ = s.step() ? s.getInt(0) : 0;
    const bool asc = direccion_ == Qt::AscendingOrder;
    // Row 0 starts at the first day shown, which is the last of the span when descending, with
    // nothing to skip. leerBloque() relies on this entry being present.
    marcas_[0] = Marca{asc ? primerDia(filtro_) : ultimoDia(filtro_), 0};
}

std::vector<ListaTiposFiltrados::Fila> ListaTiposFiltrados::leerBloque(int b) const {
    const int p = b * TamBloque;
    const int n = std::min(TamBloque, total_ - p);
    if (n <= 0) return {};
    // Finds the nearest mark at or before the block's first row. With row 256 marked as day 100,
    // salto 3, block 3 starts at row 768 and skips 3 + 512 = 515 rows counted from day 100.
    auto it = marcas_.upper_bound(p);
    --it; // the mark of row 0 is always there
    const int q = it->first;
    const Marca m = it->second;
    const int salto = m.salto + (p - q);
    // A block nearer the end than any mark is read from the end backwards.
    const int desdeElFinal = total_ - p - n;
    const bool asc = direccion_ == Qt::AscendingOrder;
    // Backwards is chosen when fewer rows follow the block than would be skipped before it. With
    // 1000 rows and just the mark of row 0, block 3 has 768 rows before it and none after, so its
    // 232 rows are read with offset 0.
    const bool alReves = desdeElFinal < salto;
    const bool ascSql = asc != alReves;
    Statement s = glbConexion.prepare(
        QStringLiteral("SELECT t.IdEmpleado, t.Dia, (SELECT d.Notas FROM DiaEmple d WHERE d.IdEmpleado = "
                       "t.IdEmpleado AND d.Dia = t.Dia AND d.Notas IS NOT NULL LIMIT 1) FROM Turnos t") +
        condiciones(filtro_, true) +
        (ascSql ? QStringLiteral(" ORDER BY t.Dia, t.IdEmpleado")
                : QStringLiteral(" ORDER BY t.Dia DESC, t.IdEmpleado DESC")) +
        QStringLiteral(" LIMIT ? OFFSET ?"));
    // A forward read starts at the mark's day, the lower limit when ascending and the upper one
    // when descending. A backward read counts from the far end, so the mark does not serve and the
    // whole span is bound.
    int i = 0;
    if (alReves)
        i = enlazar(s, filtro_, true, primerDia(filtro_), ultimoDia(filtro_));
    else
        i = enlazar(s, filtro_, true, asc ? m.dia : primerDia(filtro_), asc ? ultimoDia(filtro_) : m.dia);
    s.bind(++i, n);
    s.bind(++i, alReves ? desdeElFinal : salto);
    std::vector<Fila> filas;
    filas.reserve(std::size_t(n));
    while (s.step()) filas.push_back(Fila{s.getInt(0), s.getInt(1), s.isNull(2) ? QString() : s.getText(2)});
    ++bloquesLeidos_;
    // The marks below are worked out from the first and last row, so the rows must be back in the
    // order shown by then.
    if (alReves) std::reverse(filas.begin(), filas.end());
    if (filas.empty()) return filas;
    // Leave marks: this block's own (when it was reached by skipping) and the
    // next block's, as close to them as what was read tells.
    if (!alReves && p != q) marcas_[p] = Marca{m.dia, salto};
    const int siguiente = p + int(filas.size());
    if (int(filas.size()) == TamBloque && siguiente < total_) {
        const int ultimo = filas.back().dia;
        const int delUltimo =
            int(std::count_if(filas.begin(), filas.end(), [&](const Fila& f) { return f.dia == ultimo; }));
        // If the block begins on another day, it holds all the earlier rows of its last day, so
        // the count is exact: four rows of day 120 ending block 0 give row 256 the mark {120, 4}.
        // A block of a single day may have more of that day before it, so the offset goes on from
        // the old mark; read backwards, that offset is unknown and no mark is left.
        if (filas.front().dia != ultimo)
            marcas_[siguiente] = Marca{ultimo, delUltimo};
        else if (!alReves)
            marcas_[siguiente] = Marca{m.dia, salto + int(filas.size())};
    }
    return filas;
}

// The reference points into the cache and may end with the next call that adds or removes a block,
// so it must not be kept.
const std::vector<ListaTiposFiltrados::Fila>& ListaTiposFiltrados::bloque(int b) const {
    auto it = bloques_.find(b);
    if (it != bloques_.end()) {
        auto u = std::find(usados_.begin(), usados_.end(), b);
        if (u != usados_.end()) usados_.erase(u);
        usados_.push_back(b);
        return *it;
    }
    // Rows asked for while the company cannot be read (a message of its check
    // is up) stay blank, and are drawn again once it can.
    if (!BaseDatos::LecturaPosible()) {
        redibujo_->programar();
        // The empty result is not stored in bloques_, so the next request for the block tries
        // again.
        static const std::vector<Fila> nada;
        return nada;
    }
    std::vector<Fila> filas;
    try {
        filas = leerBloque(b);
    } catch (...) {
        // Logged once: the block stays empty until the list is filled again.
        ErrorScope ambito("frmTiposFiltrados \\ RellenarLista");
        manejarYSeguir();
    }
    // Makes room before inserting, which holds the cache to 64 blocks (16,384 rows). The front is
    // the block unused for longest.
    while (usados_.size() >= BloquesGuardados) {
        bloques_.remove(usados_.front());
        usados_.pop_front();
    }
    usados_.push_back(b);
    return *bloques_.insert(b, std::move(filas));
}

void ListaTiposFiltrados::leerTodas() {
    todas_.clear();
    notas_.clear();
    const bool conDias = filtro_.conPeriodo;
    {
        Statement s = glbConexion.prepare(QStringLiteral("SELECT t.IdEmpleado, t.Dia FROM Turnos t") +
                                          condiciones(filtro_, conDias) + QStringLiteral(" ORDER BY t.Dia, t.IdEmpleado"));
        enlazar(s, filtro_, conDias, filtro_.desde, filtro_.hasta);
        while (s.step()) todas_.push_back(Clave{s.getInt(0), s.getInt(1)});
    }
    {
        // The comments there are, read from the day rows outwards (far fewer
        // than the shifts of a much used type).
        QString sql = QStringLiteral(
            "SELECT d.IdEmpleado, d.Dia, d.Notas FROM DiaEmple d CROSS JOIN Turnos t "
            "ON t.IdEmpleado = d.IdEmpleado AND t.Dia = d.Dia") +
                      condiciones(filtro_, conDias) + QStringLiteral(" AND d.Notas IS NOT NULL");
        Statement s = glbConexion.prepare(sql);
        enlazar(s, filtro_, conDias, filtro_.desde, filtro_.hasta);
        while (s.step()) {
            const QString nota = s.getText(2);
            // Empty comments are left out so that they rank like missing ones. A day with several
            // shifts brings the same key again, and insert() then replaces the value.
            if (!nota.isEmpty()) notas_.insert(llave(s.getInt(0), s.getInt(1)), nota);
        }
    }
    total_ = int(todas_.size());
    // Each row's place in the text order, then a stable sort on it: rows of
    // equal text keep their date order.
    std::vector<int> rango(todas_.size());
    if (orden_ == Orden::Empleado) {
        QList<int> ids = apodos_.keys();
        std::sort(ids.begin(), ids.end(), [&](int a, int b) {
            return Collation::comparar(apodos_.value(a), apodos_.value(b)) < 0;
        });
        QHash<int, int> lugar;
        for (int i = 0; i < ids.size(); ++i) lugar.insert(ids[i], i + 1);
        // Places start at 1; an employee not found in apodos_ gets -1 and so comes first when
        // ascending.
        for (std::size_t i = 0; i < todas_.size(); ++i) rango[i] = lugar.value(todas_[i].empleado, -1);
    } else {
        QStringList textos = notas_.values();
        std::sort(textos.begin(), textos.end(),
                  [](const QString& a, const QString& b) { return Collation::comparar(a, b) < 0; });
        textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
        QHash<QString, int> lugar;
        for (int i = 0; i < textos.size(); ++i) lugar.insert(textos[i], i + 1);
        for (std::size_t i = 0; i < todas_.size(); ++i) {
            auto n = notas_.constFind(llave(todas_[i].empleado, todas_[i].dia));
            // With comments A and B the ranks are 0 for no comment, 1 for A and 2 for B, so rows
            // without a comment lead the ascending order and end the descending one.
            rango[i] = n == notas_.cend() ? 0 : lugar.value(*n);
        }
    }
    std::vector<int> orden(todas_.size());
    std::iota(orden.begin(), orden.end(), 0);
    const bool asc = direccion_ == Qt::AscendingOrder;
    // Descending swaps the operands and does not reverse the result, so rows of equal rank run
    // from the earliest day on in both directions.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return asc ? rango[a] < rango[b] : rango[b] < rango[a]; });
    std::vector<Clave> ordenadas;
    ordenadas.reserve(todas_.size());
    for (int i : orden) ordenadas.push_back(todas_[std::size_t(i)]);
    todas_ = std::move(ordenadas);
}

const ListaTiposFiltrados::Fila* ListaTiposFiltrados::fila(int f) const {
    if (!lleno_ || f < 0 || f >= total_) return nullptr;
    if (enMemoria()) {
        const Clave& c = todas_[std::size_t(f)];
        // The row is built in the shared actual_, so the pointer is good until the next call and
        // two rows cannot be held at once.
        actual_ = Fila{c.empleado, c.dia, notas_.value(llave(c.empleado, c.dia))};
        return &actual_;
    }
    // Row 600 is position 88 of block 2. A block can be empty when its read failed or was not
    // possible, hence the check on its size.
    const auto& b = bloque(f / TamBloque);
    const std::size_t i = std::size_t(f % TamBloque);
    return i < b.size() ? &b[i] : nullptr;
}

int ListaTiposFiltrados::empleado(int f) const {
    const Fila* r = fila(f);
    return r ? r->empleado : 0;
}

int ListaTiposFiltrados::dia(int f) const {
    const Fila* r = fila(f);
    return r ? r->dia : 0;
}

int ListaTiposFiltrados::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : total_; }

int ListaTiposFiltrados::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : 3; }

QVariant ListaTiposFiltrados::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    // Views also ask for fonts, alignment and other roles; turning those away before fila() avoids
    // reading a block for nothing.
    if (rol != Qt::DisplayRole && rol != Qt::ForegroundRole && rol != RolDia && rol != RolEmpleado &&
        rol != RolFestivo)
        return {};
    const Fila* r = fila(i.row());
    if (!r) return {};
    switch (rol) {
    case RolDia:
        return r->dia;
    case RolEmpleado:
        return r->empleado;
    case RolFestivo:
        return Fechas::EsFestivo(r->dia);
    case Qt::ForegroundRole:
        if (i.column() == ColFecha && Fechas::EsFestivo(r->dia)) return QColor(255, 0, 0);
        return {};
    default:
        break;
    }
    switch (i.column()) {
    case ColEmpleado: {
        auto a = apodos_.constFind(r->empleado);
        return a == apodos_.cend() ? QStringLiteral("??") : *a;
    }
    case ColFecha:
        return QLocale().toString(DiaNumero::aFecha(r->dia), QLocale::ShortFormat);
    case ColComentarios:
        return r->notas;
    default:
        return {};
    }
}

QVariant ListaTiposFiltrados::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole) return QAbstractTableModel::headerData(seccion, o, rol);
    switch (seccion) {
    case ColEmpleado:
        return QStringLiteral("Empleado");
    case ColFecha:
        return QStringLiteral("Fecha");
    case ColComentarios:
        return QStringLiteral("Comentarios");
    default:
        return {};
    }
}
