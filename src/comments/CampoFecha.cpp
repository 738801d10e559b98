#include "comments/CampoFecha.h"

#include "mainwindow/CalendarioPeriodo.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Desplegable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <algorithm>

CampoFecha::CampoFecha(QWidget* parent) : QWidget(parent) {
    caja_ = new QLineEdit(this);
    caja_->setReadOnly(true);
    caja_->setAlignment(Qt::AlignCenter);
    caja_->setMinimumWidth(90);
    boton_ = new QToolButton(this);
    boton_->setArrowType(Qt::DownArrow);
    auto* capas = new QHBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(1);
    capas->addWidget(caja_);
    capas->addWidget(boton_);

    cal_ = new CalendarioMes(this);
    desplegable_ = new Desplegable(cal_, {caja_, boton_});
    cal_->setMostrarBotones(true);
    cal_->setColorearSel(true);
    CalendarioPeriodo::ajustar(*cal_);
    cal_->resize(196, 148);
    connect(boton_, &QToolButton::clicked, this, &CampoFecha::alternarCalendario);
    caja_->installEventFilter(this); // a click on the box does what its button does
    connect(cal_, &CalendarioMes::ClickDia, this, &CampoFecha::diaTomado);
    connect(cal_, &CalendarioMes::KeyDown, this,
            [this](int tecla, Qt::KeyboardModifiers, bool* consumida) {
                if (tecla == Qt::Key_Escape && marco_) {
                    // Esc closes only a calendar kept in the window.
                    *consumida = true;
                    cal_->hide();
                    boton_->setFocus();
                    return;
                }
                if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
                *consumida = true;
                if (cal_->FechaSel()) diaTomado(cal_->FechaSel());
                else cal_->hide();
            });
    connect(cal_, &CalendarioMes::AfterCambiaMes, this, &CampoFecha::colorearFestivos);
}

void CampoFecha::diaTomado(int fecha) {
    ponerFecha(fecha);
    cal_->hide();
    (focoEnBoton_ ? static_cast<QWidget*>(boton_) : caja_)->setFocus();
}

QString CampoFecha::texto() const {
    return caja_->text();
}

void CampoFecha::ponerFecha(int fecha) {
    fecha_ = fecha;
    caja_->setText(fecha ? QLocale().toString(DiaNumero::aFecha(fecha), QStringLiteral("dd-MMM-yyyy"))
                         : QString());
    cal_->setFecha(fecha);
    colorearFestivos();
    emit fechaCambiada(fecha);
}

void CampoFecha::alternarCalendario() {
    if (cal_->isVisible()) {
        cal_->hide();
        return;
    }
    cal_->setFecha(fecha_);
    colorearFestivos();
    if (!marco_) {
        desplegable_->mostrar(caja_->mapToGlobal(QPoint(0, caja_->height())));
        return;
    }
    // At most one calendar of the panel is open.
    for (CalendarioMes* otro : marco_->findChildren<CalendarioMes*>(Qt::FindDirectChildrenOnly))
        if (otro != cal_) otro->hide();
    const QPoint bajo = caja_->mapTo(marco_, QPoint(0, caja_->height()));
    cal_->move(std::clamp(bajo.x(), 0, std::max(0, marco_->width() - cal_->width())),
               std::clamp(bajo.y(), 0, std::max(0, marco_->height() - cal_->height())));
    cal_->show();
    cal_->raise();
    cal_->setFocus();
}

void CampoFecha::alojarCalendario(QWidget* marco) {
    delete desplegable_;
    desplegable_ = nullptr;
    marco_ = marco;
    cal_->setParent(marco);
    cal_->hide();
}

bool CampoFecha::eventFilter(QObject* o, QEvent* e) {
    if (o == caja_ && e->type() == QEvent::MouseButtonPress) {
        alternarCalendario();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void CampoFecha::colorearFestivos() {
    CalendarioPeriodo::colorearFestivos(*cal_);
}
