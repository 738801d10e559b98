/*
 * Shows a finished generation as a grid of employees by days and leads to its statistics. The
 * model combines the generated shifts with the absences and the marks of each day, and detalle
 * spells out the chosen cell below the grid. The statistics are computed once, in the constructor,
 * and handed to a table window and a chart window that are made when first asked for. The wizard,
 * the table and the chart take turns on screen: showing one hides the others, and volver returns
 * to the wizard and discards both windows.
 */
#include "generator/PasoResultado.h"
#include "generator/ImagenAsistente.h"

#include "database/BaseDatosTiposTurno.h"
#include "generator/EntradaPanelGen.h"
#include "generator/FilaTipoGen.h"
#include "generator/GraficoGen.h"
#include "generator/VentanaGraficoGen.h"
#include "generator/VentanaTablaGen.h"
#include "outside/KVHor.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/SinBusqueda.h"

#include <QBrush>
#include <functional>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QScrollBar>
#include <algorithm>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The low byte is red: 0x9999FF gives red FF, green 99 and blue 99, the #ff9999 of the legend for
// incomplete days.
QColor colorDeBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The employee fills the upper 32 bits and the day the lower ones: employee 2, day 5 gives 2 *
// 4294967296 + 5 = 8589934597. The cast to quint32 keeps a negative day from spreading its sign
// over the employee.
qint64 claveAusencia(int empleado, int dia) { return (qint64(empleado) << 32) | quint32(dia); }

} // namespace

ModeloResultadoGen::ModeloResultadoGen(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias,
                                       QStringList apodos, QObject* parent)
    : QAbstractTableModel(parent), g_(g), marcas_(VistaPreviaGen::Marcas(g, cal)), ausencias_(std::move(ausencias)),
      apodos_(std::move(apodos)) {
    // Holidays are looked up once per day of the period, so painting a cell just reads a list by
    // column.
    for (int d = 0; d < g.numDias; ++d) festivos_.push_back(cal.esFestivo(g.primerDia + d));
}

// Gives the absence code of a cell, or 0 for none. In mode 3 absences are ignored, so the cell
// shows its shift.
int ModeloResultadoGen::ausencia(int fila, int columna) const {
    if (g_.modoVacs == 3) return 0;
    return ausencias_.value(claveAusencia(g_.empleados[std::size_t(fila)], g_.primerDia + columna), 0);
}

// The columns to widen, without repeats and in no particular order, since they come from a hash.
QList<int> ModeloResultadoGen::columnasConAusencia() const {
    QList<int> r;
    if (g_.modoVacs == 3) return r;
    for (auto i = ausencias_.cbegin(); i != ausencias_.cend(); ++i) {
        // Undoes claveAusencia, going back through qint32 to recover a negative day. With key
        // 8589934597 and a period starting on day 3, the day is 5 and the column 2.
        const int columna = int(qint32(quint32(i.key()))) - g_.primerDia;
        const qint64 empleado = i.key() >> 32;
        // The absences may reach beyond this run, so days outside the period and employees not in
        // the generation are skipped.
        if (columna >= 0 && columna < g_.numDias && i.value() > 0 && !r.contains(columna) &&
            std::find(g_.empleados.begin(), g_.empleados.end(), empleado) != g_.empleados.end())
            r.push_back(columna);
    }
    return r;
}

