/*
 * Computes the thirteen annual lists employee by employee and words the caption of the shown tab.
 * A refill reads the year from anyo(), runs the computation inside calcular() and hands its result
 * to mostrar(); the tabs, lists and year belong to the base class.
 */
#include "annualstats/frmResAnual.h"

#include "core/ContextosAyuda.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"

#include <QTabWidget>

frmResAnual::frmResAnual(QWidget* parent)
    : VentanaAnual(ModeloEstadisticas::PorEmpleados, QString::fromLatin1(Clase), {9930, 7665}, parent) {
    setWindowTitle(QStringLiteral("Estadísticas Anuales"));
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasAnuales);
}

void frmResAnual::RellenaListas() {
    ErrorScope pila("frmResAnual \\ RellenaListas");
    try {
        CalculoAnual::Resultado r = calcular([this](const CalculoEstadisticas::Progreso& p) {
            return CalculoAnual::PorEmpleados(glbConexion, anyo(), glbOpciones.MostrarNombre,
                                              [](int id) { return BaseDatos::BuscaApodoONombre(id); }, p);
        });
        mostrar(r);
    } catch (...) {
        manejarYSeguir();
    }
}

QString frmResAnual::titulo() const {
    const int t = SSTab1()->currentIndex();
    // The totals tab has no month to name, so it is told apart first: with 2024 the caption ends
    // in "Totales 2024" instead of a month and "del 2024".
    if (t == CalculoAnual::TablaAnyo)
        return QStringLiteral("Estadísticas Anuales - Totales ") + QString::number(anyo());
    return QStringLiteral("Estadísticas Anuales - ") + nombreMes(t) + QStringLiteral(" del ") +
           QString::number(anyo());
}
