/*
 * Builds the common body of the annual windows: a year header with two arrows and thirteen tabs,
 * each a list over its own model. Changing the year, or the deferred fill set up in the
 * constructor, leads to RellenaListas; calcular wraps a computation in the wait cursor and
 * progress bar, and mostrar moves the result into the models or empties them. The year in anyo_
 * and the current tab then decide what is opened, printed and exported. The window takes itself
 * out of the view registry when it closes or is destroyed.
 */
#include "annualstats/VentanaAnual.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/EstadoSesion.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "incidences/SalidaListas.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/DespachoImpresion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "printing/ListaInforme.h"
#include "statistics/BarraEstadisticas.h"
#include "mainwindow/AperturaFilas.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/EscCierra.h"
#include "platform/SinBusqueda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Twips are 1/1440 of an inch, so at 96 dots per inch 15 of them make a pixel: 1305 becomes 87.
int pixelesAnual(int twips) {
    return twips / 15;
}
constexpr int EsperaRellenoAnual = 150;
} // namespace

VentanaAnual::VentanaAnual(ModeloEstadisticas::Tipo tipo, const QString& clase, QSize disenoTwips,
                           QWidget* parent)
    : QWidget(parent), diseno_(disenoTwips), porDepartamentos_(tipo == ModeloEstadisticas::PorDepartamentos) {
    setObjectName(clase);
    // Qt deletes the window once it is closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    QToolBar* barra = BarraEstadisticas::Crear(
        this, [] { DespachoImpresion::mnuImprimir_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpTxtPpal_Click(RegistroVistas::instancia()); },
        [] { DespachoExportacion::mnuExpExcel_Click(RegistroVistas::instancia()); });

    // Makes one arrow button; paso is captured by value, so each button keeps its own -1 or 1.
    auto flecha = [this](Qt::ArrowType t, const QString& nombre, int paso) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setArrowType(t);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, paso] { cambiarAnyo(paso); });
        return b;
    };
    // The window opens on the year that holds the first day currently shown in the program.
    anyo_ = DiaNumero::aFecha(glbPrimerDia).year();
    lblAnyo_ = new QLabel(QString::number(anyo_), this);
    lblAnyo_->setObjectName(QStringLiteral("lblAnyo"));
    lblAnyo_->setFrameShape(QFrame::Box);
    lblAnyo_->setAlignment(Qt::AlignCenter);
    lblAnyo_->setMinimumWidth(pixelesAnual(1305));
    cabecera_ = new QHBoxLayout;
    cabecera_->addWidget(flecha(Qt::LeftArrow, QStringLiteral("Label3_0"), -1));
    cabecera_->addWidget(lblAnyo_);
    cabecera_->addWidget(flecha(Qt::RightArrow, QStringLiteral("Label3_1"), 1));
    cabecera_->addSpacing(20);
    cabecera_->addStretch(1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // Enter opens the row of the list it is pressed in, once a row was clicked in any tab.
    auto* apertura = new AperturaFilas(this, [this](QAbstractItemView* lista, int fila) {
        // Finds the tab from the list itself. The array is still being filled when this lambda is
        // created, but it is read only when a row is opened.
        for (int t = 0; t < CalculoAnual::Tablas; ++t)
            if (listas_[std::size_t(t)] == lista) abrirEmpleado(t, fila);
    });
    const EstadoSesion::Listas sesion =
        porDepartamentos_ ? EstadoSesion::Listas{} : *EstadoSesion::De<EstadoSesion::Listas>("frmResAnual");
    apertura->compartirPulsado(sesion.pulsado);
    for (int i = 0; i < CalculoAnual::Tablas; ++i) {
        auto& m = modelos_[std::size_t(i)];
        m = std::make_unique<ModeloEstadisticas>(tipo);
        // One value direction for all thirteen lists; the employee window
        // keeps it, and the pressed row, from one opening to the next.
        if (i > 0) m->orden().compartirNumerico(modelos_[0]->orden());
        else if (!porDepartamentos_) m->orden().compartirNumerico(sesion.ascNumerico);
        // The year tab and the month tabs name the gaps column differently.
        if (tipo == ModeloEstadisticas::PorEmpleados)
            m->ponerRotulos(i == CalculoAnual::TablaAnyo ? QStringLiteral("Huecos") : QStringLiteral("Vacíos"),
                            QStringLiteral("Totales anuales"));
        auto* lista = new SinBusqueda<QTableView>(tabs_);
        lista->setObjectName(QStringLiteral("ListAnual%1").arg(i));
        // A Qt view does not own its model; the unique_ptr in modelos_ does.
        lista->setModel(m.get());
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lista->verticalHeader()->hide();
        lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 6);
        lista->setShowGrid(false);
        lista->setWordWrap(false);
        lista->horizontalHeader()->setSectionsClickable(true);
        lista->horizontalHeader()->setHighlightSections(false);
        const QList<int> anchos = m->anchos();
        const QStringList cabeceras = m->cabeceras();
        const QFontMetrics medidas(lista->horizontalHeader()->font());
        // Takes the design width or the header text plus 16 pixels, whichever is larger: 600 twips
        // are 40 pixels, but a header 50 pixels wide makes the column 66.
        for (int c = 0; c < anchos.size(); ++c)
            lista->setColumnWidth(c, std::max(pixelesAnual(anchos.at(c)),
                                              medidas.horizontalAdvance(cabeceras.value(c)) + 16));
        // The click handler outlives this turn of the loop, so it captures the plain pointer by
        // value and not the reference m.
        ModeloEstadisticas* modelo = m.get();
        connect(lista->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [modelo](int c) { modelo->ordenarColumna(c); });
        connect(lista, &QTableView::doubleClicked, this,
                [this, i](const QModelIndex& x) { abrirEmpleado(i, x.row()); });
        apertura->vigilar(lista);
        ArrastreFestivos::RecibirEn(lista);
        listas_[std::size_t(i)] = lista;
        // QLocale counts months from 1, hence i + 1; the tab shows the first three letters of the
        // name.
        tabs_->addTab(lista, i == CalculoAnual::TablaAnyo
                                 ? QStringLiteral("TOTAL")
                                 : QLocale().monthName(i + 1, QLocale::LongFormat).left(3));
    }
    tabs_->setCurrentIndex(CalculoAnual::TablaAnyo);
    // Holidays dragged out of the holidays window go back to it from anywhere here.
    ArrastreFestivos::RecibirEn(this);
    ArrastreFestivos::RecibirEn(tabs_);
    // Connected after the year tab has been selected, so that first change of tab does not call
    // Titulo from the constructor.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { Titulo(); });

    EscCierra(this);

    relleno_ = new RellenoDiferido(this, EsperaRellenoAnual, [this] { RellenaListas(); });

    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(barra);
    raiz->addLayout(cabecera_);
    raiz->addWidget(tabs_, 1);
    // sizeHint measures the columns of the first list, so this has to come after the loop that
    // creates the models and lists.
    resize(sizeHint());
    // The first fill is left to relleno_ instead of running in the middle of the construction.
    relleno_->programarEn(0);
}

