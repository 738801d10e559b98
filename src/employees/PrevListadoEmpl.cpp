#include "employees/PrevListadoEmpl.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int FilasMuestra = 9; // captions, seven employees, one empty row
constexpr int EmpleadosMuestra = 7;
} // namespace

std::vector<FilaListado> PrevListadoEmpl::PrimerosEmpleados(Database& db, int cuantos) {
    QStringList columnas;
    for (int c = 0; c < kvNumCamposEmple; ++c)
        columnas << Varios::KVCampoEmpleToString(c);
    Statement s = db.prepare(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM Empleados ORDER BY Apodo COLLATE ES LIMIT ?"));
    s.bind(1, cuantos);
    std::vector<FilaListado> filas;
    while (s.step()) {
        FilaListado f;
        for (int c = 0; c < kvNumCamposEmple; ++c)
            if (!s.isNull(c)) f[std::size_t(c)] = s.getValue(c);
        filas.push_back(std::move(f));
    }
    return filas;
}

PrevListadoEmpl::PrevListadoEmpl(const std::vector<CampoListado>& campos, double anchoTabla,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PrevListadoEmpl"));
    setWindowTitle(QStringLiteral("Imprimir Listado Empleados. Paso 2"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ListadoEmpleados);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("PrevListadoEmpl { background-color: #E5ECF2; }"));
    twipsPorPixel_ = 1440.0 / logicalDpiX();
    const auto px = [this](double twips) { return int(std::lround(twips / twipsPorPixel_)); };

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QStringLiteral("Cambie la anchura de las columnas según desee que salgan impresas"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);

    grid_ = new SinBusqueda<QTableWidget>(FilasMuestra - 1, 0, this);
    grid_->setObjectName(QStringLiteral("FGrid"));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setFixedWidth(px(anchoTabla));
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() +
                          grid_->verticalHeader()->defaultSectionSize() * (FilasMuestra - 1) + 2);
    contenedor_ = new QScrollArea(this);
    contenedor_->setObjectName(QStringLiteral("PicContenedor"));
    contenedor_->setWidget(grid_);
    contenedor_->setWidgetResizable(false);
    contenedor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contenedor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    contenedor_->setFixedSize(px(7305), grid_->height() + contenedor_->horizontalScrollBar()->sizeHint().height() + 4);
    raiz->addWidget(contenedor_);

    auto* botones = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto* anterior = new QPushButton(QStringLiteral("< &Anterior"), this);
    anterior->setObjectName(QStringLiteral("Anterior"));
    auto* siguiente = new QPushButton(QStringLiteral("&Siguiente"), this);
    siguiente->setObjectName(QStringLiteral("Imprimir"));
    for (QPushButton* b : {cancelar, anterior, siguiente})
        b->setAutoDefault(false);
    botones->addWidget(cancelar);
    botones->addStretch();
    botones->addWidget(anterior);
    botones->addWidget(siguiente);
    raiz->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, [this] { terminar(Resultado::Cancelar); });
    connect(anterior, &QPushButton::clicked, this, [this] { terminar(Resultado::Anterior); });
    connect(siguiente, &QPushButton::clicked, this, [this] { terminar(Resultado::Siguiente); });

    RellenaFGrid(campos);
}

void PrevListadoEmpl::RellenaFGrid(const std::vector<CampoListado>& campos) {
    ErrorScope scope("PrevListadoEmpl \\ RellenaFGrid");
    try {
        std::vector<FilaListado> filas;
        if (glbConexion.abierta()) filas = PrimerosEmpleados(glbConexion, EmpleadosMuestra);
        if (filas.empty()) {
            MsgBox(QStringLiteral("No existen empleados en esta empresa"), Msg::Information);
            return;
        }
        grid_->setColumnCount(int(campos.size()));
        for (int c = 0; c < int(campos.size()); ++c) {
            auto* cabecera = new QTableWidgetItem(campos[std::size_t(c)].titulo);
            cabecera->setData(Qt::UserRole, campos[std::size_t(c)].codigo);
            grid_->setHorizontalHeaderItem(c, cabecera);
            for (int r = 0; r < int(filas.size()); ++r)
                grid_->setItem(r, c,
                               new QTableWidgetItem(textoCampo(filas[std::size_t(r)],
                                                               campos[std::size_t(c)].codigo)));
        }
    } catch (...) {
        manejarYSeguir();
    }
}

DisposicionListado PrevListadoEmpl::disposicion() const {
    DisposicionListado d;
    const QHeaderView* h = grid_->horizontalHeader();
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const QTableWidgetItem* cab = grid_->horizontalHeaderItem(c);
        const int campo = cab ? cab->data(Qt::UserRole).toInt() : 0;
        d.push_back({campo, int(std::lround(h->sectionPosition(c) * twipsPorPixel_))});
    }
    return d;
}

void PrevListadoEmpl::terminar(Resultado r) {
    if (r == Resultado::Siguiente && puedeSeguir_ && !puedeSeguir_()) return;
    resultado_ = r;
    if (r == Resultado::Siguiente) accept();
    else reject();
}
