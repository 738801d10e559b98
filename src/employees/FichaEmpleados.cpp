/*
 * Drives the employee card: which row is current, when its edits are written and which messages
 * the planner sees. Rows are followed by their model key, because fila_ is just a position under
 * the present filter and order; code that filters or sorts takes clave() first and looks the
 * position up again. Field checks put values into modelo_, and guardarFila() later writes them
 * together with the edits in cursos_. Moving, filtering and adding a row first go through
 * escribirActual(), and a refusal there keeps the current row. After a change of row or position,
 * alCambiarActual tells the view.
 */
#include "employees/FichaEmpleados.h"

#include "core/FechasTexto.h"
#include "core/Varios.h"
#include "core/VariosColecciones.h"
#include "employees/DerivadosEmpleado.h"
#include "platform/Mensajes.h"

#include <algorithm>

namespace {

constexpr int AyudaApodo = 1003;
constexpr int AyudaFecha = 1043;
constexpr int LargoDepartamento = 50;

bool esFecha(int campo) {
    return campo == kvFechaAntig || campo == kvFechaNac || campo == kvCese;
}

// The default serves kvCese: comprobarCampo() gets here after esFecha(), so no other field
// arrives.
QString mensajeFechaMal(int campo) {
    switch (campo) {
    case kvFechaAntig: return QStringLiteral("La fecha de antiguedad no es correcta.");
    case kvFechaNac: return QStringLiteral("La fecha de nacimiento no es correcta.");
    default: return QStringLiteral("La fecha de cese no es correcta.");
    }
}

// A date box's text: nullopt when it cannot be read; an empty box is a read
// "no date".
std::optional<std::optional<int>> leerCaja(const QString& texto) {
    const QString t = texto.trimmed();
    // The inner optional is built explicitly; a bare nullopt would empty the outer one and report
    // an unreadable date instead of no date.
    if (t.isEmpty()) return std::optional<int>();
    const auto dia = Fechas::LeerFechaTecleada(t);
    if (!dia) return std::nullopt;
    return dia;
}

} // namespace

FichaEmpleados::FichaEmpleados(Database& db) : db_(db), modelo_(db) {}

// An empty table gets a blank new row at once, so the card has something to edit. That row does
// not count as a change, since bolCambios_ is cleared at the end.
void FichaEmpleados::cargar() {
    modelo_.cargar();
    fila_ = -1;
    primerEmpleado_ = false;
    if (modelo_.filas() == 0) {
        const int k = modelo_.nuevo();
        primerEmpleado_ = true;
        mostrar(modelo_.fila(k));
    } else {
        mostrar(0);
    }
    bolCambios_ = false;
}

// Gives 0 when there is no current row; callers test the key as a condition before using it.
int FichaEmpleados::clave() const {
    return fila_ >= 0 && fila_ < modelo_.filas() ? modelo_.clave(fila_) : 0;
}

// The pointer refers to a row held by the model, so fetch it again after calls that add, remove or
// restore rows.
const Empleado* FichaEmpleados::actual() const {
    const int k = clave();
    return k ? &modelo_.empleado(k) : nullptr;
}

bool FichaEmpleados::esNueva() const {
    const Empleado* e = actual();
    return e && e->id == 0;
}

// Clamps the position: with 5 rows, 9 shows row 4, and with no rows fila_ becomes -1. A new row
// loads its courses with id 0 and keeps them hidden. Nothing is written here, so a caller leaving
// a row with edits must run escribirActual() first.
void FichaEmpleados::mostrar(int fila) {
    fila_ = modelo_.filas() ? std::clamp(fila, 0, modelo_.filas() - 1) : -1;
    const Empleado* e = actual();
    cursos_.cargar(db_, e ? e->id : 0);
    if (modelo_.filas() > 1) primerEmpleado_ = false;
    cursosVisibles_ = e && e->id != 0;
    if (alCambiarActual) alCambiarActual();
}

// A reason without text is passed over silently. The help button appears just when the reason has
// a help topic, that is, a nonzero number.
void FichaEmpleados::contarRechazo(const ResultadoGuardar& r, VentanaEmpleados ventana) {
    const QString texto = Empleados::TextoRechazo(r.motivo, ventana, r.detalle);
    if (texto.isEmpty()) return;
    const int ayuda = Empleados::AyudaRechazo(r.motivo, ventana);
    const int icono = ventana == VentanaEmpleados::Ficha ? Msg::Exclamation : Msg::Information;
    MsgBox(texto, icono | (ayuda ? Msg::HelpButton : 0), {}, ayuda);
}

