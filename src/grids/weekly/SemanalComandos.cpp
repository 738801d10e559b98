/*
 * Carries out the weekly grid's commands on its current cell, whichever menu item or tool button
 * sent them. A command name enters through comando, which catches what is thrown, and
 * ejecutarComando translates it and picks the action. The actions that write go to the database
 * first; then avisarDia lays the employee's block out again and tells the other views. A swap
 * spans several events: iniciarIntercambio notes the first cell, the timer makes it blink and
 * counts down, and completarIntercambio finishes it on the next click unless cancelarIntercambio
 * has ended it. Copy, cut and both ends of a swap share the buffer copiado_.
 */
#include "grids/weekly/SemanalExcel.h"

#include "companyfiles/EnlacesPrincipal.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/VentanaPrincipal.h"
#include "core/clsErrores.h"
#include "database/BaseDatosEscritura.h"
#include "grids/monthly/DelegadoHorarios.h"
#include "grids/monthly/HorariosComun.h"
#include "grids/weekly/LibroSemanal.h"
#include "grids/weekly/MenusSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/ControlActivo.h"
#include "mainwindow/Principal.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Mensajes.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QTableView>

using HorariosComun::manejar;

// The commands of the weekly grid's menus and tool bar, and the shift
// clipboard and swap.

bool SemanalExcel::comando(const QString& nombre) {
    // The prefix only shapes the scope text here: each tool button gives "Toolbar1_ButtonClick",
    // while "mnuComent" gives "mnuComent_Click".
    const bool boton = nombre.startsWith(QLatin1String("Toolbar1:"));
    ErrorScope pila(boton ? QStringLiteral("SemanalExcel \\ Toolbar1_ButtonClick")
                          : QStringLiteral("SemanalExcel \\ ") + nombre + QStringLiteral("_Click"));
    try {
        return ejecutarComando(nombre);
    } catch (...) {
        // A failed command still returns true below; false is kept for a name that no branch of
        // ejecutarComando knows.
        manejarYSeguir();
    }
    return true;
}

