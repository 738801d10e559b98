/*
 * Shows the shift types as a two-level tree and starts the actions on the selected type. Rows are
 * read from the catalogue into tipos_, and the model is rebuilt from that copy, so sorting needs
 * no new read. Each cell carries the id of its type, which is how the selection becomes a type id.
 * Actions hand that id to other windows through a global set just before the call. The window size
 * is also kept in globals, written on closing and read by the next constructor.
 */
#include "shifttypes/TiposDia.h"

#include "companyfiles/ExportarTexto.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/clsErrores.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "database/Abreviaturas.h"
#include "platform/BotonesVentana.h"
#include "platform/Mensajes.h"
#include "platform/SinBusqueda.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/ImprimirTipos.h"
#include "shifttypes/frmModificarTiposDia.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Holds the type id in each cell of type rows and range rows alike, so the lookup works from
// whichever column or level is current.
constexpr int RolTipo = Qt::UserRole + 1;
}

TiposDia::TiposDia(QWidget* parent)
    : QWidget(parent), modelo_(new QStandardItemModel(this)), arbol_(new SinBusqueda<QTreeView>(this)) {
    ErrorScope ambito("TiposDia \\ Form_Load");
    setObjectName(QStringLiteral("TiposDia"));
    setWindowTitle(QStringLiteral("Tipos de Turno"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::TiposTurno);
    BotonesVentana::Quitar(this, BotonesVentana::Ambos);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    auto boton = [&](QStyle::StandardPixmap icono, const QString& texto, const QString& ayuda, auto accion) {
        QAction* a = barra->addAction(style()->standardIcon(icono), texto);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, accion);
        return a;
    };
    QAction* imprimir =
        boton(QStyle::SP_DialogSaveButton, QStringLiteral("Imprimir"), QStringLiteral("Imprimir todos los Tipos de Turno"),
              [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); });
    imprimir->setObjectName(QStringLiteral("Imprimir"));
    Utilidades::SigueImpresion(imprimir);
    boton(QStyle::SP_FileIcon, QStringLiteral("Exportar"), QStringLiteral("Exportar a texto"),
          [this] { exportarTexto(); });
    boton(QStyle::SP_FileDialogListView, QStringLiteral("ExpExcel"), QString(), [this] { exportarHoja(); });
    boton(QStyle::SP_FileDialogDetailedView, QStringLiteral("Modificar"),
          QStringLiteral("Modificar la abreviatura del Tipo de Turno"), [this] { Modificar(); });
    boton(QStyle::SP_FileDialogContentsView, QStringLiteral("Filtrar"),
          QStringLiteral("Mostrar turnos con el Tipo de Turno seleccionado"), [this] { FiltrarTipo(); });
    boton(QStyle::SP_ArrowDown, QStringLiteral("Expandir"), QStringLiteral("Mostrar horarios"), [this] { Expandir(); });
    boton(QStyle::SP_ArrowUp, QStringLiteral("Contraer"), QStringLiteral("Ocultar horarios"), [this] { Contraer(); });
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    capa->addWidget(barra);
    arbol_->setObjectName(QStringLiteral("Flex1"));
    arbol_->setModel(modelo_);
    // Standard items are editable by default; without this a double click would also start editing
    // the cell.
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    arbol_->setUniformRowHeights(true);
    arbol_->setAlternatingRowColors(true);
    arbol_->header()->setSectionsClickable(true);
    // A double click opens the modify dialog; it never folds the type.
    arbol_->setExpandsOnDoubleClick(false);
    arbol_->setContextMenuPolicy(Qt::CustomContextMenu);
    capa->addWidget(arbol_);
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setShortcut(Qt::Key_Escape);
    capa->addWidget(cerrar, 0, Qt::AlignHCenter);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(arbol_, &QTreeView::doubleClicked, this, [this] { Modificar(); });
    connect(arbol_->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Only the abbreviation and the name sort. The time columns are filled in the range rows
        // alone, so type rows have nothing there to compare.
        if (c <= 1) Ordenar(c);
    });
    connect(arbol_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Contraer todo"), this, &TiposDia::Contraer);
        menu.addAction(QStringLiteral("Expandir todo"), this, &TiposDia::Expandir);
        menu.addAction(QStringLiteral("Modificar abreviatura y/o nombre"), this, &TiposDia::Modificar);
        menu.addAction(QStringLiteral("Filtrar Turnos"), this, &TiposDia::FiltrarTipo);
        menu.exec(arbol_->viewport()->mapToGlobal(p));
    });
    // A holiday dragged out of the holidays window may be dropped here.
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(arbol_->viewport());
    // The rows must be loaded before the size is worked out, since the height below counts them
    // and asks the tree for the height of the first one.
    RellenarFlex();
    // The stored size (twips), or 4500 twips wide and as tall as the rows
    // need (the grid's top, its rows and 2000 twips), while that stays under
    // two thirds of the screen; otherwise two thirds of the screen.
    int filas = modelo_->rowCount();
    // The tree starts expanded, so the range rows take up height as well as the type rows.
    for (int i = 0; i < modelo_->rowCount(); ++i) filas += modelo_->item(i)->rowCount();
    // Whole pixels at 15 twips each, with the fraction dropped: 400 gives 26 and 4500 gives 300.
    constexpr int kTwips = 15, kArribaRejilla = 400 / kTwips, kAnchoDiseno = 4500 / kTwips;
    // An empty tree has no row to measure, so 20 pixels stand in.
    const int altoFila = std::max(1, arbol_->sizeHintForRow(0) > 0 ? arbol_->sizeHintForRow(0) : 20);
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const int dosTercios = pantalla ? pantalla->geometry().height() * 2 / 3 : 600;
    const int filasAlto = kArribaRejilla + altoFila * filas;
    // With rows of 20 pixels on a screen 1080 high, the limit is 720. Ten rows need 26 + 200 =
    // 226, and 226 + 66 is below the limit, so the height is 226 + 133 = 359. Forty rows need 826,
    // so the height is 720.
    const int altoCalculado = dosTercios > filasAlto + 1000 / kTwips ? filasAlto + 2000 / kTwips : dosTercios;
    // The stored size counts only when both width and height are above zero; otherwise both fall
    // back together.
    tamano_ = QSize(glbAnchoTiposDia > 0 && glbAltoTiposDia > 0 ? glbAnchoTiposDia / kTwips : kAnchoDiseno,
                    glbAnchoTiposDia > 0 && glbAltoTiposDia > 0 ? glbAltoTiposDia / kTwips : altoCalculado);
    resize(tamano_);
}

