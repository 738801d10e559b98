#include "generator/VentanaTablaGen.h"

#include "core/ContextosAyuda.h"
#include "core/modHTMLHelp.h"
#include "generator/ColoresAsistente.h"
#include "generator/EntradaPanelGen.h"
#include "generator/GraficoGen.h"
#include "platform/Collation.h"
#include "platform/SinBusqueda.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// 9975 x 6240 twips at 15 twips a pixel.
const QSize kTamanoTabla(665, 416);

// A number cell: shown as text, sorted by value.
class CeldaNumeroTabla : public QTableWidgetItem {
public:
    CeldaNumeroTabla(const QString& texto, double valor) : QTableWidgetItem(texto) {
        setData(Qt::UserRole, valor);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& o) const override {
        return data(Qt::UserRole).toDouble() < o.data(Qt::UserRole).toDouble();
    }
};
// A name, sorted in the program's text order.
class CeldaNombreTabla : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& o) const override { return Collation::comparar(text(), o.text()) < 0; }
};
} // namespace

VentanaTablaGen::VentanaTablaGen(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      lista_(new SinBusqueda<QTableWidget>(this)), entradas_(EntradaPanelGen::Panel(this)) {
    setObjectName(QStringLiteral("GenStats"));
    setWindowTitle(QStringLiteral("Kavrelo. Generación automática de cuadrantes. Estadisticas."));
    setModal(false);
    ColoresAsistente::PonerFondo(this);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GeneracionResultado);
    setFixedSize(kTamanoTabla);

    auto* l = new QVBoxLayout(this);
    // Its size is its own, not its contents'.
    l->setSizeConstraint(QLayout::SetNoConstraint);
    auto* leyenda = new QLabel(QStringLiteral("Aún no se han introducido los turnos en la base de datos. Si está "
                                              "conforme con los turnos asignados pulse el botón \"Finalizar\" . En "
                                              "otro caso, pulse \"Volver\" y pruebe otras configuraciones. Pulse F1 "
                                              "para ver la Ayuda."),
                               this);
    leyenda->setObjectName(QStringLiteral("lblLeyenda"));
    leyenda->setWordWrap(true);
    l->addWidget(leyenda);

    auto* centro = new QHBoxLayout;
    auto* lado = new QVBoxLayout;
    lado->addStretch();
    for (EntradaPanelGen* e : entradas_) lado->addWidget(e);
    lado->addStretch();
    // Its own entry marks the view in front: its picture stays.
    entradas_.first()->setFija(true);
    connect(entradas_.first(), &QPushButton::clicked, this,
            [this] { emit grafico(GraficoGen::EstadisticaElegida()); });
    for (int i = 1; i < entradas_.size(); ++i) {
        const QString clave = QLatin1String(GraficoGen::Entradas()[std::size_t(i - 1)].clave);
        connect(entradas_[i], &QPushButton::clicked, this, [this, clave] { emit grafico(clave); });
    }
    centro->addLayout(lado);

    auto* derecha = new QVBoxLayout;
    auto* modo = new QLabel(QStringLiteral("Tabla de datos"), this);
    modo->setObjectName(QStringLiteral("LblModo"));
    QFont f = modo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 9.75 / 8.25);
    modo->setFont(f);
    modo->setAlignment(Qt::AlignCenter);
    derecha->addWidget(modo);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setColumnCount(7);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Empleado"), QStringLiteral("Dias Tot"),
                                       QStringLiteral("Dias Fest"), QStringLiteral("Hs Tot"), QStringLiteral("Hs Fest"),
                                       QStringLiteral("Hs Noct"), QStringLiteral("Hs Fest-Noct")});
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows, so that a click on a heading sorts without selecting its
    // column.
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->verticalHeader()->hide();
    lista_->horizontalHeader()->setSectionsClickable(true);
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, &VentanaTablaGen::ordenar);
    rellenar(est, apodos);
    derecha->addWidget(lista_, 1);
    centro->addLayout(derecha, 1);
    l->addLayout(centro, 1);

    auto* pie = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto* volver = new QPushButton(QStringLiteral("< &Volver"), this);
    auto* sig = new QPushButton(QStringLiteral("&Finalizar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancel"));
    volver->setObjectName(QStringLiteral("cmdVolver"));
    sig->setObjectName(QStringLiteral("cmdSig"));
    volver->setToolTip(QStringLiteral("Volver al resultado de la simulación"));
    sig->setToolTip(QStringLiteral("Introducir en la empresa  los turnos generados."));
    for (QPushButton* b : {cancelar, volver, sig}) {
        // Pale violet (&HFFE5F4), never taking Enter for itself.
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(244, 229, 255));
        b->setPalette(p);
        b->setAutoDefault(false);
    }
    pie->addWidget(cancelar);
    pie->addStretch();
    pie->addWidget(volver);
    pie->addWidget(sig);
    l->addLayout(pie);
    connect(cancelar, &QPushButton::clicked, this, &VentanaTablaGen::cancelar);
    connect(volver, &QPushButton::clicked, this, &VentanaTablaGen::volver);
    connect(sig, &QPushButton::clicked, this, &VentanaTablaGen::finalizar);
}

