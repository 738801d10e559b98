/*
 * Forms one row for entering a time range: two masked boxes with a selector arrow, a delete button
 * and an error text. An event filter on these parts turns their keys, pointer moves and focus
 * changes into signals of the row, so its user sees one control. Focus is tracked for the pair of
 * boxes, and passing between them is not reported. Colours are kept in fields and painted through
 * one helper, so that a change to one keeps the others.
 */
#include "shifttypes/KVmaskHor.h"

#include "core/VariosHorario.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

KVmaskHor::KVmaskHor(QWidget* parent)
    : QWidget(parent), flecha_(new QLabel(QStringLiteral("\u25B6"), this)),
      desde_(new QLineEdit(this)), separador_(new QLabel(QStringLiteral("a"), this)),
      hasta_(new QLineEdit(this)), eliminar_(new QToolButton(this)),
      error_(new QLabel(QStringLiteral("Tramo incorrecto"), this)), ultimaCaja_(desde_) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    flecha_->setFixedWidth(16);
    // The boxes of every row stand in one column, arrow or not.
    QSizePolicy sp = flecha_->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    flecha_->setSizePolicy(sp);
    flecha_->setVisible(false);
    fondoPropio_ = Varios::ColorVentanaSistema;
    lblBackColor_ = Varios::ColorVentanaSistema;
    ponerMascara();
    for (QLineEdit* caja : {desde_, hasta_}) {
        caja->setText(QStringLiteral("00:00"));
        caja->setFixedWidth(60);
        caja->setAlignment(Qt::AlignCenter);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textChanged, this, &KVmaskHor::Change);
    }
    // Change is already connected here, unlike when the loop set the first texts, so it has to
    // cope with a row still being built.
    hasta_->setText(QStringLiteral("01:00"));
    // A full "to" box moves on to the next control while AutoTab is set.
    connect(hasta_, &QLineEdit::textEdited, this, [this] {
        if (autoTab_ && hasta_->hasAcceptableInput() && hasta_->cursorPosition() >= hasta_->text().size())
            focusNextChild();
    });
    // The pointer over the row's own surface, its labels and its button.
    setMouseTracking(true);
    for (QWidget* w : std::initializer_list<QWidget*>{flecha_, separador_, eliminar_, error_}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    separador_->setAlignment(Qt::AlignCenter);
    eliminar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    eliminar_->setAutoRaise(true);
    // Without focus of its own, the button can be clicked while the box keeps the focus, and the
    // row does not report leaving.
    eliminar_->setFocusPolicy(Qt::NoFocus);
    eliminar_->setVisible(false);
    eliminar_->setToolTip(QStringLiteral("Eliminar"));
    connect(eliminar_, &QToolButton::clicked, this, &KVmaskHor::cmdEliminarClick);
    error_->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    error_->setVisible(false);
    fila->addWidget(flecha_);
    fila->addWidget(desde_);
    fila->addWidget(separador_);
    fila->addWidget(hasta_);
    fila->addWidget(eliminar_);
    fila->addWidget(error_);
    fila->addStretch();
}

// displayText carries the prompt characters of the unfilled places, while text leaves them out.
QString KVmaskHor::Text1() const { return promptInclude_ ? desde_->displayText() : desde_->text(); }
void KVmaskHor::setText1(const QString& t) { desde_->setText(t); }
QString KVmaskHor::Text2() const { return promptInclude_ ? hasta_->displayText() : hasta_->text(); }
void KVmaskHor::setText2(const QString& t) { hasta_->setText(t); }
QString KVmaskHor::Caption() const { return separador_->text(); }
void KVmaskHor::setCaption(const QString& t) { separador_->setText(t); }

// The other characters are escaped to stand for themselves: "##:##" with prompt "_" becomes
// "99\:99;_". The text is read before the mask changes and set again after it, so that it is
// fitted to the new mask. An empty prompt counts as a space.
void KVmaskHor::ponerMascara() {
    // "#" of the mask is a digit place; the prompt character shows in the
    // empty places.
    QString m;
    for (const QChar c : mask_) m += c == QLatin1Char('#') ? QStringLiteral("9") : QStringLiteral("\\") + c;
    const QChar prompt = promptChar_.isEmpty() ? QLatin1Char(' ') : promptChar_.at(0);
    for (QLineEdit* caja : {desde_, hasta_}) {
        const QString texto = caja->text();
        caja->setInputMask(m + QLatin1Char(';') + prompt);
        caja->setText(texto);
    }
}

void KVmaskHor::setMask(const QString& m) {
    mask_ = m;
    ponerMascara();
}

void KVmaskHor::setPromptChar(const QString& c) {
    promptChar_ = c.left(1);
    ponerMascara();
}

void KVmaskHor::setLblBackColor(int c) {
    lblBackColor_ = c;
    QPalette p = separador_->palette();
    p.setColor(QPalette::Window, Varios::ColorAQColor(c));
    separador_->setPalette(p);
    // A label does not fill its background by default, so the palette colour would not show
    // without this.
    separador_->setAutoFillBackground(true);
}

