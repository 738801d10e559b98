#include "mainwindow/DespachoExportacion.h"

#include "core/clsErrores.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

#include <QDate>

namespace {

using DespachoExportacion::Exportador;

struct FilaExportacion {
    const char* clase;
    Exportador hoja;
    Exportador texto;
};

constexpr FilaExportacion TablaExportacion[] = {
    {"frmEstadisticas", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmResAnual", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmEstadisticasDpto", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmResAnualDptos", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmTiposFiltrados", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmEstadInci", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmResAnualIncis", Exportador::ListaResultados, Exportador::ListaResultados},
    {"frmResComentarios", Exportador::Ninguno, Exportador::ListaResultados},
    {"frmResRevisar", Exportador::Ninguno, Exportador::ListaResultados},
    {"DiasFestivos", Exportador::Festivos, Exportador::Festivos},
    {"FrmPrincipalEmpleados", Exportador::Empleados, Exportador::Empleados},
    {"frmDetallesEmpleados", Exportador::Empleados, Exportador::Empleados},
    {"TiposDia", Exportador::TiposTurno, Exportador::TiposTurno},
    {"FrmAnual", Exportador::Anual, Exportador::Anual},
    {"frmInformeFusion", Exportador::Ninguno, Exportador::InformeFusion},
};

const FilaExportacion* fila(const QString& clase) {
    for (const FilaExportacion& f : TablaExportacion)
        if (clase.compare(QLatin1String(f.clase), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

std::function<void()>& todosTurnos() {
    static std::function<void()> f;
    return f;
}
DespachoExportacion::DialogoCalendario& dialogoCalendario() {
    static DespachoExportacion::DialogoCalendario f;
    return f;
}

void exportarTodosTurnos() {
    if (todosTurnos()) todosTurnos()();
}

// The offer to export every shift when the active view has no text export.
void ofrecerTodosTurnos(bool hayVista) {
    const QString primera = hayVista ? QStringLiteral("Este formulario no es exportable a texto.")
                                     : QStringLiteral("No hay un formulario exportable a texto.");
    const int icono = hayVista ? Msg::Information : Msg::Question;
    const int r = MsgBox(primera + QLatin1Char('\n') +
                             QStringLiteral("Se exportarán a un archivo de texto todos los "
                                            "turnos de la empresa."),
                         Msg::OKCancel | icono | Msg::HelpButton, {}, 1038);
    if (r == Msg::OK) exportarTodosTurnos();
}

} // namespace

namespace DespachoExportacion {

Exportador exportadorHoja(const QString& clase) {
    const FilaExportacion* f = fila(clase);
    return f ? f->hoja : Exportador::Ninguno;
}

Exportador exportadorTexto(const QString& clase) {
    const FilaExportacion* f = fila(clase);
    return f ? f->texto : Exportador::Ninguno;
}

QString cadenaEmpleados(const QList<int>& ids) {
    QStringList partes;
    for (int id : ids)
        partes << QString::number(id);
    return partes.join(QLatin1Char(','));
}

bool sinEmpleados(const QList<int>& ids) {
    return ids.isEmpty() || cadenaEmpleados(ids) == "0";
}

std::pair<int, int> periodoMes(int anyo, int mes) {
    const QDate primero(anyo, mes, 1);
    return {DiaNumero::deFecha(primero), DiaNumero::deFecha(primero.addMonths(1).addDays(-1))};
}

std::pair<int, int> periodoAnyo(int anyo) {
    return {DiaNumero::deFecha(QDate(anyo, 1, 1)), DiaNumero::deFecha(QDate(anyo, 12, 31))};
}

void ponerExportadorTodosTurnos(std::function<void()> f) {
    todosTurnos() = std::move(f);
}
void ponerDialogoCalendario(DialogoCalendario f) {
    dialogoCalendario() = std::move(f);
}

void mnuExpExcel_Click(RegistroVistas& vistas) {
    ErrorScope scope("Principal \\ mnuExpExcel_Click");
    try {
        IVista* activa = vistas.activa();
        if (!activa) {
            MsgBox(QStringLiteral("No hay ventana activa."), Msg::Information);
            return;
        }
        if (!activa->exportarHoja())
            MsgBox(QStringLiteral("Ventana activa no exportable."), Msg::Information);
    } catch (...) {
        manejarYSeguir();
    }
}

void mnuExpTxtPpal_Click(RegistroVistas& vistas) {
    ErrorScope scope("Principal \\ mnuExpTxtPpal_Click");
    try {
        IVista* activa = vistas.activa();
        if (!activa) {
            ofrecerTodosTurnos(false);
            return;
        }
        if (!activa->exportarTexto()) ofrecerTodosTurnos(true);
    } catch (...) {
        manejarYSeguir();
    }
}

void mnuExpTodosTurnosAnual_Click() {
    ErrorScope scope("Principal \\ mnuExpTodosTurnosAnual_Click");
    try {
        exportarTodosTurnos();
    } catch (...) {
        manejarYSeguir();
    }
}

void mnuExpICal_Click(RegistroVistas& vistas) {
    ErrorScope scope("Principal \\ mnuExpICal_Click");
    try {
        IVista* activa = vistas.activa();
        const std::optional<DatosCalendario> datos =
            activa ? activa->datosCalendario() : std::nullopt;
        if (!datos) {
            MsgBox(QStringLiteral("Datos no exportables a archivos de calendario."),
                   Msg::Information);
            return;
        }
        if (datos->deFilas && sinEmpleados(datos->empleados)) {
            MsgBox(QStringLiteral("No hay datos para exportar"), Msg::Information);
            return;
        }
        if (dialogoCalendario()) dialogoCalendario()(cadenaEmpleados(datos->empleados), datos->desde, datos->hasta);
    } catch (...) {
        manejarYSeguir();
    }
}

} // namespace DespachoExportacion
