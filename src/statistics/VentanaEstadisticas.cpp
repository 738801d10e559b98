/*
 * Builds and drives the window behind both statistics lists: a period selector above a table fed
 * by modelo_. A chosen date calls RellenarLista directly, while data changes go through relleno_,
 * which joins a burst into one fill. The helpers for a fill work in order: periodoAceptado checks
 * the period before the computation, and mostrarResultado then puts its rows and caption on
 * screen. Printing and both exports take their contents from the same model. Window and column
 * sizes are designed or stored in twips and converted to pixels for display.
 */
#include "statistics/VentanaEstadisticas.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/Fechas.h"
#include "core/EstadoSesion.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "core/VariosFestivos.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "incidences/FormatoIncidencias.h"
#include "printing/ListaInforme.h"
#include "incidences/SalidaListas.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "statistics/BarraEstadisticas.h"
#include "mainwindow/SelectorPeriodo.h"
#include "mainwindow/AperturaFilas.h"
#include "mainwindow/EscCierra.h"
#include "platform/SinBusqueda.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Counts 15 twips to the pixel, that is 1440 per inch at 96 dots per inch: 1500 twips give 100
// pixels. The division drops any remainder.
int pixelesVentana(int twips) {
    return twips / 15;
}
// How long a burst of changes may last before the list is computed again.
constexpr int EsperaRelleno = 150;
} // namespace

// The order of the steps matters: the table gets its model before its column widths, and the
// widths are set before the closing resize, because sizeHint adds them up.
VentanaEstadisticas::VentanaEstadisticas(ModeloEstadisticas::Tipo tipo, const QString& clase,
                                         const QString& titulo, QSize disenoTwips, QWidget* parent)
    : QWidget(parent), modelo_(tipo), diseno_(disenoTwips),
      porDepartamentos_(tipo == ModeloEstadisticas::PorDepartamentos) {
    setObjectName(clase);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    QToolBar* barra = BarraEstadisticas::Crear(
        this, [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); });

    selector_ = new SelectorPeriodo(this);
    selector_->ponerBanda(true);
    connect(selector_, &SelectorPeriodo::fechaElegida, this, [this] { RellenarLista(); });

    lista_ = new SinBusqueda<QTableView>(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    // A header has sections to resize only once its view has a model, so this comes before the
    // setColumnWidth calls.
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
    // The designed widths, widened where a header (the names of the absence
    // types come from the company) would not fit.
    const QList<int> anchos = modelo_.anchos();
    const QStringList cabeceras = modelo_.cabeceras();
    const QFontMetrics medidas(lista_->horizontalHeader()->font());
    // The wider of the two wins: a design of 1500 twips is 100 pixels, but a header text of 110
    // pixels makes the column 126.
    for (int c = 0; c < anchos.size(); ++c)
        lista_->setColumnWidth(c, std::max(pixelesVentana(anchos.at(c)),
                                           medidas.horizontalAdvance(cabeceras.value(c)) + 16));
    // The clicks go to the model instead of the view's own sorting, because the model keeps the
    // directions and holds the blank and totals rows last.
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { modelo_.ordenarColumna(c); });
    connect(lista_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { abrirEmpleado(i.row()); });
    connect(lista_, &QTableView::clicked, selector_, &SelectorPeriodo::ocultarCalendarios);
    apertura_ = new AperturaFilas(this, [this](QAbstractItemView*, int fila) { abrirEmpleado(fila); },
                                  [this] { selector_->ocultarCalendarios(); });
    apertura_->vigilar(lista_);
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(lista_);

    aceptar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        Utilidades::RestStatusBar();
        CerrarVista(this);
    });
    // Esc presses the button, so both ways of closing run the same handler and restore the status
    // bar.
    EscCierra(this, [b = aceptar_] { b->click(); });

    // The first fill once the window is built and given its period.
    relleno_ = new RellenoDiferido(this, EsperaRelleno, [this] { RellenarLista(); });
    // Scheduled rather than called: RellenarLista is pure virtual in this class and can run only
    // once the derived constructor has finished.
    relleno_->programarEn(0);

    // Kept as a member so that a derived window can add controls through cabecera(); those it
    // appends land after the stretch, at the right edge. raiz takes ownership in addLayout.
    cabecera_ = new QHBoxLayout;
    cabecera_->addWidget(selector_);
    cabecera_->addSpacing(20);
    cabecera_->addStretch(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(aceptar_);
    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera_);
    raiz->addWidget(lista_, 1);
    raiz->addLayout(pie);

    // The month of the first day shown by the grids.
    selector_->ponerPeriodo(Fechas::InicioMes(glbPrimerDia), Fechas::InicioProxMes(glbPrimerDia) - 1);
    resize(sizeHint());
}