void VentanaTablaGen::rellenar(const VistaPreviaGen::Estadisticas& est, const QStringList& apodos) {
    lista_->setRowCount(int(est.porEmpleado.size()));
    for (int r = 0; r < int(est.porEmpleado.size()); ++r) {
        const clsEstadistica& e = est.porEmpleado[std::size_t(r)];
        lista_->setItem(r, 0, new CeldaNombreTabla(r < apodos.size() ? apodos[r] : QString()));
        lista_->setItem(r, 1, new CeldaNumeroTabla(QString::number(e.DiasTot), e.DiasTot));
        lista_->setItem(r, 2, new CeldaNumeroTabla(QString::number(e.DiasFest), e.DiasFest));
        const qint64 hs[] = {e.HsTotales, e.HsFestivas, e.HsNocturnas, e.HsFestNoct};
        for (int c = 0; c < 4; ++c)
            lista_->setItem(r, 3 + c, new CeldaNumeroTabla(VistaPreviaGen::Horas(hs[c]), double(hs[c])));
    }
}

void VentanaTablaGen::ordenar(int columna) {
    Qt::SortOrder orden;
    if (columna == 0) {
        ordenNombres_ = ordenNombres_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        orden = ordenNombres_;
    } else {
        ordenNumerico_ = !ordenNumerico_;
        orden = ordenNumerico_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    lista_->sortItems(columna, orden);
    lista_->horizontalHeader()->setSortIndicatorShown(true);
    lista_->horizontalHeader()->setSortIndicator(columna, orden);
}

void VentanaTablaGen::mostrar(const QWidget* vecina) {
    if (!colocada_) {
        // Centred on the screen, its frame included: before it is framed the
        // frame is taken to be like the neighbour's.
        colocada_ = true;
        QSize marco = frameGeometry().size() - size();
        if (marco.isNull() && vecina) marco = vecina->frameGeometry().size() - vecina->size();
        const QScreen* s = vecina && vecina->screen() ? vecina->screen() : QGuiApplication::primaryScreen();
        if (s) {
            const QRect area = s->availableGeometry();
            const QSize exterior = size() + marco;
            move(area.left() + (area.width() - exterior.width()) / 2,
                 area.top() + (area.height() - exterior.height()) / 2);
        }
    }
    show();
    raise();
    activateWindow();
}

void VentanaTablaGen::closeEvent(QCloseEvent* e) {
    // The close box goes back to the preview as "Volver" does; the preview
    // decides what becomes of this window.
    e->ignore();
    emit volver();
}

void VentanaTablaGen::reject() { emit cancelar(); }
