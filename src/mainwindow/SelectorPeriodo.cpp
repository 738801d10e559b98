#include "mainwindow/SelectorPeriodo.h"

#include "core/Fechas.h"
#include "core/UtilidadesVentanas.h"
#include "core/clsErrores.h"
#include "mainwindow/CalendarioPeriodo.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Desplegable.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

namespace {
int pixelesSelector(int twips) {
    return twips / 15;
}
// The band under an open calendar in which the pointer keeps it open.
constexpr int MargenBanda = 90 / 15;
} // namespace

QString SelectorPeriodo::textoFecha(int dia) {
    const QDate f = DiaNumero::aFecha(dia);
    return QStringLiteral("%1-%2-%3")
        .arg(f.day(), 2, 10, QLatin1Char('0'))
        .arg(Fechas::NombreMes(f.month()).left(3))
        .arg(f.year(), 4, 10, QLatin1Char('0'));
}

SelectorPeriodo::SelectorPeriodo(QWidget* parent) : QWidget(parent) {
    auto caja = [this](const QString& nombre, QLineEdit*& texto, QToolButton*& boton, bool inicio) {
        texto = new QLineEdit(this);
        texto->setObjectName(nombre);
        texto->setReadOnly(true);
        texto->setAlignment(Qt::AlignCenter);
        texto->setFixedWidth(pixelesSelector(1665));
        texto->setCursor(Qt::ArrowCursor);
        texto->installEventFilter(this);
        boton = new QToolButton(this);
        boton->setObjectName(inicio ? QStringLiteral("CmdDesde") : QStringLiteral("CmdHasta"));
        boton->setArrowType(Qt::DownArrow);
        boton->setFixedSize(pixelesSelector(270) + 4, pixelesSelector(255) + 4);
        connect(boton, &QToolButton::clicked, this, [this, inicio] { abrirCalendario(inicio); });
    };
    caja(QStringLiteral("TextDesde"), textDesde_, cmdDesde_, true);
    caja(QStringLiteral("TextHasta"), textHasta_, cmdHasta_, false);

    auto calendario = [this](bool inicio) {
        auto* cal = new CalendarioMes(this);
        // A click on the other box or button then opens that side at once.
        (inicio ? desplegableDesde_ : desplegableHasta_) =
            new Desplegable(cal, {inicio ? textDesde_ : textHasta_, inicio ? cmdDesde_ : cmdHasta_});
        cal->setObjectName(inicio ? QStringLiteral("CalMesDesde") : QStringLiteral("CalMesHasta"));
        CalendarioPeriodo::ajustar(*cal);
        cal->resize(pixelesSelector(2940), pixelesSelector(2220));
        cal->setMouseTracking(true); // the pointer outside the open calendar: the band rule
        cal->installEventFilter(this);
        connect(cal, &CalendarioMes::AfterCambiaMes, this, [this, cal] { colorearFest(cal); });
        connect(cal, &CalendarioMes::ClickDia, this, [this, inicio](int fecha) { elegir(inicio, fecha); });
        connect(cal, &CalendarioMes::KeyDown, this,
                [this, inicio, cal](int tecla, Qt::KeyboardModifiers, bool* consumida) {
                    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
                    *consumida = true;
                    if (cal->Fecha()) elegir(inicio, cal->Fecha());
                });
        return cal;
    };
    calDesde_ = calendario(true);
    calHasta_ = calendario(false);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(2);
    g->setContentsMargins(0, 0, 0, 0);
    auto* lblDesde = new QLabel(QStringLiteral("Desde"), this);
    lblDesde->setObjectName(QStringLiteral("lblDesde"));
    auto* lblHasta = new QLabel(QStringLiteral("Hasta"), this);
    lblHasta->setObjectName(QStringLiteral("lblHasta"));
    g->addWidget(lblDesde, 0, 0, 1, 2, Qt::AlignCenter);
    g->addWidget(lblHasta, 0, 3, 1, 2, Qt::AlignCenter);
    g->addWidget(textDesde_, 1, 0);
    g->addWidget(cmdDesde_, 1, 1);
    g->setColumnMinimumWidth(2, 20);
    g->addWidget(textHasta_, 1, 3);
    g->addWidget(cmdHasta_, 1, 4);
}

