/*
 * Shows the employee list as an editable grid with a tool bar, a record line and a filter mark,
 * and turns clicks and keys into calls on logica_, whose model and table the grid displays.
 * Commands such as sorting, filtering and deleting first close the open cell editor with
 * terminarEdicion, stop if its value is refused, call logica_ and then set the current cell again.
 * Since row numbers change with the order and the filter, an employee is followed by model key or
 * id. Closing asks logica_ first, then stores the window size and refreshes the other windows if
 * something was written.
 */
#include "employees/FrmPrincipalEmpleados.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "employees/AbrirFicha.h"
#include "employees/DelegadoEmpleados.h"
#include "employees/DlgFiltro.h"
#include "employees/ImprimirListadoEmpleados.h"
#include "employees/TablaColumnaFija.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int TwipsPorPixel = 15;

// One tool-bar button: clave becomes the action's object name, by which boton() finds it again,
// ayuda is the tooltip and texto the caption. The texts are read as UTF-8 because of their
// accents.
struct Boton {
    const char* clave;
    const char* ayuda;
    const char* texto;
};
constexpr Boton Botones[] = {
    {"Imprimir", "Imprimir", "Imprimir"},
    {"Exportar", "Exportar a texto", "Texto"},
    {"ExpExcel", "Exportar a Excel", "Excel"},
    {"Nuevo", "Añadir un nuevo empleado", "Nuevo"},
    {"Eliminar", "Eliminar empleado", "Eliminar"},
    {"Restaurar", "Restaurar datos", "Restaurar"},
    {"Ordenar", "Ordenar", "Ordenar"},
    {"Filtrar", "Filtrar", "Filtrar"},
    {"QuitarFiltro", "Quitar el filtro", "Quitar filtro"},
    {"Stat", "Estadistica del empleado", "Estadística"},
};
} // namespace

