#include "statistics/frmEstadisticasDpto.h"

#include "core/ContextosAyuda.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"
#include "platform/Mensajes.h"
#include "statistics/EleccionDpto.h"
#include "mainwindow/SelectorPeriodo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>

frmEstadisticasDpto::frmEstadisticasDpto(QWidget* parent)
    : VentanaEstadisticas(ModeloEstadisticas::PorDepartamentos, QString::fromLatin1(Clase),
                          QStringLiteral("Estadísticas departamentales - Intervalo"), {9060, 6225},
                          parent) {
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasDepartamentos);
    combo_ = EleccionDpto::Crear(this, cabecera());
    for (const char* flecha : {"lblCambioDpto0", "lblCambioDpto1"})
        if (auto* b = findChild<QWidget*>(QLatin1String(flecha))) selector()->ocultarAlPasar(b);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        selector()->ocultarCalendarios();
        RellenarLista();
    });
}

void frmEstadisticasDpto::cambiarDpto(int paso) {
    EleccionDpto::Paso(combo_, paso);
}

void frmEstadisticasDpto::RellenarLista() {
    ErrorScope pila("frmEstadisticasDpto \\ RellenarLista");
    try {
        if (!periodoAceptado(QStringLiteral("Ha ocurrido un error. Compruebe si las fechas del "
                                            "intervalo son correctas")))
            return;
        QStringList dptos;
        for (int i = 1; i < combo_->count(); ++i)
            dptos << combo_->itemText(i);
        const QString solo = combo_->currentIndex() > 0 ? combo_->currentText() : QString();
        CalculoEstadisticas::Resultado r;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            BarraProgresoPrincipal barra;
            r = CalculoEstadisticas::PorDepartamentos(
                glbConexion, desde(), hasta(), glbOpciones.MostrarNombre, dptos, solo,
                [](int id) { return BaseDatos::BuscaApodoONombre(id); },
                [&barra](int p) { barra.poner(p); });
            QApplication::restoreOverrideCursor();
        }
        const bool sinEmpleados = r.estado == CalculoEstadisticas::Resultado::SinEmpleados;
        mostrarResultado(r, QStringLiteral("Estadísticas departamentales (") +
                                FormatoIncidencias::FechaLarga(desde()) + QStringLiteral(" al ") +
                                FormatoIncidencias::FechaLarga(hasta()) + QLatin1Char(')'));
        if (sinEmpleados)
            MsgBox(QStringLiteral("No trabaja ningún empleado en este periodo"), Msg::Information);
    } catch (...) {
        manejarYSeguir();
    }
}

QString frmEstadisticasDpto::tituloImpresion() const {
    const QString dpto = combo_->currentIndex() > 0
                             ? QStringLiteral("el departamento \"") + combo_->currentText() + QLatin1Char('"')
                             : Varios::TodosLosDepartamentos;
    return VentanaEstadisticas::tituloImpresion() + QStringLiteral(" para ") + dpto;
}

QString frmEstadisticasDpto::dptoHoja() const {
    return combo_->currentText();
}

void frmEstadisticasDpto::closeEvent(QCloseEvent* e) {
    Varios::GuardaUltimoDpto(combo_);
    VentanaEstadisticas::closeEvent(e);
}
