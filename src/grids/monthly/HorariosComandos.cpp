/*
 * Answers the frame's requests to the monthly grid and runs its commands by name. A command enters
 * through comando, which keeps failures from leaving the view, and goes on to ejecutarComando,
 * where the name is tried in stages: tool button, recent entry, main window command, sort field,
 * and last the grid's own commands. Changes to the cells are handed to OperacionesHorarios with
 * the view as argument. The period is worked out anew on each request from glbPrimerDia and
 * Horario::kDias.
 */
#include "grids/monthly/Horarios.h"

#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "mainwindow/ControlActivo.h"
#include "mainwindow/Principal.h"
#include "platform/Mensajes.h"

#include <QComboBox>

// What the frame asks of the view, and the commands of its menus and tool bar.

// ---------------------------------------------------------------- IVista

AmbitoVista Horarios::ambito() const {
    // Both ends belong to the range, hence the minus one: if kDias were 31, a first day numbered
    // 100 would give 100 to 130.
    AmbitoVista a;
    a.modo = modo_;
    a.desde = glbPrimerDia;
    a.hasta = glbPrimerDia + Horario::kDias - 1;
    return a;
}

void Horarios::refrescarTodo() {
    RellenarFlxGrdHor();
    RellenarListDptos();
}

// Passes on only the employees and days the change names; unlike refrescarTodo it leaves the
// department list as it is.
void Horarios::refrescarCambio(const CambioBloque& cambio) {
    refrescarCeldas(cambio.empleados, cambio.desde, cambio.hasta);
}

QList<QMenu*> Horarios::menusPropios() {
    return menus_->barra();
}

// Returns a value in every case, so a grid without rows is told by the empty employee list and not
// by an empty optional.
std::optional<DatosCalendario> Horarios::datosCalendario() const {
    DatosCalendario c;
    // Every row of the grid; with none the dialog opens with the empty list.
    for (const auto& f : rejilla_->modelo()->datos().filas) c.empleados << f.idEmpleado;
    c.desde = glbPrimerDia;
    c.hasta = glbPrimerDia + Horario::kDias - 1;
    return c;
}

// The workbook and text exports are operations of their own subsystem.
bool Horarios::exportarHoja() {
    // The result is the operation's own. No error scope is opened here, so an exception from the
    // operation reaches the caller, unlike one raised under comando.
    return OperacionesHorarios::ejecutar(QStringLiteral("ExpExcelHorarios"), *this);
}

bool Horarios::exportarTexto() {
    return OperacionesHorarios::ejecutar(QStringLiteral("ExpHorariosCSV"), *this);
}

bool Horarios::comando(const QString& nombre) {
    // No failure leaves a command: a tool button reports it, a menu item logs it.
    const bool boton = nombre.startsWith(QLatin1String("Toolbar1:"));
    ErrorScope pila(boton ? QStringLiteral("Horarios \\ Toolbar1_ButtonClick")
                          : QStringLiteral("Horarios \\ ") + nombre + QStringLiteral("_Click"));
    try {
        return ejecutarComando(nombre);
    } catch (const KvError& e) {
        manejarYSeguir();
        // The box is built from the number and description of a KvError. Other exceptions go to
        // the second handler, which shows no box even for a button.
        if (boton)
            MsgBox(QStringLiteral("Excepción nº %1\r%2").arg(e.numero()).arg(e.descripcion()),
                   Msg::Exclamation | Msg::HelpButton, {}, 1033);
    } catch (...) {
        manejarYSeguir();
    }
    // Reached only after a failure: the name then counts as handled, although its work may not be
    // complete.
    return true;
}

