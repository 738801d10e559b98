#include "generator/PasoResultado.h"

#include "database/BaseDatosTiposTurno.h"
#include "generator/BarrasGen.h"
#include "generator/EntradaPanelGen.h"
#include "generator/FilaTipoGen.h"
#include "outside/KVHor.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/SinBusqueda.h"

#include <QBrush>
#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QColor colorDeBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint64 claveAusencia(int empleado, int dia) { return (qint64(empleado) << 32) | quint32(dia); }

// A number cell of the statistics table: shown as text, sorted by value.
class CeldaNumero : public QTableWidgetItem {
public:
    CeldaNumero(const QString& texto, double valor) : QTableWidgetItem(texto) {
        setData(Qt::UserRole, valor);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& o) const override {
        return data(Qt::UserRole).toDouble() < o.data(Qt::UserRole).toDouble();
    }
};
// A name of the statistics table, sorted in the program's text order.
class CeldaNombre : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& o) const override { return Collation::comparar(text(), o.text()) < 0; }
};
} // namespace

ModeloResultadoGen::ModeloResultadoGen(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias,
                                       QStringList apodos, QObject* parent)
    : QAbstractTableModel(parent), g_(g), marcas_(VistaPreviaGen::Marcas(g, cal)), ausencias_(std::move(ausencias)),
      apodos_(std::move(apodos)) {
    for (int d = 0; d < g.numDias; ++d) festivos_.push_back(cal.esFestivo(g.primerDia + d));
}

int ModeloResultadoGen::ausencia(int fila, int columna) const {
    if (g_.modoVacs == 3) return 0;
    return ausencias_.value(claveAusencia(g_.empleados[std::size_t(fila)], g_.primerDia + columna), 0);
}

QVariant ModeloResultadoGen::data(const QModelIndex& i, int rol) const {
    const int aus = ausencia(i.row(), i.column());
    switch (rol) {
    case Qt::DisplayRole: {
        if (aus > 0) return glbTiposEspeciales[std::size_t(aus)].TipoDia;
        const TipoGenerado* t = g_.tipo(g_.valor(i.column(), i.row()));
        return t ? t->abrev : QVariant();
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (marcas_[std::size_t(i.column())] == VistaPreviaGen::MarcaDia::Incompleto) return QBrush(Qt::black);
        if (aus > 0) return QBrush(colorDeBgr(0x3366CC));
        return {};
    case Qt::BackgroundRole:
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
        if (rol == Qt::ForegroundRole && festivos_[std::size_t(s)]) return QBrush(Qt::red);
        return {};
    }
    if (rol == Qt::DisplayRole && s < apodos_.size()) return apodos_[s];
    return {};
}

namespace {
// The picture of the chart entries: three bars of different heights.
QIcon iconoGrafico() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(0, 0, 0x80));
    g.setBrush(QColor(0x40, 0x70, 0xd0));
    g.drawRect(1, 8, 3, 7);
    g.drawRect(6, 3, 3, 12);
    g.drawRect(11, 6, 3, 9);
    return QIcon(p);
}
} // namespace

