#include "shifttypes/frmTiposFiltrados.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosHorario.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/EscCierra.h"
#include "mainwindow/RegistroVistas.h"
#include "outside/CalendarioMes.h"
#include "outside/KVHor.h"
#include "platform/BotonesVentana.h"
#include "platform/DiaNumero.h"
#include "platform/SinBusqueda.h"
#include "platform/Statement.h"
#include "printing/ExportarListas.h"
#include "printing/ListaInforme.h"
#include "printing/clsImprimirListView.h"
#include "shifttypes/AbrirIntroducir.h"
#include "shifttypes/ArbolTiposFiltrados.h"
#include "shifttypes/ListaTiposFiltrados.h"

#include <QComboBox>
#include <QPalette>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The calendar's colours: days, heading, and the days of the node chosen.
const QColor FondoDias(0xE7, 0xFB, 0xFA);
const QColor TextoDias(0, 0, 0x80);
const QColor FondoCabecera(0x22, 0x0E, 0x9E);
const QColor Botones(0xE2, 0xE2, 0xE2);
const QColor Festivo(255, 0, 0);
const QColor Marcado(170, 170, 255);
const QColor FondoVentana(0xE5, 0xEC, 0xF2); // &H00F2ECE5

// The window's pointer is the hourglass while it reads.
class Reloj {
public:
    explicit Reloj(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~Reloj() { w_->unsetCursor(); }
    Reloj(const Reloj&) = delete;
    Reloj& operator=(const Reloj&) = delete;

private:
    QWidget* w_;
};
} // namespace

