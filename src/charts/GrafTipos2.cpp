/*
 * Shows the shift-type chart a page of employees at a time. abrir counts the choice, parks the
 * result in a static slot and asks for the view; crearPendiente takes it from there into the
 * constructor. The full table stays in matriz_: paginar works out from the width how many
 * employees fit, sectorizar copies that slice to the chart, and ponerEje scales the axis from the
 * whole table. Changes elsewhere go through a deferred recount that keeps the choice and the page.
 */
#include "charts/GrafTipos2.h"

#include "charts/BarraGrafico.h"
#include "charts/GraficoKv.h"
#include "charts/ImpresionGrafico.h"
#include "charts/PaginacionTipos.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"
#include "mainwindow/EscCierra.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QLocale>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int EsperaRefrescoTipos = 300;
constexpr qint64 DuracionTipTipos = 4000;
constexpr int TwipsTipos = 15;

// The chart waiting for its window: the counting step leaves it here just
// before the window is made.
struct Pendiente {
    CuentaTiposTurno::Eleccion eleccion;
    TablaGrafico matriz;
};
// The slot that hands the counted chart from abrir to crearPendiente. It is empty except while
// abrir is opening the view.
std::optional<Pendiente>& pendiente() {
    static std::optional<Pendiente> p;
    return p;
}

QString textoFecha(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QLocale::ShortFormat);
}
} // namespace

// Returns null when nothing has been counted, so the view can't be made except through abrir. The
// slot is emptied before the window is built, so one count serves one window.
IVista* GrafTipos2::crearPendiente() {
    if (!pendiente()) return nullptr;
    Pendiente p = std::move(*pendiente());
    pendiente().reset();
    return new GrafTipos2(std::move(p.eleccion), std::move(p.matriz));
}

// The count comes first: if it throws, no window is opened. The second reset clears the slot when
// opening the view didn't use it, so that a stale chart can't turn up later. The result is null if
// the view obtained isn't a GrafTipos2.
GrafTipos2* GrafTipos2::abrir(const CuentaTiposTurno::Eleccion& eleccion) {
    pendiente() = Pendiente{eleccion, CuentaTiposTurno::matriz(eleccion, CuentaTiposTurno::contar(glbConexion, eleccion))};
    IVista* v = Ventanas::AbrirVista(QString::fromLatin1(Clase));
    pendiente().reset();
    return dynamic_cast<GrafTipos2*>(v);
}

GrafTipos2::GrafTipos2(CuentaTiposTurno::Eleccion eleccion, TablaGrafico matriz, QWidget* parent)
    : QWidget(parent), eleccion_(std::move(eleccion)), matriz_(std::move(matriz)) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GraficoTipos);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(229, 236, 242));
    setPalette(pal);
    reloj_.start();

    grafico_ = new GraficoKv(this);
    // Holidays dragged out of the holidays window go back there, from the
    // window or the chart.
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(grafico_->findChild<QGraphicsView*>());
    grafico_->ponerLeyendaVisible(false);
    grafico_->ponerFuenteCategorias(font().pointSizeF());
    grafico_->ponerFondoTrama(QColor(255, 254, 229), true);
    connect(grafico_, &GraficoKv::PuntoElegido, this, &GrafTipos2::PuntoElegido);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QStringLiteral("HScroll1"));
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) { sectorizar(v); });

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(200 / TwipsTipos, 0, 200 / TwipsTipos, 4);
    raiz->setMenuBar(BarraGrafico::Crear(this, [this] { grafico_->guardarImagen(); }));
    raiz->addWidget(grafico_, 1);
    raiz->addWidget(scroll_);

    EscCierra(this);
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    // Polled every half second, so a tip goes between 4 and about 4.5 seconds after the click. A
    // tickTip_ of -1 means that no tip is waiting to expire.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (tickTip_ >= 0 && reloj_.elapsed() > tickTip_ + DuracionTipTipos) {
            grafico_->setToolTip(QString());
            QToolTip::hideText();
            tickTip_ = -1;
        }
    });
    timer_->start();
    refresco_ = new RellenoDiferido(this, EsperaRefrescoTipos, [this] { recontar(); });

    setWindowTitle(QStringLiteral("Gráfico Empleados-Tipos de Turno (") + textoFecha(eleccion_.desde) +
                   QStringLiteral(" a ") + textoFecha(eleccion_.hasta) + QLatin1Char(')'));
    resize(sizeHint());
    paginar();
    ponerEje();
}

// closeEvent also takes the window off the registry; doing it here covers a window destroyed
// without being closed, which would leave a dangling pointer there.
GrafTipos2::~GrafTipos2() {
    RegistroVistas::instancia().quitar(this);
}

// The maximum is taken over the whole table, not the page on show, so bars keep the same scale
// while scrolling. Row 0 and column 0 hold texts and are skipped. With a largest count of 12 the
// axis ends at 20.
void GrafTipos2::ponerEje() {
    int mayor = 0;
    for (std::size_t f = 1; f < matriz_.size(); ++f)
        for (int c = 1; c < matriz_[f].size(); ++c) mayor = std::max(mayor, matriz_[f][c].toInt());
    grafico_->ponerEjeValores(0, CuentaTiposTurno::maximoEje(mayor), 10);
    for (int s = 1; s < int(matriz_.empty() ? 0 : matriz_[0].size()); ++s) grafico_->ponerBordeSerie(s, Qt::black);
}