// The rows are loaded before the widgets are built, and a failed load is handled here so that
// construir() still runs. The cell, the filter mark and the record line come last because they
// need both the widgets and the rows.
FrmPrincipalEmpleados::FrmPrincipalEmpleados(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmPrincipalEmpleados"));
    setWindowTitle(QStringLiteral("Listado Empleados"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ListadoEmpleados);
    // Closing destroys the window, so a pointer to it must not be used after a close that was
    // accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    ErrorScope scope("FrmPrincipalEmpleados \\ Form_Load");
    try {
        logica_.cargar();
    } catch (...) {
        manejarYSeguir();
    }
    construir();
    // The stored size (twips), never narrower than 8535; else the designed one,
    // grown to what this platform's fonts need.
    tamano_ = QSize(std::max(10110 / TwipsPorPixel, 900), std::max(5490 / TwipsPorPixel, 480));
    // Both stored values must be at least 1, or the default of 900 x 480 pixels stays. A stored
    // width of 9000 twips gives 600 pixels, while 8000 is raised to 8535 and gives 569; the height
    // has no such minimum.
    if (glbAnchoEmpleados >= 1 && glbAltoEmpleados >= 1)
        tamano_ = QSize(std::max(glbAnchoEmpleados, 8535) / TwipsPorPixel,
                        glbAltoEmpleados / TwipsPorPixel);
    resize(tamano_);
    if (logica_.modelo().filas() > 0) grid_->setCurrentIndex(logica_.tabla().index(0, 0));
    marcaFiltro();
    actualizarNavegacion();
}

FrmPrincipalEmpleados::~FrmPrincipalEmpleados() = default;

// The order of the steps counts: the actions must exist before boton() can find them to connect,
// and the grid needs its model before the column widths are set and before its selection model is
// connected.
void FrmPrincipalEmpleados::construir() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 4);
    raiz->setSpacing(2);
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const Boton& b : Botones) {
        QAction* a = barra_->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.ayuda));
    }
    raiz->addWidget(barra_);
    // Printing goes through the common print command with the register of views, not straight to
    // imprimir(), which receives its destination from outside.
    connect(boton("Imprimir"), &QAction::triggered, this, [] {
        DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia());
    });
    connect(boton("Exportar"), &QAction::triggered, this, [this] { exportarTexto(); });
    connect(boton("ExpExcel"), &QAction::triggered, this, [this] { exportarHoja(); });
    connect(boton("Nuevo"), &QAction::triggered, this, &FrmPrincipalEmpleados::Nuevo);
    connect(boton("Eliminar"), &QAction::triggered, this, &FrmPrincipalEmpleados::Eliminar);
    connect(boton("Restaurar"), &QAction::triggered, this, &FrmPrincipalEmpleados::Restaurar);
    connect(boton("Ordenar"), &QAction::triggered, this, &FrmPrincipalEmpleados::OrdenarEmpl);
    connect(boton("Filtrar"), &QAction::triggered, this, &FrmPrincipalEmpleados::FiltrarEmpl);
    connect(boton("QuitarFiltro"), &QAction::triggered, this, &FrmPrincipalEmpleados::QuitarFiltro);
    connect(boton("Stat"), &QAction::triggered, this, &FrmPrincipalEmpleados::Estadistica);

    grid_ = new TablaColumnaFija(this);
    grid_->setObjectName(QStringLiteral("DGrid"));
    // A double click opens the employee's card, not the cell's editor.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(300 / TwipsPorPixel);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setModel(&logica_.tabla());
    grid_->ponerDelegado(new DelegadoEmpleados(grid_));
    // The designed widths, or what the caption and a date need in this font.
    const auto& columnas = ColumnasListaEmpleados();
    const QFontMetrics fm(grid_->font());
    const int fecha = fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 12;
    for (int c = 0; c < int(columnas.size()); ++c) {
        const ColumnaLista& col = columnas[std::size_t(c)];
        // The caption gets 16 pixels of room, so a designed width of 600 twips, 40 pixels, grows
        // to 66 under a caption 50 pixels wide. Date columns must also hold a full date.
        int ancho = std::max(col.ancho / TwipsPorPixel,
                             fm.horizontalAdvance(QString::fromUtf8(col.titulo)) + 16);
        if (Varios::EsCampoFecha(col.campo)) ancho = std::max(ancho, fecha);
        grid_->setColumnWidth(c, ancho);
    }
    // The filter lets eventFilter() see the grid's keys before the grid acts on them.
    grid_->installEventFilter(this);
    raiz->addWidget(grid_, 1);
    // The editor is closed before sorting because its cell would otherwise move to another row
    // while open. A refused value leaves the order as it was.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (!grid_->terminarEdicion()) return;
        logica_.ordenar(c);
        grid_->scrollTo(grid_->currentIndex());
        actualizarNavegacion();
    });
    connect(grid_, &QTableView::doubleClicked, this, &FrmPrincipalEmpleados::dobleClic);
    // This belongs to the selection model that setModel() installed above; giving the grid another
    // model would replace it, and the connection would have to be made again.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { actualizarNavegacion(); });
    connect(&logica_.tabla(), &ModeloTablaEmpleados::valorCambiado, this,
            [this] { actualizarNavegacion(); });
    connect(&logica_.tabla(), &QAbstractItemModel::modelReset, this, [this] { actualizarNavegacion(); });

    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(8, 0, 8, 0);
    navegacion_ = new QLabel(this);
    navegacion_->setObjectName(QStringLiteral("ctlADO"));
    navegacion_->setMinimumWidth(4005 / TwipsPorPixel);
    navegacion_->setFrameShape(QFrame::StyledPanel);
    agrega_ = new QPushButton(QStringLiteral("+"), this);
    agrega_->setObjectName(QStringLiteral("cmdAgrega"));
    agrega_->setToolTip(QStringLiteral("Nuevo empleado"));
    agrega_->setFixedSize(24, 24);
    label5_ = new QLabel(QStringLiteral("Filtrado\n(clic para mostrar todos)"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setAlignment(Qt::AlignCenter);
    label5_->setStyleSheet(QStringLiteral("color: #FF0000;"));
    label5_->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so eventFilter() catches the mouse release and removes the
    // filter.
    label5_->installEventFilter(this);
    cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("cmdCerrar"));
    pie->addWidget(navegacion_);
    pie->addWidget(agrega_);
    pie->addWidget(label5_);
    pie->addStretch();
    pie->addWidget(cerrar_);
    raiz->addLayout(pie);
    connect(agrega_, &QPushButton::clicked, this, &FrmPrincipalEmpleados::Nuevo);
    connect(cerrar_, &QPushButton::clicked, this, &FrmPrincipalEmpleados::cerrar);
    setStyleSheet(QStringLiteral("FrmPrincipalEmpleados { background-color: #E5ECF2; }"));
    setAutoFillBackground(true);
    // A holiday dragged out of the holidays window and dropped here goes back to it.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(grid_),
                       static_cast<QWidget*>(grid_->fija()), static_cast<QWidget*>(barra_)})
        ArrastreFestivos::RecibirEn(w);
}