frmTiposFiltrados::frmTiposFiltrados(QWidget* parent)
    : QWidget(parent), arbol_(new ArbolTiposFiltrados(this)), lista_(new ListaTiposFiltrados(this)),
      combo_(new QComboBox(this)), trv_(new SinBusqueda<QTreeView>(this)), listView1_(new SinBusqueda<QTableView>(this)),
      abrevLbl_(new QLabel(this)), nombreLbl_(new QLabel(this)), barra_(new KVHor(this)),
      cal_(new CalendarioMes(this)), lblEmpleado_(new QLabel(this)), lblPeriodo_(new QLabel(this)),
      label2_(new QLabel(this)) {
    ErrorScope ambito("frmTiposFiltrados \\ Form_Load");
    setObjectName(QStringLiteral("frmTiposFiltrados"));
    setWindowTitle(QStringLiteral("Turnos filtrados según Tipo"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::FiltrarTurnos);
    BotonesVentana::Quitar(this, BotonesVentana::Ambos);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, FondoVentana);
    setPalette(fondo);
    auto* capa = new QVBoxLayout(this);
    auto* barraHerr = new QToolBar(this);
    barraHerr->setObjectName(QStringLiteral("Toolbar1"));
    auto* imprimir = barraHerr->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"));
    // "ExpExcel" has no tip: its action has no text to show as one.
    auto* excel = barraHerr->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QString());
    excel->setObjectName(QStringLiteral("ExpExcel"));
    auto* texto = barraHerr->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Exportar"));
    imprimir->setObjectName(QStringLiteral("Imprimir"));
    texto->setToolTip(QStringLiteral("Exportar a texto"));
    // Offered exactly while the main window's print command is.
    Utilidades::SigueImpresion(imprimir);
    connect(imprimir, &QAction::triggered, this, [this] {
        if (QAction* a = window()->findChild<QAction*>(QStringLiteral("mnuImprimir"))) a->trigger();
    });
    connect(excel, &QAction::triggered, this, [this] { exportarHoja(); });
    connect(texto, &QAction::triggered, this, [this] { exportarTexto(); });
    barraHerr->addWidget(combo_);
    capa->addWidget(barraHerr);

    auto* rejilla = new QGridLayout;
    trv_->setModel(arbol_);
    connect(trv_, &QTreeView::expanded, arbol_, [this](const QModelIndex& i) { arbol_->ponerAbierto(i, true); });
    connect(trv_, &QTreeView::collapsed, arbol_, [this](const QModelIndex& i) { arbol_->ponerAbierto(i, false); });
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
    // A display: no buttons, no colouring of its own; the window paints the
    // holidays and the marks.
    cal_->setObjectName(QStringLiteral("Cal1"));
    cal_->setEnabled(false);
    cal_->setApariencia(0);
    cal_->setMostrarBotones(false);
    cal_->setColorearSel(false);
    cal_->setColorFondo(FondoDias);
    cal_->setColorTxtDias(TextoDias);
    cal_->setColorAnyoMes(FondoCabecera);
    cal_->setColorTxtAnyoMes(Qt::white);
    cal_->setColorBotones(Botones);
    QFont cabeceraCal = cal_->font();
    cabeceraCal.setBold(true);
    cabeceraCal.setPointSizeF(cabeceraCal.pointSizeF() * 9.75 / 8.25);
    cal_->setFuenteAnyoMes(cabeceraCal);
    cal_->setFixedSize(196, 148);
    cal_->setVisible(false);
    rejilla->addWidget(cal_, 2, 1, Qt::AlignTop);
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
    // A report list: whole rows, no grid, one fixed row height (the view
    // keeps nothing per row, whatever the number of rows).
    listView1_->setModel(lista_);
    listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView1_->setShowGrid(false);
    listView1_->setWordWrap(false);
    listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView1_->setToolTip(QStringLiteral("Doble clic para modificar un turno"));
    listView1_->verticalHeader()->hide();
    listView1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listView1_->verticalHeader()->setDefaultSectionSize(listView1_->fontMetrics().height() + 4);
    listView1_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    listView1_->horizontalHeader()->setHighlightSections(false);
    listView1_->horizontalHeader()->setStretchLastSection(true);
    listView1_->horizontalHeader()->resizeSection(0, 120);
    listView1_->horizontalHeader()->resizeSection(1, 80);
    listView1_->horizontalHeader()->setSectionsClickable(true);
    capa->addWidget(listView1_, 1);
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    capa->addWidget(cerrar, 0, Qt::AlignHCenter);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    // Esc and Enter close the window, whatever has the focus; in the open
    // list of types they are the list's.
    EscCierra(this);
    for (auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atajo = new QShortcut(QKeySequence(tecla), this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, &QWidget::close);
    }
    // The list follows the node chosen, by a click or by the arrow keys.
    connect(trv_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& elegidos) {
                if (!elegidos.indexes().isEmpty()) NodoClick(elegidos.indexes().first());
            });
    ArrastreFestivos::RecibirEn(this);
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { ComboClick(); });
    connect(listView1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        ErrorScope ambito("frmTiposFiltrados \\ ListView1_DblClick");
        try {
            const int emp = lista_->empleado(i.row());
            const int dia = lista_->dia(i.row());
            if (emp != 0 && dia != 0) AbrirIntroducir::AbrirIntroducirHorario(emp, dia);
        } catch (...) {
            manejarYSeguir();
        }
    });
    connect(listView1_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmTiposFiltrados::ColumnClick);
    // A refilled tree has no current node, as its empty list shows, and keeps
    // none when it takes the keyboard: the first Down chooses the first node.
    // A save applied to the tree later may leave the type unused, or used again.
    connect(arbol_, &QAbstractItemModel::modelReset, this, [this] {
        trv_->setCurrentIndex(QModelIndex());
        mostrarUso();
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
        if (trv_->isVisible() && isVisible()) trv_->setFocus();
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
        lista_->Vaciar();
        lblEmpleado_->setVisible(false);
        lblPeriodo_->setVisible(false);
        cal_->setVisible(false);
        mostrarUso();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::mostrarUso() {
    ErrorScope ambito("frmTiposFiltrados \\ mostrarUso");
    try {
        const QString a = abrev();
        if (arbol_->vacio()) {
            label2_->setText(QStringLiteral("El tipo de turno \"") + a +
                             QStringLiteral("\" no está siendo utilizado."));
            label2_->setVisible(true);
            barra_->Limpiar();
            return;
        }
        label2_->setVisible(false);
        if (barra_->NumTramos() == 0 && glbIdTipoDiaElegido > 4) // used again: its ranges back
            Varios::RellenaKVHor(glbIdTipoDiaElegido, barra_, false);
        const IVista* activa = RegistroVistas::instancia().activa();
        if (!isVisible() || !activa || activa == this)
            Utilidades::PonerTextoStatusBar(QString::number(arbol_->totalDias()) +
                                            QStringLiteral(" turnos totales con el Tipo de Turno ") + a);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::recargarCombo() {
    const int id = glbIdTipoDiaElegido;
    RellenaCombo();
    glbIdTipoDiaElegido = id;
    combo_->setCurrentIndex(combo_->findData(id));
}

void frmTiposFiltrados::TurnoGuardado(int idEmpleado, int dia) {
    ErrorScope ambito("frmTiposFiltrados \\ TurnoGuardado");
    try {
        recargarCombo();
    } catch (...) {
        manejarYSeguir();
    }
    arbol_->Cambiado(idEmpleado, dia);
    // What the list showed may no longer hold: it is emptied, as a refresh of
    // the tree does.
    lista_->Vaciar();
    lblEmpleado_->setVisible(false);
    lblPeriodo_->setVisible(false);
    cal_->setVisible(false);
}

void frmTiposFiltrados::refrescarTodo() {
    ErrorScope ambito("frmTiposFiltrados \\ refrescarTodo");
    try {
        recargarCombo();
    } catch (...) {
        manejarYSeguir();
    }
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
    if (calendario) MostrarCalendario(i);
}

void frmTiposFiltrados::MostrarCalendario(const QModelIndex& i) {
    const auto* n = arbol_->nodo(i);
    if (n->clase == ArbolTiposFiltrados::Clase::Mes) trv_->model()->fetchMore(i);
    cal_->setAnyo(n->anyo);
    cal_->setMes(n->mes);
    // The marks of the last node go; the holidays colour the day numbers and
    // the node's days the backgrounds, so a marked holiday shows both.
    for (int d = 1; d <= cal_->DiasMes(); ++d) cal_->setColorCelda(d, cal_->ColorFondo());
    ColorearFest();
    for (int dia : arbol_->diasDe(i)) cal_->setColorCelda(DiaNumero::aFecha(dia).day(), Marcado);
}

void frmTiposFiltrados::ColorearFest() {
    ErrorScope ambito("frmTiposFiltrados \\ ColorearFest");
    const int dia = cal_->Dia();
    for (int d = 1; d <= cal_->DiasMes(); ++d) {
        try {
            const bool festivo = Fechas::EsFestivo(DiaNumero::deFecha(QDate(cal_->Anyo(), cal_->Mes(), d)));
            cal_->setColorFestivo(d, festivo ? Festivo : QColor());
        } catch (...) {
            manejarYSeguir();
        }
    }
    cal_->setDia(dia);
}

void frmTiposFiltrados::RellenarLista(int modo, int idEmpleado, int dia) {
    ErrorScope ambito("frmTiposFiltrados \\ RellenarLista");
    Reloj reloj(this);
    lista_->Vaciar();
    const QDate f = DiaNumero::aFecha(dia);
    ListaTiposFiltrados::Filtro filtro;
    filtro.tipo = glbIdTipoDiaElegido;
    filtro.conPeriodo = modo >= 1 && modo <= 3;
    QString periodo = QStringLiteral("Todo");
    switch (modo) {
    case 1:
        filtro.desde = DiaNumero::deFecha(QDate(f.year(), 1, 1));
        filtro.hasta = DiaNumero::deFecha(QDate(f.year(), 12, 31));
        periodo = QString::number(f.year());
        break;
    case 2:
        filtro.desde = DiaNumero::deFecha(QDate(f.year(), f.month(), 1));
        filtro.hasta = filtro.desde + f.daysInMonth() - 1;
        periodo = QLocale(QLocale::Spanish).toString(f, QStringLiteral("MMMM-yyyy"));
        break;
    case 3:
        filtro.desde = filtro.hasta = dia;
        periodo = Exportar::FechaMedia(dia);
        break;
    default:
        break;
    }
    filtro.empleado = modo == 0 ? 0 : idEmpleado;
    lblEmpleado_->setText(filtro.empleado == 0 ? QStringLiteral("Empleado: Todos")
                                               : QStringLiteral("Empleado: ") + BaseDatos::BuscaDatosEmpl(filtro.empleado, 4));
    lblPeriodo_->setText(QStringLiteral("Período:   ") + periodo);
    lista_->Rellenar(filtro);
    listView1_->scrollToTop();
}

void frmTiposFiltrados::ColumnClick(int columna) {
    ErrorScope ambito("frmTiposFiltrados \\ ListView1_ColumnClick");
    using O = ListaTiposFiltrados::Orden;
    try {
        Reloj reloj(this);
        Qt::SortOrder direccion;
        if (columna == ListaTiposFiltrados::ColFecha) {
            ordenFecha_ = !ordenFecha_;
            direccion = ordenFecha_ ? Qt::AscendingOrder : Qt::DescendingOrder;
            lista_->Ordenar(O::Fecha, direccion);
        } else {
            direccion = lista_->direccion() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            lista_->Ordenar(columna == ListaTiposFiltrados::ColEmpleado ? O::Empleado : O::Comentarios, direccion);
        }
        listView1_->scrollToTop();
        listView1_->horizontalHeader()->setSortIndicatorShown(true);
        listView1_->horizontalHeader()->setSortIndicator(columna, direccion);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::desactivada() {
    ErrorScope ambito("frmTiposFiltrados \\ Form_Deactivate");
    try {
        Utilidades::RestStatusBar();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmTiposFiltrados::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    QWidget::closeEvent(e);
}

bool frmTiposFiltrados::exportarHoja() {
    ListaDeModelo l(lista_, listView1_->horizontalHeader());
    ExportarListas::PiezasInforme p;
    p.tipo = abrev();
    ExportarListas::ExportarExcelLV(ExportarListas::VentanaInforme::TiposFiltrados, l, p);
    return true;
}

bool frmTiposFiltrados::exportarTexto() {
    ListaDeModelo l(lista_, listView1_->horizontalHeader());
    ExportarListas::ExportarListView(l);
    return true;
}

void frmTiposFiltrados::imprimir(DestinoImpresion& d) {
    ListaDeModelo l(lista_, listView1_->horizontalHeader());
    clsImprimirListView p;
    p.setLView(&l);
    p.setTitulo(QStringLiteral("Turnos con la abreviatura \"") + abrev() + QStringLiteral("\"\r\n") +
                lblEmpleado_->text() + QStringLiteral("\r\n") + lblPeriodo_->text());
    p.ImprimeLV(d);
}

double frmTiposFiltrados::tamanoFuenteImpresion() const { return tamanoFuenteLista(listView1_); }
