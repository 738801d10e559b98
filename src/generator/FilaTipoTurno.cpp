#include "generator/FilaTipoTurno.h"

#include "generator/ColoresAsistente.h"
#include "outside/KVHor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
QColor colorTexto(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
} // namespace

FilaTipoTurno::FilaTipoTurno(QWidget* parent)
    : QWidget(parent), selector_(new QLabel(QStringLiteral("▶"), this)), abrev_(new QLineEdit(this)),
      nombre_(new QLineEdit(this)), num_(new QLineEdit(QStringLiteral("1"), this)), barra_(new KVHor(this)),
      descanso_(new QLineEdit(QStringLiteral("0"), this)), fest_(new QCheckBox(this)) {
    // White, as the list it stands on; the time bar keeps its own colour.
    ColoresAsistente::PonerBlanco(this);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    selector_->setFixedWidth(14);
    abrev_->setFixedWidth(44);
    abrev_->setAlignment(Qt::AlignCenter);
    nombre_->setFixedWidth(130);
    nombre_->setMaxLength(15);
    num_->setFixedWidth(64);
    num_->setAlignment(Qt::AlignCenter);
    barra_->setFixedSize(220, 20);
    barra_->setBloqueado(KVHor::Editable);
    barra_->setRedondeo(15);
    descanso_->setFixedWidth(40);
    descanso_->setAlignment(Qt::AlignCenter);
    l->addWidget(selector_);
    l->addWidget(abrev_);
    l->addWidget(nombre_);
    l->addWidget(num_);
    l->addWidget(barra_);
    l->addWidget(descanso_);
    l->addWidget(fest_);
    fest_->setFixedWidth(20);
    fest_->setChecked(true);
    for (auto& d : dias_) {
        d = new QCheckBox(this);
        d->setFixedWidth(20); // under its weekday letter
        d->setChecked(true);
        l->addWidget(d);
        connect(d, &QCheckBox::toggled, this, &FilaTipoTurno::Change);
    }
    l->addStretch();
    connect(fest_, &QCheckBox::toggled, this, &FilaTipoTurno::Change);
    connect(nombre_, &QLineEdit::textChanged, this, [this] {
        if (!cambiando_) emit Change();
    });
    connect(abrev_, &QLineEdit::textEdited, this, [this] { filtrar(abrev_, abrevAnt_, nullptr); });
    connect(num_, &QLineEdit::textEdited, this, [this] { filtrar(num_, numAnt_, &numSel_); });
    connect(descanso_, &QLineEdit::textEdited, this, [this] { filtrar(descanso_, descAnt_, &descSel_); });
    connect(barra_, &KVHor::Clic, this, [this] {
        emit GotFocus();
        if (locked_) emit ChangeLocked();
        else emit ClickPict();
    });
    connect(barra_, &KVHor::DblClic, this, [this] {
        if (locked_) emit ChangeLocked();
    });
    for (QWidget* w : {static_cast<QWidget*>(abrev_), static_cast<QWidget*>(nombre_), static_cast<QWidget*>(num_),
                       static_cast<QWidget*>(descanso_), static_cast<QWidget*>(fest_)})
        w->installEventFilter(this);
    for (auto* d : dias_) d->installEventFilter(this);
    barra_->installEventFilter(this);
    ponerSelector(false);
}

std::vector<QWidget*> FilaTipoTurno::cajas() const {
    std::vector<QWidget*> r{abrev_, nombre_, num_, descanso_, fest_};
    r.insert(r.end(), dias_.begin(), dias_.end());
    return r;
}

void FilaTipoTurno::filtrar(QLineEdit* caja, QString& anterior, int* posAnterior) {
    const bool abreviatura = !posAnterior;
    bool rechazado = false;
    const int cursor = caja->cursorPosition();
    const QString t = abreviatura ? FiltrosFila::Abreviatura(caja->text(), anterior, &rechazado)
                                  : FiltrosFila::Numero(caja->text(), anterior, &rechazado);
    if (t != caja->text()) {
        caja->setText(t);
        if (rechazado && posAnterior) caja->setCursorPosition(std::min(*posAnterior, int(t.size())));
        else caja->setCursorPosition(std::max(0, rechazado ? cursor - 1 : cursor));
    }
    if (rechazado) QApplication::beep();
    if (!t.isEmpty() || abreviatura) anterior = t;
    if (!rechazado && !t.isEmpty() && posAnterior) *posAnterior = caja->cursorPosition();
    emit Change();
}

