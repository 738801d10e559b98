/*
 * Shows the monthly payment of a loan while its capital, rate and term are being typed. Each text
 * change recomputes the payment through PrestamosCalculo. The event filter set on the three fields
 * checks a field as it loses the focus, shows a message if it is refused, and hands it to
 * retencion_. The capital also changes its written form on entering and leaving.
 */
#include "calculator/Prestamos.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/EtiquetaEnlace.h"
#include "calculator/PrestamosCalculo.h"

#include <QMenu>
#include <QMenuBar>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace abx {

using PrestamosCalculo::Campo;

Prestamos::Prestamos(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Abacorvinex"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    MenusHerramienta::montar(this, Herramienta::Prestamos);

    auto* c = new QWidget(this);
    c->setAutoFillBackground(true);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, QColor(0xE5, 0xEC, 0xF2));
    c->setPalette(pal);
    auto* v = new QVBoxLayout(c);
    v->setContentsMargins(16, 8, 16, 4);
    // Builds a caption and its entry field. The event filter is what brings the field's focus
    // changes and keys to eventFilter; a field without it would go unchecked.
    auto campo = [&](const QString& rotulo, const QString& ayuda) {
        v->addWidget(new QLabel(rotulo, c));
        auto* e = new QLineEdit(c);
        e->setToolTip(ayuda);
        e->installEventFilter(this);
        v->addWidget(e);
        v->addSpacing(8);
        return e;
    };
    capital_ = campo(QStringLiteral("Capital"), QStringLiteral("Capital prestado"));
    interes_ = campo(QStringLiteral("Interés por ciento anual"), QStringLiteral("Interés anual en tanto por ciento"));
    plazo_ = campo(QStringLiteral("Plazo (meses)"), QStringLiteral("Cantidad de meses"));
    v->addSpacing(12);
    cuotas_ = new QLabel(c);
    cuotas_->setFrameShape(QFrame::Box);
    cuotas_->setAlignment(Qt::AlignCenter);
    cuotas_->setAutoFillBackground(true);
    QPalette pc = cuotas_->palette();
    pc.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    cuotas_->setPalette(pc);
    QFont fc(QStringLiteral("Verdana"));
    fc.setPointSizeF(9.75);
    fc.setBold(true);
    cuotas_->setFont(fc);
    cuotas_->setMinimumHeight(25);
    cuotas_->setToolTip(QStringLiteral("Cuota a pagar mensualmente"));
    v->addWidget(cuotas_);
    etiqueta_ = new EtiquetaEnlace(100, c);
    v->addWidget(etiqueta_);
    setCentralWidget(c);
    // Whole-number arithmetic gives a fixed window of 231 by 298 pixels.
    setFixedSize(3165 / 15 + 20, 3870 / 15 + 40);

    // This connection comes before the one for the rate, so a separator about to be replaced is
    // first computed as typed; the setText below then triggers a second computation with the new
    // text.
    for (QLineEdit* e : {capital_, interes_, plazo_})
        connect(e, &QLineEdit::textChanged, this, &Prestamos::recalcular);
    // The rate's "." or "," becomes the user's separator as it is typed.
    connect(interes_, &QLineEdit::textChanged, this, [this] {
        if (reescribiendo_) return;
        QString t = interes_->text();
        const int cursor = interes_->cursorPosition();
        if (!PrestamosCalculo::SeparadorInteres(t, cursor)) return;
        // setText emits textChanged at once and would enter this handler again, so the flag stops
        // the nested call while recalcular still runs.
        reescribiendo_ = true;
        interes_->setText(t);
        // setText leaves the caret at the end, so it goes back to where the user was typing.
        interes_->setCursorPosition(cursor);
        reescribiendo_ = false;
    });
}

void Prestamos::recalcular() {
    cuotas_->setText(PrestamosCalculo::TextoCuota(capital_->text(), interes_->text(), plazo_->text()));
}

// True when the field may be left. A refused text stays as typed under its message, while an
// accepted one brings the web address back.
bool Prestamos::comprobarAlSalir(QLineEdit* campo) {
    const Campo c = campo == capital_ ? Campo::Capital : campo == interes_ ? Campo::Interes : Campo::Plazo;
    const QString mensaje = PrestamosCalculo::Comprobar(c, campo->text());
    if (!mensaje.isEmpty()) {
        etiqueta_->mostrarMensaje(mensaje);
        return false;
    }
    // An accepted empty field leaves no payment to show.
    if (campo->text().isEmpty()) cuotas_->clear();
    etiqueta_->mostrarDireccion();
    // If this changes the text, textChanged runs recalcular again, so the payment is computed from
    // the rewritten capital.
    if (c == Campo::Capital) campo->setText(PrestamosCalculo::CapitalAlSalir(campo->text()));
    return true;
}

// Apart from Enter, events are only observed: they go on to the base class, so the field still
// does its own focus and key handling.
bool Prestamos::eventFilter(QObject* o, QEvent* e) {
    auto* campo = qobject_cast<QLineEdit*>(o);
    if (!campo) return QMainWindow::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (retencion_.pasaPorAlto(campo)) break;
        // The arrival is noted before the text is rewritten, and only for a focus change that
        // retencion_ does not pass over.
        retencion_.llega(campo);
        if (campo == capital_) campo->setText(PrestamosCalculo::CapitalAlEntrar(campo->text()));
        break;
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // Opening a popup such as the context menu, or switching to another window, is not leaving
        // the field, so no check runs then.
        if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason || retencion_.pasaPorAlto(campo)) break;
        if (!comprobarAlSalir(campo)) retencion_.retener(campo);
        break;
    }
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Moving the focus sends this field a FocusOut, so Enter runs the same check as Tab.
            // Returning true keeps the key from the field itself.
            focusNextChild();
            return true;
        }
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace abx
