/*
 * Shows one employee's summary for a month or a whole year by turning a year and a tab number into
 * the first and last day of the summary control. The arrows, the tab strip, the month keys and an
 * opener's preset all end in setAnyo() or setPestanyaMes(), which store the value and pass the
 * period on. Both values start at 0, and no period is set until both are known. An event filter on
 * the child controls makes the month keys work from each of them and relabels the tabs when the
 * control changes size.
 */
#include "annualstats/frmResAnualEmple.h"

#include "annualstats/CalculoAnual.h"
#include "annualstats/TeclasMeses.h"
#include "core/ContextosAyuda.h"
#include "core/Fechas.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVentanas.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "statistics/ctlResumenEmple.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
int pixelesResAnual(int twips) {
    // Twips to pixels at 96 dpi, where 1440 / 96 = 15 twips make a pixel: 900 gives 60. The
    // remainder is dropped.
    return twips / 15;
}
} // namespace

frmResAnualEmple::frmResAnualEmple(QWidget* parent) : VentanaResumen(QString::fromLatin1(Clase), parent) {
    setWindowTitle(QStringLiteral("Resumen Anual por Empleado"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ResumenAnualEmpleado);

    auto flecha = [this](Qt::ArrowType t, const QString& nombre, int paso) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setArrowType(t);
        connect(b, &QToolButton::clicked, this, [this, paso] { cambiarAnyo(paso); });
        b->installEventFilter(this);
        return b;
    };
    lblAnio_ = new QLabel(this);
    lblAnio_->setObjectName(QStringLiteral("lblAnio"));
    lblAnio_->setAlignment(Qt::AlignCenter);
    lblAnio_->setMinimumWidth(pixelesResAnual(900));
    // The spacing takes position 0 of the header, so the left arrow, the year and the right arrow
    // follow at 1, 2 and 3, ahead of what the base class put there.
    cabecera()->insertSpacing(0, pixelesResAnual(300));
    cabecera()->insertWidget(1, flecha(Qt::LeftArrow, QStringLiteral("cmdAnt"), -1));
    cabecera()->insertWidget(2, lblAnio_);
    cabecera()->insertWidget(3, flecha(Qt::RightArrow, QStringLiteral("cmdPos"), 1));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("Label1"));
    tabs_->setExpanding(true);
    tabs_->setUsesScrollButtons(false); // every month in sight
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 0px; padding: 2px 1px; }"));
    tabs_->setDrawBase(false);
    QFont f = tabs_->font();
    f.setPointSizeF(9.75);
    tabs_->setFont(f);
    for (int i = 0; i < 12; ++i)
        tabs_->addTab(QString());
    tabs_->addTab(QStringLiteral("Tot"));
    rotularPestanyas();
    // Connected once the tabs exist: adding the first one makes it current and emits this signal,
    // which would choose January before an opener has spoken.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) setPestanyaMes(i + 1);
    });
    tabs_->installEventFilter(this);
    columnaResumen()->insertWidget(0, tabs_);

    ctlRes()->setAlturaPestanyas(250);
    ListEmples()->installEventFilter(this);
    CmbDptos()->installEventFilter(this);
    ctlRes()->installEventFilter(this);
    setFocusProxy(ListEmples()); // the focus given to the window lands where the tab keys work

    ponerTamanoDiseno({9000, 9300});
}

std::pair<int, int> frmResAnualEmple::Periodo(int anyo, int pestanyaMes) {
    // Tabs count months from 1, PrimerDia() and UltimoDia() from 0: tab 3 passes 2 for March, and
    // tab 13 runs from month 0 to month 11.
    if (pestanyaMes == Anual) return {CalculoAnual::PrimerDia(anyo, 0), CalculoAnual::UltimoDia(anyo, 11)};
    return {CalculoAnual::PrimerDia(anyo, pestanyaMes - 1), CalculoAnual::UltimoDia(anyo, pestanyaMes - 1)};
}

void frmResAnualEmple::ActualizaFechaCtl() {
    if (anyo_ < 1 || pestanyaMes_ < 1) return; // the opener sets the other next
    const auto [inicio, fin] = Periodo(anyo_, pestanyaMes_);
    // One computation for both days (none when an opener holds it back).
    const bool retenido = ctlRes()->InValidado();
    ctlRes()->setInValidado(true);
    ctlRes()->setInicio(inicio);
    ctlRes()->setFin(fin);
    // Released only if it was free on entry. Under preajustar() the hold stays, so the employee
    // and department set afterwards join the same computation.
    if (!retenido) ctlRes()->setInValidado(false);
}

void frmResAnualEmple::setAnyo(int anyo) {
    if (anyo == anyo_) return;
    anyo_ = anyo;
    ActualizaFechaCtl();
    lblAnio_->setText(QString::number(anyo));
}

void frmResAnualEmple::setPestanyaMes(int pestanya) {
    if (pestanya < 1 || pestanya > Anual) return;
    pestanyaMes_ = pestanya;
    {
        // Without the block, moving the strip would emit currentChanged and enter this method
        // again.
        const QSignalBlocker bloqueo(tabs_);
        tabs_->setCurrentIndex(pestanya - 1);
    }
    if (anyo_ > 0 && std::pair(ctlRes()->inicio(), ctlRes()->fin()) == Periodo(anyo_, pestanya))
        ctlRes()->Refresca(); // the same period: computed again
    else
        ActualizaFechaCtl();
}

