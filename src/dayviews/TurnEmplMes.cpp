/*
 * Shows one employee's month as calendar cells, a bar chart and a summary, chosen with boxes for
 * employee, month and year. A change in a box goes through pedirRedibujo, which updates the title
 * and schedules relleno_; when that falls due, Actualizar loads c_ and hands it to the pages.
 * bolActualizar holds the redraw back while code sets several boxes, and sinDatos_ stops it when
 * there are no employees. The cells and the chart are given pointers into c_, so c_ must not be
 * replaced while they still show it.
 */
#include "dayviews/TurnEmplMes.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "core/Varios.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/BotonImprimir.h"
#include "dayviews/CeldasMes.h"
#include "dayviews/EscalaHoras.h"
#include "dayviews/ImpresionMes.h"
#include "dayviews/LienzoDia.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/RellenoDiferido.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "statistics/ctlResumenEmple.h"
#include "mainwindow/EscCierra.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* flechaMes(QWidget* padre, Qt::ArrowType tipo, const QString& nombre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setArrowType(tipo);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

EstiloLienzo estiloMes() {
    EstiloLienzo e;
    e.izqNombre = 0;
    e.anchoNombre = 300;
    e.izqMarco = 420;
    e.margenDerecho = 150;
    e.totales = false;
    return e;
}
} // namespace