// Measured once and kept, with -1 for not yet measured. A recount can't make it stale, because the
// names come from eleccion_, which stays the same for the life of the window. The result is in
// units of 1/15 pixel, like the width paginar passes with it.
int GrafTipos2::anchoNombreMaximo() {
    if (anchoNombre_ >= 0) return anchoNombre_;
    const QFontMetrics fm(font());
    int mayor = 0;
    for (std::size_t f = 1; f < matriz_.size(); ++f)
        mayor = std::max(mayor, fm.horizontalAdvance(matriz_[f].value(0)) * TwipsTipos);
    anchoNombre_ = mayor;
    return mayor;
}

void GrafTipos2::paginar() {
    ErrorScope scope("GrafTipos2 \\ Form_Resize");
    const int empleados = int(matriz_.size()) - 1;
    // Takes off the two side margins of the layout, 13 pixels each, and converts to the same units
    // as the names: a width of 760 gives (760 - 26) * 15 = 11010.
    const int ancho = (width() - 400 / TwipsTipos) * TwipsTipos;
    // A name of a few letters still leaves room for its bars.
    const auto p = PaginacionTipos::paginar(ancho, std::max(anchoNombreMaximo(), 600), empleados);
    if (!p) return;
    porPagina_ = p->porPagina;
    {
        // A new range can move the scroll bar's value, and its signal would cut a page halfway
        // through these settings. With signals blocked, the page is cut once, by the call below.
        const QSignalBlocker b(scroll_);
        scroll_->setRange(0, p->maximo);
        scroll_->setPageStep(p->pasoGrande);
        scroll_->setVisible(p->barra);
        if (!p->barra) scroll_->setValue(0);
    }
    sectorizar(p->barra ? inicial_ : 0);
}

void GrafTipos2::sectorizar(int inicial) {
    ErrorScope scope("GrafTipos2 \\ sectorizar");
    const int empleados = int(matriz_.size()) - 1;
    // The first employee is brought into range before use, as the loop below indexes matriz_
    // without a check and relies on inicial_ + porPagina_ not passing the number of employees.
    inicial_ = PaginacionTipos::primero(inicial, porPagina_, empleados);
    if (scroll_->value() != inicial_) {
        // Without the block, setting the value would call sectorizar again through valueChanged.
        const QSignalBlocker b(scroll_);
        scroll_->setValue(inicial_);
    }
    if (porPagina_ <= 0) return;
    TablaGrafico pagina;
    pagina.push_back(matriz_[0]);
    // inicial_ counts employees from 0 while row 0 of the table is the heading, hence k from 1:
    // with inicial_ 5 and porPagina_ 4 the page takes rows 6 to 9.
    for (int k = 1; k <= porPagina_; ++k) pagina.push_back(matriz_[std::size_t(inicial_ + k)]);
    grafico_->ponerDatos(pagina);
}

void GrafTipos2::PuntoElegido(int serie, int punto) {
    ErrorScope scope("GrafTipos2 \\ MSChart1_PointSelected");
    grafico_->ponerColumna(serie);
    grafico_->ponerFila(punto);
    const QString tip = CuentaTiposTurno::tip(grafico_->valorActual(), grafico_->nombreSerie(serie));
    grafico_->setToolTip(tip);
    if (!tip.isEmpty()) QToolTip::showText(QCursor::pos(), tip, grafico_);
    tickTip_ = reloj_.elapsed();
}

void GrafTipos2::recontar() {
    ErrorScope scope("GrafTipos2 \\ Refrescar");
    try {
        // matriz_ is replaced only once the count has succeeded; after an error the window keeps
        // its previous table. The axis follows the page because the largest count may have
        // changed.
        matriz_ = CuentaTiposTurno::matriz(eleccion_, CuentaTiposTurno::contar(glbConexion, eleccion_));
        sectorizar(inicial_);
        ponerEje();
    } catch (...) {
        manejarYSeguir();
    }
}

bool GrafTipos2::refrescoPendiente() const {
    return refresco_->pendiente();
}

PresetImpresion GrafTipos2::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::Impresora;
    p.ocultarMostrar = true;
    return p;
}

AmbitoVista GrafTipos2::ambito() const {
    AmbitoVista a;
    a.desde = eleccion_.desde;
    a.hasta = eleccion_.hasta;
    return a;
}

void GrafTipos2::refrescarTodo() {
    refresco_->programar();
}

void GrafTipos2::refrescarCambio(const CambioBloque& cambio) {
    if (cambio.modo != 0) return; // incidences and comments change no count
    // Both periods include their ends. For a chart of days 100 to 130, a change over 130 to 140
    // brings a recount and one over 131 to 140 doesn't.
    if (cambio.hasta < eleccion_.desde || cambio.desde > eleccion_.hasta) return;
    refresco_->programar();
}

void GrafTipos2::imprimir(DestinoImpresion& d) {
    // The whole choice on one picture, every employee side by side.
    GraficoKv todo;
    todo.ponerLeyendaVisible(true);
    todo.ponerDatos(matriz_);
    // The printed chart takes the axis top of the one on screen, so both have the same scale.
    todo.ponerEjeValores(0, grafico_->maximoEje(), 10);
    for (int s = 1; s <= todo.numSeries(); ++s) todo.ponerBordeSerie(s, Qt::black);
    // Allows 60 pixels per bar, between 900 and 4000 in all: 10 employees with 3 types give 1800,
    // while 30 with 3 would need 5400 and get 4000.
    const int ancho = std::max(900, 60 * todo.numCategorias() * std::max(1, todo.numSeries()));
    ImpresionGrafico::imprimir(d, {windowTitle()}, todo.imagen(QSize(std::min(ancho, 4000), 520)),
                               ImpresionGrafico::lineasTabla(matriz_));
}

void GrafTipos2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    paginar();
}

void GrafTipos2::closeEvent(QCloseEvent* e) {
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}

QSize GrafTipos2::sizeHint() const {
    return QSize(11400 / 15, 6330 / 15);
}