QVariant ModeloResultadoGen::data(const QModelIndex& i, int rol) const {
    const int aus = ausencia(i.row(), i.column());
    switch (rol) {
    case Qt::DisplayRole: {
        // An absence hides the shift that may be stored for the same cell.
        if (aus > 0) return glbTiposEspeciales[std::size_t(aus)].TipoDia;
        // valor takes the day first and the employee second, the reverse of the model's row and
        // column order. A cell without a shift type stays blank.
        const TipoGenerado* t = g_.tipo(g_.valor(i.column(), i.row()));
        return t ? t->abrev : QVariant();
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        // An incomplete day keeps black text on its red background, even where an absence would
        // otherwise colour it.
        if (marcas_[std::size_t(i.column())] == VistaPreviaGen::MarcaDia::Incompleto) return QBrush(Qt::black);
        if (aus > 0) return QBrush(colorDeBgr(0x3366CC));
        return {};
    case Qt::BackgroundRole:
        // The day's mark wins over the holiday tint, so an omitted holiday is green and not pale
        // red.
        switch (marcas_[std::size_t(i.column())]) {
        case VistaPreviaGen::MarcaDia::Omitido: return QBrush(colorDeBgr(0xC0FFC0));
        case VistaPreviaGen::MarcaDia::Incompleto: return QBrush(colorDeBgr(0x9999FF));
        default: break;
        }
        if (festivos_[std::size_t(i.column())]) return QBrush(colorDeBgr(0xE4E0FF));
        return {};
    default: return {};
    }
}

QVariant ModeloResultadoGen::headerData(int s, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal) {
        if (rol == Qt::DisplayRole) return VistaPreviaGen::Cabecera(g_.primerDia + s);
        // Holidays are red in the header whatever the day's mark, unlike in the cells.
        if (rol == Qt::ForegroundRole && festivos_[std::size_t(s)]) return QBrush(Qt::red);
        return {};
    }
    if (rol == Qt::DisplayRole && s < apodos_.size()) return apodos_[s];
    return {};
}

PasoResultado::PasoResultado(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias,
                             QStringList apodos, const ReglasCuenta& reglas, QWidget* parent)
    : QWidget(parent), g_(g), modelo_(new ModeloResultadoGen(g, cal, std::move(ausencias), apodos, this)),
      est_(VistaPreviaGen::Calcular(g, reglas)), rejilla_(new SinBusqueda<QTableView>(this)),
      lblOmit_(new QLabel(QStringLiteral("Días omitidos"), this)),
      lblIncompleto_(new QLabel(QStringLiteral("Atención: Días incompletos"), this)), lblMes_(new QLabel(this)),
      lblFecha_(new QLabel(this)), lblApodo_(new QLabel(this)), lblTipo_(new QLabel(this)), lblHor_(new QLabel(this)),
      barra_(new KVHor(this)), apodos_(std::move(apodos)) {
    lblFecha_->setObjectName(QStringLiteral("lblFecha"));
    lblApodo_->setObjectName(QStringLiteral("LblApodo"));
    lblTipo_->setObjectName(QStringLiteral("lblTipo"));
    lblHor_->setObjectName(QStringLiteral("lblHor"));
    barra_->setObjectName(QStringLiteral("KVHor1"));
    auto* l = new QHBoxLayout(this);
    auto* lado = new QVBoxLayout;
    lado->addWidget(ImagenAsistente::Crear(this)); // the wizard's picture, top left
    entradas_ = EntradaPanelGen::Panel(this);
    for (EntradaPanelGen* e : entradas_) lado->addWidget(e);
    connect(entradas_.first(), &QPushButton::clicked, this, [this] { mostrarTabla(true); });
    // Entry 0 is the table, so button i belongs to chart i - 1. The key is captured by value,
    // because the slot runs long after the loop has ended.
    for (int i = 1; i < entradas_.size(); ++i) {
        const QString clave = QLatin1String(GraficoGen::Entradas()[std::size_t(i - 1)].clave);
        connect(entradas_[i], &QPushButton::clicked, this, [this, clave] { mostrarGrafico(clave); });
    }
    lado->addStretch();
    l->addLayout(lado);

    // The preview.
    auto* previa = new QWidget(this);
    auto* pl = new QVBoxLayout(previa);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* ley = new QHBoxLayout;
    QFont negrita = lblMes_->font();
    negrita.setBold(true);
    lblMes_->setFont(negrita);
    ley->addWidget(lblMes_);
    ley->addStretch();
    lblOmit_->setStyleSheet(QStringLiteral("background: #c0ffc0; padding: 2px"));
    lblIncompleto_->setStyleSheet(QStringLiteral("background: #ff9999; padding: 2px"));
    ley->addWidget(lblOmit_);
    ley->addWidget(lblIncompleto_);
    pl->addLayout(ley);
    rejilla_->setModel(modelo_);
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each day column as wide as the widest abbreviation plus 90 twips, at
    // least 320; a day with an absence 400 twips.
    int ancho = 0;
    // Widths are reckoned in twips, 15 to a pixel. An abbreviation 20 pixels wide gives 300 + 90 =
    // 390 and a column of 26 pixels; the least, 320, rounds up to 22.
    for (const TipoGenerado& t : g_.tipos)
        ancho = std::max(ancho, rejilla_->fontMetrics().horizontalAdvance(t.abrev) * 15);
    ancho = std::max(ancho + 90, 320);
    // The header's own minimum could be larger than these narrow columns.
    rejilla_->horizontalHeader()->setMinimumSectionSize(1);
    rejilla_->horizontalHeader()->setDefaultSectionSize((ancho + 14) / 15);
    // Comes after the default size, which also resizes the existing columns and would undo these
    // widths.
    for (int c : modelo_->columnasConAusencia()) rejilla_->setColumnWidth(c, 400 / 15);
    rejilla_->horizontalHeader()->setMinimumHeight(34);
    rejilla_->verticalHeader()->setDefaultSectionSize(20);
    rejilla_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pl->addWidget(rejilla_, 1);
    auto* det = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    for (QLabel* x : {lblFecha_, lblApodo_, lblTipo_}) textos->addWidget(x);
    det->addLayout(textos, 2);
    det->addWidget(lblHor_, 1);
    auto* bar = new QVBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Turno seleccionado:"), this));
    barra_->setFixedSize(260, 20);
    barra_->setBloqueado(KVHor::Bloqueado);
    bar->addWidget(barra_);
    det->addLayout(bar);
    pl->addLayout(det);
    l->addWidget(previa, 1);

    // The two legends appear when at least one day of the period carries their mark.
    bool hayOmit = false, hayIncompleto = false;
    for (auto m : modelo_->marcas()) {
        hayOmit |= m == VistaPreviaGen::MarcaDia::Omitido;
        hayIncompleto |= m == VistaPreviaGen::MarcaDia::Incompleto;
    }
    lblOmit_->setVisible(hayOmit);
    lblIncompleto_->setVisible(hayIncompleto);
    // Names the month of the leftmost visible day, so the title follows the horizontal scrolling.
    // columnAt gives -1 when no column is there, and the first day is used instead.
    const auto mes = [this] {
        const int col = std::max(0, rejilla_->columnAt(0));
        const QDate d = DiaNumero::aFecha(g_.primerDia + col);
        lblMes_->setText(QLocale().standaloneMonthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()));
    };
    // Fills the title once, as the scroll bar reports later changes and not its starting position.
    mes();
    connect(rejilla_->horizontalScrollBar(), &QScrollBar::valueChanged, this, mes);
    // The details wait for the user's choice of a cell: the current cell the
    // grid takes by itself when it first gets the focus shows nothing.
    connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                if (antes.isValid()) detalle(i);
            });
    // Covers what the slot above leaves out: the first cell chosen with the mouse and a press on
    // the cell that is already current.
    connect(rejilla_, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { detalle(i); });
}