PasoResultado::PasoResultado(const Generacion& g, const CalendarioGen& cal, QHash<qint64, int> ausencias,
                             QStringList apodos, const ReglasCuenta& reglas, QWidget* parent)
    : QWidget(parent), g_(g), modelo_(new ModeloResultadoGen(g, cal, std::move(ausencias), apodos, this)),
      est_(VistaPreviaGen::Calcular(g, reglas)), paginas_(new QStackedWidget(this)), rejilla_(new SinBusqueda<QTableView>(this)),
      stats_(new SinBusqueda<QTableWidget>(this)), lblOmit_(new QLabel(QStringLiteral("Días omitidos"), this)),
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
    const auto entrada = [&](const char* t, const QIcon& icono, std::function<void()> accion) {
        auto* b = new EntradaPanelGen(icono, QString::fromUtf8(t), this);
        connect(b, &QPushButton::clicked, this, std::move(accion));
        lado->addWidget(b);
        entradas_ << b;
    };
    // From the table, the table's own entry goes on to the chart chosen last.
    entrada("Tabla datos", style()->standardIcon(QStyle::SP_FileDialogListView), [this] {
        if (pagina() == Tabla) mostrarGrafico(GraficoGen::EstadisticaElegida());
        else mostrarTabla(true);
    });
    const QIcon grafico = iconoGrafico();
    for (const auto& e : GraficoGen::Entradas()) {
        const QString clave = QLatin1String(e.clave);
        entrada(e.rotulo, grafico, [this, clave] { mostrarGrafico(clave); });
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
    rejilla_->horizontalHeader()->setDefaultSectionSize(34);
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
    paginas_->addWidget(previa);

    // The statistics table.
    const QStringList cabeceras = {QStringLiteral("Empleado"), QStringLiteral("Dias Tot"), QStringLiteral("Dias Fest"),
                                   QStringLiteral("Hs Tot"),   QStringLiteral("Hs Fest"),  QStringLiteral("Hs Noct"),
                                   QStringLiteral("Hs Fest-Noct")};
    stats_->setColumnCount(7);
    stats_->setHorizontalHeaderLabels(cabeceras);
    stats_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, so that a click on a heading sorts without selecting its
    // column.
    stats_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stats_->verticalHeader()->hide();
    rellenarTabla();
    stats_->horizontalHeader()->setSectionsClickable(true);
    connect(stats_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PasoResultado::ordenar);
    auto* tabla = new QWidget(this);
    auto* tl = new QVBoxLayout(tabla);
    tl->setContentsMargins(0, 0, 0, 0);
    auto* modo = new QLabel(QStringLiteral("Tabla de datos"), tabla);
    QFont f = modo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    modo->setFont(f);
    modo->setAlignment(Qt::AlignCenter);
    tl->addWidget(modo);
    tl->addWidget(stats_, 1);
    paginas_->addWidget(tabla);
    paginas_->addWidget(crearGrafico());
    l->addWidget(paginas_, 1);

    bool hayOmit = false, hayIncompleto = false;
    for (auto m : modelo_->marcas()) {
        hayOmit |= m == VistaPreviaGen::MarcaDia::Omitido;
        hayIncompleto |= m == VistaPreviaGen::MarcaDia::Incompleto;
    }
    lblOmit_->setVisible(hayOmit);
    lblIncompleto_->setVisible(hayIncompleto);
    const auto mes = [this] {
        const int col = std::max(0, rejilla_->columnAt(0));
        const QDate d = DiaNumero::aFecha(g_.primerDia + col);
        lblMes_->setText(QLocale().standaloneMonthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()));
    };
    mes();
    connect(rejilla_->horizontalScrollBar(), &QScrollBar::valueChanged, this, mes);
    // The details wait for the user's choice of a cell: the current cell the
    // grid takes by itself when it first gets the focus shows nothing.
    connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i, const QModelIndex& antes) {
                if (antes.isValid()) detalle(i);
            });
    connect(rejilla_, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) { detalle(i); });
    connect(paginas_, &QStackedWidget::currentChanged, this, [this](int pagina) {
        // Back at the preview the table is left; shown again, it starts afresh.
        if (pagina == Rejilla) rellenarTabla();
    });
    connect(paginas_, &QStackedWidget::currentChanged, this, [this](int pagina) {
        // In the table its own entry keeps its icon: it marks the view in front.
        entradas_.first()->setFija(pagina == Tabla);
    });
    connect(paginas_, &QStackedWidget::currentChanged, this, &PasoResultado::paginaCambiada);
}

// The table in the employees' order and unsorted: the names' direction and
// the number flag start again.
void PasoResultado::rellenarTabla() {
    stats_->clearContents();
    stats_->setRowCount(int(est_.porEmpleado.size()));
    for (int r = 0; r < int(est_.porEmpleado.size()); ++r) {
        const clsEstadistica& e = est_.porEmpleado[std::size_t(r)];
        stats_->setItem(r, 0, new CeldaNombre(r < apodos_.size() ? apodos_[r] : QString()));
        stats_->setItem(r, 1, new CeldaNumero(QString::number(e.DiasTot), e.DiasTot));
        stats_->setItem(r, 2, new CeldaNumero(QString::number(e.DiasFest), e.DiasFest));
        const qint64 hs[] = {e.HsTotales, e.HsFestivas, e.HsNocturnas, e.HsFestNoct};
        for (int c = 0; c < 4; ++c)
            stats_->setItem(r, 3 + c, new CeldaNumero(VistaPreviaGen::Horas(hs[c]), double(hs[c])));
    }
    stats_->horizontalHeader()->setSortIndicatorShown(false);
    ordenNombres_ = Qt::DescendingOrder;
    ordenNumerico_ = false;
}

