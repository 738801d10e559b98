/*
 * Shows the statistics window for one incidence type over a period: a type list on the left, a
 * period selector above and a table of results. Choosing a type or a date leads to RellenarLista,
 * which checks the period, has EstadInci::Calcular do the counting and hands the rows to modelo_.
 * Printing, exporting and opening an employee then work from that model. Two members steer the
 * selection: rellenando_ silences row changes made by the code, and ultimoTipo_ drops repeated
 * choices of the same row.
 */
#include "incidences/frmEstadInci.h"

#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/FechasFestivos.h"
#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "core/VariosFestivos.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"
#include "incidences/SalidaEstadInci.h"
#include "platform/SinBusqueda.h"
#include "printing/ListaInforme.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "mainwindow/AperturaFilas.h"
#include "mainwindow/EscCierra.h"
#include "mainwindow/SelectorPeriodo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double TwipsPorPixel = 15.0;

// Truncates rather than rounds: 1395 twips give 93 pixels, and 10660 give 710.
int pixeles(int twips) {
    return int(twips / TwipsPorPixel);
}

// The hourglass pointer for the life of the scope.
struct RelojArena {
    // Qt stacks override cursors, so each set needs its restore; the destructor does it on early
    // returns and exceptions too.
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// construir must come first, as cargar fills the selector and the list made there.
frmEstadInci::frmEstadInci(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    construir();
    cargar();
}

// Unregisters here as well as in closeEvent, which does not run when the window is destroyed
// without being closed.
frmEstadInci::~frmEstadInci() {
    RegistroVistas::instancia().quitar(this);
    Utilidades::RestStatusBar();
}

void frmEstadInci::construir() {
    setWindowTitle(QString::fromUtf8(TituloDiseno));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasIncidencias);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* imprimir = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QStringLiteral("Imprimir"));
    imprimir->setToolTip(QStringLiteral("Imprime la estadistica actual"));
    QAction* exportar = barra->addAction(style()->standardIcon(QStyle::SP_FileIcon),
                                         QStringLiteral("Exportar"));
    exportar->setToolTip(QStringLiteral("Exporta en formato texto"));
    QAction* excel = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                      QStringLiteral("Excel"));
    excel->setToolTip(QStringLiteral("Exportar a Excel"));
    // Printing is offered as the main window offers it (not without a printer).
    if (IVentanaPrincipal* p = VentanaPrincipal())
        if (QWidget* marco = p->ventana())
            if (auto* mnu = marco->findChild<QAction*>(QStringLiteral("mnuImprimir")))
                imprimir->setEnabled(mnu->isEnabled());
    connect(imprimir, &QAction::triggered, this,
            [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); });
    connect(exportar, &QAction::triggered, this,
            [] { DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia()); });
    connect(excel, &QAction::triggered, this,
            [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); });

    selector_ = new SelectorPeriodo(this);
    connect(selector_, &SelectorPeriodo::fechaElegida, this, [this] { RellenarLista(); });

    lblInci_ = new QLabel(QStringLiteral("Incidencia"), this);
    lblInci_->setObjectName(QStringLiteral("lblInci"));
    QFont negrita = lblInci_->font();
    negrita.setBold(true);
    negrita.setPointSize(12);
    lblInci_->setFont(negrita);

    auto* label2 = new QLabel(QStringLiteral("Elija un Tipo de Incidencia"), this);
    QFont l2 = label2->font();
    l2.setBold(true);
    label2->setFont(l2);
    label2->setAlignment(Qt::AlignCenter);

    tipos_ = new SinBusqueda<QListWidget>(this);
    tipos_->setObjectName(QStringLiteral("ListIncis"));
    QFont ft = tipos_->font();
    ft.setPointSizeF(9.75);
    tipos_->setFont(ft);
    tipos_->setFixedWidth(pixeles(1395) + 40);
    connect(tipos_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { elegirTipo(tipos_->row(it)); });
    // A mouse click can reach elegirTipo through both signals, an arrow key only through this one;
    // the second call for the same row is dropped there by ultimoTipo_.
    connect(tipos_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (!rellenando_) elegirTipo(fila);
    });

    lista_ = new SinBusqueda<QTableView>(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setModel(&modelo_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(lista_->fontMetrics().height() + 6);
    lista_->setShowGrid(false);
    lista_->setWordWrap(false);
    lista_->horizontalHeader()->setSectionsClickable(true);
    lista_->horizontalHeader()->setHighlightSections(false);
    lista_->horizontalHeader()->setSortIndicatorShown(false);
    for (int c = 0; c < ModeloEstadInci::NumColumnas; ++c)
        lista_->setColumnWidth(c, pixeles(ModeloEstadInci::Anchos().at(c)));
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modelo_.ordenarColumna(c); });
    connect(lista_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { abrirEmpleado(i.row()); });
    auto* apertura = new AperturaFilas(this, [this](QAbstractItemView*, int fila) { abrirEmpleado(fila); },
                                       [this] { selector_->ocultarCalendarios(); });
    apertura->vigilar(lista_);
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(lista_);

    aceptar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        Utilidades::RestStatusBar();
        CerrarVista(this);
    });
    // The callback clicks the button, so this way out runs the same steps as pressing Cerrar.
    EscCierra(this, [b = aceptar_] { b->click(); });

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(selector_);
    cabecera->addSpacing(30);
    cabecera->addWidget(lblInci_, 1, Qt::AlignLeft | Qt::AlignVCenter);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(label2);
    izquierda->addWidget(tipos_, 1);

    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addWidget(lista_, 1);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(aceptar_);

    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera);
    raiz->addLayout(centro, 1);
    raiz->addLayout(pie);

    resize(sizeHint());
}

