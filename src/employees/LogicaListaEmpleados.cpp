#include "employees/LogicaListaEmpleados.h"

#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"

LogicaListaEmpleados::LogicaListaEmpleados(Database& db) : modelo_(db), tabla_(modelo_) {
    QObject::connect(&tabla_, &ModeloTablaEmpleados::valorCambiado, &tabla_,
                     [this] { cambioCelda(); });
}
LogicaListaEmpleados::LogicaListaEmpleados() : LogicaListaEmpleados(glbConexion) {}

void LogicaListaEmpleados::cargar() {
    modelo_.cargar();
    if (modelo_.total() == 0) modelo_.nuevo();
    tabla_.recargar();
}

int LogicaListaEmpleados::nuevo() {
    if (filtrado()) quitarFiltro();
    const int clave = modelo_.nuevo();
    tabla_.recargar();
    return modelo_.fila(clave);
}

bool LogicaListaEmpleados::eliminar(int fila) {
    if (fila < 0 || fila >= modelo_.filas()) return false;
    if (modelo_.total() < 2) {
        MsgBox(Empleados::TextoUltimoEmpleado(), Msg::Information | Msg::HelpButton, {},
               Empleados::AyudaUltimoEmpleado);
        return false;
    }
    if (MsgBox(QStringLiteral("¿Confirma que quiere eliminar el registro de este empleado?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return false;
    const MotivoRechazo r = modelo_.eliminar(modelo_.clave(fila));
    if (r != MotivoRechazo::Ninguno) {
        MsgBox(Empleados::TextoUltimoEmpleado(), Msg::Information | Msg::HelpButton, {},
               Empleados::AyudaUltimoEmpleado);
        return false;
    }
    tabla_.recargar();
    return true;
}

void LogicaListaEmpleados::ordenar(int columna) {
    const int campo = ModeloTablaEmpleados::campoDeColumna(columna);
    if (campo < 0) return;
    tabla_.reordenar([&] { modelo_.alternarOrden(campo); });
}

bool LogicaListaEmpleados::filtrar(const FiltroEmpleado& filtro) {
    const int n = modelo_.ponerFiltro(filtro);
    if (n == 0) {
        modelo_.ponerFiltro(std::nullopt);
        tabla_.recargar();
        MsgBox(QStringLiteral("No hay registros que cumplan los criterios especificados. Se "
                              "mostrarán todos los empleados."),
               Msg::Information);
        return false;
    }
    tabla_.recargar();
    return true;
}

void LogicaListaEmpleados::quitarFiltro() {
    modelo_.ponerFiltro(std::nullopt);
    tabla_.recargar();
}

bool LogicaListaEmpleados::restaurar() {
    const int r = MsgBox(QStringLiteral("Se dispone a deshacer todas las operaciones realizadas \n"
                                        "desde que abrió este formulario.\n\n"
                                        "¿Está seguro de querer hacerlo?"),
                         Msg::YesNo | Msg::Question);
    if (r != Msg::Yes) return false;
    modelo_.restaurar();
    tabla_.recargar();
    return true;
}

bool LogicaListaEmpleados::GuardarMe() {
    ErrorScope scope("FrmPrincipalEmpleados \\ GuardarMe");
    claveRechazada_ = 0;
    if (!modelo_.hayCambios()) return true;
    ResultadoGuardar r;
    try {
        r = modelo_.guardar();
    } catch (const KvError& e) {
        glbErrores.ManejoError();
        r.ok = false;
        r.motivo = MotivoRechazo::Otro;
        r.detalle = e.descripcion();
    }
    if (r) {
        escrito_ = true;
        return true;
    }
    claveRechazada_ = r.clave;
    const VentanaEmpleados v = bolAvisado_ ? VentanaEmpleados::ListaSegundo : VentanaEmpleados::Lista;
    QString texto = Empleados::TextoRechazo(r.motivo, v, r.detalle);
    if (texto.isEmpty())
        texto = QStringLiteral("Ocurrió una excepción al actualizar el formulario. Revise los datos "
                               "introducidos");
    const bool aviso = r.motivo == MotivoRechazo::Otro;
    const int ayuda = Empleados::AyudaRechazo(r.motivo, v);
    MsgBox(texto, (aviso ? Msg::Exclamation : Msg::Information) | (ayuda ? Msg::HelpButton : 0),
           {}, ayuda);
    return false;
}

bool LogicaListaEmpleados::QueryUnload() {
    if (!bolAvisado_) {
        const bool ok = GuardarMe();
        bolAvisado_ = true;
        return ok;
    }
    GuardarMe();
    return true;
}

void LogicaListaEmpleados::exportarTexto() const {
    try {
        Menus::ExpEmplCSV(modelo_.filtro());
    } catch (...) {
        manejarYSeguir(); // a cancelled file choice ends here too, silently
    }
}

void LogicaListaEmpleados::exportarHoja() const {
    ExportarExcel::ExpEmplXL(modelo_.filtro());
}

std::vector<FilaListado> LogicaListaEmpleados::filasImprimir() const {
    std::vector<FilaListado> filas;
    for (const Empleado& e : modelo_.instantanea()) filas.push_back(e.fila());
    return filas;
}
