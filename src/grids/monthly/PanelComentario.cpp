#include "grids/monthly/PanelComentario.h"

#include "core/Varios.h"
#include "grids/monthly/HorariosComun.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kComentReposo = QStringLiteral("QPlainTextEdit{background:#e5ecf2;color:#ff0000;}");
const QString kComentFoco = QStringLiteral("QPlainTextEdit{background:#eeeeee;color:#ff0000;}");
} // namespace

PanelComentario::PanelComentario(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picTxtComent"));
    setAutoFillBackground(true);
    QPalette pp = palette();
    pp.setColor(QPalette::Window, HorariosComun::kFondoBarra);
    setPalette(pp);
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
    coment_->setStyleSheet(kComentReposo);
    coment_->setFixedHeight(48);
    coment_->viewport()->installEventFilter(this);
    coment_->installEventFilter(this);
    comentarios->addWidget(coment_);
}

bool PanelComentario::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && o == coment_->viewport()) {
        emit editar();
        return true;
    }
    if (o != coment_) return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        coment_->setStyleSheet(e->type() == QEvent::FocusIn ? kComentFoco : kComentReposo);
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
