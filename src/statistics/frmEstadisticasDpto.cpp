#include "statistics/frmEstadisticasDpto.h"

#include "core/ContextosAyuda.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"
#include "platform/Mensajes.h"
#include "statistics/SelectorPeriodo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

frmEstadisticasDpto::frmEstadisticasDpto(QWidget* parent)
    : VentanaEstadisticas(ModeloEstadisticas::PorDepartamentos, QString::fromLatin1(Clase),
                          QStringLiteral("Estadísticas departamentales - Intervalo"), {9060, 6225},
                          parent) {
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasDepartamentos);
    auto flecha = [this](Qt::ArrowType tipo, const QString& nombre, int paso) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setArrowType(tipo);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, paso] { cambiarDpto(paso); });
        return b;
    };
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo2"));
    combo_->setMinimumWidth(2190 / 15);
    const int antes = cabecera()->count() - 1; // before the closing stretch
    cabecera()->insertWidget(antes, flecha(Qt::LeftArrow, QStringLiteral("lblCambioDpto0"), -1));
    cabecera()->insertWidget(antes + 1, combo_);
    cabecera()->insertWidget(antes + 2, flecha(Qt::RightArrow, QStringLiteral("lblCambioDpto1"), 1));

    Varios::RellenaComboDptos(combo_, true);
    Varios::SeleccionaUltimoDpto(combo_);
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        selector()->ocultarCalendarios();
        RellenarLista();
    });
    QMetaObject::invokeMethod(this, [this] { RellenarLista(); }, Qt::QueuedConnection);
}

void frmEstadisticasDpto::cambiarDpto(int paso) {
    const int n = combo_->count();
    if (n == 0) return;
    combo_->setCurrentIndex(((combo_->currentIndex() + paso) % n + n) % n);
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

QString frmEstadisticasDpto::tituloHoja() const {
    return QStringLiteral("Estadísticas de <") + combo_->currentText() + QStringLiteral("> desde el ") +
           FormatoIncidencias::FechaMedia(desde()) + QStringLiteral(" al ") +
           FormatoIncidencias::FechaMedia(hasta());
}

void frmEstadisticasDpto::closeEvent(QCloseEvent* e) {
    Varios::GuardaUltimoDpto(combo_);
    VentanaEstadisticas::closeEvent(e);
}
