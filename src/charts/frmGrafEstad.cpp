/*
 * Shows the general chart of a period: a list of measures on the left and the drawing beside it. A
 * new date runs AlmacenaStats, which fills the store, and then ListModo_Click, which turns the
 * current row into a measure and gives it to the canvas. Picking another row only needs the second
 * half, as the store keeps its figures. Changes made elsewhere take the same two steps through a
 * delayed refresh, so that many edits in a row cause one reload.
 */
#include "charts/frmGrafEstad.h"

#include "charts/BarraGrafico.h"
#include "charts/ImpresionGrafico.h"
#include "charts/LienzoGraficoGeneral.h"
#include "charts/MedidasGraficoGeneral.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Imagenes.h"
#include "core/UtilidadesColecciones.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "database/BaseDatosTiposTurno.h"
#include "incidences/FormatoIncidencias.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "mainwindow/SelectorPeriodo.h"
#include "mainwindow/EscCierra.h"
#include "platform/SinBusqueda.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A burst of edits elsewhere ends when none came for this long.
constexpr int EsperaRefrescoGeneral = 300;
} // namespace

frmGrafEstad::frmGrafEstad(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    // Closing the view destroys it, so nothing may hold its pointer after that; closeEvent and the
    // destructor take it out of the registry.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Grafico General"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::GraficoGeneral);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    selector_ = new SelectorPeriodo(this);
    const QDate hoy = DiaNumero::aFecha(glbPrimerDia);
    // The first period runs from 1 January of the year of glbPrimerDia up to that day.
    selector_->ponerPeriodo(DiaNumero::deFecha(QDate(hoy.year(), 1, 1)), glbPrimerDia);
    connect(selector_, &SelectorPeriodo::fechaElegida, this, [this] { diaElegido(); });

    lista_ = new SinBusqueda<QListWidget>(this);
    lista_->setObjectName(QStringLiteral("ListModo"));
    QFont fl = lista_->font();
    fl.setPointSizeF(9.75);
    lista_->setFont(fl);
    lista_->setFixedWidth(1695 / 15);
    connect(lista_, &QListWidget::currentRowChanged, this, [this] { ListModo_Click(); });

    tip_ = new QLabel(this);
    tip_->setObjectName(QStringLiteral("lblTip"));
    tip_->setStyleSheet(QStringLiteral("color: #800000"));
    tip_->setWordWrap(true);
    tip_->setFixedWidth(1755 / 15);
    tip_->hide();

    lienzo_ = new LienzoGraficoGeneral(this);
    connect(lienzo_, &LienzoGraficoGeneral::tipDia, this, [this](const QString& t) {
        tip_->setText(t);
        tip_->show();
    });
    connect(lienzo_, &LienzoGraficoGeneral::ocultarTip, tip_, &QWidget::hide);
    connect(lienzo_, &LienzoGraficoGeneral::clicFondo, selector_, &SelectorPeriodo::ocultarCalendarios);

    // The refresh picture: shown while the chart is stale after a change of
    // width; a click draws it again for the width it has now.
    refrescar_ = new QToolButton(this);
    refrescar_->setObjectName(QStringLiteral("imgRefresh"));
    refrescar_->setToolTip(QStringLiteral("Actualizar el gráfico"));
    refrescar_->setAutoRaise(true);
    // "RefreshHot" at rest, "Refresh" while the pointer is over it.
    QIcon icono(Imagenes::Cargar(QStringLiteral("RefreshHot")));
    icono.addPixmap(Imagenes::Cargar(QStringLiteral("Refresh")), QIcon::Active);
    refrescar_->setIcon(icono);
    refrescar_->setIconSize(QSize(480 / 15, 480 / 15));
    refrescar_->setFixedSize(480 / 15, 480 / 15);
    refrescar_->hide();
    connect(refrescar_, &QToolButton::clicked, this, [this] {
        ErrorScope scope("frmGrafEstad \\ imgRefresh_Click");
        // Only the drawing is made again; the figures in the store do not depend on the width.
        ListModo_Click();
    });
    connect(lienzo_, &LienzoGraficoGeneral::quedoAnticuado, refrescar_, &QWidget::show);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(refrescar_);
    izquierda->addWidget(lista_, 1);
    izquierda->addWidget(tip_);
    auto* centro = new QHBoxLayout;
    centro->addLayout(izquierda);
    centro->addWidget(lienzo_, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->setMenuBar(BarraGrafico::Crear(this, [this] { guardarImagen(); }));
    raiz->addWidget(selector_, 0, Qt::AlignLeft);
    raiz->addLayout(centro, 1);

    EscCierra(this);

    // AlmacenaStats does not draw by itself, so it has to be followed by ListModo_Click, which
    // reads the new store.
    refresco_ = new RellenoDiferido(this, EsperaRefrescoGeneral, [this] {
        AlmacenaStats();
        ListModo_Click();
    });

    resize(sizeHint());

    // The list gets its fixed rows first, so it is filled even when AlmacenaStats returns early.
    seguirTipos();
    AlmacenaStats();
    // No row is current until now, so this change fires ListModo_Click and draws the first
    // measure. It has to come after the store is filled.
    lista_->setCurrentRow(0);
}

void frmGrafEstad::seguirTipos() {
    QStringList ausencias;
    for (int i = 1; i <= 4; ++i) ausencias << glbTiposEspeciales[std::size_t(i)].Nombre;
    QStringList incidencias;
    for (int t = 0; t < almacen_.numIncidencias(); ++t) incidencias << almacen_.nombreIncidencia(t);
    const QStringList filas = MedidasGraficoGeneral::filas(ausencias, incidencias);
    QStringList ahora;
    for (int i = 0; i < lista_->count(); ++i) ahora << lista_->item(i)->text();
    // An unchanged list is left alone, which keeps its selection and scroll position.
    if (ahora == filas) return;
    // A row whose type is gone falls back to the first measure.
    const int fila = lista_->currentRow() < filas.size() ? lista_->currentRow() : 0;
    // Clearing and refilling change the current row and would each call ListModo_Click; the flag
    // makes it return before it draws or beeps.
    cambiandoModo_ = true;
    lista_->clear();
    lista_->addItems(filas);
    lista_->setCurrentRow(fila);
    cambiandoModo_ = false;
    // volverAMedida selects this row, so it must exist in the new list.
    if (ultimoModo_ >= filas.size()) ultimoModo_ = 0;
}

frmGrafEstad::~frmGrafEstad() {
    // Covers a view that is destroyed without having received a close event.
    RegistroVistas::instancia().quitar(this);
}

std::vector<QString> frmGrafEstad::nombres() const {
    std::vector<QString> n;
    n.reserve(almacen_.empleados().size());
    for (const auto& e : almacen_.empleados()) n.push_back(e.apodo);
    return n;
}

void frmGrafEstad::AlmacenaStats() {
    ErrorScope scope("frmGrafEstad \\ AlmacenaStats");
    // Emptied before the dates are checked, so that an early return leaves no figures of the
    // former period behind.
    almacen_.BorraTodo();
    lienzo_->borrar();
    const int desde = selector_->desde();
    const int hasta = selector_->hasta();
    // 0 lets the load go on; 2 only beeps and 1 shows a message.
    const int v = AlmacenGraficoGeneral::Validado(desde, hasta);
    if (v == 2) {
        Varios::Sonido(0);
        return;
    }
    if (v == 1) {
        MsgBox(QStringLiteral("Ha ocurrido una excepción. Compruebe si los campos \"Desde\" y \"Hasta\" son correctos"),
               Msg::Information);
        return;
    }
    // Override cursors stack up, so each way out below restores this one exactly once, and does it
    // before a message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        BarraProgresoPrincipal progreso;
        progreso.poner(10);
        EntradaGraficoGeneral entrada = EntradaGraficoGeneral::deEmpresa(glbConexion, desde, hasta);
        if (entrada.empleados.empty()) {
            QApplication::restoreOverrideCursor();
            MsgBox(QStringLiteral("No hay empleados en la empresa"), Msg::Information);
            return;
        }
        setWindowTitle(QStringLiteral("Gráficas (") + FormatoIncidencias::FechaLarga(desde) +
                       QStringLiteral(" al ") + FormatoIncidencias::FechaLarga(hasta) + QLatin1Char(')'));
        almacen_.reunir(std::move(entrada), [&](int p) { progreso.poner(p); });
        // Must follow reunir, because the names of the incidence rows are read from the store.
        seguirTipos();
    } catch (...) {
        glbErrores.ManejoError();
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("Ha ocurrido una excepción al calcular los datos del gráfico.\r\n\r\n") +
                   glbErrores.ErrorDescription(),
               Msg::Information);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmGrafEstad::volverAMedida() {
    cambiandoModo_ = true;
    // Asks for ClearAndSelect because the highlighted row and the current row can differ, and both
    // must return to the measure drawn.
    lista_->setCurrentRow(ultimoModo_, QItemSelectionModel::ClearAndSelect);
    cambiandoModo_ = false;
}

void frmGrafEstad::ListModo_Click() {
    ErrorScope scope("frmGrafEstad \\ ListModo_Click");
    selector_->ocultarCalendarios();
    // Row changes made by the code stop here; the calendars are closed in either case.
    if (cambiandoModo_) return;
    tip_->hide(); // the tip told a day of the measure shown before
    if (almacen_.vacio()) {
        Varios::Sonido(0);
        return;
    }
    const int r = lista_->currentRow();
    // A separator cannot be shown, so the list goes back to the last measure and the drawing stays
    // as it is.
    if (MedidasGraficoGeneral::esSeparador(r) || r < 0) {
        volverAMedida();
        // A mouse press selects its row after making it current: once the
        // press is done, the highlight goes back to the measure drawn too.
        QTimer::singleShot(0, this, [this] {
            // If another measure has become current in the meantime, the highlight is left to it.
            if (lista_->currentRow() == ultimoModo_) volverAMedida();
        });
        return;
    }
    ultimoModo_ = r;
    try {
        lienzo_->mostrar(nombres(), MedidasGraficoGeneral::medida(almacen_, r), almacen_.desde());
        // The drawing now matches the current width. When mostrar throws, this is not reached and
        // a visible button stays.
        refrescar_->hide();
    } catch (...) {
        manejarYSeguir();
    }
}

void frmGrafEstad::diaElegido() {
    ErrorScope scope("frmGrafEstad \\ CalMes_ClickDia");
    // The reload below does the work of a waiting refresh, which would otherwise run a second
    // time.
    refresco_->anular();
    // With wrong dates the chart is emptied after a single beep, and the messages of AlmacenaStats
    // do not appear.
    if (AlmacenGraficoGeneral::Validado(selector_->desde(), selector_->hasta()) != 0) {
        Varios::Sonido(0);
        almacen_.BorraTodo();
        lienzo_->borrar();
        return;
    }
    AlmacenaStats();
    ListModo_Click();
}

bool frmGrafEstad::refrescoPendiente() const {
    return refresco_->pendiente();
}

PresetImpresion frmGrafEstad::comoImprime() const {
    PresetImpresion p;
    p.dialogo = PresetImpresion::Impresora;
    p.ocultarMostrar = true;
    return p;
}

AmbitoVista frmGrafEstad::ambito() const {
    AmbitoVista a;
    a.desde = selector_->desde();
    a.hasta = selector_->hasta();
    return a;
}

void frmGrafEstad::refrescarTodo() {
    refresco_->programar();
}

void frmGrafEstad::refrescarCambio(const CambioBloque& cambio) {
    if (cambio.modo == -1) return; // comments change no figure
    // Both ranges include their last day: for a period of 100 to 130, a change from 131 on is
    // ignored, while one from 130 on counts.
    if (cambio.hasta < selector_->desde() || cambio.desde > selector_->hasta()) return;
    refresco_->programar();
}

void frmGrafEstad::imprimir(DestinoImpresion& d) {
    const QString medida = lista_->currentItem() ? lista_->currentItem()->text() : QString();
    // The picture is drawn for at least 600 in width, so a narrow window does not squeeze the
    // printed chart. guardarImagen uses the same limit.
    ImpresionGrafico::imprimir(d, {windowTitle(), medida}, lienzo_->imagenCompleta(std::max(600, lienzo_->width())));
}

bool frmGrafEstad::guardarImagen() {
    return BarraGrafico::GuardarImagen(lienzo_->imagenCompleta(std::max(600, lienzo_->width())));
}

void frmGrafEstad::closeEvent(QCloseEvent* e) {
    // The size kept for the next start, whatever the window's state.
    glbAnchoGraf = width() * 15;
    // Sizes are kept at 15 to the pixel and sizeHint divides by the same 15: 700 pixels are stored
    // as 10500.
    glbAltoGraf = height() * 15;
    // Done now, because the deletion on close comes only after this event.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}

QSize frmGrafEstad::sizeHint() const {
    // Without a stored size the view opens at 695 by 488 pixels.
    return glbAnchoGraf > 0 && glbAltoGraf > 0 ? QSize(glbAnchoGraf / 15, glbAltoGraf / 15) : QSize(10425 / 15, 7320 / 15);
}