// Looks the action up by object name among the children of the tool bar. A key that is not in
// Botones gives null, and the callers use the result without a test, so the keys must match the
// table exactly.
QAction* FrmPrincipalEmpleados::boton(const QString& clave) const {
    return barra_->findChild<QAction*>(clave);
}

// Shows the red label and the button that removes the filter only while there is one. It reads the
// state when called, so it has to be called after each step that may set or drop the filter.
void FrmPrincipalEmpleados::marcaFiltro() {
    const bool f = logica_.filtrado();
    label5_->setVisible(f);
    boton("QuitarFiltro")->setVisible(f);
}

// Rows count from 0 and the text from 1: row 2 of 12 shows "Registro 3 de 12 - " and the nickname.
// Without a current cell it shows 0 and no nickname, and a row past the end of the model is not
// looked up.
void FrmPrincipalEmpleados::actualizarNavegacion() {
    ModeloEmpleados& m = logica_.modelo();
    const int fila = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    QString apodo;
    if (fila >= 0 && fila < m.filas()) apodo = m.empleadoEnFila(fila).apodo();
    // The nickname goes in last, so a "%1" typed in it is not taken for a place to fill.
    navegacion_->setText(QStringLiteral("Registro %1 de %2 - %3")
                             .arg(fila >= 0 ? fila + 1 : 0)
                             .arg(m.filas())
                             .arg(apodo));
}

// Puts the current cell on the row that holds this key now, in the same column. A key that is not
// among the rows shown leaves the cell where it is; without a current cell the column is -1 and
// becomes 0.
void FrmPrincipalEmpleados::irAClave(int clave) {
    const int fila = logica_.modelo().fila(clave);
    if (fila < 0) return;
    const int col = std::max(0, grid_->currentIndex().column());
    grid_->setCurrentIndex(logica_.tabla().index(fila, col));
    grid_->scrollTo(grid_->currentIndex());
}