bool FilaTipoTurno::eventFilter(QObject* o, QEvent* e) {
    // Nothing is drawn or dragged on the row's bar: the press never reaches
    // it, so that the release is a click (the range editor, or the locked
    // row's message).
    if (o == barra_) return e->type() == QEvent::MouseButtonPress;
    if (e->type() == QEvent::FocusIn) {
        emit GotFocus();
        // The staff and rest boxes select their whole text, after the click
        // that brought the focus has placed its caret.
        if (o == num_ || o == descanso_) {
            auto* caja = static_cast<QLineEdit*>(o);
            QTimer::singleShot(0, caja, [caja] {
                if (caja->hasFocus()) caja->selectAll();
            });
        }
    }
    if (e->type() == QEvent::FocusOut) {
        if (o == num_) num_->setText(FiltrosFila::AlSalir(num_->text(), QStringLiteral("1")));
        if (o == descanso_) descanso_->setText(FiltrosFila::AlSalir(descanso_->text(), QStringLiteral("0")));
        if (o == nombre_) nombre_->setText(nombre_->text().trimmed());
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (locked_ && (o == abrev_ || o == nombre_) && k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab &&
            k->key() != Qt::Key_Backtab && !k->text().isEmpty()) {
            emit ChangeLocked();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

FilaTipoGen FilaTipoTurno::datos() const {
    FilaTipoGen d;
    d.id = id_;
    d.abrev = abrev_->text();
    d.nombre = nombre_->text();
    d.num = num_->text();
    d.descanso = descanso_->text();
    d.chkF = fest_->isChecked();
    d.chkDias = 0;
    for (int i = 0; i < 7; ++i)
        if (dias_[std::size_t(i)]->isChecked()) d.chkDias |= 1 << i;
    d.tramos = tramos_;
    d.locked = locked_;
    return d;
}

void FilaTipoTurno::ponerDatos(const FilaTipoGen& d) {
    cambiando_ = true;
    id_ = d.id;
    locked_ = d.locked;
    abrev_->setText(d.abrev);
    abrevAnt_ = d.abrev;
    nombre_->setText(d.nombre);
    num_->setText(d.num);
    descanso_->setText(d.descanso);
    fest_->setChecked(d.chkF);
    for (int i = 0; i < 7; ++i) dias_[std::size_t(i)]->setChecked((d.chkDias >> i) & 1);
    abrev_->setReadOnly(locked_);
    nombre_->setReadOnly(locked_);
    barra_->setBloqueado(locked_ ? KVHor::Bloqueado : KVHor::Editable);
    barra_->setMousepuntero(locked_ ? 0 : 99);
    barra_->setColortramo(locked_ ? ColorEmpresa : 0xB00000);
    ponerTramos(d.tramos);
    ponerColorTexto(d.roja ? 0xFF : locked_ ? ColorEmpresa : 0);
    cambiando_ = false;
}

void FilaTipoTurno::ponerTramos(const FilaTipoGen::Tramos& tramos) {
    tramos_ = tramos;
    if (tramos.empty()) {
        barra_->Limpiar();
        return;
    }
    barra_->AsignaTramos(tramos);
    for (int i = 0; i < barra_->NumTramos(); ++i)
        barra_->ToolTipTramo(i, FiltrosFila::TextoTramo(barra_->IniTramo(i), barra_->FinTramo(i)));
}

void FilaTipoTurno::ponerSelector(bool v) { selector_->setText(v ? QStringLiteral("▶") : QString()); }
bool FilaTipoTurno::selector() const { return !selector_->text().isEmpty(); }

void FilaTipoTurno::ponerColorTexto(int color) {
    for (QLineEdit* c : {abrev_, nombre_}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Text, colorTexto(color));
        c->setPalette(p);
    }
}
