/*
 * Builds the dialog that picks the days a rules review covers, starts that review and reports when
 * it finds nothing or fails. The constructor creates four choices with their inputs and fills the
 * dates from the period stored in glbRevisionPeriodo, or else from a whole month. Checking a
 * choice runs tipoCambiado, which shows just the inputs that choice uses. Command1_Click has
 * PeriodoBusqueda::periodo turn the inputs into a first and a last day, checks them, calls
 * Revisiones::Revisar and stores the period for the next opening and for RevisaYa.
 */
#include "rules/FrmPeriodo.h"

#include "comments/CampoFecha.h"
#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/modHTMLHelp.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/VentanasColocacion.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "rules/Revisiones.h"
#include "rules/frmReglas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor FondoPeriodo(229, 236, 242);
} // namespace

// The day in hoy is kept for the life of the dialog, so one left open past midnight still works
// with the day it was created on.
FrmPeriodo::FrmPeriodo(QWidget* parent, const QDate& hoy) : QDialog(parent), hoy_(hoy) {
    setObjectName(QStringLiteral("FrmPeriodo"));
    Ventanas::CentrarAlCargar(this, true);
    setWindowTitle(QStringLiteral("Revisión: Introducir Fechas"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::PeriodoRevision);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoPeriodo);
    setPalette(pal);

    auto* grupo = new QButtonGroup(this);
    // The order of these texts must follow the values of PeriodoBusqueda::Tipo: the index becomes
    // the button's id, its place in option1_ and its grid row, and tipo() casts it straight back
    // to a Tipo.
    const char* const textos[] = {"&Intervalo", "Mes/&Año", "&Mes actual", "&Todo"};
    for (int t = 0; t < 4; ++t) {
        auto* r = new QRadioButton(QString::fromUtf8(textos[t]), this);
        r->setObjectName(QStringLiteral("Option1_") + QString::number(t));
        grupo->addButton(r, t);
        option1_[std::size_t(t)] = r;
    }
    // A change of choice signals twice, once for the button that goes off and once for the one
    // that goes on; acting on the second alone runs tipoCambiado once.
    connect(grupo, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado) tipoCambiado();
    });

    intervalo_ = new QWidget(this);
    textDesde_ = new CampoFecha(intervalo_);
    textDesde_->setObjectName(QStringLiteral("TextDesde"));
    textHasta_ = new CampoFecha(intervalo_);
    textHasta_->setObjectName(QStringLiteral("TextHasta"));
    auto* filaIntervalo = new QHBoxLayout(intervalo_);
    filaIntervalo->setContentsMargins(0, 0, 0, 0);
    filaIntervalo->addWidget(textDesde_);
    filaIntervalo->addWidget(new QLabel(QStringLiteral("al"), intervalo_));
    filaIntervalo->addWidget(textHasta_);
    // A note about an earlier period no longer fits once a date changes. label2_ is still null
    // here and is read only when the signal fires, so it must be created before any date is set.
    for (CampoFecha* c : {textDesde_, textHasta_})
        connect(c, &CampoFecha::fechaCambiada, this, [this] { label2_->hide(); });

    mesAnyo_ = new QWidget(this);
    comboMes_ = new QComboBox(mesAnyo_);
    comboMes_->setObjectName(QStringLiteral("ComboMes"));
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    // The month number travels as item data, so Command1_Click reads 1 to 12 from the current item
    // whatever its text or index.
    for (int m = 1; m <= 12; ++m) comboMes_->addItem(es.standaloneMonthName(m, QLocale::LongFormat).toLower(), m);
    auto* anterior = new QToolButton(mesAnyo_);
    anterior->setObjectName(QStringLiteral("cmdAnterior"));
    anterior->setArrowType(Qt::LeftArrow);
    txtAnyo_ = new QLabel(mesAnyo_);
    txtAnyo_->setObjectName(QStringLiteral("txtAnyo"));
    txtAnyo_->setAlignment(Qt::AlignCenter);
    txtAnyo_->setMinimumWidth(40);
    auto* siguiente = new QToolButton(mesAnyo_);
    siguiente->setObjectName(QStringLiteral("cmdSiguiente"));
    siguiente->setArrowType(Qt::RightArrow);
    connect(anterior, &QToolButton::clicked, this, [this] { cambiarAnyo(-1); });
    connect(siguiente, &QToolButton::clicked, this, [this] { cambiarAnyo(1); });
    auto* filaMes = new QHBoxLayout(mesAnyo_);
    filaMes->setContentsMargins(0, 0, 0, 0);
    filaMes->addWidget(comboMes_);
    filaMes->addSpacing(12);
    filaMes->addWidget(anterior);
    filaMes->addWidget(txtAnyo_);
    filaMes->addWidget(siguiente);
    filaMes->addStretch();

    auto* revisar = new QPushButton(QStringLiteral("&Revisar"), this);
    revisar->setObjectName(QStringLiteral("Command1"));
    // Without this, QDialog could take the button as its default and Enter in another field would
    // press it.
    revisar->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Command2"));
    cancelar->setAutoDefault(false);
    connect(revisar, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setWordWrap(true);
    label2_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 187);"));
    // Integer division: 4455 / 15 gives a minimum width of 297 pixels.
    label2_->setMinimumWidth(4455 / 15);
    label2_->hide();

    // The interval sits on the row of "&Intervalo", the month and year on the
    // row of "Mes/&Año"; hidden, each keeps its room so the window keeps its size.
    auto* arriba = new QGridLayout;
    for (int t = 0; t < 4; ++t) arriba->addWidget(option1_[std::size_t(t)], t, 0);
    arriba->addWidget(intervalo_, PeriodoBusqueda::Intervalo, 1);
    arriba->addWidget(mesAnyo_, PeriodoBusqueda::MesAnyo, 1);
    arriba->setColumnStretch(1, 1);
    for (QWidget* w : {intervalo_, mesAnyo_, static_cast<QWidget*>(label2_)}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the widget to
        // take effect.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    auto* abajo = new QHBoxLayout;
    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {revisar, cancelar}) {
        // 1005 / 15 + 20 gives both buttons the same width of 87 pixels.
        b->setFixedWidth(1005 / 15 + 20);
        botones->addWidget(b);
    }
    abajo->addLayout(botones);
    abajo->addWidget(label2_, 1);
    abajo->addStretch();
    auto* capas = new QVBoxLayout(this);
    capas->setSizeConstraint(QLayout::SetFixedSize);
    capas->addLayout(arriba);
    capas->addSpacing(12);
    capas->addLayout(abajo);

    // Opening: the last period reviewed, else the month of the first day shown.
    if (const auto p = glbRevisionPeriodo()) {
        textDesde_->ponerFecha(p->first);
        textHasta_->ponerFecha(p->second);
    } else {
        // A glbPrimerDia of 0 or less means there is no first day to go by, and today takes its
        // place. From 17 February 2024 the boxes get 1 February and, as 1 March less one day, 29
        // February.
        const QDate base = glbPrimerDia > 0 ? DiaNumero::aFecha(glbPrimerDia) : hoy_;
        const QDate primero(base.year(), base.month(), 1);
        textDesde_->ponerFecha(DiaNumero::deFecha(primero));
        textHasta_->ponerFecha(DiaNumero::deFecha(primero.addMonths(1).addDays(-1)));
    }
    // The year comes from the first day shown or today even when a stored period filled the boxes,
    // so it can differ from the year of those dates.
    txtAnyo_->setText(QString::number((glbPrimerDia > 0 ? DiaNumero::aFecha(glbPrimerDia) : hoy_).year()));
    // Checking the button signals tipoCambiado, which uses the note, both input rows, the month
    // list and the calendars; all of them must exist by now.
    option1_[PeriodoBusqueda::Intervalo]->setChecked(true);
    tipoCambiado();
}

