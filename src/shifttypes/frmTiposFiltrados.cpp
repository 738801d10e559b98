#include "shifttypes/frmTiposFiltrados.h"

#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "outside/KVHor.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"
#include "printing/ExportarListas.h"
#include "printing/ListaInforme.h"
#include "printing/clsImprimirListView.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/ArbolTiposFiltrados.h"
#include "shifttypes/CalendarioTurnos.h"
#include "shifttypes/DlgTipo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int RolDia = Qt::UserRole + 1;
constexpr int RolEmpleado = Qt::UserRole + 2;
} // namespace

frmTiposFiltrados::frmTiposFiltrados(QWidget* parent)
    : QWidget(parent), arbol_(new ArbolTiposFiltrados(this)), lista_(new QStandardItemModel(this)),
      combo_(new QComboBox(this)), trv_(new QTreeView(this)), listView1_(new QTreeView(this)),
      abrevLbl_(new QLabel(this)), nombreLbl_(new QLabel(this)), barra_(new KVHor(this)),
      cal_(new CalendarioTurnos(this)), lblEmpleado_(new QLabel(this)), lblPeriodo_(new QLabel(this)),
      label2_(new QLabel(this)) {
    ErrorScope ambito("frmTiposFiltrados \\ Form_Load");
    setObjectName(QStringLiteral("frmTiposFiltrados"));
    setWindowTitle(QStringLiteral("Turnos filtrados según Tipo"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::FiltrarTurnos);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* capa = new QVBoxLayout(this);
    auto* barraHerr = new QToolBar(this);
    auto* imprimir = barraHerr->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"));
    auto* excel = barraHerr->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("ExpExcel"));
    auto* texto = barraHerr->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Exportar"));
    texto->setToolTip(QStringLiteral("Exportar a texto"));
    connect(imprimir, &QAction::triggered, this, [this] {
        if (QAction* a = window()->findChild<QAction*>(QStringLiteral("mnuImprimir"))) a->trigger();
    });
    connect(excel, &QAction::triggered, this, [this] { exportarHoja(); });
    connect(texto, &QAction::triggered, this, [this] { exportarTexto(); });
    barraHerr->addWidget(combo_);
    capa->addWidget(barraHerr);

    auto* rejilla = new QGridLayout;
    trv_->setModel(arbol_);
    trv_->setHeaderHidden(true);
    trv_->setUniformRowHeights(true);
    trv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->addWidget(trv_, 0, 0, 3, 1);
    auto* cabecera = new QHBoxLayout;
    QFont negrita = abrevLbl_->font();
    negrita.setBold(true);
    abrevLbl_->setFont(negrita);
    cabecera->addWidget(abrevLbl_);
    cabecera->addWidget(nombreLbl_, 1);
    rejilla->addLayout(cabecera, 0, 1);
    barra_->setBloqueado(KVHor::Bloqueado);
    barra_->setColortramo(0xAA0000);
    barra_->setRedondeo(glbRedondeoMin);
    barra_->setFixedHeight(26);
    trv_->setMinimumWidth(190);
    rejilla->addWidget(barra_, 1, 1);
    cal_->setEnabled(false);
    cal_->setNavigationBarVisible(true);
    cal_->setVisible(false);
    rejilla->addWidget(cal_, 2, 1);
    rejilla->setColumnStretch(0, 1);
    rejilla->setRowStretch(2, 1);
    capa->addLayout(rejilla, 1);
    label2_->setAlignment(Qt::AlignCenter);
    QFont grande = label2_->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    label2_->setFont(grande);
    label2_->setStyleSheet(QStringLiteral("color: #909090"));
    label2_->setVisible(false);
    capa->addWidget(label2_);
    capa->addWidget(lblEmpleado_);
    capa->addWidget(lblPeriodo_);
    lblEmpleado_->setVisible(false);
    lblPeriodo_->setVisible(false);
    lista_->setHorizontalHeaderLabels(
        {QStringLiteral("Empleado"), QStringLiteral("Fecha"), QStringLiteral("Comentarios")});
    listView1_->setModel(lista_);
    listView1_->setRootIsDecorated(false);
    listView1_->setUniformRowHeights(true);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setToolTip(QStringLiteral("Doble clic para modificar un turno"));
    listView1_->header()->resizeSection(0, 120);
    listView1_->header()->resizeSection(1, 80);
    listView1_->header()->setSectionsClickable(true);
    capa->addWidget(listView1_, 1);
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setShortcut(Qt::Key_Escape);
    capa->addWidget(cerrar, 0, Qt::AlignHCenter);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    // Enter closes the window too, whatever has the focus.
    for (auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atajo = new QShortcut(QKeySequence(tecla), this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, &QWidget::close);
    }
    connect(trv_, &QTreeView::clicked, this, &frmTiposFiltrados::NodoClick);
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { ComboClick(); });
    connect(listView1_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        const int fila = i.row();
        const int emp = lista_->item(fila, 0)->data(RolEmpleado).toInt();
        const int dia = lista_->item(fila, 1)->data(RolDia).toInt();
        AbrirIntroducir::AbrirIntroducirHorario(emp, dia);
    });
    connect(listView1_->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == 1) {
            ordenFecha_ = !ordenFecha_;
            lista_->setSortRole(RolDia);
            lista_->sort(1, ordenFecha_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        } else {
            const Qt::SortOrder o = listView1_->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
            lista_->setSortRole(Qt::DisplayRole);
            lista_->sort(c, o);
            listView1_->header()->setSortIndicator(c, o);
        }
    });
    resize(460, 520);

    try {
        RellenaCombo();
        combo_->setCurrentIndex(combo_->findData(glbIdTipoDiaElegido));
        ComboClick();
    } catch (...) {
        manejarYSeguir();
    }
}