// Tries the name as a button key, a recent file, a main window command, a sort field and a colour
// mode, in that order, and last against the names listed here. Each match returns at once, so an
// earlier group wins over a later one.
bool SemanalExcel::ejecutarComando(const QString& nombreEntrada) {
    QString nombre = nombreEntrada;
    // Buttons are mapped to menu item names, so a button and its item share one branch below. A
    // key missing here keeps its "Toolbar1:" prefix and matches none of the names listed below.
    static const QHash<QString, QString> botones{
        {"Toolbar1:Imprimir", "mnuImprimirHor"}, {"Toolbar1:AutoGen", "mnuAutoGen"},
        {"Toolbar1:Excel", "mnuExpExcel"},       {"Toolbar1:Copiar", "mnuCopiarTurnoSem"},
        {"Toolbar1:Pegar", "mnuPegarTurnoSem"},  {"Toolbar1:Cortar", "mnuCortarTurnoSem"},
        {"Toolbar1:Intercambiar", "mnuIntercambiarTurnosSem"},
        {"Toolbar1:Turno", "mnuEditarTurno"},    {"Toolbar1:Eliminar", "mnuEliminarTurno"},
        {"Toolbar1:Coment", "mnuComent"},        {"Toolbar1:IrFecha", "mnuIrFechaEdicion"},
        {"Toolbar1:Colorear", "Colorear"}};
    const bool deBoton = botones.contains(nombre);
    if (deBoton) {
        // Any tool button ends a pending swap before its own action.
        cancelarIntercambio();
        nombre = botones.value(nombre);
    }
    // "MnuMRU:" has seven characters, so mid(7) leaves just what follows the colon.
    if (nombre.startsWith(QLatin1String("MnuMRU:"))) {
        // Without a main window of class Principal nothing is run, yet the name counts as handled.
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->abrirReciente(nombre.mid(7));
        return true;
    }
    const QString principal = MenusSemanal::comandoPrincipal(nombre);
    if (!principal.isEmpty()) {
        if (auto* v = VentanaPrincipal())
            if (auto* p = qobject_cast<Principal*>(v->ventana())) p->ejecutarComando(principal);
        return true;
    }
    // Field 0 and mode 0 are valid answers, so only a negative number means that the item belongs
    // to another group.
    if (const int campo = MenusSemanal::campoDeItem(nombre); campo >= 0) {
        OrdenarPor(campo);
        return true;
    }
    if (const int modo = MenusSemanal::modoDeItem(nombre); modo >= 0) {
        ponerModoColor(modo);
        return true;
    }
    // Compares whole names, and does so after the translation above, since nombre is captured by
    // reference.
    const auto es = [&](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            if (nombre == QLatin1String(n)) return true;
        return false;
    };
    if (es({"mnuCopiarTurnoSem", "mnuCopiarDchoSem"}))
        copiar();
    else if (es({"mnuCortarTurnoSem", "mnuCortarDchoSem"}))
        cortar();
    else if (es({"mnuPegarTurnoSem"})) {
        // Ctrl+V pastes only from the grid; the button and the pop-up item wherever the focus is.
        if (deBoton || ControlActivoEs(this, {rejilla_})) pegar();
    } else if (es({"mnuPegarDchoSem"}))
        pegar();
    else if (es({"mnuIntercambiarTurnosSem", "mnuIntercambiarDchoSem"}))
        iniciarIntercambio();
    else if (es({"mnuEditarTurno", "mnuEditaTurnoDchoSem"}))
        EditarTurno();
    else if (es({"mnuEliminarTurno", "mnuEliminarTurnoDchoSem"}))
        EliminarTurno();
    else if (es({"mnuBorraTodo"}))
        BorraTodo();
    else if (es({"mnuComent", "mnuEditComentsDcho"}))
        Coment_DblClick();
    else if (es({"mnuEliminarComent", "mnuEliminarComentDcho"}))
        EliminarComentSem();
    else if (es({"mnuIrFechaEdicion", "mnuIrFechaDchoSem"}))
        irFechaLunes();
    else if (es({"mnuTodos"}))
        mnuTodos_Click();
    else if (es({"Colorear"}))
        Colorear();
    else
        return false;
    return true;
}

// Works from the data held by the model, with no new read here, so the sheet has the order, filter
// and week of the last fill.
bool SemanalExcel::exportarHoja() {
    Semanal::ExportarExcelSemanal(modelo_->datos());
    return true;
}

// ---------------------------------------------------------------- clipboard

void SemanalExcel::pegadoHabilitado() {
    // The button starts disabled in construirBarra; the first copy makes pasting possible.
    menus_->habilitar(QStringLiteral("mnuPegarTurnoSem"), true);
    menus_->habilitar(QStringLiteral("mnuPegarDchoSem"), true);
    accionPegar_->setEnabled(true);
}

void SemanalExcel::copiar() {
    manejar("mnuCopiarTurnoSem_Click", [&] {
        // A separator row or no current cell gives 0, and the buffer then keeps the shift it had.
        const int emp = empleadoActual();
        if (emp <= 0) return;
        copiado_ = Semanal::copiar(glbConexion, emp, diaActual());
        pegadoHabilitado();
    });
}

void SemanalExcel::cortar() {
    // The copy has to come first, as it reads the shift that the next step deletes. EliminarTurno
    // acts only with the focus in the grid, so from elsewhere a cut ends as a copy.
    copiar();
    EliminarTurno();
}

void SemanalExcel::pegar() {
    manejar("mnuPegarTurnoSem_Click", [&] {
        const int emp = empleadoActual();
        const int dia = diaActual();
        // Views are refreshed only when something was written; any other outcome leaves them as
        // they are.
        if (Semanal::pegar(glbConexion, copiado_, emp, dia, glbOpciones.CopyDptos) == Semanal::Pegado::Escrito)
            avisarDia(emp, dia);
    });
}