// In pixels this comes to 770 by 475: 710 and 415 from the twips, plus 60 each way.
QSize frmEstadInci::sizeHint() const {
    // The design size, widened at load to show every column.
    return {pixeles(10660) + 60, pixeles(6225) + 60};
}

void frmEstadInci::cargar() {
    ErrorScope pila("frmEstadInci \\ Form_Load");
    try {
        // The period opens as the whole month of glbPrimerDia: its last day is the one before the
        // next month begins.
        selector_->ponerPeriodo(Fechas::InicioMes(glbPrimerDia), Fechas::InicioProxMes(glbPrimerDia) - 1);

        std::vector<const clsIncidencia*> lista;
        for (const auto& e : glbColIncid)
            lista.push_back(&e.second);
        std::stable_sort(lista.begin(), lista.end(), [](const clsIncidencia* a, const clsIncidencia* b) {
            return Collation::comparar(a->Nombre, b->Nombre) < 0;
        });
        rellenando_ = true;
        for (const clsIncidencia* inc : lista) {
            auto* it = new QListWidgetItem(inc->Nombre, tipos_);
            it->setData(Qt::UserRole, inc->Id);
        }
        rellenando_ = false;
        // No row is -1, so elegirTipo(0) below is not taken for a repeat.
        ultimoTipo_ = -1;
        if (tipos_->count() > 0) {
            rellenando_ = true;
            // Selecting the row under the flag keeps the signal from loading the table, so the
            // first fill happens once, through elegirTipo.
            tipos_->setCurrentRow(0);
            rellenando_ = false;
            elegirTipo(0);
        }
    } catch (...) {
        // An exception may leave the flag set, which would make the window ignore later row
        // changes.
        rellenando_ = false;
        manejarYSeguir();
    }
}

// Gives 0 when no type is selected, which RellenarLista takes as nothing to count.
int frmEstadInci::tipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

QString frmEstadInci::nombreTipoElegido() const {
    const QListWidgetItem* it = tipos_->currentItem();
    return it ? it->text() : QString();
}

// Makes a row the chosen type and refills the table. Rows out of range and the row already chosen
// are ignored, though the calendars are hidden in each case.
void frmEstadInci::elegirTipo(int fila) {
    ErrorScope pila("frmEstadInci \\ ListIncis_Click");
    try {
        selector_->ocultarCalendarios();
        if (fila < 0 || fila >= tipos_->count() || fila == ultimoTipo_) return;
        // tipoElegido reads the current item, so the selection has to be on this row before
        // RellenarLista runs.
        if (tipos_->currentRow() != fila) {
            rellenando_ = true;
            tipos_->setCurrentRow(fila);
            rellenando_ = false;
        }
        RellenarLista();
        lblInci_->setText(tipos_->item(fila)->text());
        ultimoTipo_ = fila;
    } catch (...) {
        rellenando_ = false;
        manejarYSeguir();
    }
}

int frmEstadInci::desde() const {
    return selector_->desde();
}

int frmEstadInci::hasta() const {
    return selector_->hasta();
}

int frmEstadInci::Validado() const {
    return EstadInci::Validado(desde(), hasta());
}

