#include "rules/Revisiones.h"

#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "rules/frmReglas.h"
#include "rules/frmResRevisar.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QProgressDialog>

namespace Revisiones {

QString DiaLargo(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dd-MMM-yyyy"));
}

ResultadoRevision Revisar(const std::vector<Regla>& reglas, int inicio, int fin, QWidget* propietario,
                          const std::function<bool()>& antesDeMostrar) {
    QProgressDialog progreso(QStringLiteral("Revisando reglas..."), QStringLiteral("Detener"), 0, 100,
                             propietario ? propietario : ventanaPropietaria());
    progreso.setWindowTitle(QStringLiteral("Revisión"));
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(300);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The results window lists only the first rows; the others are counted.
    const int mostradas = glbOpciones.FilasMaxRevision > 0 ? glbOpciones.FilasMaxRevision : 600;
    ResultadoRevision r = Varios::Revision(
        glbConexion, reglas, inicio, fin, glbOpciones.TramosContiguos,
        [&](int p) {
            progreso.setValue(p);
            QApplication::processEvents();
            return !progreso.wasCanceled();
        },
        std::size_t(mostradas));
    progreso.reset();
    QApplication::restoreOverrideCursor();
    if (!r.filas.empty() && (!antesDeMostrar || antesDeMostrar())) {
        if (auto* ventana = dynamic_cast<frmResRevisar*>(Ventanas::AbrirVista(QStringLiteral("frmResRevisar"))))
            ventana->poner(r.filas, inicio, fin, r.detenida, r.total);
    }
    // Some rule listed a summary in place of its rows.
    if (r.demasiados)
        Utilidades::PonerTextoStatusBar(QStringLiteral("Una o varias reglas tienen demasiados resultados."));
    if (!r.errores.isEmpty())
        MsgBox(QStringLiteral("No se pudieron revisar estas reglas:\n") + r.errores.join(QLatin1Char('\n')) +
                   (r.filas.empty() ? QString() : QStringLiteral("\n\nLas demás reglas se han revisado.")),
               Msg::Exclamation);
    return r;
}

void RevisaYa() {
    const auto periodo = glbRevisionPeriodo();
    if (glbReglas().empty() || !periodo) {
        MsgBox(QStringLiteral("El procedimiento \"Revisa Ya!\" sólo está disponible cuando ya "
                              "se ha ejecutado una Revisión normal en la actual sesión."),
               Msg::Information | Msg::HelpButton, {}, 1092);
        return;
    }
    const ResultadoRevision r = Revisar(glbReglas(), periodo->first, periodo->second);
    if (r.filas.empty() && r.errores.isEmpty() && !r.detenida)
        MsgBox(QStringLiteral("Revisión efectuada: No hay turnos que incumplan las reglas (del ") +
                   DiaLargo(periodo->first) + QStringLiteral(" al ") + DiaLargo(periodo->second) + QStringLiteral(")"),
               Msg::Information);
}

void HabilitarRevisaYa() {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QAction* a : w->findChildren<QAction*>(QStringLiteral("mnuRevisaYa"))) a->setEnabled(true);
}

} // namespace Revisiones