bool Horarios::ejecutarComando(const QString& nombreEntrada) {
    // A copy, since a button's name is replaced by that of its command: Toolbar1:Turno becomes
    // mnuEditarTurno and, unless that is an operation, goes down the same chain as the menu item.
    QString nombre = nombreEntrada;
    // Tool buttons.
    static const QHash<QString, QString> botones{
        {"Toolbar1:Imprimir", "mnuImprimirHor"},  {"Toolbar1:ExpExcel", "ExpExcelHorarios"},
        {"Toolbar1:Copiar", "CopiarSel"},         {"Toolbar1:Pegar", "PegarSel"},
        {"Toolbar1:Cortar", "CortarSel"},         {"Toolbar1:Turno", "mnuEditarTurno"},
        {"Toolbar1:Eliminar", "eliminaSel"},      {"Toolbar1:Coment", "mnuComent"},
        {"Toolbar1:IrFecha", "mnuIrFechaEdicion"}, {"Toolbar1:AlternarColores", "AlternarColor"}};
    // Kept out of the table because the cell editor has to be closed before the command runs. The
    // new name then goes straight to the later stages.
    if (nombre == QLatin1String("Toolbar1:AutoGen")) {
        rejilla_->cerrarEditor(false, true);
        nombre = QStringLiteral("mnuAutoGen");
    } else if (botones.contains(nombre)) {
        nombre = botones.value(nombre);
        if (nombre == QLatin1String("AlternarColor")) {
            AlternarColor();
            return true;
        }
        // Toolbar1:Cortar becomes CortarSel and runs here, so it never meets the focus test that
        // mnuCortar has below.
        if (OperacionesHorarios::existe(nombre)) return OperacionesHorarios::ejecutar(nombre, *this);
    }
    // The prefix is seven characters long, so "MnuMRU:abc" passes on "abc". The name counts as
    // handled even when no Principal window is found.
    if (nombre.startsWith(QLatin1String("MnuMRU:"))) {
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->abrirReciente(nombre.mid(7));
        return true;
    }
    const QString principal = MenusHorarios::comandoPrincipal(nombre);
    if (!principal.isEmpty()) {
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->ejecutarComando(principal);
        return true;
    }
    // A negative number means the name is no sort item; 0 is a valid field, so the test has to
    // include it.
    const int campo = MenusHorarios::campoDeItem(nombre);
    if (campo >= 0) {
        OrdenarPor(campo);
        return true;
    }
    // Delete, Cut and Paste of the Edición menu act only from the grid (Paste
    // also from the period arrows); the pop-up and the buttons wherever the focus is.
    const bool enRejilla = ControlActivoEs(this, {rejilla_});
    const QWidget* activo = ControlActivo(this);
    const bool enFlechas = activo && activo->objectName().startsWith(QLatin1String("cmdFlecha"));
    // Only the last else clears this. A command held back by the focus test, such as mnuCortar
    // outside the grid, still counts as handled.
    bool hecho = true;
    [&] {
        if (nombre == QLatin1String("mnuEditarTurno") || nombre == QLatin1String("mnuEditarTurnoDcho"))
            EditarTurno();
        else if (nombre == QLatin1String("mnuComent") || nombre == QLatin1String("mnuEditComentsDcho"))
            Coment_DblClick();
        else if (nombre == QLatin1String("mnuIrFechaEdicion") || nombre == QLatin1String("mnuIrFecha"))
            IrAFecha();
        else if (nombre == QLatin1String("RellenarComboInci")) {
            // After the incidence types changed: the new list, and shifts again.
            RellenarComboInci();
            // If the box already stands at 0 it sends no signal and the mode would stay as it was,
            // so modo_ is tested afterwards.
            cmbIncidencias_->setCurrentIndex(0);
            if (modo_ != 0) setLngModo(0);
        } else if (nombre == QLatin1String("mnuSelTodo")) {
            SeleccionarTodo();
            // With the focus on the grid, a Cut or Delete chosen next from the menu passes the
            // enRejilla test.
            rejilla_->setFocus();
        } else if (nombre == QLatin1String("mnuSinColores") || nombre == QLatin1String("mnuSinColoresDcho"))
            ponerModoColor(0);
        else if (nombre == QLatin1String("mnuColoresUsuario") || nombre == QLatin1String("mnuColoresUsuarioDcho"))
            ponerModoColor(2);
        else if (nombre == QLatin1String("mnuColoresTipos") || nombre == QLatin1String("mnuColoresTiposDcho"))
            ponerModoColor(3);
        else if (nombre == QLatin1String("mnuMostrarColOrden") || nombre == QLatin1String("mnuMostrarColOrdenDer")) {
            setMostrarColOrden(!mostrarColOrden_);
            rejilla_->setFocus();
        } else if (nombre == QLatin1String("mnuCopiar") || nombre == QLatin1String("mnuCopiarHorariosDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("CopiarSel"), *this);
        else if (nombre == QLatin1String("mnuCortar")) {
            if (enRejilla) OperacionesHorarios::ejecutar(QStringLiteral("CortarSel"), *this);
        } else if (nombre == QLatin1String("mnuPegar")) {
            if (enRejilla || enFlechas) OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), *this);
        } else if (nombre == QLatin1String("mnuPegarHorariosDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("PegarSel"), *this);
        else if (nombre == QLatin1String("mnuEliminarTurno") || nombre == QLatin1String("mnuEliminarHorariosDcho")) {
            if (enRejilla) OperacionesHorarios::ejecutar(QStringLiteral("eliminaSel"), *this);
        } else if (nombre == QLatin1String("mnuBorraTodo")) {
            // The second button, No, is the default, so pressing Enter on the question deletes
            // nothing.
            if (MsgBox(QStringLiteral("¿Seguro que desea borrar todos los datos de este cuadrante?\r"
                                      " (se borrarán sus turnos, comentarios e incidencias)"),
                       Msg::Question | Msg::YesNo | Msg::DefaultButton2) == Msg::Yes)
                OperacionesHorarios::ejecutar(QStringLiteral("BorraTodo"), *this);
        } else if (nombre == QLatin1String("mnuEliminarComents") || nombre == QLatin1String("mnuEliminarComentsDcho"))
            OperacionesHorarios::ejecutar(QStringLiteral("EliminarComents"), *this);
        else if (OperacionesHorarios::existe(nombre))
            OperacionesHorarios::ejecutar(nombre, *this);
        else
            hecho = false;
    }();
    return hecho;
}
