/*
 * Builds the dialog that collects one new rule and hands it over for acceptance. The constructor
 * creates the controls and connects them; from then on the kind list, the field list and the two
 * radio buttons drive what is visible, while the event filter watches the text boxes. Nothing is
 * judged finally here: entradas() packs the raw entries, EdicionRegla::Aceptar checks them, and
 * cmdOK_Click either shows the refusal or appends the rule to glbReglas(). The two number boxes
 * are also checked when the focus leaves them, through a zero timer, and avisando_ keeps the
 * message of that check from starting another one.
 */
#include "rules/DefinirRegla.h"

#include "core/ContextosAyuda.h"
#include "core/Imagenes.h"
#include "core/Varios.h"
#include "core/modHTMLHelp.h"
#include "platform/Mensajes.h"
#include "rules/frmReglas.h"
#include "mainwindow/VentanasColocacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The kind chosen at the last "&Aceptar", for as long as the program runs.
int& posicionRecordada() {
    // A static local handed out by reference, so cmdOK_Click can assign to it and the next
    // dialog's constructor reads it. It holds a list position, starting with the first entry.
    static int p = 0;
    return p;
}

const QColor FondoEditor(229, 236, 242);

// A number box with its two arrows: the arrows and the Up and Down keys step
// the number by one.
QWidget* cajaConFlechas(QWidget* padre, QLineEdit* caja) {
    // The box moves under the returned widget when the layout takes it in, so hiding that widget
    // hides the number and its arrows together.
    auto* w = new QWidget(padre);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    caja->setAlignment(Qt::AlignCenter);
    caja->setMaximumWidth(60);
    l->addWidget(caja);
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(0);
    for (const bool arriba : {true, false}) {
        auto* b = new QToolButton(w);
        b->setArrowType(arriba ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        // Without this a click on an arrow could take the focus out of the box and set off the
        // check made on leaving it.
        b->setFocusPolicy(Qt::NoFocus);
        // Text that toInt cannot read is left alone. No range is applied here: stepping down from
        // 0 writes -1, which Aceptar later refuses because the minus sign is not a digit. The box
        // is the connection's context, so the connection ends with it.
        QObject::connect(b, &QToolButton::clicked, caja, [caja, arriba] {
            bool ok = false;
            const int n = caja->text().trimmed().toInt(&ok);
            if (ok) caja->setText(QString::number(n + (arriba ? 1 : -1)));
        });
        flechas->addWidget(b);
    }
    l->addLayout(flechas);
    return w;
}

} // namespace

