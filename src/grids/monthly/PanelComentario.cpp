#include "grids/monthly/PanelComentario.h"

#include "core/Varios.h"
#include "grids/monthly/HorariosComun.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kComentReposo = QStringLiteral("QPlainTextEdit{background:#e5ecf2;color:#ff0000;}");
const QString kComentFoco = QStringLiteral("QPlainTextEdit{background:#eeeeee;color:#ff0000;}");
const QColor kFondoFoco(0xEE, 0xEE, 0xEE);

// The keyboard gone to another window (the comment editor, a menu): the
// panel is still the control its window comes back to, and keeps its colour.
bool otraVentana(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
} // namespace

PanelComentario::PanelComentario(Apertura apertura, QWidget* parent) : QWidget(parent), apertura_(apertura) {
    setObjectName(QStringLiteral("picTxtComent"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    auto* comentarios = new QVBoxLayout(this);
    comentarios->setContentsMargins(2, 0, 2, 2);
    comentarios->setSpacing(0);
    auto* botones = new QHBoxLayout;
    botones->addWidget(new QLabel(QStringLiteral("Comentario"), this));
    botones->addStretch();
    auto* editarComent = new QToolButton(this);
    editarComent->setObjectName(QStringLiteral("imgEditComent"));
    editarComent->setText(QStringLiteral("✎"));
    editarComent->setAutoRaise(true);
    editarComent->setToolTip(QStringLiteral("Editar el comentario"));
    connect(editarComent, &QToolButton::clicked, this, &PanelComentario::editar);
    auto* borrarComent = new QToolButton(this);
    borrarComent->setObjectName(QStringLiteral("imgDelComent"));
    borrarComent->setText(QStringLiteral("✕"));
    borrarComent->setAutoRaise(true);
    borrarComent->setToolTip(QStringLiteral("Eliminar el comentario"));
    connect(borrarComent, &QToolButton::clicked, this, &PanelComentario::borrar);
    botones->addWidget(editarComent);
    botones->addWidget(borrarComent);
    comentarios->addLayout(botones);
    coment_ = new QPlainTextEdit(this);
    coment_->setObjectName(QStringLiteral("Coment"));
    coment_->setReadOnly(true);
    coment_->setFrameShape(QFrame::NoFrame);
    coment_->setToolTip(QStringLiteral("Doble clic para editar el comentario"));
    coment_->setFixedHeight(48);
    coment_->viewport()->installEventFilter(this);
    coment_->installEventFilter(this);
    comentarios->addWidget(coment_);
    colorear(false);
}

void PanelComentario::colorear(bool foco) {
    QPalette pp = palette();
    pp.setColor(QPalette::Window, foco ? kFondoFoco : HorariosComun::kFondoBarra);
    setPalette(pp);
    coment_->setStyleSheet(foco ? kComentFoco : kComentReposo);
}

void PanelComentario::focusInEvent(QFocusEvent* e) {
    colorear(true);
    QWidget::focusInEvent(e);
}

void PanelComentario::focusOutEvent(QFocusEvent* e) {
    if (!otraVentana(e)) colorear(false);
    QWidget::focusOutEvent(e);
}

void PanelComentario::mouseReleaseEvent(QMouseEvent* e) {
    if (apertura_ == Apertura::Clic && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit editar();
    QWidget::mouseReleaseEvent(e);
}

void PanelComentario::mouseDoubleClickEvent(QMouseEvent* e) {
    if (apertura_ == Apertura::DobleClic && e->button() == Qt::LeftButton) emit editar();
    QWidget::mouseDoubleClickEvent(e);
}

bool PanelComentario::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && o == coment_->viewport()) {
        emit editar();
        return true;
    }
    if (o != coment_) return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) colorear(true);
    if (e->type() == QEvent::FocusOut && !otraVentana(static_cast<QFocusEvent*>(e))) colorear(false);
    if (e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetter()) {
            Varios::Sonido(0);
            emit editar();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
