#include "dayviews/VistaDia.h"

#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/VentanaPrincipal.h"
#include "dayviews/BotonImprimir.h"
#include "dayviews/EscalaHoras.h"
#include "dayviews/ImpresionDia.h"
#include "dayviews/SelectorDia.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "outside/CalendarioMes.h"
#include "mainwindow/EscCierra.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int TwipsPorPixel = LienzoDia::Twips;
}

VistaDia::VistaDia(const char* clase, const QString& titulo, const EstiloLienzo& estilo, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QLatin1String(clase));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    ArrastreFestivos::RecibirEn(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);

    QToolButton* imprimir = BotonImprimir::Crear(this, "Image1");

    relleno_ = new RellenoDiferido(this, 50, [this] { Rellenar(); });
    selector_ = new SelectorDia(this, this);
    connect(selector_, &SelectorDia::diaCambiado, this, &VistaDia::pedirRelleno);

    barra_ = new QHBoxLayout;
    barra_->addWidget(imprimir);
    barra_->addSpacing(24);
    barra_->addWidget(selector_);
    barra_->addStretch(1);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Picture1"));
    lienzo_ = new LienzoDia(estilo, panel_);
    escala_ = new EscalaHoras(lienzo_, panel_);
    scroll_ = new QScrollBar(Qt::Vertical, panel_);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    scroll_->setSingleStep(1);
    scroll_->setPageStep(8);
    scroll_->hide();
    connect(scroll_, &QScrollBar::valueChanged, lienzo_, &LienzoDia::ponerPrimeraLinea);
    connect(lienzo_, &LienzoDia::lineasCambiadas, this, [this] {
        scroll_->setValue(lienzo_->primeraLinea());
        lienzo_->ponerPrimeraLinea(scroll_->value());
    });
    auto* rejilla = new QGridLayout(panel_);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(0);
    rejilla->addWidget(escala_, 0, 0);
    rejilla->addWidget(lienzo_, 1, 0);
    rejilla->addWidget(scroll_, 1, 1);
    rejilla->setRowStretch(1, 1);

    puestos_ = new QLabel(QStringLiteral("Sin cubrir los puestos mínimos diarios"), this);
    puestos_->setObjectName(QStringLiteral("LblPuestosDiarios"));
    QFont f = puestos_->font();
    f.setBold(true);
    puestos_->setFont(f);
    QPalette rojo = puestos_->palette();
    rojo.setColor(QPalette::WindowText, QColor(255, 0, 0));
    puestos_->setPalette(rojo);
    puestos_->hide();

    cuerpo_ = new QVBoxLayout;
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra_);
    raiz->addLayout(cuerpo_, 1);
    raiz->addWidget(puestos_);

    EscCierra(this, [this] { cerrarVista(); });

    selector_->ponerDia(glbPrimerDia);
    relleno_->programar();

    // 9600 x 6400 twips, or the main area less 200 when it is smaller.
    int ancho = 9600 / TwipsPorPixel;
    int alto = 6400 / TwipsPorPixel;
    if (IVentanaPrincipal* p = VentanaPrincipal()) {
        const QSize area = p->ventana()->size();
        if (area.width() * TwipsPorPixel <= 9800) ancho = area.width() - 200 / TwipsPorPixel;
        if (area.height() * TwipsPorPixel <= 6600) alto = area.height() - 200 / TwipsPorPixel;
    }
    tamano_ = QSize(ancho, alto);
    resize(tamano_);
}

void VistaDia::desactivada() {
    Utilidades::RestStatusBar();
}

VistaDia::~VistaDia() {
    RegistroVistas::instancia().quitar(this);
}

AmbitoVista VistaDia::ambito() const {
    AmbitoVista a;
    a.desde = dia();
    a.hasta = dia();
    return a;
}

std::optional<DatosCalendario> VistaDia::datosCalendario() const {
    DatosCalendario d;
    d.deFilas = true;
    for (const LineaDia& l : c_.lineas)
        if (l.tipo == LineaDia::Empleado) d.empleados << l.idEmpleado;
    if (d.empleados.isEmpty()) d.empleados << 0;
    d.desde = d.hasta = dia();
    return d;
}

int VistaDia::dia() const {
    return selector_->dia();
}

bool VistaDia::bolModificado() const {
    return relleno_->pendiente();
}

void VistaDia::pedirRelleno() {
    relleno_->programar();
}

void VistaDia::Rellenar() {
    relleno_->anular();
    const int d = dia();
    lienzo_->mostrar(nullptr);
    c_ = cargar(d);
    if (!c_.anchoFijo) Utilidades::RestStatusBar();
    setWindowTitle(titulo(d));
    lienzo_->mostrar(&c_);
    escala_->ponerOculta(c_.vacio);
    escala_->ponerAnchoVentana(width() * TwipsPorPixel);
    puestos_->setVisible(c_.puestosIncompletos);
    ajustarScroll();
    mostrado();
    relleno_->anular();
}

void VistaDia::imprimir(DestinoImpresion& d) {
    impresion().imprimir(d, *this, prnNombre);
}

void VistaDia::ajustarScroll() {
    const int lineas = int(c_.lineas.size());
    const int caben = lienzo_->lineasVisibles();
    if (lineas > caben) {
        scroll_->setMaximum(lineas - caben);
        scroll_->show();
    } else {
        scroll_->setMaximum(0);
        scroll_->hide();
    }
    lienzo_->ponerPrimeraLinea(scroll_->value());
}

void VistaDia::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (isMinimized()) {
        redimensionado_ = true;
        return;
    }
    ajustarScroll();
    if (c_.anchoFijo && redimensionado_ && !restaurando_) {
        // Many rows: the width springs back, and every resize says why, a
        // change of height alone too.
        Utilidades::PonerTextoStatusBar(textoAnchoFijo());
        const int diferencia = width() - anchoPrevio_;
        if (diferencia != 0) {
            QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
            restaurando_ = true;
            marco->resize(marco->width() - diferencia, marco->height());
            restaurando_ = false;
        }
        return;
    }
    escala_->ponerAnchoVentana(width() * TwipsPorPixel);
    anchoPrevio_ = width();
    redimensionado_ = true;
}

void VistaDia::mousePressEvent(QMouseEvent* e) {
    selector_->ocultarCalendario();
    QWidget::mousePressEvent(e);
}

void VistaDia::cerrarVista() {
    CerrarVista(this);
}

void VistaDia::closeEvent(QCloseEvent* e) {
    Utilidades::RestStatusBar();
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