DefinirRegla::DefinirRegla(QWidget* parent) : QDialog(parent) {
    Ventanas::CentrarAlCargar(this);
    setObjectName(QStringLiteral("DefinirRegla"));
    setWindowTitle(QStringLiteral("Gestión Reglas"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EditorReglas);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FondoEditor);
    setPalette(pal);

    comboRegla_ = new QComboBox(this);
    comboRegla_->setObjectName(QStringLiteral("ComboRegla"));
    // The kind number travels as item data, which is what tipoCambiado and entradas read. Filling
    // happens before the list's signal is connected: the first item added becomes current, and
    // tipoCambiado would then touch controls that do not exist yet.
    for (int t = 0; t < kNumTiposRegla; ++t) comboRegla_->addItem(EdicionRegla::TextoTipo(t), t);
    txtXDias_ = new QLineEdit(QStringLiteral("10"), this);
    txtXDias_->setObjectName(QStringLiteral("txtXDias"));
    xDias_ = new QWidget(this);
    auto* filaX = new QHBoxLayout(xDias_);
    filaX->setContentsMargins(0, 0, 0, 0);
    filaX->addWidget(cajaConFlechas(xDias_, txtXDias_));
    filaX->addWidget(new QLabel(QStringLiteral("días"), xDias_));
    lblIgual_ = new QLabel(QStringLiteral("="), this);
    QFont f = lblIgual_->font();
    f.setPointSize(12);
    lblIgual_->setFont(f);
    txtDias_ = new QLineEdit(QStringLiteral("10"), this);
    txtDias_->setObjectName(QStringLiteral("txtDias"));
    limite_ = cajaConFlechas(this, txtDias_);
    for (QLineEdit* caja : {txtXDias_, txtDias_}) {
        // Seven characters leave room for numbers that are too large, such as 40000; those are
        // refused with a message on acceptance, not cut short while typing.
        caja->setMaxLength(7);
        caja->installEventFilter(this);
        // Any change, typed or made by the arrows, takes back the red of an earlier refusal
        // without waiting for a new check.
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { pintarCaja(caja, false); });
    }

    picFiltraje_ = new QWidget(this);
    option1_ = new QRadioButton(QStringLiteral("&Todos los empleados"), picFiltraje_);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("&Filtrar empleados"), picFiltraje_);
    option2_->setObjectName(QStringLiteral("Option2"));
    auto* filt = new QVBoxLayout(picFiltraje_);
    filt->setContentsMargins(0, 0, 0, 0);
    filt->addWidget(option1_);
    filt->addWidget(option2_);
    // Each switch makes both buttons emit toggled, one with true and one with false. Only the one
    // switched on acts, so the window is laid out once. The buttons exclude each other because
    // they share a parent.
    connect(option1_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) mostrarCriterios(false);
    });
    connect(option2_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) mostrarCriterios(true);
    });
    lblExcluir_ = new QLabel(this);
    lblExcluir_->setAlignment(Qt::AlignCenter);
    lblExcluir_->setWordWrap(true);
    chkExcluir_ = new QCheckBox(this);
    chkExcluir_->setObjectName(QStringLiteral("ChkExcluir"));

    frameCriterios_ = new QGroupBox(QStringLiteral("Filtra los empleados a quienes se aplicará la regla:"), this);
    frameCriterios_->setObjectName(QStringLiteral("FrameCriterios"));
    cmbCampo_ = new QComboBox(frameCriterios_);
    cmbCampo_->setObjectName(QStringLiteral("cmbCampo"));
    // Items are added in the order of Campos(), because campoFecha and Aceptar use the list
    // position as an index into that vector.
    for (const EdicionRegla::CampoFiltro& c : EdicionRegla::Campos()) cmbCampo_->addItem(c.titulo, c.columna);
    cmbOperador_ = new QComboBox(frameCriterios_);
    cmbOperador_->setObjectName(QStringLiteral("cmbOperador"));
    txtFiltro_ = new QLineEdit(frameCriterios_);
    txtFiltro_->setObjectName(QStringLiteral("txtFiltro"));
    txtFiltro_->setMaxLength(50);
    txtFiltro_->installEventFilter(this);
    connect(txtFiltro_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Setting the shortened text fires this signal again; the second pass finds equal sizes
        // and returns. The cursor is worked out before setText, which moves it to the end: with
        // two leading blanks and the cursor at 5, it goes back to 3.
        const QString sin = EdicionRegla::SinBlancosIniciales(texto);
        if (sin.size() == texto.size()) return;
        const int cursor = txtFiltro_->cursorPosition() - int(texto.size() - sin.size());
        txtFiltro_->setText(sin);
        txtFiltro_->setCursorPosition(std::max(0, cursor));
    });
    auto* lblCampo = new QLabel(QStringLiteral("Ca&mpo:"), frameCriterios_);
    lblCampo->setBuddy(cmbCampo_);
    auto* lblCriterio = new QLabel(QStringLiteral("C&riterio:"), frameCriterios_);
    lblCriterio->setBuddy(cmbOperador_);
    auto* gc = new QGridLayout(frameCriterios_);
    gc->addWidget(lblCampo, 0, 0);
    gc->addWidget(cmbCampo_, 0, 1);
    // The small employee picture beside the field list.
    auto* image1 = new QLabel(frameCriterios_);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(Imagenes::Cargar(QStringLiteral("Empleado")));
    gc->addWidget(image1, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    gc->addWidget(lblCriterio, 1, 0);
    gc->addWidget(cmbOperador_, 1, 1);
    gc->addWidget(txtFiltro_, 1, 2);
    gc->setColumnStretch(2, 1);
    // Connected after both lists exist and the fields are filled, since campoCambiado rewrites the
    // operator list.
    connect(cmbCampo_, &QComboBox::currentIndexChanged, this, [this] { campoCambiado(); });
    connect(comboRegla_, &QComboBox::currentIndexChanged, this, [this] { tipoCambiado(); });

    cmdOK_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(comboRegla_, 1);
    fila1->addWidget(xDias_);
    fila1->addWidget(lblIgual_);
    fila1->addWidget(limite_);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(picFiltraje_);
    auto* excl = new QVBoxLayout;
    excl->addWidget(lblExcluir_);
    excl->addWidget(chkExcluir_, 0, Qt::AlignHCenter);
    fila2->addLayout(excl, 1);
    // The buttons keep their own places under the rows (mostrarCriterios).
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(fila1);
    capas->addLayout(fila2);
    capas->addWidget(frameCriterios_);
    capas->addStretch();
    // The buttons are in no layout, so they get their size by hand: what their text needs, but at
    // least 81 by 25 pixels (1215 / 15 and 375 / 15).
    for (QPushButton* b : {cmdOK_, cmdCancel_}) b->resize(b->sizeHint().expandedTo(QSize(1215 / 15, 375 / 15)));

    // Opening: all employees, the kind of the last acceptance, the first field.
    option1_->setChecked(true);
    // This needs the layout, the filter frame and both buttons, so it has to come after all of
    // them are made.
    mostrarCriterios(false);
    comboRegla_->setCurrentIndex(posicionRecordada());
    // Called by hand because choosing the index that is already current emits no signal; with a
    // remembered position of 0 the controls would otherwise not be adapted to the kind. The same
    // holds for campoCambiado below.
    tipoCambiado();
    cmbCampo_->setCurrentIndex(0);
    campoCambiado();
}