// The order matters towards the end: the signals are connected before the boxes get their first
// values, so those values themselves schedule the first redraw. bolActualizar stays false until
// all are set.
TurnEmplMes::TurnEmplMes(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(Clase));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Turnos mensuales"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::TurnosMensuales);
    ArrastreFestivos::RecibirEn(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    setPalette(pal);
    bolActualizar = false;

    QToolButton* imprimir = BotonImprimir::Crear(this, "Image2");

    empleados_ = new QComboBox(this);
    empleados_->setObjectName(QStringLiteral("ComboEmpl"));
    empleados_->setMinimumWidth(2000 / 15);
    meses_ = new QComboBox(this);
    meses_->setObjectName(QStringLiteral("ComboMes"));
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    for (int m = 1; m <= 12; ++m) meses_->addItem(es.standaloneMonthName(m, QLocale::LongFormat).toLower(), m);
    anyo_ = new QLineEdit(this);
    anyo_->setObjectName(QStringLiteral("TxtAnyo"));
    anyo_->setFixedWidth(1035 / 15);
    anyo_->setAlignment(Qt::AlignCenter);

    auto* barra = new QHBoxLayout;
    barra->addWidget(imprimir);
    // Puts a back and a forward arrow round a box and numbers their object names with k. The inner
    // lambdas copy mover because they outlive this call, while barra is used only during it.
    const auto par = [&](QWidget* w, int k, auto mover) {
        QToolButton* a = flechaMes(this, Qt::LeftArrow, QStringLiteral("lblAnterior%1").arg(k));
        QToolButton* s = flechaMes(this, Qt::RightArrow, QStringLiteral("lblSiguiente%1").arg(k));
        connect(a, &QToolButton::clicked, this, [this, mover] { (this->*mover)(-1); });
        connect(s, &QToolButton::clicked, this, [this, mover] { (this->*mover)(1); });
        barra->addSpacing(12);
        barra->addWidget(a);
        barra->addWidget(w);
        barra->addWidget(s);
    };
    par(empleados_, 0, &TurnEmplMes::moverEmpleado);
    par(meses_, 1, &TurnEmplMes::moverMes);
    par(anyo_, 2, &TurnEmplMes::moverAnyo);
    barra->addStretch(1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Picture1"));
    celdas_ = new CeldasMes(tabs_);
    ArrastreFestivos::RechazarEn(celdas_);
    tabs_->addTab(celdas_, QStringLiteral("Turnos"));

    auto* pagBarras = new QWidget(tabs_);
    pagBarras->setObjectName(QStringLiteral("PictBarras"));
    grafico_ = new LienzoDia(estiloMes(), pagBarras);
    // 31 days and the row below them, where the last day's night goes on.
    grafico_->setMinimumHeight(32 * LienzoDia::Paso / LienzoDia::Twips);
    auto* escala = new EscalaHoras(grafico_, pagBarras);
    escala->setObjectName(QStringLiteral("Label3"));
    escala->ponerAnchoVentana(6000); // 00:00, 12:00 and 24:00
    escala->ponerConMinutos(true);
    escala->ponerOculta(false);
    auto* desplaza = new QScrollArea(pagBarras);
    desplaza->setWidget(grafico_);
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    auto* leyenda = new QVBoxLayout;
    leyenda->addStretch(1);
    const QString nombres[5] = {QStringLiteral("Trabajo"), glbTiposEspeciales[1].Nombre, glbTiposEspeciales[2].Nombre,
                                glbTiposEspeciales[3].Nombre, glbTiposEspeciales[4].Nombre};
    // The entries keep the order of ContenidoMes::leyenda, worked first and then absence types 1
    // to 4, because Actualizar matches them by index.
    for (std::size_t i = 0; i < 5; ++i) {
        auto* entrada = new QWidget(pagBarras);
        auto* fila = new QVBoxLayout(entrada);
        fila->setContentsMargins(0, 0, 0, 0);
        muestras_[i] = new QLabel(entrada);
        muestras_[i]->setFixedSize(450 / 15, 180 / 15);
        muestras_[i]->setAutoFillBackground(true);
        muestras_[i]->setFrameShape(QFrame::Box);
        auto* texto = new QLabel(nombres[i], entrada);
        QFont f = texto->font();
        f.setBold(true);
        texto->setFont(f);
        fila->addWidget(muestras_[i], 0, Qt::AlignHCenter);
        fila->addWidget(texto, 0, Qt::AlignHCenter);
        leyenda->addWidget(entrada);
        leyenda_[i] = entrada;
        // Hidden until Actualizar finds the entry in use in the month loaded.
        entrada->hide();
    }
    auto* grafico = new QVBoxLayout;
    grafico->addWidget(escala);
    grafico->addWidget(desplaza, 1);
    auto* lb = new QHBoxLayout(pagBarras);
    lb->addLayout(grafico, 1);
    lb->addLayout(leyenda);
    tabs_->addTab(pagBarras, QStringLiteral("Gráfico Barras"));

    res_ = new ctlResumenEmple(tabs_);
    tabs_->addTab(res_, QStringLiteral("Resumen"));

    cesado_ = new QLabel(this);
    cesado_->setObjectName(QStringLiteral("lblCesado"));
    QFont fc = cesado_->font();
    fc.setPointSizeF(9.75);
    cesado_->setFont(fc);
    cesado_->setAlignment(Qt::AlignCenter);
    cesado_->hide();

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    // The tabs and the notice for an inactive employee share the same place; Actualizar shows one
    // and hides the other.
    raiz->addWidget(tabs_, 1);
    raiz->addWidget(cesado_, 1);

    EscCierra(this, [this] { cerrarVista(); });

    // A redraw that comes due while the lists are being set waits for them.
    relleno_ = new RellenoDiferido(this, 50, [this] {
        // While bolActualizar is false the redraw schedules itself again instead of being lost.
        if (bolActualizar)
            Actualizar();
        else
            relleno_->programar();
    });
    connect(empleados_, &QComboBox::currentIndexChanged, this, &TurnEmplMes::pedirRedibujo);
    connect(meses_, &QComboBox::currentIndexChanged, this, &TurnEmplMes::pedirRedibujo);
    connect(anyo_, &QLineEdit::textChanged, this, &TurnEmplMes::cambioAnyo);
    connect(anyo_, &QLineEdit::returnPressed, tabs_, [this] { tabs_->setFocus(); });

    UpdCombos();
    // Must be known before the boxes are set below, since pedirRedibujo consults it at each
    // change.
    sinDatos_ = empleados_->count() == 0;
    const QDate primero = DiaNumero::aFecha(glbPrimerDia);
    empleados_->setCurrentIndex(sinDatos_ ? -1 : 0);
    meses_->setCurrentIndex(primero.month() - 1);
    // Set before the text, so cambioAnyo already has a valid year to fall back on.
    anyoValido_ = QString::number(primero.year());
    anyo_->setText(anyoValido_);
    if (sinDatos_) relleno_->anular();
    bolActualizar = true;
    resize(sizeHint());
}

TurnEmplMes::~TurnEmplMes() {
    RegistroVistas::instancia().quitar(this);
}

// Refills the employee box, with the employee's id as the data of each entry, and leaves nothing
// selected. The caller has to choose an entry afterwards.
void TurnEmplMes::UpdCombos() {
    if (meses_->currentIndex() < 0) meses_->setCurrentIndex(0);
    // Blocks the signals until the method returns, so clearing and filling ask for no redraw. As
    // the box ends at -1, a later setCurrentIndex(0) is a real change and does emit.
    const QSignalBlocker bloqueo(empleados_);
    empleados_->clear();
    Statement s = glbConexion.prepare("SELECT Apodo, IdEmpleado FROM Empleados ORDER BY Apodo COLLATE ES");
    while (s.step()) empleados_->addItem(s.getText(0), s.getInt(1));
    empleados_->setCurrentIndex(-1);
}

void TurnEmplMes::pedirRedibujo() {
    ponerTitulo();
    // Without employees only the title changes.
    if (!sinDatos_) relleno_->programar();
}

bool TurnEmplMes::redibujoPendiente() const {
    return relleno_->pendiente();
}

void TurnEmplMes::ponerTitulo() {
    setWindowTitle(empleados_->currentText() + QStringLiteral(": ") + meses_->currentText() + QLatin1Char('-') +
                   anyo_->text());
}

// Runs at each change of the text, so deleting the last digit of "2024" gives "202" and puts
// "2024" back at once. A new year is therefore entered by replacing the whole text or through the
// arrows.
void TurnEmplMes::cambioAnyo() {
    if (MesEmpleado::anyoValido(anyo_->text())) {
        anyoValido_ = anyo_->text().trimmed();
        pedirRedibujo();
        return;
    }
    // Anything but a year of four digits from 1000 is undone at once.
    Varios::Sonido(0);
    // Setting the text calls this method again; the check guarantees that the second call takes
    // the valid branch, so it cannot go on calling itself.
    if (MesEmpleado::anyoValido(anyoValido_)) anyo_->setText(anyoValido_);
}

// Wraps round at both ends. The added n is needed because % keeps the sign in C++: with 5
// employees, a step back from 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4.
void TurnEmplMes::moverEmpleado(int paso) {
    const int n = empleados_->count();
    if (n == 0) return;
    empleados_->setCurrentIndex(((empleados_->currentIndex() + paso) % n + n) % n);
}

// December is followed by January and the other way round, with the year left as it is.
void TurnEmplMes::moverMes(int paso) {
    meses_->setCurrentIndex(((meses_->currentIndex() + paso) % 12 + 12) % 12);
}

// No limit is checked here: 9999 plus 1 gives five digits, which cambioAnyo undoes.
void TurnEmplMes::moverAnyo(int paso) {
    anyo_->setText(QString::number(anyo_->text().trimmed().toInt() + paso));
}

// Loads the chosen month and passes it to the three pages. It returns at once when no employee is
// selected, leaving what is shown as it was.
void TurnEmplMes::Actualizar() {
    if (empleados_->currentIndex() < 0) return;
    const int anyo = MesEmpleado::anyoValido(anyo_->text()) ? anyo_->text().trimmed().toInt()
                                                             : DiaNumero::aFecha(glbPrimerDia).year();
    const int mes = meses_->currentIndex() + 1;
    const int id = empleados_->currentData().toInt();
    // Both widgets let go of the old content before c_ is overwritten, since the assignment frees
    // the lists they were pointing to.
    celdas_->mostrar(nullptr);
    grafico_->mostrar(nullptr);
    c_ = MesEmpleado::cargar(glbConexion, id, empleados_->currentText(), anyo, mes);
    tabs_->setVisible(c_.activo);
    cesado_->setVisible(!c_.activo);
    cesado_->setText(c_.mensaje);
    celdas_->mostrar(&c_);
    grafico_->mostrar(&c_.grafico);
    for (std::size_t i = 0; i < 5; ++i) {
        leyenda_[i]->setVisible(c_.leyenda[i]);
        QPalette p = muestras_[i]->palette();
        p.setColor(QPalette::Window, c_.colores[i]);
        muestras_[i]->setPalette(p);
    }
    const QDate primero(anyo, mes, 1);
    // The employee and both dates are set between the two calls to setInValidado; any further
    // setting of the summary belongs inside the pair too.
    res_->setInValidado(true);
    res_->setIdEmple(id);
    res_->setInicio(DiaNumero::deFecha(primero));
    // Going to the first of the next month and one day back gives the right end for any length: 1
    // February 2024 leads to 1 March and then to 29 February.
    res_->setFin(DiaNumero::deFecha(primero.addMonths(1).addDays(-1)));
    res_->setInValidado(false);
}

double TurnEmplMes::tamanoFuenteImpresion() const {
    return CeldasMes::TamanoLineas;
}

void TurnEmplMes::imprimir(DestinoImpresion& d) {
    ImpresionMes::imprimir(d, *this, prnNombre);
}

std::array<bool, 5> TurnEmplMes::leyendaVisible() const {
    std::array<bool, 5> v{};
    // isVisible would be false for the whole legend while another tab is in front; isHidden tells
    // only whether the entry itself was hidden.
    for (std::size_t i = 0; i < 5; ++i) v[i] = !leyenda_[i]->isHidden();
    return v;
}

// Reads the boxes, not the loaded month, so it can be ahead of what is shown while a redraw is
// pending. With no employee selected the id is 0.
AmbitoVista TurnEmplMes::ambito() const {
    AmbitoVista a;
    a.empleado = empleados_->currentData().toInt();
    a.mes = meses_->currentIndex() + 1;
    a.textoAnyo = anyo_->text();
    a.anyo = anyo_->text().trimmed().toInt();
    return a;
}

std::optional<DatosCalendario> TurnEmplMes::datosCalendario() const {
    DatosCalendario d;
    d.empleados << empleados_->currentData().toInt();
    const AmbitoVista a = ambito();
    // A month of 0 means that nothing has been loaded yet, and then the boxes decide. Otherwise
    // the period is that of the month on screen, while the employee is taken from the box in both
    // cases.
    const int anyo = c_.mes > 0 ? c_.anyo : a.anyo;
    const int mes = c_.mes > 0 ? c_.mes : a.mes;
    std::tie(d.desde, d.hasta) = DespachoExportacion::periodoMes(anyo, mes);
    return d;
}

// Rereads the employees and goes back to the first one; month and year stay. The closing request
// also covers an empty list, where only the title is renewed.
void TurnEmplMes::refrescarTodo() {
    bolActualizar = false;
    UpdCombos();
    sinDatos_ = empleados_->count() == 0;
    if (!sinDatos_) empleados_->setCurrentIndex(0);
    bolActualizar = true;
    pedirRedibujo();
}

// Applies only the fields that are given: zero leaves a box alone, and so does an unknown employee
// or a month outside 1 to 12. The changes still emit their signals, so they schedule the redraw
// themselves.
void TurnEmplMes::preajustar(const Preajuste& v) {
    bolActualizar = false;
    if (v.empleado) {
        const int i = empleados_->findData(v.empleado);
        if (i >= 0) empleados_->setCurrentIndex(i);
    }
    // Goes through cambioAnyo like typed text, so a year that is not valid is undone there.
    if (v.anyo) anyo_->setText(QString::number(v.anyo));
    if (v.pestanyaMes >= 1 && v.pestanyaMes <= 12) meses_->setCurrentIndex(v.pestanyaMes - 1);
    bolActualizar = true;
}

void TurnEmplMes::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!sinDatos_) return;
    // Put off until the event loop runs again, so the message and the closing do not happen inside
    // the show event.
    QTimer::singleShot(0, this, [this] {
        MsgBox(QStringLiteral("No hay datos suficientes para cargar este formulario"), Msg::Exclamation);
        cerrarVista();
    });
}

void TurnEmplMes::cerrarVista() {
    CerrarVista(this);
}

void TurnEmplMes::closeEvent(QCloseEvent* e) {
    // Leaves the register at once, because with WA_DeleteOnClose the object is destroyed only
    // later. The destructor does the same for a view deleted without being closed.
    RegistroVistas::instancia().quitar(this);
    QWidget::closeEvent(e);
}
