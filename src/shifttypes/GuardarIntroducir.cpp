#include "shifttypes/GuardarIntroducir.h"

#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosSolapes.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"
#include "shifttypes/ModeloIntroducir.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

namespace GuardarIntroducir {
namespace {
std::function<void(int, int)>& aviso() {
    static std::function<void(int, int)> f;
    return f;
}

struct Reloj {
    Reloj() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QGuiApplication::restoreOverrideCursor(); }
};
} // namespace

void ponerAlGuardar(std::function<void(int, int)> f) { aviso() = std::move(f); }

Resultado Guardar(const ModeloIntroducir& modelo, int idEmpleado, int dia,
                  const std::optional<QString>& comentario, const IVista* origen) {
    ErrorScope ambito("IntroducirHorarios \\ Aceptar_Click");
    Resultado r = Resultado::SinCambios;
    if (modelo.modificado()) {
        glbModificado = true;
        if (modelo.totalMinutos() > 1440) {
            MsgBox(QStringLiteral("No es posible introducir tramos horarios que sumen más de 24 horas.\r\n\r\n"
                                  "Suprima alguno de los tramos erróneos o introduzca\r\n"
                                  "el tramo de madrugada en el día siguiente."),
                   Msg::Information | Msg::HelpButton, {}, 1102);
            return Resultado::MasDe24Horas;
        }
        try {
            const auto tramos = modelo.tramosAGuardar();
            if (tramos.empty()) {
                const int tipo = modelo.ausencia() > 0 ? modelo.ausencia() : BaseDatos::QuitarTurno;
                BaseDatos::ActualizaTurno(idEmpleado, dia, tipo);
                r = Resultado::Guardado;
            } else {
                const bool sigue = std::any_of(tramos.begin(), tramos.end(), [](const auto& t) {
                    return t.tramo.hasta <= t.tramo.desde;
                });
                const int solape = BaseDatos::BuscaSolapes(dia, idEmpleado, tramos.front().tramo.desde,
                                                           tramos.back().tramo.hasta, sigue);
                if (solape == BaseDatos::SolapeAnterior || solape == BaseDatos::SolapePosterior) {
                    Utilidades::MBSolape(QStringLiteral("Hay un solape de horarios respecto al día ") +
                                         (solape == BaseDatos::SolapeAnterior ? QStringLiteral("anterior.")
                                                                               : QStringLiteral("posterior.")) +
                                         QStringLiteral("\r\nIntroduzca un turno válido."));
                    return Resultado::Solape;
                }
                Reloj reloj;
                r = BaseDatos::GuardarTurnoTramos(idEmpleado, dia, tramos, true) != 0 ? Resultado::Guardado
                                                                                       : Resultado::Fallo;
            }
        } catch (...) {
            manejarYSeguir();
            r = Resultado::Fallo;
        }
        if (r == Resultado::Guardado && aviso()) aviso()(idEmpleado, dia);
    }
    if (comentario) {
        try {
            BaseDatos::ActualizaComentario(idEmpleado, dia, *comentario);
            if (r == Resultado::SinCambios) r = Resultado::Guardado;
        } catch (...) {
            manejarYSeguir();
        }
    }
    if (r == Resultado::Guardado) {
        try {
            Ventanas::RellenaFormsUnitario(idEmpleado, dia, origen, 0);
        } catch (...) {
            manejarYSeguir();
        }
    }
    return r;
}

} // namespace GuardarIntroducir