// True means the caller may leave the row, also when there was nothing to write. False comes after
// a refused save that has already been reported, so callers stop without a second message.
bool FichaEmpleados::escribirActual(VentanaEmpleados ventana) {
    const int k = clave();
    if (!k) return true;
    const Empleado& e = modelo_.empleado(k);
    if (e.id == 0 && e.vacio() && !cursos_.hayCambios()) return true; // nothing typed yet
    // Course edits do not mark the row as pending, so they are asked for separately; otherwise a
    // change in the courses alone would be skipped.
    if (!modelo_.pendiente(k) && !cursos_.hayCambios()) return true;
    const ResultadoGuardar r = modelo_.guardarFila(k, &cursos_);
    if (!r) {
        contarRechazo(r, ventana);
        return false;
    }
    return true;
}

bool FichaEmpleados::irAFila(int fila) {
    if (modelo_.filas() == 0) {
        mostrar(-1);
        return true;
    }
    fila = std::clamp(fila, 0, modelo_.filas() - 1);
    if (fila == fila_) return true;
    if (!escribirActual(VentanaEmpleados::FichaFila)) return false;
    // The target is kept as a key because dropping an empty new row shifts positions: with the new
    // row at 2, a target at 4 ends up at 3.
    const int destino = modelo_.clave(fila);
    // A new row left without anything typed in it goes.
    if (const Empleado* e = actual(); e && e->id == 0 && e->vacio()) {
        modelo_.restaurarFila(clave());
        fila = modelo_.fila(destino);
    }
    mostrar(fila);
    return true;
}

bool FichaEmpleados::irAEmpleado(int idEmpleado) {
    const int k = modelo_.claveDeId(idEmpleado);
    if (!k) return false;
    // A known employee with a negative position is hidden by the filter, so the filter goes and
    // the position is looked up again.
    if (modelo_.fila(k) < 0 && filtrado()) quitarFiltro();
    const int f = modelo_.fila(k);
    return f >= 0 && irAFila(f);
}

MotivoRechazo FichaEmpleados::ponerValor(int campo, const QVariant& valor) {
    const int k = clave();
    if (!k) return MotivoRechazo::Otro;
    // Set before the model answers, so even a refused value makes guardarAlCerrar() look at the
    // row.
    bolCambios_ = true;
    return modelo_.ponerValor(k, campo, valor);
}

// An unreadable date is not held back: the box text is emptied, rojo is set and the model gets a
// null. A bad nickname or overlong notes set aceptar to false and return before storing, so the
// model keeps its former value.
FichaEmpleados::Comprobacion FichaEmpleados::comprobarCampo(int campo, const QString& texto) {
    Comprobacion c;
    c.texto = texto.trimmed();
    const int k = clave();
    if (!k) return c;
    if (esFecha(campo)) {
        const auto leido = leerCaja(c.texto);
        if (!leido) {
            c.rojo = true;
            c.texto.clear();
            MsgBox(mensajeFechaMal(campo), Msg::Information | Msg::HelpButton, {}, AyudaFecha);
            modelo_.ponerValor(k, campo, QVariant());
            return c;
        }
        c.dia = *leido;
        c.texto = Fechas::TextoFechaMedia(c.dia);
        // Two levels of optional: *leido is the date or its absence, **leido the day number. An
        // emptied box therefore stores a null and removes the earlier date.
        modelo_.ponerValor(k, campo, *leido ? QVariant(**leido) : QVariant());
        return c;
    }
    if (campo == kvApodo) {
        const MotivoRechazo m = modelo_.comprobarApodo(k, c.texto);
        if (m == MotivoRechazo::ApodoDuplicado) {
            MsgBox(QStringLiteral("Este apodo está siendo utilizado por otro empleado. Debería cambiarlo"),
                   Msg::Exclamation | Msg::HelpButton, {}, AyudaApodo);
            c.aceptar = false;
            return c;
        }
        if (m == MotivoRechazo::ApodoVacio) {
            MsgBox(QStringLiteral("No es posible dejar en blanco el campo \"Apodo\""),
                   Msg::Information | Msg::HelpButton, {}, AyudaApodo);
            c.aceptar = false;
            return c;
        }
    }
    // Measured on the trimmed text, so blanks at either end do not use up the limit.
    if (campo == kvObservaciones && c.texto.size() > LargoObservaciones) {
        MsgBox(QStringLiteral("La longitud máxima de este campo es de 250 caracteres"), Msg::Information);
        c.aceptar = false;
        return c;
    }
    modelo_.ponerValor(k, campo, c.texto);
    return c;
}