// Sets both dates and then refills. cargar sets the selector directly instead, since elegirTipo
// does the first fill.
void frmEstadInci::ponerPeriodo(int desde, int hasta) {
    selector_->ponerPeriodo(desde, hasta);
    RellenarLista();
}

// Recounts the chosen type over the chosen period. The table is emptied before counting and the
// title changes only after a full result, so a failed count leaves an empty table under the
// earlier title.
void frmEstadInci::RellenarLista() {
    ErrorScope pila("frmEstadInci \\ RellenarLista");
    try {
        switch (Validado()) {
        // Code 1 leaves the present rows in place, while code 2 empties the table.
        case 1:
            MsgBox(QStringLiteral("Ha ocurrido un error. Compruebe si las fechas del intervalo son "
                                  "correctas"),
                   Msg::Information | Msg::HelpButton, {}, 1043);
            return;
        case 2:
            modelo_.vaciar();
            Varios::Sonido(0);
            return;
        default: break;
        }
        EstadInci::Resultado r;
        {
            // This block ends before the outcome is examined, so the normal cursor is back and the
            // progress bar object is gone when a message box opens.
            RelojArena reloj;
            modelo_.vaciar();
            // Lets the emptied table repaint before the count. User input is held back so that a
            // click cannot start a second fill inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const int tipo = tipoElegido();
            if (tipo <= 0) return; // a company without incidence types: nothing to count
            BarraProgresoPrincipal barra;
            // Name lookup and progress are passed as callbacks; the one for progress refers to
            // barra, which lives until the block ends.
            r = EstadInci::Calcular(
                glbConexion, tipo, desde(), hasta(), glbOpciones.MostrarNombre,
                [](int id) { return BaseDatos::BuscaApodoONombre(id); },
                [&barra](int p) { barra.poner(p); });
        }
        switch (r.estado) {
        case EstadInci::Resultado::SinEmpleados:
            MsgBox(QStringLiteral("No trabaja ningún empleado en este periodo"), Msg::Information);
            return;
        case EstadInci::Resultado::Fallo:
            MsgBox(QStringLiteral("Excepción nº %1\r\n%2").arg(r.numeroError).arg(r.descripcionError),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
            return;
        case EstadInci::Resultado::Lleno: break;
        }
        // SinEmpleados and Fallo have returned by now. The rows are moved out, so r.filas must not
        // be read afterwards.
        modelo_.poner(std::move(r.filas));
        setWindowTitle(QStringLiteral("Estadísticas Incidencias (") +
                       FormatoIncidencias::FechaLarga(desde()) + QStringLiteral(" al ") +
                       FormatoIncidencias::FechaLarga(hasta()) + QLatin1Char(')'));
    } catch (...) {
        manejarYSeguir();
    }
}

// Opens one of two views for the employee of the row, as the options say; rows that esFilaEmpleado
// rejects are ignored. The individual statistics get the whole period, the annual view only its
// first day and the type.
void frmEstadInci::abrirEmpleado(int fila) {
    ErrorScope pila("frmEstadInci \\ ListView1_DblClick");
    try {
        if (!modelo_.esFilaEmpleado(fila)) return;
        const int id = modelo_.empleadoEn(fila);
        if (glbOpciones.DblClickStatInd)
            Ventanas::IrStatIndividual(id, desde(), hasta());
        else
            Ventanas::IrAnual(id, desde(), tipoElegido());
    } catch (...) {
        manejarYSeguir();
    }
}

bool frmEstadInci::ImprimeMe() {
    return SalidaListas::ImprimirComoSeVe(
        "frmEstadInci \\ ImprimeMe",
        [this] { return SalidaEstadInci::Impresion(modelo_, nombreTipoElegido(), desde(), hasta()); },
        lista_->horizontalHeader());
}

void frmEstadInci::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double frmEstadInci::tamanoFuenteImpresion() const {
    return tamanoFuenteLista(lista_);
}

bool frmEstadInci::exportarHoja() {
    return SalidaListas::ExportarHojaLista(
        SalidaEstadInci::Hoja(modelo_, nombreTipoElegido(), desde(), hasta()));
}

// Unlike the sheet, the text is made from the model alone, without being given the type or the
// period.
bool frmEstadInci::exportarTexto() {
    return SalidaListas::ExportarTextoLista(SalidaEstadInci::Texto(modelo_));
}

void frmEstadInci::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    // WA_DeleteOnClose deletes the window later, from the event loop, so it leaves the registry
    // now and cannot be found there while it waits. The destructor repeats the call.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