void FrmPrincipalEmpleados::Nuevo() {
    ErrorScope scope("FrmPrincipalEmpleados \\ cmdAgrega_Click");
    try {
        grid_->setFocus();
        // A refused value stops here, before a row is added, so the planner can correct it first.
        if (!grid_->terminarEdicion()) return;
        const int fila = logica_.nuevo();
        // Asked again because starting a new employee may change the filter.
        marcaFiltro();
        const QModelIndex i = logica_.tabla().index(fila, 0);
        grid_->setCurrentIndex(i);
        grid_->scrollTo(i);
        grid_->edit(i);
    } catch (const KvError& e) {
        glbErrores.ManejoError();
        MsgBox(QStringLiteral("Excepción nº: %1.%2\nNo fue posible añadir un nuevo empleado")
                   .arg(e.numero())
                   .arg(e.descripcion()),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
    }
}

void FrmPrincipalEmpleados::Eliminar() {
    ErrorScope scope("FrmPrincipalEmpleados \\ Eliminar");
    try {
        if (!grid_->terminarEdicion()) return;
        // Row and column are read before the deletion, which can move or clear the current cell.
        const int fila = grid_->currentIndex().row();
        const int col = std::max(0, grid_->currentIndex().column());
        if (!logica_.eliminar(fila)) return;
        const int filas = logica_.modelo().filas();
        // The cell stays at the same row number, now the next employee, or moves up when the last
        // row went: deleting row 4 of 5 leaves 4 rows, and min(4, 3) gives row 3.
        if (filas > 0) grid_->setCurrentIndex(logica_.tabla().index(std::min(fila, filas - 1), col));
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::OrdenarEmpl() {
    ErrorScope scope("FrmPrincipalEmpleados \\ OrdenarEmpl");
    try {
        if (!grid_->terminarEdicion()) return;
        logica_.ordenar(std::max(0, grid_->currentIndex().column()));
        grid_->scrollTo(grid_->currentIndex());
        actualizarNavegacion();
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::FiltrarEmpl() {
    ErrorScope scope("FrmPrincipalEmpleados \\ FiltrarEmpl");
    try {
        // With one row or none there is nothing to narrow down, so the dialog does not open.
        if (logica_.modelo().filas() <= 1 || !grid_->terminarEdicion()) return;
        const QModelIndex actual = grid_->currentIndex();
        // The key is taken before filtering because row numbers change with it; 0 means that there
        // was no current cell.
        const int clave = actual.isValid() ? logica_.modelo().clave(actual.row()) : 0;
        const int campo = ModeloTablaEmpleados::campoDeColumna(std::max(0, actual.column()));
        const std::optional<FiltroEmpleado> f = DlgFiltro::pedir(this, campo);
        if (!f) return;
        logica_.filtrar(*f);
        marcaFiltro();
        // The cell stays on its employee when he passes the filter and goes to the first row when
        // he does not. With no rows left there is no cell to set.
        if (clave != 0 && logica_.modelo().fila(clave) >= 0) irAClave(clave);
        else if (logica_.modelo().filas() > 0) grid_->setCurrentIndex(logica_.tabla().index(0, 0));
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::QuitarFiltro() {
    ErrorScope scope("FrmPrincipalEmpleados \\ QuitarFiltro");
    try {
        if (logica_.modelo().total() == 0 || !grid_->terminarEdicion()) return;
        const QModelIndex actual = grid_->currentIndex();
        const int clave = actual.isValid() ? logica_.modelo().clave(actual.row()) : 0;
        logica_.quitarFiltro();
        marcaFiltro();
        // The employee who was current under the filter stays current in the longer list, usually
        // at another row number.
        if (clave != 0) irAClave(clave);
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::Restaurar() {
    ErrorScope scope("FrmPrincipalEmpleados \\ Restaurar");
    try {
        logica_.restaurar();
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::Estadistica() {
    ErrorScope scope("FrmPrincipalEmpleados \\ Stat");
    try {
        const QModelIndex i = grid_->currentIndex();
        // Without a current cell the first row is used. In an empty list row 0 is already past the
        // end, so the next test leaves.
        const int fila = i.isValid() ? i.row() : 0;
        if (fila >= logica_.modelo().filas()) return;
        const int id = logica_.modelo().empleadoEnFila(fila).id;
        // The statistics run from the first shift to the last one that BaseDatos gives, not over a
        // period chosen here.
        Ventanas::IrStatIndividual(id, BaseDatos::PrimerTurno(), BaseDatos::UltimoTurno());
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::cerrar() {
    // In the main window the frame closes, and asks this window first.
    if (QWidget* marco = parentWidget()) marco->close();
    else close();
}

void FrmPrincipalEmpleados::dobleClic(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= logica_.modelo().filas()) return;
    const int id = logica_.modelo().empleadoEnFila(index.row()).id;
    // A row whose id is not positive has no card to open, so the double click does nothing there.
    if (id > 0) abrirFicha(id);
}

// Returns true on both paths, also when a refused cell value stopped the export, so the result
// does not tell whether anything was exported.
bool FrmPrincipalEmpleados::exportarHoja() {
    if (!grid_->terminarEdicion()) return true;
    logica_.exportarHoja();
    return true;
}

bool FrmPrincipalEmpleados::exportarTexto() {
    if (!grid_->terminarEdicion()) return true;
    logica_.exportarTexto();
    return true;
}

void FrmPrincipalEmpleados::refrescarTodo() {
    // closeEvent() sets cerrando_ before it refreshes the windows, so a refresh that comes back to
    // this one does not reload a list that is going away.
    if (cerrando_) return;
    ErrorScope scope("FrmPrincipalEmpleados \\ refrescarTodo");
    try {
        ModeloEmpleados& m = logica_.modelo();
        // The current cell stays on its employee; when he is gone, on the first row.
        const QModelIndex actual = grid_->currentIndex();
        // The id is remembered rather than the key, because the list may be read again below;
        // claveDeId() then finds the key that belongs to it. 0 stands for no current employee.
        const int id = actual.isValid() && actual.row() < m.filas() ? m.empleadoEnFila(actual.row()).id : 0;
        const int col = std::max(0, actual.column());
        if (m.hayCambios()) {
            // A list with edits of its own keeps them; only the employees
            // deleted elsewhere go from it.
            if (m.quitarAusentes() == 0) return;
            logica_.tabla().recargar();
        } else {
            // Otherwise it reads the company again.
            const std::optional<FiltroEmpleado> f = m.filtro();
            // The copy of the filter was taken before loading, so it can be applied again whatever
            // cargar() does to the model's own.
            logica_.cargar();
            if (f) logica_.filtrar(*f);
        }
        marcaFiltro();
        const int clave = id != 0 ? m.claveDeId(id) : 0;
        // An employee who is gone, or whom the filter now hides, gives way to the first row in the
        // same column.
        if (clave != 0 && m.fila(clave) >= 0) irAClave(clave);
        else if (m.filas() > 0) grid_->setCurrentIndex(logica_.tabla().index(0, col));
        actualizarNavegacion();
    } catch (...) {
        manejarYSeguir();
    }
}

void FrmPrincipalEmpleados::imprimir(DestinoImpresion& d) {
    grid_->terminarEdicion(); // a refused value is told and left out
    ImprimirListadoEmpleados p(logica_.filasImprimir(), logica_.varAnchuras, logica_.filtrado());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each override cursor must be taken off once. The destructor does it on leaving, also when
    // printing throws, so the wait cursor cannot stay behind.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    p.ImprListEmpl(d);
}

double FrmPrincipalEmpleados::tamanoFuenteImpresion() const {
    // Qt gives the size in points, and -1 when the font was set in pixels.
    return grid_->font().pointSizeF();
}

// Serves two objects: the filter label, for its click, and the grid, for its keys. Returning true
// keeps the event from the widget; whatever is not handled goes on to the base class.
bool FrmPrincipalEmpleados::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == label5_ && e->type() == QEvent::MouseButtonRelease) {
        QuitarFiltro();
        return true;
    }
    if (objeto != grid_ || e->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QModelIndex i = grid_->currentIndex();
    if (!i.isValid()) return QWidget::eventFilter(objeto, e);
    QAbstractItemModel& m = logica_.tabla();
    // The comparison is exact, so Ctrl+Shift+C, for example, is not taken for a copy.
    if (k->modifiers() == Qt::ControlModifier) {
        switch (k->key()) {
        case Qt::Key_2:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
            // A key the open editor left for the grid first writes it.
            if (!grid_->terminarEdicion()) return true;
            break;
        default: break;
        }
        switch (k->key()) {
        case Qt::Key_2: // the same column of the row above; nothing on the top visible row
            if (i.row() > 0 && i.row() != grid_->rowAt(0))
                m.setData(i, m.index(i.row() - 1, i.column()).data(Qt::EditRole));
            return true;
        case Qt::Key_C:
            QApplication::clipboard()->setText(i.data(Qt::EditRole).toString().trimmed());
            return true;
        case Qt::Key_V:
            // The whole clipboard text goes into the current cell through the model's setData(),
            // the same way as the other values written here.
            m.setData(i, QApplication::clipboard()->text().trimmed());
            return true;
        case Qt::Key_X:
            // The clipboard is filled before the cell is emptied, since afterwards the text would
            // be gone.
            QApplication::clipboard()->setText(i.data(Qt::EditRole).toString().trimmed());
            m.setData(i, QString());
            return true;
        default: break;
        }
    }
    if (k->modifiers() == Qt::NoModifier) {
        if (k->key() == Qt::Key_Escape) { // an open cell editor takes its own Esc first
            cerrar();
            return true;
        }
        // Delete removes the employee of the row, not the text of the cell. A key that carries a
        // modifier does not get here.
        if (k->key() == Qt::Key_Delete) {
            Eliminar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void FrmPrincipalEmpleados::closeEvent(QCloseEvent* e) {
    ErrorScope scope("FrmPrincipalEmpleados \\ Form_QueryUnload");
    // Starts as true, so a failure inside QueryUnload() that is handled below does not hold the
    // window open.
    bool cerrar = true;
    try {
        // An open editor hands its text over first; a refused one keeps the window.
        if (!grid_->terminarEdicion()) {
            e->ignore();
            return;
        }
        cerrar = logica_.QueryUnload();
    } catch (...) {
        manejarYSeguir();
    }
    if (!cerrar) {
        // Takes the planner to the row that was refused, so he sees what keeps the window open; 0
        // means that no row is to blame.
        if (logica_.claveRechazada() != 0) irAClave(logica_.claveRechazada());
        e->ignore();
        return;
    }
    cerrando_ = true;
    QWidget* marco = parentWidget() ? parentWidget() : this;
    // The size is stored only from a normal frame, since a minimized or maximized one would give a
    // useless size for the next opening. 900 pixels are stored as 13500 twips, which the
    // constructor divides back to 900.
    if (!(marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        glbAnchoEmpleados = width() * TwipsPorPixel;
        glbAltoEmpleados = height() * TwipsPorPixel;
    }
    // The other windows are refreshed only when this list wrote something. A failure there is
    // handled here, so the close still goes on to the base class.
    if (logica_.escrito()) {
        try {
            Ventanas::RellenaFormularios();
        } catch (...) {
            manejarYSeguir();
        }
    }
    QWidget::closeEvent(e);
}