FichaEmpleados::Comprobacion FichaEmpleados::comprobarDepartamento(const QString& texto) {
    Comprobacion c;
    c.texto = texto.trimmed();
    // Exactly 50 characters pass and 51 are refused, again counted after trimming.
    if (c.texto.size() > LargoDepartamento) {
        MsgBox(QStringLiteral("Error. La longitud máxima para un departamento es de 50 caracteres"),
               Msg::Information);
        c.aceptar = false;
        return c;
    }
    if (const int k = clave()) modelo_.ponerValor(k, kvDpto, c.texto);
    return c;
}

// Filter and order are removed from a copy, so the rows on screen do not move while
// valorAnterior() or buscarRapido() look through all employees.
ModeloEmpleados FichaEmpleados::copiaCompleta() const {
    ModeloEmpleados copia = modelo_;
    copia.ponerFiltro(std::nullopt);
    copia.quitarOrden();
    return copia;
}

// Takes the field from the row just before the current one in the full list, sorted ascending by
// the quick sort field if there is one, whatever direction the screen shows. At position 3 it
// reads row 2; position 0 and a row not found (-1) both give nullopt.
std::optional<QVariant> FichaEmpleados::valorAnterior(int campo) const {
    const int k = clave();
    if (!k) return std::nullopt;
    ModeloEmpleados copia = copiaCompleta();
    const int campoOrden = Varios::CadenaToKVCampo(orden_.campoOrden());
    if (campoOrden >= 0) copia.ordenar(campoOrden, true);
    const int f = copia.fila(k);
    if (f <= 0) return std::nullopt;
    return copia.empleadoEnFila(f - 1).valor(campo);
}

// Checks the box texts and stores nothing. The first failure ends the check, so the planner sees
// one message at a time.
bool FichaEmpleados::aceptar(const QString& antiguedad, const QString& nacimiento,
                             const QString& cese) {
    const auto antig = leerCaja(antiguedad);
    if (!antig) {
        MsgBox(QStringLiteral("La fecha de antigüedad es incorrecta"),
               Msg::Information | Msg::HelpButton, {}, AyudaFecha);
        return false;
    }
    if (!leerCaja(nacimiento)) {
        MsgBox(QStringLiteral("La fecha de nacimiento es incorrecta"),
               Msg::Information | Msg::HelpButton, {}, AyudaFecha);
        return false;
    }
    const auto fin = leerCaja(cese);
    if (!fin) {
        MsgBox(QStringLiteral("La fecha de cese es incorrecta"), Msg::Information | Msg::HelpButton,
               {}, AyudaFecha);
        return false;
    }
    // Compared just when both dates are present. Equal days pass; a start on day 100 with an end
    // on day 99 is refused.
    if (*antig && *fin && **fin < **antig) {
        MsgBox(QStringLiteral("La fecha de antigüedad no puede ser posterior a la de cese"),
               Msg::Information);
        return false;
    }
    return true;
}

bool FichaEmpleados::nuevo() {
    if (filtrado()) quitarFiltro();
    // Taken after the filter is removed, which can change the current row, and before the order is
    // removed, which changes positions.
    const int antes = clave();
    modelo_.quitarOrden();
    fila_ = antes ? modelo_.fila(antes) : -1;
    if (!escribirActual(VentanaEmpleados::FichaFila)) {
        // The refused row stays current, but its position may differ without filter and order, so
        // the view is told even though nothing was added.
        if (alCambiarActual) alCambiarActual();
        return false;
    }
    // A new row still empty is started again.
    if (const Empleado* e = actual(); e && e->id == 0 && e->vacio()) modelo_.restaurarFila(clave());
    const int k = modelo_.nuevo();
    mostrar(modelo_.fila(k));
    bolCambios_ = true;
    return true;
}

