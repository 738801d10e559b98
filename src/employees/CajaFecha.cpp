#include "employees/CajaFecha.h"

#include "core/FechasFestivos.h"
#include "core/FechasTexto.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Desplegable.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

CajaFecha::CajaFecha(QWidget* parent) : QWidget(parent) {
    caja_ = new QLineEdit(this);
    caja_->setAlignment(Qt::AlignCenter);
    caja_->setMaxLength(50);
    boton_ = new QToolButton(this);
    boton_->setArrowType(Qt::DownArrow);
    boton_->setFocusPolicy(Qt::TabFocus);
    auto* capas = new QHBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(1);
    capas->addWidget(caja_, 1);
    capas->addWidget(boton_);

    cal_ = new CalendarioMes(this);
    desplegable_ = new Desplegable(cal_, {boton_});
    cal_->setMostrarBotones(true);
    cal_->setColorearSel(false);
    cal_->resize(196, 148);
    cal_->setApariencia(1);
    connect(boton_, &QToolButton::clicked, this, [this] {
        emit botonPulsado();
        alternarCalendario();
    });
    connect(cal_, &CalendarioMes::ClickDia, this, &CajaFecha::elegir);
    connect(cal_, &CalendarioMes::KeyDown, this,
            [this](int tecla, Qt::KeyboardModifiers, bool* consumida) {
                if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
                *consumida = true;
                elegir(cal_->FechaSel());
            });
    connect(cal_, &CalendarioMes::AfterCambiaMes, this, &CajaFecha::ColorearFest);
    connect(cal_, &CalendarioMes::AfterCambioAnyo, this, &CajaFecha::ColorearFest);
}

QString CajaFecha::text() const {
    const QString t = caja_->text();
    if (dia_ && t.trimmed() == Fechas::TextoFechaMedia(dia_)) return Fechas::TextoFecha(dia_);
    return t;
}

void CajaFecha::setFecha(std::optional<int> dia) {
    dia_ = dia;
    const QString t = Fechas::TextoFechaMedia(dia);
    if (caja_->text() != t) caja_->setText(t);
}

void CajaFecha::alternarCalendario() {
    if (cal_->isVisible()) {
        cal_->hide();
        return;
    }
    // An unreadable box leaves the calendar on the month it showed.
    if (const auto dia = Fechas::LeerFechaTecleada(text())) cal_->setFecha(*dia);
    ColorearFest();
    desplegable_->mostrar(caja_->mapToGlobal(QPoint(0, caja_->height())));
}

void CajaFecha::ColorearFest() {
    for (int d = 1; d <= cal_->DiasMes(); ++d) {
        const int f = DiaNumero::deFecha(QDate(cal_->Anyo(), cal_->Mes(), d));
        cal_->setColorCelda(d, Fechas::EsFestivo(f) ? QColor(255, 0, 0) : cal_->ColorFondo());
    }
}

void CajaFecha::elegir(int dia) {
    cal_->hide();
    if (!dia) return;
    setFecha(dia);
    caja_->setFocus();
    emit fechaElegida(dia);
}