void SemanalExcel::iniciarIntercambio() {
    manejar("mnuIntercambiarTurnosSem_Click", [&] {
        const int f = filaActual();
        const int c = colActual();
        // The first shift goes into the buffer too, as with a plain copy.
        copiar();
        const QVariant fondo = modelo_->index(f, ModeloSemanal::columnaModelo(c)).data(Qt::BackgroundRole);
        colorIntercambio_ = fondo.isValid() ? Varios::QColorAColor(fondo.value<QColor>()) : 0xFFFFFF;
        // Row and column serve the blinking in tickIntercambio; employee and day are what
        // completarIntercambio swaps.
        intercambio_.iniciar(f, c, empleadoActual(), diaActual());
        // The tick flips this before it draws, so the first tick paints the cell red.
        parpadeo_ = false;
        // The first cell blinks in its own colour and red, not in the selection's.
        rejilla_->selectionModel()->clearSelection();
    });
}

void SemanalExcel::completarIntercambio() {
    manejar("FG_Click", [&] {
        if (!intercambio_.vigente()) return;
        // The first cell's data is taken out before cancelar ends the swap that holds it.
        const int emp1 = intercambio_.idEmpleado(), dia1 = intercambio_.dia();
        const int emp2 = empleadoActual(), dia2 = diaActual();
        intercambio_.cancelar();
        modelo_->ponerResalte(-1, -1, 0);
        EnlacesPrincipal::textoEstado(QString());
        // The clicked cell's shift is the buffer from here on, whether or not the swap is refused.
        if (emp2 > 0) copiado_ = Semanal::copiar(glbConexion, emp2, dia2);
        if (!Semanal::intercambiar(glbConexion, emp1, dia1, emp2, dia2, glbOpciones.CopyDptos)) return;
        avisarDia(emp1, dia1);
        // Two days of one employee are reported one by one, as Monday and Wednesday of employee 7.
        // Only a click on the starting cell itself makes the second notice superfluous.
        if (emp2 != emp1 || dia2 != dia1) avisarDia(emp2, dia2);
    });
}

void SemanalExcel::cancelarIntercambio() {
    // Keys and clicks of all kinds call this, so with no swap pending it must leave the status
    // text and the highlight alone.
    if (!intercambio_.activo()) return;
    intercambio_.cancelar();
    modelo_->ponerResalte(-1, -1, 0);
    EnlacesPrincipal::textoEstado(QString());
}

void SemanalExcel::Timer1_Timer() {
    tickIntercambio();
    // The grid's focus rectangle blinks, none and heavy in turn; none off the day cells.
    auto* delegado = static_cast<DelegadoHorarios*>(rejilla_->itemDelegate());
    // Subtracting from 2 turns 2 into 0 and 0 into 2, so each tick swaps the heavy rectangle for
    // none. Off the day cells it stays 0, and the next line then spares the repaint.
    const int foco = filaActual() < 0 || colActual() <= 0 ? 0 : 2 - delegado->foco();
    if (foco == delegado->foco()) return;
    delegado->ponerFoco(foco);
    if (rejilla_->currentIndex().isValid()) rejilla_->update(rejilla_->currentIndex());
}

void SemanalExcel::tickIntercambio() {
    if (!intercambio_.activo()) return;
    const long long resto = intercambio_.restante();
    // The time limit is enforced here, by the tick, so a swap ends even if the user does nothing
    // more.
    if (resto <= 0) {
        cancelarIntercambio();
        return;
    }
    EnlacesPrincipal::textoEstado(Semanal::Intercambio::textoCuenta(resto));
    parpadeo_ = !parpadeo_;
    // The swap keeps the grid's column number, while the highlight is set by the model's column.
    const int col = ModeloSemanal::columnaModelo(intercambio_.col());
    if (parpadeo_)
        modelo_->ponerResalte(intercambio_.fila(), col, Semanal::kRojo);
    else
        modelo_->ponerResalte(-1, -1, 0);
}

// ---------------------------------------------------------------- shift and comment commands

void SemanalExcel::refrescarEmpleado(int idEmpleado) {
    // Packed as a change of one employee, so it takes the path of refrescarCambio: the current
    // cell is kept, and the whole week is filled when the block cannot be replaced in place.
    CambioBloque cambio;
    cambio.empleados = {idEmpleado};
    refrescarCambio(cambio);
}

