#include "rules/Revisiones.h"

#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "core/BarraProgresoPrincipal.h"
#include "core/clsErrores.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "rules/frmReglas.h"
#include "rules/frmResRevisar.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <atomic>
#include <optional>

namespace Revisiones {

QString DiaLargo(int dia) {
    return QLocale().toString(DiaNumero::aFecha(dia), QStringLiteral("dd-MMM-yyyy"));
}

namespace {

// Runs the review on a worker thread with a read connection of its own to
// the open company, while this thread keeps the windows drawn and answering;
// the planner's input to them waits until it ends. The bar takes the
// worker's progress from here.
ResultadoRevision revisarAparte(const std::vector<Regla>& reglas, int inicio, int fin,
                                BarraProgresoPrincipal& barra) {
    const QString ruta = glbConexion.ruta();
    const ClaveSegura clave(glbPwdEmpresa);
    const bool contiguos = glbOpciones.TramosContiguos;
    // The results window lists only the first rows; the others are counted.
    const std::size_t mostradas = glbOpciones.FilasMaxRevision > 0 ? std::size_t(glbOpciones.FilasMaxRevision) : 600;
    std::atomic<int> avance{-1};
    QTimer reloj;
    reloj.setInterval(50);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (const int p = avance.load(); p >= 0) barra.poner(p);
    });
    reloj.start();
    ResultadoRevision r;
    ManejoFicheros::EsperaLarga aparte{ManejoFicheros::EsperaLarga::SinVentana{}};
    aparte.enSegundoPlano([&] {
        try {
            Database empresa(ruta, Database::SoloLectura, ManejoFicheros::claveParaArchivo(ruta, clave.bytes()));
            r = Varios::Revision(
                empresa, reglas, inicio, fin, contiguos,
                [&avance](int p) {
                    avance.store(p, std::memory_order_relaxed);
                    return true;
                },
                mostradas);
        } catch (...) {
            // The company could not be opened: the review failed before its first rule.
            ErrorScope scope("Varios \\ Revision");
            const KvError e = clsErrores::desdeExcepcion(std::current_exception());
            manejarYSeguir();
            r = {};
            r.errores << QStringLiteral("Varios: ") + e.descripcion();
            r.numeroError = e.numero();
            r.descripcionError = e.descripcion();
        }
    });
    reloj.stop();
    if (const int p = avance.load(); p >= 0) barra.poner(p);
    return r;
}

} // namespace

ResultadoRevision Revisar(const std::vector<Regla>& reglas, int inicio, int fin,
                          const std::function<bool()>& antesDeMostrar, BarraProgresoPrincipal* barraDada) {
    // The checks move the main window's progress bar, in place of its status
    // bar until the review ends; the pointer is the caller's.
    std::optional<BarraProgresoPrincipal> propia;
    BarraProgresoPrincipal& barra = barraDada ? *barraDada : propia.emplace();
    const ResultadoRevision r = revisarAparte(reglas, inicio, fin, barra);
    // A failed review shows nothing.
    if (!r.filas.empty() && r.errores.isEmpty() && (!antesDeMostrar || antesDeMostrar())) {
        if (auto* ventana = dynamic_cast<frmResRevisar*>(Ventanas::AbrirVista(QStringLiteral("frmResRevisar"))))
            ventana->poner(r.filas, inicio, fin, r.detenida, r.total);
    }
    // Some rule listed a summary in place of its rows.
    if (r.demasiados)
        Utilidades::PonerTextoStatusBar(QStringLiteral("Una o varias reglas tienen demasiados resultados."));
    return r;
}

void RevisaYa() {
    ErrorScope scope("Varios \\ RevisaYa");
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
    ResultadoRevision r;
    try {
        r = Revisar(glbReglas(), periodo->first, periodo->second, {}, &*barra);
    } catch (...) {
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        manejarYSeguir();
        r = {};
        r.errores << e.descripcion();
        r.numeroError = e.numero();
        r.descripcionError = e.descripcion();
    }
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
