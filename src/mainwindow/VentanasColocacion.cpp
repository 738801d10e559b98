/*
 * Centres windows on the main window and opens the program's views. Opening goes through
 * AbrirVista, which finds the view in the registry or creates and registers it, hands it its
 * preset values and passes it to the presenter; the Ir... functions only fill those values in.
 * CentrarVentana marks a child frame with the position it gave it, and CentrarDeNuevo later
 * compares that mark with the present position to tell which views have stayed put.
 */
#include "mainwindow/VentanasColocacion.h"

#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Colocacion.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace {

// Built on first use, so it can be set or read at any time; it is empty until ponerPresentador
// fills it, which AbrirVista tests for.
std::function<void(IVista*)>& presentador() {
    static std::function<void(IVista*)> p;
    return p;
}

// Where a view was last centred, on its frame.
const char* const kPosicionCentrada = "kvPosicionCentrada";

// The id of the first employee by nickname, or 0 with no employee.
int primerEmpleado() {
    return glbColEmpl.vacia() ? 0 : glbColEmpl.Clave(1).toInt();
}

// The inner area in which the frame's child windows live.
QSize areaInterior(QWidget* padre) {
    // The viewport leaves out the menus and bars around the child windows; without an MDI area the
    // parent's whole size serves.
    if (qobject_cast<QMainWindow*>(padre))
        if (auto* mdi = padre->findChild<QMdiArea*>()) return mdi->viewport()->size();
    return padre->size();
}

} // namespace

namespace Ventanas {

void CentrarVentana(QWidget* frm, QWidget* frmPadre, bool bolHijo) {
    ErrorScope scope("Ventanas \\ CentrarVentana");
    try {
        if (!frm || !frmPadre) return;
        QWidget* marco = frm;
        // A child view sits inside an MDI frame: moving the view itself would only shift it within
        // that frame.
        if (bolHijo)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget())) marco = sub;
        const QSize pantalla = frmPadre->screen() ? frmPadre->screen()->geometry().size() : QSize();
        const QPoint p =
            PosicionCentrada(bolHijo, frmPadre->frameGeometry(), areaInterior(frmPadre),
                             marco->frameGeometry().size(), pantalla);
        marco->move(p);
        // Dragging the frame later changes its pos() but not this property, which is how
        // CentrarDeNuevo notices the move.
        if (bolHijo) marco->setProperty(kPosicionCentrada, p);
    } catch (...) {
        manejarYSeguir();
    }
}

void CentrarDeNuevo(QMdiArea* area, QWidget* frmPadre) {
    if (!area) return;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        // A maximized or minimized frame is not at its normal place; it is passed over and keeps
        // its mark for a later call.
        if (sub->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) continue;
        const QVariant p = sub->property(kPosicionCentrada);
        // Marked (100,50) and still there: centred again and marked anew; dragged to (130,50):
        // left alone. isValid() matters because a frame without a mark would read as (0,0) and
        // match one sitting at the origin.
        if (p.isValid() && p.toPoint() == sub->pos() && sub->widget()) CentrarVentana(sub->widget(), frmPadre, true);
    }
}

void CentrarAlCargar(QWidget* ventana, bool bolHijo) {
    QWidget* principal = ventanaPropietaria();
    // Without a main window or an MDI area this falls through to the top-level centring below.
    if (bolHijo && principal)
        if (auto* mdi = principal->findChild<QMdiArea*>()) {
            Colocacion::centrarEnAreaAlMostrar(ventana, mdi->viewport());
            return;
        }
    Colocacion::centrarAlMostrar(ventana, principal);
}

bool CentradaAlAbrir(const QString& clase) {
    // The monthly and weekly grids and the rules window centre themselves once
    // they have their stored size and state.
    static const char* const centradas[] = {
        "FrmPrincipalEmpleados", "TiposDia", "frmModificarTiposDia", "TurnEmplMes", "TurnEmplDia",
        "TurnosDptos", "FrmPeriodo", "frmResRevisar", "FrmAnual", "VistaPrevia", "frmBuscarTexto"};
    for (const char* c : centradas)
        if (clase.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ponerPresentador(std::function<void(IVista*)> p) {
    presentador() = std::move(p);
}

IVista* AbrirVista(const QString& clase, const Preajuste& valores) {
    RegistroVistas& vistas = RegistroVistas::instancia();
    IVista* v = vistas.buscar(clase);
    if (!v) {
        v = vistas.crear(clase);
        if (!v) return nullptr;
        // Registered at once, so that the next call for this class finds this view instead of
        // creating a second one.
        vistas.registrar(v);
    }
    // Done for a view already open too, and before the presenter so that it shows with these
    // values. The overload without values passes a default Preajuste.
    v->preajustar(valores);
    if (presentador()) presentador()(v);
    return v;
}

IVista* AbrirVista(const QString& clase) {
    return AbrirVista(clase, Preajuste{});
}

void IrAnual(int lngEmpleado, int datFecha, int lngModo) {
    ErrorScope scope("Ventanas \\ IrAnual");
    try {
        Preajuste p;
        p.empleado = lngEmpleado;
        p.anyo = DiaNumero::aFecha(datFecha).year();
        p.modo = lngModo;
        AbrirVista(QStringLiteral("FrmAnual"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void IrStatIndividual(int idEmple, int inicio, int fin) {
    ErrorScope scope("Ventanas \\ IrStatIndividual");
    try {
        Preajuste p;
        p.desde = inicio;
        p.hasta = fin;
        // Zero or a negative id falls back to the first employee, which is itself 0 when there are
        // none.
        p.empleado = idEmple > 0 ? idEmple : primerEmpleado();
        AbrirVista(QStringLiteral("frmEstadEmple"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void IrStatAnualIndividual(int idEmple, int anyo, int PestanyaMes, const QString& Dpto) {
    ErrorScope scope("Ventanas \\ IrStatAnualIndividual");
    try {
        Preajuste p;
        p.anyo = qint16(anyo);
        p.pestanyaMes = PestanyaMes;
        p.empleado = idEmple > 0 ? idEmple : primerEmpleado();
        // The entry for all departments is a text, not a department, so dpto keeps its default as
        // it does for an empty one.
        if (!Dpto.isEmpty() && Dpto != QStringLiteral("Todos los departamentos")) p.dpto = Dpto;
        AbrirVista(QStringLiteral("frmResAnualEmple"), p);
    } catch (...) {
        manejarYSeguir();
    }
}

void AbrePanelStats() {
    ErrorScope scope("Ventanas \\ AbrePanelStats");
    try {
        RegistroDialogos::mostrar(QStringLiteral("frmPanelStats"));
    } catch (...) {
        manejarYSeguir();
    }
}

QString ClaseFrmInicio(const QString& frmInicio) {
    if (frmInicio == QStringLiteral("Semanal")) return QStringLiteral("SemanalExcel");
    if (frmInicio == QStringLiteral("Mensual")) return QStringLiteral("TurnEmplMes");
    if (frmInicio == QStringLiteral("Anual")) return QStringLiteral("FrmAnual");
    return QStringLiteral("Horarios");
}

void AbreFrmInicio() {
    ErrorScope scope("Ventanas \\ AbreFrmInicio");
    try {
        AbrirVista(ClaseFrmInicio(glbOpciones.FrmInicio));
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace Ventanas