// closeEvent does the same two things; repeating them here covers a window destroyed without being
// closed.
VentanaEstadisticas::~VentanaEstadisticas() {
    RegistroVistas::instancia().quitar(this);
    Utilidades::RestStatusBar();
}

// A stored size counts only when both its measures are above zero; otherwise the size comes from
// the design and the current column widths.
QSize VentanaEstadisticas::sizeHint() const {
    if (glbAnchoEstadisticas > 0 && glbAltoEstadisticas > 0)
        return {pixelesVentana(glbAnchoEstadisticas), pixelesVentana(glbAltoEstadisticas)};
    // The designed size, widened to show every column.
    int columnas = 0;
    for (int c = 0; c < modelo_.columnCount(); ++c)
        columnas += lista_->columnWidth(c);
    return {std::max(pixelesVentana(diseno_.width()) + 60, columnas + 60),
            pixelesVentana(diseno_.height()) + 60};
}

void VentanaEstadisticas::conservarEstado(const char* clave) {
    const auto e = EstadoSesion::De<EstadoSesion::Listas>(clave);
    modelo_.orden().compartirNumerico(e->ascNumerico);
    apertura_->compartirPulsado(e->pulsado);
}

int VentanaEstadisticas::desde() const {
    return selector_->desde();
}

int VentanaEstadisticas::hasta() const {
    return selector_->hasta();
}

AmbitoVista VentanaEstadisticas::ambito() const {
    AmbitoVista a;
    a.desde = desde();
    a.hasta = hasta();
    return a;
}

void VentanaEstadisticas::programarRelleno() {
    relleno_->programar();
}

// Validado() gives three outcomes: 1 shows the message and leaves the rows as they are, 2 empties
// the list and plays a sound, and the rest lets the fill go on.
bool VentanaEstadisticas::periodoAceptado(const QString& textoSinFecha) {
    // The fill now starting makes a pending one redundant. It is cancelled even when the period is
    // then rejected.
    relleno_->anular();
    switch (selector_->Validado()) {
    case 1:
        MsgBox(textoSinFecha, Msg::Information | Msg::HelpButton, {}, 1043);
        return false;
    case 2:
        modelo_.vaciar();
        Varios::Sonido(0);
        return false;
    default: return true;
    }
}

// Rows and caption change together, so the period in the title is that of the rows below it. The
// rows are moved out of r where they are shown, so the caller must not read r.filas afterwards.
bool VentanaEstadisticas::mostrarResultado(CalculoEstadisticas::Resultado& r, const QString& caption) {
    using R = CalculoEstadisticas::Resultado;
    switch (r.estado) {
    case R::Fallo:
        if (porDepartamentos_) {
            // The department fill goes on past an error: what it counted is
            // shown with its totals and the new period, and nothing is noted.
            modelo_.poner(std::move(r.filas));
            setWindowTitle(caption);
            // Counted in the model because r.filas has just been moved from. An error before the
            // first row gives false.
            return modelo_.filasEmpleado() > 0;
        }
        // The rows shown before the error stay; the status bar says why.
        Utilidades::PonerTextoStatusBar(QStringLiteral("Hubo errores al presentar los datos estadísticos"));
        return false;
    case R::SinEmpleados:
        // The caption keeps the period of the rows; the department list was
        // cleared before the staff was looked up, the employee list stays.
        if (porDepartamentos_) modelo_.vaciar();
        return false;
    case R::Lleno: break;
    }
    modelo_.poner(std::move(r.filas));
    setWindowTitle(caption);
    return true;
}