VentanaAnual::~VentanaAnual() {
    // Also covers a window destroyed without a close event, for instance along with its parent.
    RegistroVistas::instancia().quitar(this);
}

// Prefers the size kept by closeEvent, held in twips: 15000 by 9000 gives 1000 by 600 pixels.
// While either value is not positive, the width is the design's or that of the first list's
// columns plus 80, whichever is larger, and the height is the design's.
QSize VentanaAnual::sizeHint() const {
    if (glbAnchoResAnual > 0 && glbAltoResAnual > 0)
        return {pixelesAnual(glbAnchoResAnual), pixelesAnual(glbAltoResAnual)};
    int columnas = 0;
    for (int c = 0; c < modelos_[0]->columnCount(); ++c)
        columnas += listas_[0]->columnWidth(c);
    return {std::max(pixelesAnual(diseno_.width()), columnas + 80), pixelesAnual(diseno_.height())};
}

void VentanaAnual::cambiarAnyo(int paso) {
    // The year and its label change before the fill, because RellenaListas works on anyo_ and the
    // messages in mostrar name it.
    anyo_ += paso;
    lblAnyo_->setText(QString::number(anyo_));
    RellenaListas();
    Titulo();
}

void VentanaAnual::programarRelleno() {
    // Leaves the fill to relleno_, unlike cambiarAnyo, which runs it at once.
    relleno_->programar();
}

// Meant for the month tabs 0 to 11; tituloImpresion deals with the year tab before calling it.
QString VentanaAnual::nombreMes(int tab) const {
    return QLocale().monthName(tab + 1, QLocale::LongFormat);
}

void VentanaAnual::Titulo() {
    setWindowTitle(titulo());
}

CalculoAnual::Resultado VentanaAnual::calcular(
    const std::function<CalculoAnual::Resultado(const CalculoEstadisticas::Progreso&)>& f) {
    // A fill still waiting would only repeat the work about to be done, so it is cancelled first.
    relleno_->anular();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tabs_->hide();
    CalculoAnual::Resultado r;
    {
        // The inner block ends the life of the progress bar before the tabs are shown again.
        BarraProgresoPrincipal barra;
        r = f([&barra](int p) { barra.poner(p); });
    }
    tabs_->show();
    QApplication::restoreOverrideCursor();
    return r;
}

// Consumes the result: with Lleno the tables are moved into the models and r is left without them.
// The other two states empty the models before the message box opens, so no old figures stand
// behind it.
void VentanaAnual::mostrar(CalculoAnual::Resultado& r) {
    using R = CalculoAnual::Resultado;
    switch (r.estado) {
    case R::Lleno:
        for (int i = 0; i < CalculoAnual::Tablas; ++i)
            modelos_[std::size_t(i)]->poner(std::move(r.tablas[std::size_t(i)]));
        break;
    case R::SinEmpleados:
        // The label already shows the new year: the figures of the old one go.
        for (auto& m : modelos_)
            m->vaciar();
        MsgBox(QStringLiteral("No existe ningún empleado en activo en ") + QString::number(anyo_),
               Msg::Information);
        break;
    case R::Fallo:
        for (auto& m : modelos_)
            m->vaciar();
        MsgBox(QStringLiteral("Ocurrió una excepción durante el proceso. Los resultados podrían no "
                              "ser correctos."),
               Msg::Exclamation);
        break;
    }
    Titulo();
}