// Shows and hides controls but does not clear them: a hidden box keeps its text and a hidden check
// box its tick, and entradas still reports both. Aceptar decides what counts for the kind.
void DefinirRegla::tipoCambiado() {
    const int t = comboRegla_->currentData().toInt();
    xDias_->setVisible(EdicionRegla::MuestraXDias(t));
    lblIgual_->setVisible(EdicionRegla::MuestraLimite(t));
    limite_->setVisible(EdicionRegla::MuestraLimite(t));
    picFiltraje_->setVisible(EdicionRegla::MuestraFiltraje(t));
    lblExcluir_->setText(EdicionRegla::TextoExcluir(t));
    lblExcluir_->setVisible(EdicionRegla::MuestraExcluir(t));
    chkExcluir_->setVisible(EdicionRegla::MuestraExcluir(t));
}

// With no field chosen the index is -1; the test keeps it from being used as an index and the
// field then counts as text.
bool DefinirRegla::campoFecha() const {
    const int i = cmbCampo_->currentIndex();
    return i >= 0 && EdicionRegla::Campos()[std::size_t(i)].fecha;
}

void DefinirRegla::campoCambiado() {
    // The operators depend on the field: position 1 means "greater than" for a date but "different
    // from" for a text, so an earlier choice cannot be carried over.
    cmbOperador_->clear();
    cmbOperador_->addItems(EdicionRegla::Operadores(campoFecha()));
    // Filling an empty list selects its first entry. Undoing that makes the planner pick an
    // operator, as Aceptar refuses -1.
    cmbOperador_->setCurrentIndex(-1);
}

// Sizes the dialog for either state, turning twips into pixels at 15 to one: 394 wide, and 200 or
// 328 high with the buttons at 130 or 258. It can be repeated freely, because it derives
// everything from the left margin, which it does not alter.
void DefinirRegla::mostrarCriterios(bool mostrar) {
    // The dialog is 5910 twips wide; 3000 twips high with the filter hidden
    // and 4920 with it shown, the buttons' tops at 1950 and 3870.
    constexpr int kAncho = 5910 / 15;
    const int alto = (mostrar ? 4920 : 3000) / 15;
    const int arriba = (mostrar ? 3870 : 1950) / 15;
    frameCriterios_->setVisible(mostrar);
    const int margen = layout()->contentsMargins().left();
    // The bottom margin keeps the rows off the strip where the buttons stand: 70 pixels in both
    // states, plus half a margin.
    layout()->setContentsMargins(margen, margen, margen, alto - arriba + margen / 2);
    // "&Cancelar" is placed first, since the other button's position is measured from its left
    // edge.
    cmdCancel_->move(kAncho - margen - cmdCancel_->width(), arriba);
    cmdOK_->move(cmdCancel_->x() - margen - cmdOK_->width(), arriba);
    // The sizes are the window's outer ones, its border and caption included.
    const QSize marco = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    setFixedSize(kAncho - marco.width(), alto - marco.height());
}

// In the constructor the window has no frame to measure, so the size set there ignores border and
// caption. Once shown, the layout is done again with the real frame. isHidden asks for the filter
// frame's own state, whatever the visibility of the dialog.
void DefinirRegla::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    mostrarCriterios(!frameCriterios_->isHidden());
}

// A number box turns red when it is left holding anything but digits, and
// gets its own colour back as soon as it changes or is left holding digits
// (the limit box the window colour, the days box white).
void DefinirRegla::pintarCaja(QLineEdit* caja, bool rojo) {
    // Works on a copy of the box's palette and changes the background role only; the normal colour
    // comes from the dialog's palette, not from the box, which may be red at that moment.
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, rojo ? QColor(255, 0, 0) : palette().color(QPalette::Base));
    caja->setPalette(p);
}

