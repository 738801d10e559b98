/*
 * Keeps one day number, dia_, in step with a read-only date box and a drop-down calendar. The
 * arrows go through moverDia and a pick in the calendar through elegir; both emit diaCambiado,
 * while ponerDia sets the day silently for the owner. The calendar can be paged to other months
 * without touching dia_, which changes only when a day is picked.
 */
#include "dayviews/SelectorDia.h"

#include "core/FechasFestivos.h"
#include "mainwindow/EscCierra.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace {
QToolButton* flecha(QWidget* padre, Qt::ArrowType tipo, const char* nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setArrowType(tipo);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
} // namespace

// The calendar becomes a child of ventana, not of this widget, so that it can extend beyond the
// selector's own narrow row.
SelectorDia::SelectorDia(QWidget* ventana, QWidget* parent) : QWidget(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    QToolButton* atras = flecha(this, Qt::LeftArrow, "lblCambioFecha0");
    QToolButton* adelante = flecha(this, Qt::RightArrow, "lblCambioFecha1");
    caja_ = new QLineEdit(this);
    caja_->setObjectName(QStringLiteral("Text1"));
    caja_->setReadOnly(true);
    caja_->setAlignment(Qt::AlignCenter);
    caja_->setMinimumWidth(2940 / 15);
    caja_->setCursor(Qt::ArrowCursor);
    // QLineEdit has no clicked signal, so presses in the box are caught in eventFilter.
    caja_->installEventFilter(this);
    boton_ = flecha(this, Qt::DownArrow, "Command1");
    boton_->setAutoRaise(false);
    fila->addWidget(atras);
    fila->addWidget(caja_);
    fila->addWidget(boton_);
    fila->addWidget(adelante);

    // The calendar drops down over the window, under the box.
    cal_ = new CalendarioMes(ventana);
    cal_->setObjectName(QStringLiteral("CalendarioMes1"));
    cal_->resize(2940 / 15, 2220 / 15);
    cal_->setApariencia(0);
    cal_->setColorFondo(QColor(0xE2, 0xE2, 0xE2));
    cal_->setColorAnyoMes(QColor(0x22, 0x0E, 0x9E));
    cal_->setColorTxtAnyoMes(Qt::white);
    cal_->setColorBotones(QColor(0xE2, 0xE2, 0xE2));
    cal_->setColorTxtDias(QColor(0x00, 0x00, 0x80));
    cal_->setColorearSel(false);
    cal_->hide();
    // Esc in the calendar closes only the calendar.
    EsDesplegable(cal_, caja_);

    connect(atras, &QToolButton::clicked, this, [this] { moverDia(-1); });
    connect(adelante, &QToolButton::clicked, this, [this] { moverDia(1); });
    connect(boton_, &QToolButton::clicked, this, &SelectorDia::alternarCalendario);
    connect(cal_, &CalendarioMes::ClickDia, this, &SelectorDia::elegir);
    connect(cal_, &CalendarioMes::KeyDown, this, [this](int tecla, Qt::KeyboardModifiers, bool* consumida) {
        // Other keys return with consumida untouched; only the two Enter keys are marked as
        // handled here.
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        *consumida = true;
        elegir(cal_->FechaSel());
    });
    connect(cal_, &CalendarioMes::AfterCambiaMes, this, &SelectorDia::ColorearFest);
    connect(cal_, &CalendarioMes::AfterCambioAnyo, this, &SelectorDia::ColorearFest);
}

QString SelectorDia::textoDia(int dia) {
    const QDate f = DiaNumero::aFecha(dia);
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    return es.toString(f, QStringLiteral("dd-MMM-yyyy")) + QStringLiteral("  (") +
           es.toString(f, QStringLiteral("dddd")) + QLatin1Char(')');
}

// Emits nothing, so an owner that sets the day is not called back for its own change.
void SelectorDia::ponerDia(int dia) {
    dia_ = dia;
    cal_->setFecha(dia);
    ColorearFest();
    caja_->setText(textoDia(dia));
}

// Days are consecutive numbers, so a step across the end of a month or year needs no special case.
void SelectorDia::moverDia(int paso) {
    dia_ += paso;
    cal_->setFecha(dia_);
    caja_->setText(textoDia(dia_));
    emit diaCambiado(dia_);
}

void SelectorDia::alternarCalendario() {
    if (!cal_->isVisible()) {
        // Goes back to the chosen day, as the calendar may have been left on another month.
        // ColorearFest must follow, since it reads the month from the calendar.
        cal_->setFecha(dia_);
        ColorearFest();
        QWidget* ventana = cal_->parentWidget();
        // mapTo needs ventana to be an ancestor of the box; the calendar's top left corner lands
        // on the box's lower left one.
        cal_->move(caja_->mapTo(ventana, QPoint(0, caja_->height())));
        cal_->raise();
        cal_->show();
        cal_->setFocus();
    } else {
        cal_->hide();
    }
}

void SelectorDia::ocultarCalendario() {
    cal_->hide();
}

// The press is not swallowed: the box still receives it after the calendar has been toggled.
bool SelectorDia::eventFilter(QObject* o, QEvent* e) {
    if (o == caja_ && e->type() == QEvent::MouseButtonPress) alternarCalendario();
    return QWidget::eventFilter(o, e);
}

void SelectorDia::elegir(int dia) {
    // Zero stands for no day, so the calendar stays open and nothing is emitted.
    if (!dia) return;
    dia_ = dia;
    caja_->setText(textoDia(dia));
    cal_->hide();
    caja_->setFocus();
    emit diaCambiado(dia);
}

void SelectorDia::ColorearFest() {
    // The selected day is read first and set again after the loop, so colouring the cells leaves
    // the selection as it was.
    const int elegido = cal_->Dia();
    for (int d = 1; d <= cal_->TotDias(); ++d)
        if (Fechas::EsFestivo(DiaNumero::deFecha(QDate(cal_->Anyo(), cal_->Mes(), d))))
            cal_->setColorCelda(d, QColor(255, 0, 0));
    cal_->setDia(elegido);
}