// The statistics windows are not created as children of this step, so they have to be disposed of
// here.
PasoResultado::~PasoResultado() { cerrarVentanas(); }

// Wiring shared by both statistics windows. Closing one must not delete it, because it may be
// shown again; cerrarVentanas is what disposes of them.
void PasoResultado::conectar(VentanaFijaGen* v) {
    v->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(v, &VentanaFijaGen::cancelar, this, &PasoResultado::cancelarPedido);
    connect(v, &VentanaFijaGen::finalizar, this, &PasoResultado::finalizarPedido);
    connect(v, &VentanaFijaGen::volver, this, &PasoResultado::volver);
}

void PasoResultado::mostrarTabla(bool tabla) {
    if (!tabla) {
        volver();
        return;
    }
    // Shown again from the chart, the table is as it was left.
    if (!tabla_) {
        tabla_ = new VentanaTablaGen(est_, apodos_);
        conectar(tabla_);
        connect(tabla_, &VentanaTablaGen::grafico, this, &PasoResultado::mostrarGrafico);
    }
    // The wizard's window is handed over before it is hidden in the next step.
    tabla_->mostrar(window());
    // The preview and the chart hide while the table is in front.
    window()->hide();
    if (grafico_) grafico_->hide();
}

void PasoResultado::mostrarGrafico(const QString& clave) {
    // The key goes into the shared selection before the window is made or drawn. An existing
    // window is kept and drawn again, as the key may differ from last time.
    GraficoGen::EstadisticaElegida() = clave;
    if (!grafico_) {
        grafico_ = new VentanaGraficoGen(est_, apodos_);
        conectar(grafico_);
        connect(grafico_, &VentanaGraficoGen::tabla, this, [this] { mostrarTabla(true); });
    }
    grafico_->dibujar();
    grafico_->mostrar(window());
    window()->hide();
    if (tabla_) tabla_->hide();
}