void SelectorPeriodo::mostrar(bool inicio) {
    QLineEdit* t = inicio ? textDesde_ : textHasta_;
    const int dia = inicio ? desde_ : hasta_;
    t->setText(textoFecha(dia));
    t->setProperty("fecha", dia);
}

void SelectorPeriodo::ponerFecha(bool inicio, int dia) {
    (inicio ? desde_ : hasta_) = dia;
    mostrar(inicio);
}

void SelectorPeriodo::ponerPeriodo(int desde, int hasta) {
    ponerFecha(true, desde);
    ponerFecha(false, hasta);
}

int SelectorPeriodo::Validado() const {
    if (desde_ <= 0 || hasta_ <= 0) return 1;
    return hasta_ < desde_ ? 2 : 0;
}

void SelectorPeriodo::ocultarCalendarios() {
    calDesde_->hide();
    calHasta_->hide();
}

void SelectorPeriodo::abrirCalendario(bool inicio) {
    CalendarioMes* cal = inicio ? calDesde_ : calHasta_;
    (inicio ? calHasta_ : calDesde_)->hide();
    if (cal->isVisible()) {
        cal->hide();
        return;
    }
    cal->setFecha(inicio ? desde_ : hasta_);
    colorearFest(cal);
    QLineEdit* t = inicio ? textDesde_ : textHasta_;
    (inicio ? desplegableDesde_ : desplegableHasta_)->mostrar(t->mapToGlobal(QPoint(0, t->height())));
}

void SelectorPeriodo::colorearFest(CalendarioMes* cal) {
    ErrorScope pila("SelectorPeriodo \\ ColorearFest");
    try {
        CalendarioPeriodo::colorearFestivos(*cal);
    } catch (...) {
        manejarYSeguir();
    }
}

void SelectorPeriodo::elegir(bool inicio, int dia) {
    (inicio ? calDesde_ : calHasta_)->hide();
    ponerFecha(inicio, dia);
    (inicio ? textDesde_ : textHasta_)->setFocus();
    emit fechaElegida(inicio);
}

void SelectorPeriodo::moverFuera(CalendarioMes* cal, const QPoint& global) {
    // An open calendar holds the pointer: it tells when it comes over such a control.
    for (const QPointer<QWidget>& w : std::as_const(ocultadores_))
        if (w && w->isVisible() && w->rect().contains(w->mapFromGlobal(global))) {
            ocultarCalendarios();
            return;
        }
    QWidget* ventana = parentWidget();
    if (!banda_ || !ventana || cal->geometry().contains(global)) return;
    const QPoint p = ventana->mapFromGlobal(global);
    if (!ventana->rect().contains(p) || ventana->childAt(p)) return; // only over the window's own surface
    const int arriba = textDesde_->mapTo(ventana, QPoint(0, 0)).y();
    const int abajo = ventana->mapFromGlobal(cal->geometry().bottomLeft()).y() + MargenBanda;
    if (p.y() < arriba || p.y() > abajo) ocultarCalendarios();
}

void SelectorPeriodo::ponerBanda(bool conBanda) {
    banda_ = conBanda;
    if (QWidget* ventana = parentWidget()) {
        if (banda_)
            ventana->installEventFilter(this);
        else
            ventana->removeEventFilter(this);
    }
}

void SelectorPeriodo::ocultarAlPasar(QWidget* control) {
    ocultadores_ << control;
}

bool SelectorPeriodo::eventFilter(QObject* o, QEvent* e) {
    if (banda_ && o == parentWidget() && e->type() == QEvent::MouseButtonPress) {
        auto* ventana = static_cast<QWidget*>(o);
        ocultarCalendarios();
        // A click that a child let through (a caption) only closes them.
        if (!ventana->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) Utilidades::RestStatusBar();
        return false;
    }
    if ((o == calDesde_ || o == calHasta_) && e->type() == QEvent::MouseMove) {
        moverFuera(static_cast<CalendarioMes*>(o), static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        return false;
    }
    if ((o == textDesde_ || o == textHasta_) && e->type() == QEvent::MouseButtonPress) {
        abrirCalendario(o == textDesde_);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