// Covers the whole year whichever month tab is open.
AmbitoVista VentanaAnual::ambito() const {
    AmbitoVista a;
    a.anyo = anyo_;
    a.desde = CalculoAnual::PrimerDia(anyo_, 0);
    a.hasta = CalculoAnual::UltimoDia(anyo_, 11);
    return a;
}

void VentanaAnual::abrirEmpleado(int tab, int fila) {
    ErrorScope pila(objectName() + QStringLiteral(" \\ ListAnual_DblClick"));
    try {
        ModeloEstadisticas& m = *modelos_.at(std::size_t(tab));
        // Rows that stand for no employee, such as a totals row, open nothing.
        if (!m.esFilaEmpleado(fila)) return;
        const int id = m.empleadoEn(fila);
        // The option sends the double click to the individual statistics, with tabs numbered from
        // 1 (January 1, the year 13). Without it, the year tab opens the annual view from the
        // first day of the year and a month tab opens that month's view.
        if (glbOpciones.DblClickStatInd)
            Ventanas::IrStatAnualIndividual(id, anyo_, tab + 1, dptoResumen());
        else if (tab == CalculoAnual::TablaAnyo)
            Ventanas::IrAnual(id, CalculoAnual::PrimerDia(anyo_, 0), 0);
        else {
            // The employee's month view on the tab's month of the year shown.
            Preajuste p;
            p.empleado = id;
            p.anyo = anyo_;
            p.pestanyaMes = tab + 1;
            Ventanas::AbrirVista(QStringLiteral("TurnEmplMes"), p);
        }
    } catch (...) {
        // The error is dealt with here and goes no further, as this runs from a click or a key
        // press.
        manejarYSeguir();
    }
}

QString VentanaAnual::tituloImpresion() const {
    const int t = tabs_->currentIndex();
    // Must come before the month title, since tab 12 has no month name.
    if (t == CalculoAnual::TablaAnyo)
        return QStringLiteral("Estadísticas anuales del ") + QString::number(anyo_);
    return QStringLiteral("Estadísticas de ") + nombreMes(t) + QStringLiteral(" del ") +
           QString::number(anyo_);
}

bool VentanaAnual::ImprimeMe() {
    ErrorScope pila(objectName() + QStringLiteral(" \\ ImprimeMe"));
    try {
        const int t = tabs_->currentIndex();
        ModeloEstadisticas& m = *modelos_.at(std::size_t(t));
        // Takes the header along so that the printed list follows what is on screen; both exports
        // use contenido(), which does not look at the header.
        ContenidoLista c = m.contenidoComoSeVe(listas_.at(std::size_t(t))->horizontalHeader());
        c.titulo = tituloImpresion();
        return SalidaListas::ImprimirLista(c);
    } catch (...) {
        // No return follows in this function, so this call has to leave by throwing.
        manejarYRelanzar();
    }
}

void VentanaAnual::imprimir(DestinoImpresion& d) {
    (void)d; // the dispatcher has made it the current print target
    ImprimeMe();
}

double VentanaAnual::tamanoFuenteImpresion() const {
    // Reads the font from the list of the current tab, the same one that ImprimeMe prints.
    return tamanoFuenteLista(listas_.at(std::size_t(tabs_->currentIndex())));
}

bool VentanaAnual::exportarHoja() {
    const int t = tabs_->currentIndex();
    ExportarListas::PiezasInforme p;
    p.anyo = lblAnyo_->text();
    p.mes = t + 1; // the last tab, 13, is the whole year
    p.dpto = dptoHoja();
    // The kind of window chosen here goes with the pieces gathered above, and the rows come from
    // the model of the current tab only.
    return SalidaListas::ExportarHojaInforme(porDepartamentos_ ? ExportarListas::VentanaInforme::ResAnualDptos
                                                               : ExportarListas::VentanaInforme::ResAnual,
                                             p, modelos_.at(std::size_t(t))->contenido());
}

bool VentanaAnual::exportarTexto() {
    return SalidaListas::ExportarTextoLista(modelos_.at(std::size_t(tabs_->currentIndex()))->contenido());
}

void VentanaAnual::closeEvent(QCloseEvent* e) {
    // The state that matters is that of the surrounding frame when there is one. Minimized or
    // maximized sizes are not kept, as the next window would open with them.
    const QWidget* marco = parentWidget() ? parentWidget() : this;
    if (!(marco->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Back to twips, the unit sizeHint expects: 1000 pixels are stored as 15000.
        glbAnchoResAnual = width() * 15;
        glbAltoResAnual = height() * 15;
    }
    // Done now because deletion on close happens later; until then the registry would still list a
    // closed window.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