void TiposDia::RellenarFlex() {
    ErrorScope ambito("TiposDia \\ RellenarFlex");
    try {
        // If the read throws, tipos_ is not assigned and the rows already shown stay as they were.
        tipos_ = CatalogoTipos::Leer();
        // As read: no header has sorted yet, so the first click sorts up.
        columnaOrden_ = -1;
        descendente_ = false;
        llenarModelo();
    } catch (...) {
        manejarYSeguir();
    }
}

// Rebuilds the whole model from tipos_ in its present order, without touching the database. Folded
// types come back expanded and the selection returns to the first row.
void TiposDia::llenarModelo() {
    modelo_->clear();
    // Clearing the model drops its header labels too, so they are set again on each rebuild.
    modelo_->setHorizontalHeaderLabels(
        {QStringLiteral("Abreviatura"), QStringLiteral("Nombre"), QStringLiteral("Desde"), QStringLiteral("Hasta")});
    for (const TipoCatalogo& t : tipos_) {
        QList<QStandardItem*> fila{new QStandardItem(t.tipoDia), new QStandardItem(t.nombre), new QStandardItem,
                                   new QStandardItem};
        for (QStandardItem* i : fila) i->setData(t.idTipoDia, RolTipo);
        for (const auto& tramo : t.tramos) {
            QList<QStandardItem*> hija{new QStandardItem, new QStandardItem,
                                       new QStandardItem(CatalogoTipos::Hora(tramo.first)),
                                       new QStandardItem(CatalogoTipos::Hora(tramo.second))};
            for (QStandardItem* i : hija) i->setData(t.idTipoDia, RolTipo);
            // Ranges hang from the item in the first column, because a tree view shows only the
            // children of column 0.
            fila[0]->appendRow(hija);
        }
        modelo_->appendRow(fila);
    }
    arbol_->expandAll();
    // After a fresh read the column is -1 and no arrow is shown, as the rows then follow the
    // catalogue's order and not a header.
    arbol_->header()->setSortIndicatorShown(columnaOrden_ >= 0);
    if (columnaOrden_ >= 0)
        arbol_->header()->setSortIndicator(columnaOrden_, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    for (int c = 0; c < 4; ++c) arbol_->resizeColumnToContents(c);
    if (modelo_->rowCount() > 0) arbol_->setCurrentIndex(modelo_->index(0, 0));
}

void TiposDia::Ordenar(int columna) {
    // A new column starts ascending and the same one flips. Clicking name, name, abbreviation
    // gives ascending, descending, ascending.
    descendente_ = columna == columnaOrden_ ? !descendente_ : false;
    columnaOrden_ = columna;
    // The sort is stable, so types with equal texts keep their previous order: sorting by
    // abbreviation and then by name leaves equal names ordered by abbreviation.
    std::stable_sort(tipos_.begin(), tipos_.end(), [&](const TipoCatalogo& a, const TipoCatalogo& b) {
        const QString& x = columna == 0 ? a.tipoDia : a.nombre;
        const QString& y = columna == 0 ? b.tipoDia : b.nombre;
        const int c = QString::localeAwareCompare(x.toLower(), y.toLower());
        // Both directions use a strict comparison, so equal texts give false either way. Negating
        // the ascending result instead would break the ordering that the sort requires.
        return descendente_ ? c > 0 : c < 0;
    });
    llenarModelo();
}

int TiposDia::tipoActual() const {
    const QModelIndex i = arbol_->currentIndex();
    return i.isValid() ? i.data(RolTipo).toInt() : 0;
}

void TiposDia::Modificar() {
    ErrorScope ambito("TiposDia \\ Modificar");
    const int id = tipoActual();
    if (id <= 0) return;
    // ModificarTipos takes no argument, so the chosen type has to be in the global before the
    // call. With no current row the id is 0 and the method has already returned.
    glbIdTipoDiaElegido = id;
    try {
        Abreviaturas::ModificarTipos();
    } catch (...) {
        manejarYSeguir();
    }
}

void TiposDia::FiltrarTipo() {
    ErrorScope ambito("TiposDia \\ FiltrarTipo");
    glbIdTipoDiaElegido = tipoActual();
    try {
        // A window already open is told to reload after the global has the new type; AbrirVista is
        // called whether or not one was found.
        if (IVista* v = RegistroVistas::instancia().buscar(QStringLiteral("frmTiposFiltrados")))
            v->refrescarTodo();
        Ventanas::AbrirVista(QStringLiteral("frmTiposFiltrados"));
    } catch (...) {
        manejarYSeguir();
    }
}

void TiposDia::Contraer() { arbol_->collapseAll(); }
void TiposDia::Expandir() { arbol_->expandAll(); }

bool TiposDia::exportarHoja() {
    ImprimirTipos::ExpExcelTipos();
    return true;
}

bool TiposDia::exportarTexto() {
    Menus::ExpTiposCSV();
    return true;
}

// The result tells whether the name is known, not whether something happened: "Modificar" with no
// current row still returns true.
bool TiposDia::comando(const QString& nombre) {
    if (nombre == QLatin1String("Contraer")) Contraer();
    else if (nombre == QLatin1String("Expandir")) Expandir();
    else if (nombre == QLatin1String("Modificar")) Modificar();
    else if (nombre == QLatin1String("FiltrarTipo")) FiltrarTipo();
    else return false;
    return true;
}

// Reads the catalogue again instead of using tipos_, so an order chosen in the header does not
// reach the print.
void TiposDia::imprimir(DestinoImpresion& d) { ImprimirTipos::ImprimeMe(d, CatalogoTipos::Leer()); }

void TiposDia::showEvent(QShowEvent* e) {
    // The modify dialog, while open, follows this window's state.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && marco != marcoSeguido_) {
        // Show events can come many times for the same frame; remembering it avoids a second
        // connection, while a new frame gets its own.
        marcoSeguido_ = marco;
        connect(marco, &QMdiSubWindow::windowStateChanged, this, [](Qt::WindowStates, Qt::WindowStates nuevo) {
            if (frmModificarTiposDia* dlg = frmModificarTiposDia::abierto()) dlg->seguirEstado(nuevo);
        });
    }
    QWidget::showEvent(e);
    // Centring happens on the first show only, so later shows leave the window where the user put
    // it.
    if (centrada_) return;
    centrada_ = true;
    // Centred in the main window once its child window has its size.
    QTimer::singleShot(0, this, [this] { Ventanas::CentrarVentana(this, ventanaPropietaria(), true); });
}

void TiposDia::closeEvent(QCloseEvent* e) {
    // Inside the main window the minimized or maximized state belongs to the surrounding frame, so
    // that is the widget to ask.
    QWidget* marco = parentWidget() ? parentWidget() : this;
    // A minimized or maximized size is not kept; the globals then hold the last normal size.
    if (!(marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Pixels go back to twips with the same factor of 15 the constructor divides by: 300
        // pixels are stored as 4500 and read as 300 again.
        glbAnchoTiposDia = width() * 15;
        glbAltoTiposDia = height() * 15;
    }
    QWidget::closeEvent(e);
}
