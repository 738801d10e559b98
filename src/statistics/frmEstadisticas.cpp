#include "statistics/frmEstadisticas.h"

#include "core/ContextosAyuda.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEmpleados.h"
#include "incidences/FormatoIncidencias.h"

#include <QApplication>

frmEstadisticas::frmEstadisticas(QWidget* parent)
    : VentanaEstadisticas(ModeloEstadisticas::PorEmpleados, QString::fromLatin1(Clase),
                          QStringLiteral("Estadísticas-Intervalo"), {8895, 6195}, parent) {
    modHTMLHelp::PonerContexto(this, ContextosAyuda::EstadisticasEmpleados);
    conservarEstado(Clase);
}

void frmEstadisticas::RellenarLista() {
    ErrorScope pila("frmEstadisticas \\ RellenarLista");
    try {
        if (!periodoAceptado(QStringLiteral("Ha ocurrido una excepción. Compruebe si los campos "
                                            "\"Desde\" y \"Hasta\" son correctos")))
            return;
        CalculoEstadisticas::Resultado r;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            BarraProgresoPrincipal barra;
            r = CalculoEstadisticas::PorEmpleados(
                glbConexion, desde(), hasta(), glbOpciones.MostrarNombre,
                [](int id) { return BaseDatos::BuscaApodoONombre(id); },
                [&barra](int p) { barra.poner(p); });
            QApplication::restoreOverrideCursor();
        }
        mostrarResultado(r, QStringLiteral("Estadísticas - Intervalo (") +
                                FormatoIncidencias::FechaLarga(desde()) + QStringLiteral(" al ") +
                                FormatoIncidencias::FechaLarga(hasta()) + QLatin1Char(')'));
    } catch (...) {
        manejarYSeguir();
    }
}