void SemanalExcel::avisarDia(int idEmpleado, int dia) {
    // Only this employee's block is laid out again; the other views follow.
    refrescarEmpleado(idEmpleado);
    Ventanas::RellenaFormsUnitario(idEmpleado, dia, this, 0);
}

void SemanalExcel::EditarTurno() {
    manejar("mnuEditarTurno_Click", [&] {
        const int c = colActual();
        const int emp = empleadoActual();
        // Columns 1 to 28 pass, the separators among them, since diaColumna gives a separator the
        // day it closes.
        if (c <= 0 || c >= Semanal::kColTotal || emp <= 0) return;
        // The shift entry refreshes the open views, this one included.
        AbridoresCelda::AbrirHorario(emp, diaActual());
    });
}

void SemanalExcel::EliminarTurno() {
    manejar("mnuEliminarTurno_Click", [&] {
        // Only from the grid: Supr in the department list or the comment box deletes nothing.
        if (!ControlActivoEs(this, {rejilla_})) return;
        const int c = colActual();
        const int emp = empleadoActual();
        if (c <= 0 || c >= Semanal::kColTotal || emp <= 0) return;
        const int dia = diaActual();
        // When eliminar reports that it deleted nothing, no view is refreshed.
        if (Semanal::eliminar(glbConexion, emp, dia)) avisarDia(emp, dia);
    });
}

void SemanalExcel::BorraTodo() {
    manejar("mnuBorraTodo_Click", [&] {
        if (MsgBox(QStringLiteral("¿Seguro que desea borrar todos los turnos de esta semana?"),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        glbCompactar = true;
        EnlacesPrincipal::relojArena(true);
        // Taken before the refill: with the employees without shifts hidden, those just emptied
        // would drop out of the list that the other views need. Only the employees shown are in
        // it, so a department filter also limits what is deleted.
        const std::vector<int> ids = modelo_->datos().empleados();
        Semanal::borrarSemana(glbConexion, ids, primerLunes_);
        EnlacesPrincipal::relojArena(false);
        Rellenar();
        if (!ids.empty()) {
            QStringList lista;
            for (int id : ids) lista << QString::number(id);
            // Monday to Sunday, both included; the employees go as a text such as "3,8,12".
            Ventanas::RellenaFormsSeleccion(lista.join(QLatin1Char(',')), primerLunes_, primerLunes_ + 6, this, 0);
        }
    });
}

void SemanalExcel::Coment_DblClick() {
    manejar("Coment_DblClick", [&] {
        const int emp = empleadoActual();
        const int c = colActual();
        if (emp <= 0 || c <= 0 || c >= Semanal::kColTotal || diaActual() <= 0) {
            Varios::Sonido(0);
            return;
        }
        const int dia = diaActual();
        // Nothing is laid out again unless the editor reports a change.
        if (AbridoresCelda::AbrirComentario(emp, dia)) avisarDia(emp, dia);
    });
}

void SemanalExcel::EliminarComentSem() {
    manejar("EliminarComentSem", [&] {
        const int emp = empleadoActual();
        const int c = colActual();
        coment_->clear();
        if (emp <= 0 || c <= 0 || c >= Semanal::kColTotal) return;
        const int dia = diaActual();
        // Decided from the data in memory, so a day without a comment never reaches the database.
        if (modelo_->datos().comentario(emp, dia).isEmpty()) return;
        // The database goes first: if the deletion throws, the mark stays in the grid, in step
        // with what is stored.
        BaseDatos::EliminaComentario(emp, dia);
        // The mark goes where it is drawn: the day's hours cell of the total row.
        modelo_->quitarComentario(emp, dia);
        menus_->habilitar(QStringLiteral("mnuEliminarComent"), false);
        menus_->habilitar(QStringLiteral("mnuEliminarComentDcho"), false);
        // Only the other views need the notice; removing the mark has already brought this grid up
        // to date, without a new read.
        Ventanas::RellenaFormsUnitario(emp, dia, this, 0);
    });
}