// The sequence is decided by ComandosFicha::Eliminar(), which receives the steps as callbacks; the
// switch then settles which row to show. The callbacks work on the live object, so clave() is read
// when the delete runs.
ComandosFicha::TrasEliminar FichaEmpleados::eliminar() {
    ComandosFicha::AccionesEliminar acciones;
    acciones.borrarActual = [this] {
        const int k = clave();
        if (!k) return;
        // A row never written has nothing to delete in the database, so dropping it from the model
        // is enough.
        if (esNueva()) {
            modelo_.eliminar(k);
            return;
        }
        // Edits that could not be written do not stop the delete.
        modelo_.restaurarFila(k);
        cursos_.restaurar();
        if (modelo_.eliminar(k) == MotivoRechazo::UltimoEmpleado) {
            MsgBox(Empleados::TextoUltimoEmpleado(), Msg::Information | Msg::HelpButton, {},
                   Empleados::AyudaUltimoEmpleado);
            return;
        }
        // For a saved row, eliminar() needs this call to write the deletion. If the write is
        // refused, the row is restored before the reason is shown.
        const ResultadoGuardar r = modelo_.guardarFila(k);
        if (!r) {
            modelo_.restaurarFila(k);
            contarRechazo(r, VentanaEmpleados::FichaFila);
        }
    };
    acciones.quitarFiltro = [this] { quitarFiltro(); };
    acciones.filasRestantes = [this] { return modelo_.total(); };
    const auto tras = ComandosFicha::Eliminar(modelo_.filas(), filtrado(), acciones);
    switch (tras) {
    case ComandosFicha::TrasEliminar::Nada:
        return tras;
    case ComandosFicha::TrasEliminar::Primero:
        fila_ = -1;
        // If no row is left to show, control falls through and starts a blank one, as cargar()
        // does for an empty table.
        if (modelo_.filas() > 0) {
            mostrar(0);
            break;
        }
        [[fallthrough]];
    case ComandosFicha::TrasEliminar::PrimerEmpleado: {
        modelo_.quitarOrden();
        const int k = modelo_.nuevo();
        primerEmpleado_ = true;
        mostrar(modelo_.fila(k));
        break;
    }
    }
    bolCambios_ = true;
    return tras;
}

// Closing with a row that cannot be saved takes two tries. The first refusal remembers the key and
// returns false; a second one for the same key reports it, discards the row and course edits and
// returns true.
bool FichaEmpleados::guardarAlCerrar() {
    if (!bolCambios_) return true;
    const int k = clave();
    if (!k) return true;
    const Empleado& e = modelo_.empleado(k);
    if (e.id == 0 && e.vacio() && !cursos_.hayCambios()) return true;
    if (!modelo_.pendiente(k) && !cursos_.hayCambios()) return true;
    const ResultadoGuardar r = modelo_.guardarFila(k, &cursos_);
    if (r) return true;
    if (claveRechazada_ != k) {
        // The first refusal keeps the card open for the correction.
        claveRechazada_ = k;
        contarRechazo(r, VentanaEmpleados::FichaFila);
        return false;
    }
    contarRechazo(r, VentanaEmpleados::Ficha);
    modelo_.restaurarFila(k);
    cursos_.restaurar();
    return true;
}

// With one row or none there is nothing to narrow down. The dialog starts on the active field, or
// on kvDpto when none is active, and an empty answer leaves the list as it is.
void FichaEmpleados::filtrarEmpl() {
    if (modelo_.filas() <= 1 || !pedirFiltro_) return;
    const int campo = campoActivo_ >= 0 ? campoActivo_ : int(kvDpto);
    const auto f = pedirFiltro_(campo);
    if (f) aplicarFiltro(*f);
}

void FichaEmpleados::aplicarFiltro(const FiltroEmpleado& filtro) {
    if (!escribirActual(VentanaEmpleados::FichaFila)) return;
    const int k = clave();
    // ponerFiltro() returns how many rows match. On 0 the filter is removed altogether, including
    // one that was set before, and the same employee is found again by key.
    if (modelo_.ponerFiltro(filtro) == 0) {
        modelo_.ponerFiltro(std::nullopt);
        fila_ = modelo_.fila(k);
        if (alCambiarActual) alCambiarActual();
        MsgBox(QStringLiteral("No hay registros que cumplan los criterios especificados. Se "
                              "mostrarán todos los registros."),
               Msg::Information);
        return;
    }
    fila_ = -1;
    mostrar(0);
}

// Keeps the same employee current under a new position. It does not go through mostrar(), which
// would reload the courses over edits not yet written.
void FichaEmpleados::quitarFiltro() {
    if (!filtrado()) return;
    const int k = clave();
    modelo_.ponerFiltro(std::nullopt);
    fila_ = k ? modelo_.fila(k) : -1;
    if (fila_ < 0 && modelo_.filas() > 0) fila_ = 0;
    if (alCambiarActual) alCambiarActual();
}

