#include "mainwindow/ComandosEdicion.h"

#include "companyfiles/SettingsGlobales.h"
#include "core/clsErrores.h"
#include "mainwindow/ControlActivo.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Mensajes.h"

#include <QLineEdit>

namespace {

enum class Prueba { Abierta, Activa };

struct Orden {
    const char* control;
    const char* clase;
    Prueba prueba;
    const char* comando;
};

// Commands that only forward to an operation of their view.
constexpr Orden Ordenes[] = {
    {"mnuCopiar", "FrmAnual", Prueba::Abierta, "CopiarSel"},
    {"mnuCortar", "FrmAnual", Prueba::Abierta, "CortarSel"},
    {"mnuPegar", "FrmAnual", Prueba::Abierta, "PegarSel"},
    {"mnuEditarTurno", "FrmAnual", Prueba::Abierta, "TurnoSinClick"},
    {"mnuComent", "FrmAnual", Prueba::Abierta, "Coment_DblClick"},
    {"mnuEliminarComentsAnual", "FrmAnual", Prueba::Abierta, "EliminarComentsAnual"},
    {"mnuIrFecha", "FrmAnual", Prueba::Abierta, "AsignarAnyo"},
    {"mnuSelTodo", "FrmAnual", Prueba::Abierta, "SeleccionarTodo"},
    {"mnuComentsDcho", "FrmAnual", Prueba::Abierta, "Coment_DblClick"},
    {"mnuContraer", "TiposDia", Prueba::Abierta, "Contraer"},
    {"mnuExpandir", "TiposDia", Prueba::Abierta, "Expandir"},
    {"mnuModificarTipoDia", "TiposDia", Prueba::Abierta, "Modificar"},
    {"mnuFiltrarTiposDiaDcho", "TiposDia", Prueba::Abierta, "FiltrarTipo"},
    {"mnuModificarCom", "frmResComentarios", Prueba::Activa, "ListView1_DblClick"},
    {"mnuEliminarCom", "frmResComentarios", Prueba::Activa, "EliminarCom"},
    {"mnuEliminarDetEmpleDcho", "frmDetallesEmpleados", Prueba::Abierta, "cmdCerrar_Click(2)"},
    {"mnuEstadisticasDetEmpleDcho", "frmDetallesEmpleados", Prueba::Abierta, "AbreMeStats"},
    {"mnuEditarFotoDcho", "frmDetallesEmpleados", Prueba::Activa, "ImgFoto_DblClick"},
    {"mnuEliminarFotoDcho", "frmDetallesEmpleados", Prueba::Activa, "EliminaFoto"},
    {"mnuCrearFest", "DiasFestivos", Prueba::Activa, "Command2_Click(0)"},
    {"mnufestglb", "DiasFestivos", Prueba::Activa, "Command2_Click(1)"},
    {"mnuDelFest", "DiasFestivos", Prueba::Activa, "Command2_Click(2)"},
};

// Context items of the annual grid that run a main item's command.
constexpr std::pair<const char*, const char*> Gemelos[] = {
    {"mnuCopiarAnualDcho", "mnuCopiar"},
    {"mnuPegarAnualDcho", "mnuPegar"},
    {"mnuEliminarAnualDcho", "mnuEliminarTurno"},
    {"mnuEliminarAnualComentsDcho", "mnuEliminarComentsAnual"},
    {"mnuEditarTurnoAnualDcho", "mnuEditarTurno"},
    {"mnuIrFechaAnualDcho", "mnuIrFecha"},
    {"mnuSinColoresDcho", "mnuSinColores"},
    {"mnuColoresUsuarioDcho", "mnuColoresUsuario"},
    {"mnuColoresTiposDcho", "mnuColoresTipos"},
};

constexpr const char* DeEdicion[] = {
    "mnuCopiar",      "mnuCortar",        "mnuPegar",
    "mnuEditarTurno", "mnuEliminarTurno", "mnuEliminarTodo",
    "mnuSelTodo",     "mnuComent",        "mnuEliminarComentsAnual",
    "mnuIrFecha",     "mnuSinColores",    "mnuColoresUsuario",
    "mnuColoresTipos"};

bool igual(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

const Orden* orden(const QString& control) {
    for (const Orden& o : Ordenes)
        if (igual(control, o.control)) return &o;
    return nullptr;
}

QString principal(const QString& control) {
    for (const auto& g : Gemelos)
        if (igual(control, g.first)) return QLatin1String(g.second);
    return control;
}

bool deEdicion(const QString& control) {
    for (const char* c : DeEdicion)
        if (igual(control, c)) return true;
    return false;
}

IVista* anual(RegistroVistas& vistas) {
    return vistas.buscar(QStringLiteral("FrmAnual"));
}

void eliminarTurno(RegistroVistas& vistas) {
    IVista* v = anual(vistas);
    if (!v) return;
    QWidget* foco = ControlActivo(v->widget());
    if (!foco) return;
    const QString nombre = foco->objectName();
    if (nombre.compare(QStringLiteral("FlxGrdHor"), Qt::CaseInsensitive) == 0) {
        v->comando(QStringLiteral("EliminarSelAnual"));
    } else if (nombre.compare(QStringLiteral("txtCellEditor"), Qt::CaseInsensitive) == 0) {
        if (auto* editor = qobject_cast<QLineEdit*>(foco)) {
            const int S =
                editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
            const int L = editor->hasSelectedText() ? int(editor->selectedText().size()) : 0;
            const auto r = ComandosEdicion::borrarComoSupr(editor->text(), S, L);
            if (r.cambiado) {
                editor->setText(r.texto);
                editor->setCursorPosition(r.cursor);
            }
        }
    }
}

bool rejillaAnualActiva(RegistroVistas& vistas) {
    IVista* v = anual(vistas);
    const QWidget* foco = v ? ControlActivo(v->widget()) : nullptr;
    return foco && foco->objectName().compare(QStringLiteral("FlxGrdHor"), Qt::CaseInsensitive) == 0;
}

void eliminarTodo(RegistroVistas& vistas) {
    const int r = MsgBox(QStringLiteral("¿Seguro que desea borrar todos los datos de este "
                                        "cuadrante?\n (se borrarán sus turnos, comentarios e "
                                        "incidencias)"),
                         Msg::YesNo | Msg::DefaultButton2 | Msg::Question);
    if (r != Msg::Yes) return;
    if (IVista* v = anual(vistas)) v->comando(QStringLiteral("BorraTodo"));
}

void color(RegistroVistas& vistas, int modo) {
    IVista* v = anual(vistas);
    if (!v || glbColorAnual == modo) return;
    glbColorAnual = modo;
    v->comando(QStringLiteral("MenusColores"));
    v->comando(QStringLiteral("RellenarGrid"));
}

} // namespace

namespace ComandosEdicion {

Supresion borrarComoSupr(const QString& texto, int S, int L) {
    if (L == 0) L = 1;
    if (S < 0 || S + L > texto.size()) return {texto, S, false};
    return {texto.left(S) + texto.right(texto.size() - S - L), S, true};
}

int modoColor(const QString& control) {
    const QString c = principal(control);
    if (igual(c, "mnuSinColores")) return 0;
    if (igual(c, "mnuColoresUsuario")) return 2;
    if (igual(c, "mnuColoresTipos")) return 3;
    return -1;
}

bool maneja(const QString& control) {
    const QString c = principal(control);
    return orden(c) || igual(c, "mnuEliminarTurno") || igual(c, "mnuEliminarTodo") ||
           modoColor(c) >= 0;
}

void ejecutar(const QString& control, RegistroVistas& vistas, bool edicionHabilitada) {
    const QString c = principal(control);
    ErrorScope scope(QStringLiteral("Principal \\ ") + c + QStringLiteral("_Click"));
    try {
        // A context twin is shown by the annual grid only; the main item's
        // keys count only while the menu can be used.
        if (c == control && deEdicion(c) && !edicionHabilitada) return;
        if (igual(c, "mnuEliminarTurno")) return eliminarTurno(vistas);
        if (igual(c, "mnuEliminarTodo")) return eliminarTodo(vistas);
        if (const int modo = modoColor(c); modo >= 0) return color(vistas, modo);
        // Cut and Paste of the Edit menu (their keys) act only from the annual grid itself.
        if (c == control && (igual(c, "mnuCortar") || igual(c, "mnuPegar")) && !rejillaAnualActiva(vistas))
            return;
        const Orden* o = orden(c);
        if (!o) return;
        const QString clase = QLatin1String(o->clase);
        IVista* v = o->prueba == Prueba::Activa
                        ? (vistas.esActiva(clase) ? vistas.activa() : nullptr)
                        : vistas.buscar(clase);
        if (v) v->comando(QLatin1String(o->comando));
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace ComandosEdicion
