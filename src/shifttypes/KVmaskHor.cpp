#include "shifttypes/KVmaskHor.h"

#include "core/VariosHorario.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    for (QLineEdit* caja : {desde_, hasta_}) {
        caja->setInputMask(QStringLiteral("99:99;#"));
        caja->setText(QStringLiteral("00:00"));
        caja->setFixedWidth(60);
        caja->setAlignment(Qt::AlignCenter);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textChanged, this, &KVmaskHor::Change);
    }
    hasta_->setText(QStringLiteral("01:00"));
    separador_->setAlignment(Qt::AlignCenter);
    eliminar_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    eliminar_->setAutoRaise(true);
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

QString KVmaskHor::Text1() const { return desde_->text(); }
void KVmaskHor::setText1(const QString& t) { desde_->setText(t); }
QString KVmaskHor::Text2() const { return hasta_->text(); }
void KVmaskHor::setText2(const QString& t) { hasta_->setText(t); }
QString KVmaskHor::Caption() const { return separador_->text(); }
void KVmaskHor::setCaption(const QString& t) { separador_->setText(t); }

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

bool KVmaskHor::vacia() const {
    for (const QLineEdit* caja : {desde_, hasta_})
        for (const QChar c : caja->text())
            if (c.isDigit()) return false;
    return true;
}

bool KVmaskHor::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (!caja) return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        ultimaCaja_ = caja;
        pintarCaja(caja, colorFoco_, caja == desde_ ? foreColor1_ : foreColor2_);
        if (selecAlEntrar_) QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
        if (!property("conFoco").toBool()) {
            setProperty("conFoco", true);
            emit entraFoco();
        }
    } else if (e->type() == QEvent::FocusOut) {
        pintarCaja(caja, backColor_, caja == desde_ ? foreColor1_ : foreColor2_);
        // The widget taking the focus is already the application's focus
        // widget while the box loses it.
        QWidget* nuevo = QApplication::focusWidget();
        if (nuevo != desde_ && nuevo != hasta_ && property("conFoco").toBool()) {
            setProperty("conFoco", false);
            emit saleFoco(nuevo, static_cast<QFocusEvent*>(e)->reason());
        }
    }
    return QWidget::eventFilter(o, e);
}