// Returns true when the key is to go no further. The codes are tested after each signal, and a 0
// there stops the key; a stopped KeyDown also suppresses KeyPress, which is sent only for keys
// with text. The shift by 25 turns Qt's modifier bits into small ones: Shift is 1, Control 2 and
// Alt 4, so Shift with Control gives 3.
bool KVmaskHor::teclaAbajo(QKeyEvent* e) {
    int codigo = e->key();
    emit KeyDown(codigo, int(e->modifiers().toInt() >> 25));
    if (codigo == 0) return true;
    if (!e->text().isEmpty()) {
        int caracter = e->text().at(0).unicode();
        emit KeyPress(caracter);
        if (caracter == 0) return true;
    }
    return false;
}

bool KVmaskHor::teclaArriba(QKeyEvent* e) {
    int codigo = e->key();
    emit KeyUp(codigo, int(e->modifiers().toInt() >> 25));
    return codigo == 0;
}

// The position is relative to the widget that received the event, so a move over a label or the
// button is told in that part's coordinates, not the row's.
void KVmaskHor::ratonMovido(QMouseEvent* e) {
    emit MouseMove(int(e->buttons()), int(e->modifiers().toInt() >> 25), e->position().x(), e->position().y());
}

void KVmaskHor::keyPressEvent(QKeyEvent* e) {
    if (!teclaAbajo(e)) QWidget::keyPressEvent(e);
}

void KVmaskHor::keyReleaseEvent(QKeyEvent* e) {
    if (!teclaArriba(e)) QWidget::keyReleaseEvent(e);
}

void KVmaskHor::mouseMoveEvent(QMouseEvent* e) {
    // Over a part the part has told it already; over a box nothing is told.
    if (!childAt(e->position().toPoint())) ratonMovido(e);
    QWidget::mouseMoveEvent(e);
}

void KVmaskHor::setBorrador(bool v) {
    borrador_ = v;
    eliminar_->setVisible(v);
    error_->setVisible(v);
}

void KVmaskHor::setSelector(bool v) {
    selector_ = v;
    flecha_->setVisible(v);
}

void KVmaskHor::pintarCaja(QLineEdit* caja, int fondo, int texto) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, Varios::ColorAQColor(fondo));
    p.setColor(QPalette::Text, Varios::ColorAQColor(texto));
    caja->setPalette(p);
}

void KVmaskHor::setBackColor(int c) {
    backColor_ = c;
    pintarCaja(desde_, c, foreColor1_);
    pintarCaja(hasta_, c, foreColor2_);
}
void KVmaskHor::setForeColor1(int c) {
    foreColor1_ = c;
    pintarCaja(desde_, backColor_, c);
}
void KVmaskHor::setForeColor2(int c) {
    foreColor2_ = c;
    pintarCaja(hasta_, backColor_, c);
}

bool KVmaskHor::contieneFoco() const {
    QWidget* f = QApplication::focusWidget();
    return f == desde_ || f == hasta_;
}

// Only digits count: a cleared box still returns the literal of its mask, so ":" is empty and "0:"
// is not.
bool KVmaskHor::vacia() const {
    for (const QLineEdit* caja : {desde_, hasta_})
        for (const QChar c : caja->text())
            if (c.isDigit()) return false;
    return true;
}

bool KVmaskHor::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (!caja) {
        if (e->type() == QEvent::MouseMove) ratonMovido(static_cast<QMouseEvent*>(e));
        return QWidget::eventFilter(o, e);
    }
    if (e->type() == QEvent::KeyPress && teclaAbajo(static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::KeyRelease && teclaArriba(static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::FocusIn) {
        ultimaCaja_ = caja;
        pintarCaja(caja, colorFoco_, caja == desde_ ? foreColor1_ : foreColor2_);
        // Deferred until the current event is done, because the mouse press that brings the focus
        // would clear the selection. Passing caja as context drops the call if the box is
        // destroyed first.
        if (selecAlEntrar_) QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        // The property marks that the row has the focus. Going from desde_ to hasta_ leaves it
        // set, so neither entraFoco nor saleFoco is emitted.
        if (!property("conFoco").toBool()) {
            setProperty("conFoco", true);
            emit entraFoco();
        }
    } else if (e->type() == QEvent::FocusOut) {
        // The box takes the row's own background, whatever BackColor is.
        pintarCaja(caja, fondoPropio_, caja == desde_ ? foreColor1_ : foreColor2_);
        // The widget taking the focus is already the application's focus
        // widget while the box loses it.
        QWidget* nuevo = QApplication::focusWidget();
        if (nuevo != desde_ && nuevo != hasta_ && property("conFoco").toBool()) {
            setProperty("conFoco", false);
            // nuevo is null when no widget of the application takes the focus, so receivers must
            // allow for that.
            emit saleFoco(nuevo, static_cast<QFocusEvent*>(e)->reason());
        }
    }
    return QWidget::eventFilter(o, e);
}