void PasoResultado::ordenar(int columna) {
    Qt::SortOrder orden;
    if (columna == 0) {
        ordenNombres_ = ordenNombres_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        orden = ordenNombres_;
    } else {
        ordenNumerico_ = !ordenNumerico_;
        orden = ordenNumerico_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    stats_->sortItems(columna, orden);
    stats_->horizontalHeader()->setSortIndicatorShown(true);
    stats_->horizontalHeader()->setSortIndicator(columna, orden);
}

void PasoResultado::mostrarTabla(bool tabla) { paginas_->setCurrentIndex(tabla ? 1 : 0); }

QWidget* PasoResultado::crearGrafico() {
    auto* pagina = new QWidget(this);
    auto* gl = new QVBoxLayout(pagina);
    gl->setContentsMargins(0, 0, 0, 0);
    lblModo_ = new QLabel(pagina);
    QFont f = lblModo_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblModo_->setFont(f);
    lblModo_->setAlignment(Qt::AlignCenter);
    gl->addWidget(lblModo_);
    barras_ = new BarrasGen(pagina);
    auto* desplazable = new QScrollArea(pagina);
    desplazable->setWidget(barras_);
    desplazable->setWidgetResizable(true);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    gl->addWidget(desplazable, 1);
    auto* rejillaCifras = new QGridLayout;
    const char* rotulos[] = {"Valor máximo:", "Valor mínimo:", "Media:", "Indice desviación:"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QLabel(QString::fromUtf8(rotulos[i]), pagina);
        cifras_[i] = new QLabel(pagina);
        cifras_[i]->setMinimumWidth(60);
        rotulosCifras_ << r << cifras_[i];
        rejillaCifras->addWidget(r, i % 2, (i / 2) * 2);
        rejillaCifras->addWidget(cifras_[i], i % 2, (i / 2) * 2 + 1);
    }
    rejillaCifras->setColumnStretch(1, 1);
    rejillaCifras->setColumnStretch(3, 1);
    gl->addLayout(rejillaCifras);
    return pagina;
}

void PasoResultado::mostrarGrafico(const QString& clave) {
    GraficoGen::EstadisticaElegida() = clave;
    GraficoGen::Dibujo d = GraficoGen::Calcular(est_, clave);
    lblModo_->setText(d.titulo);
    if (d.valido) {
        const QString valores[] = {d.maximo, d.minimo, d.media, d.desviacion};
        for (int i = 0; i < 4; ++i) cifras_[i]->setText(valores[i]);
    }
    for (QLabel* x : rotulosCifras_) x->setStyleSheet(d.rojo ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    barras_->mostrar(apodos_, std::move(d));
    paginas_->setCurrentIndex(2);
}

bool PasoResultado::graficoVisible() const { return paginas_->currentIndex() == 2; }

PasoResultado::Pagina PasoResultado::pagina() const { return Pagina(paginas_->currentIndex()); }

QStringList PasoResultado::cifrasGrafico() const {
    QStringList c{lblModo_->text()};
    for (QLabel* x : cifras_) c << x->text();
    return c;
}

bool PasoResultado::cifrasEnRojo() const { return cifras_[3]->styleSheet().contains(QStringLiteral("red")); }

void PasoResultado::detalle(const QModelIndex& i) {
    if (!i.isValid()) return;
    const TipoGenerado* t = g_.tipo(g_.valor(i.column(), i.row()));
    const int aus = modelo_->ausencia(i.row(), i.column());
    if (t && aus == 0) {
        lblTipo_->setText(QStringLiteral("Turno: ") + t->abrev +
                          (t->nombre.isEmpty() ? QString() : QStringLiteral(" (") + t->nombre + QLatin1Char(')')));
        QStringList lineas;
        for (const auto& [a, b] : t->tramos)
            lineas << FiltrosFila::Minutos(a) + QStringLiteral(" a ") + FiltrosFila::Minutos(b > 1440 ? b - 1440 : b);
        lblHor_->setText(lineas.join(QLatin1Char('\n')));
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
    lblApodo_->setText(i.row() < apodos_.size() ? apodos_[i.row()] : QString());
}
