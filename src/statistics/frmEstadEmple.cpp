#include "statistics/frmEstadEmple.h"

#include "core/ContextosAyuda.h"
#include "core/UtilidadesVentanas.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"
#include "mainwindow/SelectorPeriodo.h"
#include "statistics/ctlResumenEmple.h"

#include <QHBoxLayout>

frmEstadEmple::frmEstadEmple(QWidget* parent) : VentanaResumen(QString::fromLatin1(Clase), parent) {
    setWindowTitle(QStringLiteral("Resumen Empleado"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::ResumenEmpleado);
    selector_ = new SelectorPeriodo(this);
    connect(selector_, &SelectorPeriodo::fechaElegida, this, [this](bool inicio) {
        if (inicio)
            setInicio(selector_->desde());
        else
            setFin(selector_->hasta());
    });
    cabecera()->insertWidget(0, selector_);
    ponerTamanoDiseno({10660, 8400});
}

void frmEstadEmple::setInicio(int dia) {
    if (dia == inicio()) return;
    ctlRes()->setInicio(dia);
    selector_->ponerFecha(true, dia);
}

void frmEstadEmple::setFin(int dia) {
    if (dia == fin()) return;
    ctlRes()->setFin(dia);
    selector_->ponerFecha(false, dia);
}

void frmEstadEmple::preajustar(const Preajuste& v) {
    // The three values are one change: the summary is computed once.
    ctlRes()->setInValidado(true);
    if (v.desde > 0) setInicio(v.desde);
    if (v.hasta > 0) setFin(v.hasta);
    if (v.empleado > 0) setIdEmple(v.empleado);
    ctlRes()->setInValidado(false);
}

void frmEstadEmple::antesDeElegir() {
    selector_->ocultarCalendarios();
}

QString frmEstadEmple::titulo() const {
    return QStringLiteral("Estadísticas - ") + empleadoElegido() + sufijoDpto();
}

QString frmEstadEmple::cabeceraTexto() const {
    return QStringLiteral("Estadisticas Generales\r\nEmpleado: ") + empleadoElegido() +
           QStringLiteral("\r\nPeriodo: ") + FormatoIncidencias::FechaMedia(inicio()) +
           QStringLiteral(" al ") + FormatoIncidencias::FechaMedia(fin()) + QStringLiteral("\r\n\r\n");
}
