#include "dayviews/TurnosDptos.h"

#include "companyfiles/ExportarTexto.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "dayviews/ImpresionDia.h"
#include "dayviews/SelectorDia.h"
#include "platform/BotonesVentana.h"
#include "platform/Database.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
EstiloLienzo estiloDptos() {
    EstiloLienzo e;
    e.izqCabecera = 0;
    e.izqNombre = 300;
    e.anchoNombre = 1950;
    e.izqMarco = 2300;
    e.margenDerecho = 600;
    e.totales = false;
    e.luzSobreRotulos = true;
    return e;
}

QToolButton* flechaDpto(QWidget* padre, Qt::ArrowType tipo, const char* nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setArrowType(tipo);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

TurnosDptos::TurnosDptos(QWidget* parent)
    : VistaDia(Clase, QStringLiteral("TurnosDptos"), estiloDptos(), parent) {
    modHTMLHelp::PonerContexto(this, ContextosAyuda::TurnosDepartamentos);
    BotonesVentana::Quitar(this, BotonesVentana::Maximizar);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setMinimumWidth(2250 / LienzoDia::Twips);
    Varios::RellenaComboDptos(combo_, true);
    Varios::SeleccionaUltimoDpto(combo_);
    combo_->installEventFilter(this);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        selector()->ocultarCalendario();
        pedirRelleno();
    });
    QToolButton* atras = flechaDpto(this, Qt::LeftArrow, "lblCambioDpto0");
    QToolButton* adelante = flechaDpto(this, Qt::RightArrow, "lblCambioDpto1");
    connect(atras, &QToolButton::clicked, this, [this] { moverDpto(-1); });
    connect(adelante, &QToolButton::clicked, this, [this] { moverDpto(1); });
    barraSuperior()->addWidget(atras);
    barraSuperior()->addWidget(combo_);
    barraSuperior()->addWidget(adelante);
    cuerpo()->addWidget(panelFilas());
}

// The department list taking the focus puts the calendar away.
bool TurnosDptos::eventFilter(QObject* o, QEvent* e) {
    if (o == combo_ && e->type() == QEvent::FocusIn) selector()->ocultarCalendario();
    return VistaDia::eventFilter(o, e);
}

void TurnosDptos::moverDpto(int paso) {
    selector()->ocultarCalendario();
    const int n = combo_->count();
    if (n == 0) return;
    combo_->setCurrentIndex(((combo_->currentIndex() + paso) % n + n) % n);
}

QString TurnosDptos::dptoElegido() const {
    return combo_->currentIndex() > 0 ? combo_->currentText() : QString();
}

ContenidoDia TurnosDptos::cargar(int dia) {
    return FilasDia::departamentosDia(glbConexion, dia, dptoElegido());
}

QString TurnosDptos::titulo(int dia) const {
    return QStringLiteral("Turnos por Departamento (día ") + Exportar::FechaMedia(dia) + QLatin1Char(')');
}

void TurnosDptos::closeEvent(QCloseEvent* e) {
    Varios::GuardaUltimoDpto(combo_);
    VistaDia::closeEvent(e);
}

ImpresionDia TurnosDptos::impresion() {
    ImpresionDia i;
    i.lineaExtra = QStringLiteral("Departamento: ") + combo_->currentText();
    i.margenY = 1800;
    i.nombresNegrita = false;
    i.escalaBajaEnPrimera = true;
    i.reservaFila = 0;
    return i;
}
