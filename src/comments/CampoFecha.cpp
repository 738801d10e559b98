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
    desplegable_->mostrar(caja_->mapToGlobal(QPoint(0, caja_->height())));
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