void frmResAnualEmple::cambiarAnyo(int paso) {
    ErrorScope pila(paso < 0 ? "frmResAnualEmple \\ cmdAnt_Click" : "frmResAnualEmple \\ cmdPos_Click");
    try {
        QString texto = lblAnio_->text();
        // The step starts from the label's text, so it is checked before toInt(), which would turn
        // unreadable text into 0.
        if (!Fechas::CheckAnyo(texto)) return;
        setAnyo(texto.toInt() + paso);
    } catch (...) {
        manejarYSeguir();
    }
}

void frmResAnualEmple::preajustar(const Preajuste& v) {
    ErrorScope pila("Ventanas \\ IrStatAnualIndividual");
    // Held across all four setters. A zero or empty value in the preset leaves the current one as
    // it is.
    ctlRes()->setInValidado(true);
    try {
        if (v.anyo > 0) setAnyo(v.anyo);
        if (v.pestanyaMes > 0) setPestanyaMes(v.pestanyaMes);
        if (v.empleado > 0) setIdEmple(v.empleado);
        if (!v.dpto.isEmpty()) setDpto(v.dpto);
    } catch (...) {
        manejarYSeguir();
    }
    // Placed after the try block so that a setter that throws does not leave the control held.
    ctlRes()->setInValidado(false);
}

AmbitoVista frmResAnualEmple::ambito() const {
    AmbitoVista a = VentanaResumen::ambito();
    a.anyo = anyo_;
    // The whole-year tab goes out as month 13.
    a.mes = pestanyaMes_;
    return a;
}

QString frmResAnualEmple::titulo() const {
    return QStringLiteral("Estadísticas ") + QString::number(anyo_) + QStringLiteral("- ") + empleadoElegido() +
           sufijoDpto();
}

QString frmResAnualEmple::cabeceraTexto() const {
    QString t = QStringLiteral("Estadisticas Generales\r\nEmpleado: ") + empleadoElegido() + QStringLiteral("\r\n");
    // Tab 13 gives only the year and tabs 1 to 12 the month and year; with no tab chosen yet the
    // line is left out.
    if (pestanyaMes_ >= Anual)
        t += QStringLiteral("Período: ") + lblAnio_->text() + QStringLiteral("\r\n\r\n");
    else if (pestanyaMes_ >= 1)
        t += QStringLiteral("Período: ") + QLocale().monthName(pestanyaMes_, QLocale::LongFormat) +
             QLatin1Char('-') + lblAnio_->text() + QStringLiteral("\r\n\r\n");
    return t;
}

ImpresionResumen::DatosCabecera frmResAnualEmple::datosImpresion() const {
    ImpresionResumen::DatosCabecera c = VentanaResumen::datosImpresion();
    // The month is capitalised here, while cabeceraTexto() keeps it as the locale writes it.
    c.periodo = pestanyaMes_ == Anual
                    ? QString::number(anyo_)
                    : Utilidades::Capitaliza(QLocale().monthName(pestanyaMes_, QLocale::LongFormat)) +
                          QLatin1Char('-') + QString::number(anyo_);
    return c;
}

// The month tabs read "Ene" ... "Dic" when each is wide enough, else the
// initials.
void frmResAnualEmple::rotularPestanyas() {
    // The control's width in twips shared among thirteen tabs. At 400 pixels, 400 * 15 / 13 = 461
    // and the short names fit; at 399 it is 460 and the initials are used.
    const bool anchas = ctlRes()->width() * 15 / 13 > 460;
    for (int i = 0; i < 12; ++i) {
        const QString mes = QLocale().monthName(i + 1, QLocale::LongFormat);
        tabs_->setTabText(i, anchas ? Utilidades::Capitaliza(mes.left(3).trimmed()) : mes.left(1).toUpper());
    }
}

void frmResAnualEmple::siguienteConInicial(QChar letra) {
    QListWidget* l = ListEmples();
    const int n = l->count();
    // Starts after the current row, wraps round and tries the current row last: with 5 rows and
    // row 3 current the order is 4, 0, 1, 2, 3. With no current row (-1) it begins at 0. An empty
    // list skips the loop, so there is no division by zero.
    for (int k = 1; k <= n; ++k) {
        const int i = (l->currentRow() + k) % n;
        if (l->item(i)->text().startsWith(letra, Qt::CaseInsensitive)) {
            l->setCurrentRow(i);
            return;
        }
    }
}

bool frmResAnualEmple::eventFilter(QObject* o, QEvent* e) {
    if (o == ctlRes() && e->type() == QEvent::Resize) rotularPestanyas();
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // TeclasMeses counts tabs from 0 and pestanyaMes_ from 1, hence the -1 going in and
            // the +1 coming out.
            if (const auto p = TeclasMeses::Pestanya(pestanyaMes_ - 1, k->key(), k->text()))
                setPestanyaMes(*p + 1);
            // The key goes on to the list too: a letter moves to the next employee with that initial.
            if (o == ListEmples() && k->text().size() == 1 && k->text().at(0).isLetter())
                siguienteConInicial(k->text().at(0));
        }
    }
    return VentanaResumen::eventFilter(o, e);
}