PeriodoBusqueda::Tipo FrmPeriodo::tipo() const {
    for (int t = 0; t < 4; ++t)
        if (option1_[std::size_t(t)]->isChecked()) return PeriodoBusqueda::Tipo(t);
    return PeriodoBusqueda::Intervalo;
}

// Takes the same path as a click: the button's signal runs tipoCambiado. Choosing the type already
// checked signals nothing, so the month list is not reset.
void FrmPeriodo::elegirTipo(PeriodoBusqueda::Tipo t) {
    option1_[std::size_t(t)]->setChecked(true);
}

// The label is the only place the year is kept: its text is parsed, changed and written back, and
// Command1_Click parses it again.
void FrmPeriodo::cambiarAnyo(int delta) {
    // The arrows run on without a bound; a month the dates cannot hold is
    // refused when the review starts.
    txtAnyo_->setText(QString::number(txtAnyo_->text().toInt() + delta));
}

void FrmPeriodo::tipoCambiado() {
    label2_->hide();
    const PeriodoBusqueda::Tipo t = tipo();
    intervalo_->setVisible(t == PeriodoBusqueda::Intervalo);
    mesAnyo_->setVisible(t == PeriodoBusqueda::MesAnyo);
    // Each switch to this choice starts again at January; a month picked earlier is not
    // remembered.
    if (t == PeriodoBusqueda::MesAnyo && comboMes_->count()) comboMes_->setCurrentIndex(0);
    if (t != PeriodoBusqueda::Intervalo) {
        textDesde_->calendario()->hide();
        textHasta_->calendario()->hide();
    }
}