void PasoResultado::volver() {
    // The preview comes back in front with the keyboard; both statistics
    // windows are left, and the next ones start afresh.
    mostrarAsistente();
    cerrarVentanas();
    rejilla_->setFocus();
}

void PasoResultado::mostrarAsistente() {
    QWidget* w = window();
    w->show();
    w->raise();
    w->activateWindow();
}

// May be called with neither window open, and again after a first call, since the pointers are
// cleared at the end.
void PasoResultado::cerrarVentanas() {
    for (VentanaFijaGen* v : {static_cast<VentanaFijaGen*>(tabla_.data()), static_cast<VentanaFijaGen*>(grafico_.data())}) {
        if (!v) continue;
        v->hide();
        // Deletion is put off because volver can be running on a signal from this very window,
        // which must outlive its own slot.
        v->deleteLater();
    }
    // Cleared at once, without waiting for the deletion, so that the next request makes a new
    // window.
    tabla_ = nullptr;
    grafico_ = nullptr;
}

// Null until the table window has been made, and again after volver.
QTableWidget* PasoResultado::tablaStats() const { return tabla_ ? tabla_->lista() : nullptr; }

bool PasoResultado::graficoVisible() const { return grafico_ && grafico_->isVisible(); }

// Judged by visibility, not existence, since a window hidden behind the other one is kept for
// reuse.
PasoResultado::Pagina PasoResultado::pagina() const {
    if (tabla_ && tabla_->isVisible()) return Tabla;
    return graficoVisible() ? Grafico : Rejilla;
}

// Fills the lines below the grid for one cell. A shift shows its name, hours and bar; an absence
// shows its type and clears hours and bar; an empty cell clears all three. The date and the
// employee are written in each of these cases, while an invalid index leaves the previous details.
void PasoResultado::detalle(const QModelIndex& i) {
    if (!i.isValid()) return;
    const TipoGenerado* t = g_.tipo(g_.valor(i.column(), i.row()));
    const int aus = modelo_->ausencia(i.row(), i.column());
    if (t && aus == 0) {
        lblTipo_->setText(QStringLiteral("Turno: ") + t->abrev +
                          (t->nombre.isEmpty() ? QString() : QStringLiteral(" (") + t->nombre + QLatin1Char(')')));
        QStringList lineas;
        // Times are minutes from midnight, and a stretch that ends the next day runs past 1440.
        // One from 1320 to 1800 shows its end as 360, six in the morning; an end of exactly 1440
        // is left as it is.
        for (const auto& [a, b] : t->tramos)
            lineas << FiltrosFila::Minutos(a) + QStringLiteral(" a ") + FiltrosFila::Minutos(b > 1440 ? b - 1440 : b);
        lblHor_->setText(lineas.join(QLatin1Char('\n')));
        // The bar gets the raw stretches, without the wrap at midnight used for the text.
        barra_->AsignaTramos(t->tramos);
        for (int k = 0; k < barra_->NumTramos(); ++k)
            barra_->ToolTipTramo(k, FiltrosFila::TextoTramo(barra_->IniTramo(k), barra_->FinTramo(k)));
    } else {
        lblHor_->clear();
        lblTipo_->clear();
        if (aus > 0)
            lblTipo_->setText(QStringLiteral("Turno: ") + glbTiposEspeciales[std::size_t(aus)].TipoDia +
                              QStringLiteral(" (") + glbTiposEspeciales[std::size_t(aus)].Nombre + QLatin1Char(')'));
        barra_->Limpiar();
    }
    lblFecha_->setText(QLocale().toString(DiaNumero::aFecha(g_.primerDia + i.column()), QLocale::LongFormat));
    // A row without a nickname shows an empty name.
    lblApodo_->setText(i.row() < apodos_.size() ? apodos_[i.row()] : QString());
}
