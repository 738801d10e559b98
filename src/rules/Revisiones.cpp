#include "rules/Revisiones.h"

#include "core/BarraProgresoPrincipal.h"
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

#include <optional>

namespace Revisiones {

QString DiaLargo(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dd-MMM-yyyy"));
}

ResultadoRevision Revisar(const std::vector<Regla>& reglas, int inicio, int fin,
                          const std::function<bool()>& antesDeMostrar, BarraProgresoPrincipal* barraDada) {
    // The checks move the main window's progress bar, in place of its status
    // bar until the review ends; the pointer is the caller's.
    std::optional<BarraProgresoPrincipal> propia;
    BarraProgresoPrincipal& barra = barraDada ? *barraDada : propia.emplace();
    // The results window lists only the first rows; the others are counted.
    const int mostradas = glbOpciones.FilasMaxRevision > 0 ? glbOpciones.FilasMaxRevision : 600;
    ResultadoRevision r = Varios::Revision(
        glbConexion, reglas, inicio, fin, glbOpciones.TramosContiguos,
        [&barra](int p) {
            barra.poner(p);
            return true;
        },
        std::size_t(mostradas));
    if (!r.filas.empty() && (!antesDeMostrar || antesDeMostrar())) {
        if (auto* ventana = dynamic_cast<frmResRevisar*>(Ventanas::AbrirVista(QStringLiteral("frmResRevisar"))))
            ventana->poner(r.filas, inicio, fin, r.detenida, r.total);
    }
    // Some rule listed a summary in place of its rows.
    if (r.demasiados)
        Utilidades::PonerTextoStatusBar(QStringLiteral("Una o varias reglas tienen demasiados resultados."));
    return r;
}

void RevisaYa() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto periodo = glbRevisionPeriodo();
    if (glbReglas().empty() || !periodo) {
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("El procedimiento \"Revisa Ya!\" sólo está disponible cuando ya "
                              "se ha ejecutado una Revisión normal en la actual sesión."),
               Msg::Information | Msg::HelpButton, {}, 1092);
        return;
    }
    // The progress bar takes the status bar's place for the whole review.
    std::optional<BarraProgresoPrincipal> barra(std::in_place);
    barra->poner(0);
    const ResultadoRevision r = Revisar(glbReglas(), periodo->first, periodo->second, {}, &*barra);
    // An error is told over the bar, which goes once the message is read.
    if (!r.errores.isEmpty())
        MsgBox(QStringLiteral("Error nº ") + QString::number(r.numeroError) + QLatin1Char('\n') + r.descripcionError +
                   QStringLiteral("\nError al efectuar la función <RevisaYa>.\n"
                                  "Si el problema persiste póngase en contacto con los autores del software."),
               Msg::Exclamation | Msg::HelpButton, {}, 1033);
    barra.reset();
    QApplication::restoreOverrideCursor();
    if (!r.errores.isEmpty()) return;
    if (r.filas.empty() && !r.detenida)
        MsgBox(QStringLiteral("Revisión efectuada: No hay turnos que incumplan las reglas (del ") +
                   DiaLargo(periodo->first) + QStringLiteral(" al ") + DiaLargo(periodo->second) + QStringLiteral(")"),
               Msg::Information);
}

void HabilitarRevisaYa() {
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QAction* a : w->findChildren<QAction*>(QStringLiteral("mnuRevisaYa"))) a->setEnabled(true);
}

} // namespace Revisiones
