/*
 * Saves what the entry window holds for one employee and day: first the shift, then the comment,
 * then a refresh of the other views. The shift is checked before it is written, and a refusal for
 * length or overlap returns at once, leaving the comment unsaved too. One Resultado runs through
 * all the steps, while escrito separately records whether something reached the database, because
 * the views need refreshing even if a later step failed.
 */
#include "shifttypes/GuardarIntroducir.h"

#include "core/Globales.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosSolapes.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"
#include "shifttypes/ModeloIntroducir.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

namespace GuardarIntroducir {
namespace {
// Holds the single callback told about saved shifts; a new one replaces the last, and an empty one
// means nobody is told.
std::function<void(int, int)>& aviso() {
    static std::function<void(int, int)> f;
    return f;
}

// A write that failed with an error the database layer only logged: the
// planner is told what was not saved.
void avisarFallo(const QString& que) {
    // This works only inside a catch block, where there is a current exception. Number and text
    // are taken from it before it is handled, as the message needs them.
    const KvError e = clsErrores::desdeExcepcion(std::current_exception());
    manejarYSeguir();
    MsgBox(que + QStringLiteral("\r\n\r\nExcepción nº ") + QString::number(e.numero()) +
               QStringLiteral("\r\n") + e.descripcion(),
           Msg::Exclamation);
}

// Shows the wait cursor for as long as the object lives. The destructor restores the old one on
// every way out, exceptions included, which keeps Qt's stack of override cursors balanced.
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
            // Without ranges the day either becomes an absence or loses its shift.
            if (tramos.empty()) {
                // A refused write has been told to the planner by the writer.
                if (modelo.ausencia() > 0) {
                    r = BaseDatos::ActualizaTurno(idEmpleado, dia, modelo.ausencia()) != 0 ? Resultado::Guardado
                                                                                         : Resultado::Fallo;
                } else {
                    BaseDatos::ActualizaTurno(idEmpleado, dia, BaseDatos::QuitarTurno);
                    // Success is judged by reading the day back: a type of 0 means that the shift
                    // is gone.
                    r = BaseDatos::BuscaTipoDia(idEmpleado, dia) == 0 ? Resultado::Guardado : Resultado::Fallo;
                }
            } else {
                // True when some range ends at or before its start and so runs into the next day,
                // as 22:00 to 06:00 does with 1320 and 360.
                const bool sigue = std::any_of(tramos.begin(), tramos.end(), [](const auto& t) {
                    return t.tramo.hasta <= t.tramo.desde;
                });
                // Only the start of the first range and the end of the last go into the check, so
                // the ranges must come in order of time.
                const int solape = BaseDatos::BuscaSolapes(dia, idEmpleado, tramos.front().tramo.desde,
                                                           tramos.back().tramo.hasta, sigue);
                if (solape == BaseDatos::SolapeAnterior || solape == BaseDatos::SolapePosterior) {
                    Utilidades::MBSolape(QStringLiteral("Hay un solape de horarios respecto al día ") +
                                         (solape == BaseDatos::SolapeAnterior ? QStringLiteral("anterior.")
                                                                               : QStringLiteral("posterior.")) +
                                         QStringLiteral("\r\nIntroduzca un turno válido."));
                    return Resultado::Solape;
                }
                // Created after the overlap check, so the wait cursor covers the write and not the
                // message above.
                Reloj reloj;
                r = BaseDatos::GuardarTurnoTramos(idEmpleado, dia, tramos, true) != 0 ? Resultado::Guardado
                                                                                       : Resultado::Fallo;
            }
        } catch (...) {
            avisarFallo(QStringLiteral("No se ha podido guardar el turno."));
            r = Resultado::Fallo;
        }
        // Only a stored shift or absence, or a removed one, is announced; a change of the comment
        // alone is not.
        if (r == Resultado::Guardado && aviso()) aviso()(idEmpleado, dia);
    }
    bool escrito = r == Resultado::Guardado;
    // An absent comment means leave it as it is, while an empty string is still passed on to be
    // written. After a failed shift the comment is not tried.
    if (comentario && r != Resultado::Fallo) {
        try {
            BaseDatos::ActualizaComentario(idEmpleado, dia, *comentario);
            escrito = true;
            // When only the comment was written, the result still has to say that something was
            // saved.
            if (r == Resultado::SinCambios) r = Resultado::Guardado;
        } catch (...) {
            avisarFallo(QStringLiteral("No se ha podido guardar el comentario."));
            // The result turns to Fallo even if the shift was saved just before; escrito stays
            // true in that case, so the views still show the new shift.
            r = Resultado::Fallo;
        }
    }
    if (escrito) {
        // The data is already stored at this point, so an error while refreshing is handled here
        // and does not change the result.
        try {
            Ventanas::RellenaFormsUnitario(idEmpleado, dia, origen, 0);
        } catch (...) {
            manejarYSeguir();
        }
    }
    return r;
}

} // namespace GuardarIntroducir