QString VentanaEstadisticas::tituloImpresion() const {
    return QStringLiteral("Estadísticas del ") + FormatoIncidencias::FechaMedia(desde()) +
           QStringLiteral(" al ") + FormatoIncidencias::FechaMedia(hasta());
}

// Serves double clicks and apertura_ alike. Errors are caught here because an exception must not
// escape from a slot into Qt's event loop.
void VentanaEstadisticas::abrirEmpleado(int fila) {
    ErrorScope pila("frmEstadisticas \\ ListView1_DblClick");
    try {
        // The blank and totals rows can be clicked too, but belong to no employee.
        if (!modelo_.esFilaEmpleado(fila)) return;
        const int id = modelo_.empleadoEn(fila);
        // The option picks the target: the individual statistics receive the whole period, the
        // annual view only its first day.
        if (glbOpciones.DblClickStatInd)
            Ventanas::IrStatIndividual(id, desde(), hasta());
        else
            Ventanas::IrAnual(id, desde(), 0);
    } catch (...) {
        manejarYSeguir();
    }
}

// The title is added to the model's contents here, through the virtual tituloImpresion, so a
// derived window can word its own. The header is passed along for the widths the user sees.
bool VentanaEstadisticas::ImprimeMe() {
    return SalidaListas::ImprimirComoSeVe(
        "frmEstadisticas \\ ImprimeMe",
        [this] {
            ContenidoLista c = modelo_.contenido();
            c.titulo = tituloImpresion();
            return c;
        },
        lista_->horizontalHeader());
}

void VentanaEstadisticas::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double VentanaEstadisticas::tamanoFuenteImpresion() const {
    return tamanoFuenteLista(lista_);
}

bool VentanaEstadisticas::exportarHoja() {
    // The period as dates; a box without one is refused by the export.
    const auto texto = [](int dia) {
        return dia > 0 ? QLocale().toString(DiaNumero::aFecha(dia), QLocale::ShortFormat) : QString();
    };
    ExportarListas::PiezasInforme p;
    p.desde = texto(desde());
    p.hasta = texto(hasta());
    p.dpto = dptoHoja();
    // The kind of window goes with the pieces, since both lists share this export; dptoHoja() is
    // empty unless a derived window supplies a department.
    return SalidaListas::ExportarHojaInforme(porDepartamentos_ ? ExportarListas::VentanaInforme::EstadisticasDpto
                                                               : ExportarListas::VentanaInforme::Estadisticas,
                                             p, modelo_.contenido());
}

// Only the list's contents are passed on; unlike the workbook, the text gets no period or
// department from here.
bool VentanaEstadisticas::exportarTexto() {
    return SalidaListas::ExportarTextoLista(modelo_.contenido());
}

void VentanaEstadisticas::closeEvent(QCloseEvent* e) {
    // The size of both statistics windows, kept in the normal state only.
    const QWidget* marco = parentWidget() ? parentWidget() : this;
    // Inside a frame it is the parent that is minimized or maximized, so its state is tested,
    // while the size stored is that of this widget.
    if (!(marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Undone by pixelesVentana at the next opening without loss: 800 pixels are stored as
        // 12000 twips and come back as 800.
        glbAnchoEstadisticas = width() * 15;
        glbAltoEstadisticas = height() * 15;
    }
    Utilidades::RestStatusBar();
    // Leaves the registry before the close completes, after which WA_DeleteOnClose deletes the
    // window.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