void FichaEmpleados::campoActivo(int campo, bool reiniciarSentido) {
    campoActivo_ = campo;
    orden_.campoActivo(Varios::KVCampoEmpleToString(campo), reiniciarSentido);
}

void FichaEmpleados::ordenarRapido() {
    const auto o = orden_.ordenar();
    if (!o) return;
    const int campo = Varios::CadenaToKVCampo(o->campo);
    if (campo < 0) return;
    // Sorting moves rows but not the choice of employee: the key taken here finds the row again,
    // say from position 0 to 7. As the row is not left, nothing has to be written.
    const int k = clave();
    modelo_.ordenar(campo, o->ascendente);
    fila_ = k ? modelo_.fila(k) : -1;
    if (alCambiarActual) alCambiarActual();
}

QString FichaEmpleados::tipOrdenar() const {
    if (campoActivo_ < 0) return QStringLiteral("Ordena según los valores del campo activo");
    return QStringLiteral("Ordenar por \"") + Varios::KVCampoEmpleToString(campoActivo_) +
           QStringLiteral("\".");
}

bool FichaEmpleados::buscarRapido(const QString& texto) {
    if (texto.isEmpty() || modelo_.filas() <= 1) {
        Varios::Sonido(0);
        return false;
    }
    const ModeloEmpleados todos = copiaCompleta();
    const int n = todos.filas();
    // Starts from the current employee's place in the unfiltered, unsorted copy, or from 0 when
    // there is none.
    const int desde = std::max(todos.fila(clave()), 0);
    int hallada = 0;
    for (int i = 1; i < n && !hallada; ++i) {
        // Wraps round the end and leaves out the starting row: with 5 rows and desde 3, it visits
        // 4, 0, 1 and 2. A repeated search thus goes on to the next match.
        const int f = (desde + i) % n;
        const Empleado& e = todos.empleadoEnFila(f);
        for (int campo : {int(kvApodo), int(kvNombre), int(kvApellidos)})
            if (e.texto(campo).contains(texto, Qt::CaseInsensitive)) {
                hallada = todos.clave(f);
                break;
            }
    }
    if (!hallada) {
        Varios::Sonido(0);
        return false;
    }
    // Written before the filter goes, so a refused save leaves both filter and row untouched. The
    // position of the match must be asked for after quitarFiltro(), because until then the row may
    // be hidden.
    if (!escribirActual(VentanaEmpleados::FichaFila)) return false;
    quitarFiltro();
    return irAFila(modelo_.fila(hallada));
}

// Positions count from 0, so the first of 5 rows reads "1º de 5"; with no rows, fila_ is -1 and
// the title reads "0º de 0".
QString FichaEmpleados::tituloRegistro() const {
    const Empleado* e = actual();
    return QStringLiteral("Registro: ") + QString::number(fila_ + 1) + QStringLiteral("º de ") +
           QString::number(modelo_.filas()) + QString(59, QLatin1Char(' ')) +
           (e ? e->apodo() : QString());
}

QString FichaEmpleados::textoEdad() const {
    const Empleado* e = actual();
    return e ? DerivadosEmpleado::TextoEdad(e->fecha(kvFechaNac)) : QString();
}

QString FichaEmpleados::textoTrienios() const {
    const Empleado* e = actual();
    return e ? DerivadosEmpleado::TextoTrienios(e->fecha(kvFechaAntig), e->fecha(kvCese)) : QString();
}

// The rules after the second test concern a single current row. A new one gives false; a saved one
// gives false while the nickname is empty, except on Desactivacion, when the nickname is not
// considered.
bool FichaEmpleados::menusCompletos(Momento momento, bool apodoVacio) const {
    const int n = modelo_.filas();
    if (n == 0) return false;
    if (n > 1 || fila_ < 0) return true;
    if (esNueva()) return false;
    return !apodoVacio || momento == Momento::Desactivacion;
}

// The key doubles as the tip for "Ordenar" and "Filtrar". Keys not named here fall to the last
// branch and just need a current row.
FichaEmpleados::Boton FichaEmpleados::boton(const QString& clave) const {
    const int n = modelo_.filas();
    Boton b;
    if (clave == QLatin1String("Ordenar") || clave == QLatin1String("Filtrar")) {
        b.habilitado = n > 1;
        b.tip = n > 1 ? clave : QString();
    } else if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Stat")) {
        b.habilitado = n > 1;
    } else if (clave == QLatin1String("Nuevo") || clave == QLatin1String("Exportar")) {
        b.habilitado = true;
    } else {
        b.habilitado = fila_ >= 0;
    }
    return b;
}