// Leaving a number box that holds anything but digits, for any control but
// "&Cancelar": the focus stays in the box and a message says what it takes.
void DefinirRegla::salirDeCaja(QLineEdit* caja) {
    // This runs after the focus has settled, so things may have changed since the box was left:
    // the dialog may be closed, another modal window may be on top, or the focus may be back in
    // the box. In those cases there is nothing to check.
    if (!isVisible() || QApplication::activeModalWidget() != this || QApplication::focusWidget() == cmdCancel_ ||
        QApplication::focusWidget() == caja)
        return;
    // An empty box passes here, so it can be left; Aceptar refuses it where a number is required.
    if (EdicionRegla::SoloDigitos(caja->text().trimmed())) {
        if (caja == txtDias_)
            pintarCaja(caja, false);
        else {
            QPalette p = caja->palette();
            p.setColor(QPalette::Base, Qt::white);
            caja->setPalette(p);
        }
        return;
    }
    pintarCaja(caja, true);
    caja->setFocus(Qt::OtherFocusReason);
    // Raised before the message opens, because the message takes the focus from the box and that
    // must not count as leaving it. It is lowered before the focus is given back.
    avisando_ = true;
    MsgBox(caja == txtDias_ ? QStringLiteral("Introduzca un número entero de ") +
                                  EdicionRegla::Unidad(comboRegla_->currentData().toInt())
                            : QStringLiteral("Introduzca un número entero."),
           Msg::Information);
    avisando_ = false;
    caja->setFocus(Qt::OtherFocusReason);
}

bool DefinirRegla::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (objeto == txtDias_ || objeto == txtXDias_)) {
        auto* caja = static_cast<QLineEdit*>(objeto);
        const auto* k = static_cast<QKeyEvent*>(e);
        // Both keys are consumed even when the text is no number, so the box itself does not see
        // them.
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            bool ok = false;
            const int n = caja->text().trimmed().toInt(&ok);
            if (ok) caja->setText(QString::number(n + (k->key() == Qt::Key_Up ? 1 : -1)));
            return true;
        }
        const QString t = k->text();
        // Only a sound: the character still reaches the box. Keys without printable text, such as
        // Backspace, stay silent.
        if (!t.isEmpty() && t[0].isPrint() && !EdicionRegla::SoloDigitos(t)) Varios::Sonido(0);
    }
    if (e->type() == QEvent::FocusOut && (objeto == txtDias_ || objeto == txtXDias_) && !avisando_) {
        // Only a move of the focus within the dialog is a leave; where it
        // went is known once the move has ended.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup menu does not count as leaving. The timer
        // has the box as its context, so the check is dropped if the box is destroyed first.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            auto* caja = static_cast<QLineEdit*>(objeto);
            QTimer::singleShot(0, caja, [this, caja] { salirDeCaja(caja); });
        }
    }
    // Done on every loss of focus, whatever its reason. The event then goes on to the base class,
    // as the box still has to handle it.
    if (objeto == txtFiltro_ && e->type() == QEvent::FocusOut)
        txtFiltro_->setText(EdicionRegla::CriterioAlSalir(txtFiltro_->text(), campoFecha()));
    return QDialog::eventFilter(objeto, e);
}

EdicionRegla::Entradas DefinirRegla::entradas() const {
    EdicionRegla::Entradas e;
    e.tipo = comboRegla_->currentData().toInt();
    e.xDias = txtXDias_->text();
    e.limite = txtDias_->text();
    e.excluir = chkExcluir_->isChecked();
    // Asks whether the frame would show along with the dialog, so the answer is also right while
    // the dialog itself is not on screen; isVisible would then say false.
    e.filtrar = frameCriterios_->isVisibleTo(this);
    e.campo = cmbCampo_->currentIndex();
    e.operador = cmbOperador_->currentIndex();
    e.criterio = txtFiltro_->text();
    return e;
}

bool DefinirRegla::cmdOK_Click() {
    // Stored before the verdict, so a refused attempt is remembered too.
    posicionRecordada() = comboRegla_->currentIndex();
    const EdicionRegla::Aceptacion a = EdicionRegla::Aceptar(entradas(), glbReglas());
    // The checked form of the criterion goes back into the box on refusal as well as on success,
    // for instance a date in the program's form.
    if (frameCriterios_->isVisibleTo(this)) txtFiltro_->setText(a.criterio);
    // A missing rule means refusal: the dialog stays open with its entries. The help button
    // appears only when the refusal names a help page.
    if (!a.regla) {
        MsgBox(a.mensaje, Msg::Information | (a.ayuda ? Msg::HelpButton : 0), {}, a.ayuda);
        return false;
    }
    // The rule must be in the set before the rule window, if one is open, refills its list from
    // it.
    glbReglas().push_back(*a.regla);
    if (auto* ventana = frmReglas::abierta()) ventana->ReglasAListbox();
    accept();
    return true;
}