QString frmTiposFiltrados::abrev() const { return BaseDatos::BuscaStrTipoDia(glbIdTipoDiaElegido); }

void frmTiposFiltrados::RellenaCombo() {
    ErrorScope ambito("frmTiposFiltrados \\ RellenaCombo");
    try {
        Statement s = glbConexion.prepare("SELECT TipoDia, IdTipoDia FROM TiposDia ORDER BY TipoDia COLLATE ES");
        QList<std::pair<QString, int>> items;
        while (s.step()) items.append({s.isNull(0) ? QString() : s.getText(0), s.getInt(1)});
        if (items.isEmpty()) return;
        combo_->clear();
        for (const auto& [t, id] : items) combo_->addItem(t, id);
        combo_->setCurrentIndex(-1);
    } catch (...) {
        manejarYSeguir();
        throw;
    }
}

void frmTiposFiltrados::ComboClick() {
    ErrorScope ambito("frmTiposFiltrados \\ Combo1_Click");
    try {
        if (combo_->currentIndex() >= 0) glbIdTipoDiaElegido = combo_->currentData().toInt();
        RellenaTreeView();
        if (glbIdTipoDiaElegido <= 4)
            barra_->Limpiar();
        else
            Varios::RellenaKVHor(glbIdTipoDiaElegido, barra_, false);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::RellenaTreeView() {
    ErrorScope ambito("frmTiposFiltrados \\ RellenaTreeView");
    try {
        const QString a = abrev();
        const QString nombre = BaseDatos::BuscaNombreTipoDia(glbIdTipoDiaElegido);
        abrevLbl_->setText(a);
        nombreLbl_->setText(nombre.isEmpty() ? QString() : QStringLiteral("(") + nombre + QLatin1Char(')'));
        arbol_->Cargar(glbIdTipoDiaElegido);
        lista_->removeRows(0, lista_->rowCount());
        lblEmpleado_->setVisible(false);
        lblPeriodo_->setVisible(false);
        cal_->setVisible(false);
        if (arbol_->vacio()) {
            label2_->setText(QStringLiteral("El tipo de turno \"") + a + QStringLiteral("\" no está siendo utilizado."));
            label2_->setVisible(true);
            barra_->Limpiar();
        } else {
            label2_->setVisible(false);
            Utilidades::PonerTextoStatusBar(QString::number(arbol_->totalDias()) +
                                            QStringLiteral(" turnos totales con el Tipo de Turno ") + a);
        }
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::TurnoGuardado(int idEmpleado, int dia) { arbol_->Cambiado(idEmpleado, dia); }

void frmTiposFiltrados::refrescarTodo() {
    const int id = glbIdTipoDiaElegido;
    RellenaCombo();
    glbIdTipoDiaElegido = id;
    RellenaTreeView();
}

void frmTiposFiltrados::NodoClick(const QModelIndex& i) {
    ErrorScope ambito("frmTiposFiltrados \\ TrV_NodeClick");
    const auto* n = arbol_->nodo(i);
    if (!n) return;
    lblEmpleado_->setVisible(true);
    lblPeriodo_->setVisible(true);
    using C = ArbolTiposFiltrados::Clase;
    try {
        switch (n->clase) {
        case C::Todos:
            RellenarLista(0, 0, 0);
            break;
        case C::Empleado:
            RellenarLista(4, n->empleado, 0);
            break;
        case C::Anyo:
            RellenarLista(1, n->empleado, DiaNumero::deFecha(QDate(n->anyo, 1, 1)));
            break;
        case C::Mes:
            RellenarLista(2, n->empleado, DiaNumero::deFecha(QDate(n->anyo, n->mes, 1)));
            break;
        case C::Dia:
            RellenarLista(3, n->empleado, n->dia);
            break;
        }
    } catch (...) {
        manejarYSeguir();
    }
    const bool calendario = n->clase == C::Mes || n->clase == C::Dia;
    cal_->setVisible(calendario);
    if (calendario) {
        if (n->clase == C::Mes) trv_->model()->fetchMore(i);
        cal_->setCurrentPage(n->anyo, n->mes);
        cal_->ColorearFest();
        cal_->marcarDias(arbol_->diasDe(i));
    }
}

void frmTiposFiltrados::RellenarLista(int modo, int idEmpleado, int dia) {
    ErrorScope ambito("frmTiposFiltrados \\ RellenarLista");
    lista_->removeRows(0, lista_->rowCount());
    const QDate f = DiaNumero::aFecha(dia);
    int desde = 0, hasta = 0;
    QString periodo = QStringLiteral("Todo");
    switch (modo) {
    case 1:
        desde = DiaNumero::deFecha(QDate(f.year(), 1, 1));
        hasta = DiaNumero::deFecha(QDate(f.year(), 12, 31));
        periodo = QString::number(f.year());
        break;
    case 2:
        desde = DiaNumero::deFecha(QDate(f.year(), f.month(), 1));
        hasta = desde + f.daysInMonth() - 1;
        periodo = QLocale(QLocale::Spanish).toString(f, QStringLiteral("MMMM-yyyy"));
        break;
    case 3:
        desde = hasta = dia;
        periodo = QLocale().toString(f, QLocale::ShortFormat);
        break;
    default:
        desde = 0;
        hasta = 2147483647;
        break;
    }
    if (modo == 0) idEmpleado = 0;
    lblEmpleado_->setText(idEmpleado == 0 ? QStringLiteral("Empleado: Todos")
                                          : QStringLiteral("Empleado: ") + BaseDatos::BuscaDatosEmpl(idEmpleado, 4));
    lblPeriodo_->setText(QStringLiteral("Período:   ") + periodo);
    Statement s = glbConexion.prepare(
        "SELECT Turnos.IdEmpleado, Turnos.Dia, DiaEmple.Notas, Empleados.Apodo FROM Turnos "
        "LEFT JOIN DiaEmple ON Turnos.Dia = DiaEmple.Dia AND Turnos.IdEmpleado = DiaEmple.IdEmpleado "
        "LEFT JOIN Empleados ON Empleados.IdEmpleado = Turnos.IdEmpleado "
        "WHERE Turnos.IdTipoDia = ? AND Turnos.Dia BETWEEN ? AND ? AND (? = 0 OR Turnos.IdEmpleado = ?) "
        "ORDER BY Turnos.Dia");
    s.bindAll(glbIdTipoDiaElegido, desde, hasta, idEmpleado, idEmpleado);
    while (s.step()) {
        const int d = s.getInt(1);
        auto* emp = new QStandardItem(s.isNull(3) ? QStringLiteral("??") : s.getText(3));
        emp->setData(s.getInt(0), RolEmpleado);
        auto* fecha = new QStandardItem(QLocale().toString(DiaNumero::aFecha(d), QLocale::ShortFormat));
        fecha->setData(d, RolDia);
        if (Fechas::EsFestivo(d)) fecha->setForeground(QColor(255, 0, 0));
        lista_->appendRow({emp, fecha, new QStandardItem(s.isNull(2) ? QString() : s.getText(2))});
    }
}

bool frmTiposFiltrados::exportarHoja() {
    ListaDeModelo l(lista_, listView1_->header());
    ExportarListas::PiezasInforme p;
    p.tipo = abrev();
    ExportarListas::ExportarExcelLV(ExportarListas::VentanaInforme::TiposFiltrados, l, p);
    return true;
}

bool frmTiposFiltrados::exportarTexto() {
    ListaDeModelo l(lista_, listView1_->header());
    ExportarListas::ExportarListView(l);
    return true;
}

void frmTiposFiltrados::imprimir(DestinoImpresion& d) {
    ListaDeModelo l(lista_, listView1_->header());
    clsImprimirListView p;
    p.setLView(&l);
    p.setTitulo(QStringLiteral("Turnos con la abreviatura \"") + abrev() + QStringLiteral("\"\r\n") +
                lblEmpleado_->text() + QStringLiteral("\r\n") + lblPeriodo_->text());
    p.ImprimeLV(d);
}

double frmTiposFiltrados::tamanoFuenteImpresion() const { return tamanoFuenteLista(listView1_); }