bool FrmPeriodo::Command1_Click() {
    label2_->hide();
    const PeriodoBusqueda::Tipo t = tipo();
    textDesde_->calendario()->hide();
    textHasta_->calendario()->hide();
    PeriodoBusqueda::Extremos turnos;
    // Only this choice asks the company for its first and last shift; the others leave turnos at
    // its defaults.
    if (t == PeriodoBusqueda::Todo) turnos = {BaseDatos::PrimerTurno(), BaseDatos::UltimoTurno()};
    const auto [inicio, fin] =
        PeriodoBusqueda::periodo(t, turnos, textDesde_->fecha(), textHasta_->fecha(), txtAnyo_->text().toInt(),
                                 comboMes_->currentData().toInt(), hoy_);
    // A day number of 0 or less at either end means no usable period. Testing this first keeps a
    // missing end from being reported below as dates in the wrong order.
    if (inicio <= 0 || fin <= 0) {
        label2_->setText(QStringLiteral("Sucedió una excepción. Es posible que no haya ningún turno en la empresa."));
        label2_->show();
        Varios::Sonido(0);
        return false;
    }
    // The interval boxes are checked whatever the choice.
    if (textHasta_->fecha() < textDesde_->fecha() || fin < inicio) {
        MsgBox(QStringLiteral("La fecha inicial no puede ser posterior a la final"), Msg::Information);
        return false;
    }
    // Revisar leaves the pointer to its caller, so it is set here and restored once the call
    // returns.
    setCursor(Qt::WaitCursor);
    const ResultadoRevision r = Revisiones::Revisar(glbReglas(), inicio, fin);
    // RevisaYa needs a stored period, so enabling its action and storing the period go together.
    // Both happen even when the review reports errors.
    Revisiones::HabilitarRevisaYa();
    glbRevisionPeriodo() = {inicio, fin};
    unsetCursor();
    const bool fallo = !r.errores.isEmpty();
    // A failed review also returns no rows; without the second test it would be announced as a
    // period that breaks no rule.
    if (r.filas.empty() && !fallo) {
        label2_->setText(QStringLiteral("Revisión efectuada: No hay turnos que incumplan las reglas\n (del ") +
                         Revisiones::DiaLargo(inicio) + QStringLiteral(" al ") + Revisiones::DiaLargo(fin) +
                         QStringLiteral(")"));
        label2_->show();
        Varios::Sonido(0);
        return true;
    }
    // A failed review found nothing to show: its error is in the log.
    if (fallo) {
        MsgBox(QStringLiteral("Ocurrió una excepción.\n\nCompruebe los resultados."),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
        accept();
        Varios::Sonido(0);
        return true;
    }
    // Revisar has already passed the rows on to the results window, so the dialog only has to
    // close.
    accept();
    return true;
}
