/*
 * Keeps the company's employees in memory, each with its current and its last written values, and
 * turns the differences into database writes. cargar() fills the rows; edits touch only memory;
 * guardar() and guardarFila() pick the pending rows, pass them through comprobar() and hand them
 * to escribir(), which does everything in one transaction and updates the model only after the
 * commit. The order (orden_), the rows shown (visibles_) and their positions (posicion_) are lists
 * of keys derived from the rows and must be kept in step with them. The functions in Empleados
 * word a refusal for each window.
 */
#include "employees/ModeloEmpleados.h"

#include "core/Globales.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/EsperaLarga.h"
#include "core/clsErrores.h"
#include "core/UtilidadesColecciones.h"
#include "employees/CursosEmpleado.h"
#include "platform/Collation.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// The columns of Empleados in field-code order (the id first).
constexpr const char* SelectEmpleados =
    "SELECT IdEmpleado, Dpto, Nombre, Apellidos, Apodo, FechaNac, FechaAntig, Cese, Calle, "
    "Ciudad, DP, Pais, Tfno1, Tfno2, Email, NumSegSocial, Observaciones, TipoContrato, "
    "RutaFoto, Provincia FROM Empleados ORDER BY Apodo COLLATE ES, IdEmpleado";
// The columns follow the field codes from 1, so parameter n takes field n and bindValores() can
// use one counter for both. The id is left out: the engine assigns it and escribir() reads it
// back.
constexpr const char* InsertEmpleado =
    "INSERT INTO Empleados (Dpto, Nombre, Apellidos, Apodo, FechaNac, FechaAntig, Cese, Calle, "
    "Ciudad, DP, Pais, Tfno1, Tfno2, Email, NumSegSocial, Observaciones, TipoContrato, "
    "RutaFoto, Provincia) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// Column names by field code: an edit writes only the columns it changed, so
// two windows that change different fields of one employee both keep theirs.
constexpr const char* Columnas[kvNumCamposEmple] = {
    "IdEmpleado",   "Dpto",          "Nombre",       "Apellidos", "Apodo",
    "FechaNac",     "FechaAntig",    "Cese",         "Calle",     "Ciudad",
    "DP",           "Pais",          "Tfno1",        "Tfno2",     "Email",
    "NumSegSocial", "Observaciones", "TipoContrato", "RutaFoto",  "Provincia"};
constexpr const char* ApodoProvisional = "UPDATE Empleados SET Apodo = ? WHERE IdEmpleado = ?";

// What hangs on an employee, deleted with it (children first: the schema's
// cascades are not relied on, and DtosTrabajados has no relation at all).
constexpr const char* BorradoEmpleado[] = {
    "DELETE FROM DtosTrabajados WHERE IdTurno IN (SELECT IdTurno FROM Turnos WHERE IdEmpleado = ?)",
    "DELETE FROM Incidencias WHERE IdDiaEmple IN "
    "(SELECT IdDiaEmple FROM DiaEmple WHERE IdEmpleado = ?)",
    "DELETE FROM DiaEmple WHERE IdEmpleado = ?",
    "DELETE FROM Turnos WHERE IdEmpleado = ?",
    "DELETE FROM Cursos WHERE IdEmpleado = ?",
    "DELETE FROM Empleados WHERE IdEmpleado = ?",
};

// Both an invalid variant and a typed null count as a missing value.
bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A missing value is written as NULL, a date field as an integer and the rest as text, which
// matches how cargar() reads them.
void bindValor(Statement& s, int indice, int campo, const QVariant& v) {
    if (nulo(v)) s.bind(indice, nullptr);
    else if (Varios::EsCampoFecha(campo)) s.bind(indice, v.toInt());
    else s.bind(indice, v.toString());
}

void bindValores(Statement& s, const Empleado& e) {
    for (int c = 1; c < kvNumCamposEmple; ++c)
        bindValor(s, c, c, e.valores[std::size_t(c)]);
}

// Takes the row as it was read, so that the message names the employee by the nickname the file
// had and not by a pending one.
QString empleadoAusente(const Empleado& e) {
    return QStringLiteral("No se encuentra el empleado ") + e.valores[kvApodo].toString() +
           QStringLiteral(" para actualizarlo: ha sido eliminado desde que se leyeron sus datos.");
}

// Translates an engine failure into the same reasons comprobar() gives. This covers what the check
// in memory cannot see, such as a nickname written by another window since the load.
MotivoRechazo motivoDe(const KvError& e) {
    switch (e.numero()) {
    case DbCodigo::Duplicado: return MotivoRechazo::ApodoDuplicado;
    case DbCodigo::ValorRequerido:
    case DbCodigo::TextoVacio: return MotivoRechazo::ApodoVacio;
    default: return MotivoRechazo::Otro;
    }
}

// A transaction of its own, or a savepoint inside the caller's.
class Escritura {
public:
    // Exactly one of the two members is filled here, and commit() relies on it. Inside a caller's
    // transaction the savepoint lets this save be undone alone, while the outer commit still
    // decides whether it lasts.
    explicit Escritura(Database& db) {
        if (db.enTransaccion()) sp_.emplace(db);
        else tr_.emplace(db);
    }
    void commit() {
        if (sp_) sp_->commit();
        else tr_->commit();
    }

private:
    std::optional<Transaction> tr_;
    std::optional<Savepoint> sp_;
};

} // namespace

// ---------------------------------------------------------------- messages

namespace Empleados {

QString TextoUltimoEmpleado() {
    return QStringLiteral("No es posible borrar este empleado. Al menos tiene que haber un "
                          "empleado en la empresa.");
}

// An empty result means that the window says nothing for that reason, and MostrarRechazo() then
// opens no box. The detail is used only by the list's first save, for Otro.
QString TextoRechazo(MotivoRechazo motivo, VentanaEmpleados ventana, const QString& detalle) {
    const QString descarte = QStringLiteral("\nSe invalidarán los cambios realizados en este formulario.");
    const QString sinEmpleados = QStringLiteral(
        "Para seguir trabajando con la aplicación necesita introducir al menos un empleado");
    switch (ventana) {
    case VentanaEmpleados::Lista:
    case VentanaEmpleados::ListaSegundo: {
        // The second close request shares the first one's texts, with a warning added that the
        // changes are discarded.
        const bool segundo = ventana == VentanaEmpleados::ListaSegundo;
        switch (motivo) {
        case MotivoRechazo::Ninguno: return {};
        case MotivoRechazo::ApodoDuplicado:
            return QStringLiteral("No puede haber dos empleados con el mismo apodo.") +
                   (segundo ? descarte : QString());
        case MotivoRechazo::ApodoVacio:
            return QStringLiteral("No es posible dejar en blanco el apodo del empleado.") +
                   (segundo ? descarte : QString());
        case MotivoRechazo::FilaVacia:
            return QStringLiteral("No es posible insertar una fila (un empleado) sin datos") +
                   (segundo ? descarte : QString());
        case MotivoRechazo::UltimoEmpleado: return sinEmpleados;
        case MotivoRechazo::Otro:
            if (segundo)
                return QStringLiteral("La excepción no ha podido ser solucionada.\n\nEs posible "
                                      "que se invaliden los cambios\nrealizados en este formulario.");
            return QStringLiteral("Ocurrió una excepción al actualizar el formulario:\n") + detalle +
                   QStringLiteral("\n\nRevise los datos introducidos y vuelva a cerrar la ventana");
        }
        break;
    }
    case VentanaEmpleados::Ficha:
        switch (motivo) {
        case MotivoRechazo::Ninguno: return {};
        case MotivoRechazo::ApodoDuplicado:
            return QStringLiteral("No puede haber dos empleados con el mismo apodo.\nSe desharán "
                                  "los cambios efectuados en este empleado");
        case MotivoRechazo::ApodoVacio:
            return QStringLiteral("No es posible dejar en blanco el Apodo del empleado");
        case MotivoRechazo::FilaVacia: return {};
        case MotivoRechazo::UltimoEmpleado: return sinEmpleados;
        case MotivoRechazo::Otro: return QStringLiteral("Hubo un error al actualizar el formulario");
        }
        break;
    case VentanaEmpleados::FichaFila:
        switch (motivo) {
        case MotivoRechazo::Ninguno: return {};
        case MotivoRechazo::ApodoDuplicado:
            return QStringLiteral("No puede haber dos empleados con el mismo apodo.");
        case MotivoRechazo::ApodoVacio: return QStringLiteral("Introduzca el Apodo del empleado");
        case MotivoRechazo::FilaVacia:
            return QStringLiteral("Introduzca el Apodo y los restantes datos del empleado");
        case MotivoRechazo::UltimoEmpleado: return sinEmpleados;
        case MotivoRechazo::Otro: return QStringLiteral("Hubo un error al actualizar el formulario");
        }
        break;
    }
    return {};
}

// 0 means no help. An empty row has help only when the card leaves or starts a row, because that
// window's text asks for the nickname.
int AyudaRechazo(MotivoRechazo motivo, VentanaEmpleados ventana) {
    switch (motivo) {
    case MotivoRechazo::ApodoDuplicado:
    case MotivoRechazo::ApodoVacio: return 1003;
    case MotivoRechazo::FilaVacia: return ventana == VentanaEmpleados::FichaFila ? 1003 : 0;
    case MotivoRechazo::UltimoEmpleado: return 1031;
    case MotivoRechazo::Otro: return 1033;
    case MotivoRechazo::Ninguno: return 0;
    }
    return 0;
}

int EstiloRechazo(MotivoRechazo motivo, VentanaEmpleados ventana) {
    // The list and the card's row messages inform; the card's save on closing
    // and every engine failure warn.
    int icono = Msg::Information;
    if (motivo == MotivoRechazo::Otro) icono = Msg::Exclamation;
    else if (ventana == VentanaEmpleados::Ficha && motivo != MotivoRechazo::UltimoEmpleado)
        icono = Msg::Exclamation;
    // The help button follows from the help number, so the two cannot disagree. In the list, a
    // duplicate nickname gives Information with the button and help 1003; an empty row gives
    // Information alone.
    return icono | (AyudaRechazo(motivo, ventana) ? int(Msg::HelpButton) : 0);
}

void MostrarRechazo(const ResultadoGuardar& r, VentanaEmpleados ventana) {
    if (r.ok) return;
    const QString texto = TextoRechazo(r.motivo, ventana, r.detalle);
    if (texto.isEmpty()) return;
    MsgBox(texto, EstiloRechazo(r.motivo, ventana), {}, AyudaRechazo(r.motivo, ventana));
}

} // namespace Empleados

// ---------------------------------------------------------------- the model

ModeloEmpleados::ModeloEmpleados(Database& db) : db_(&db) {}
ModeloEmpleados::ModeloEmpleados() : db_(&glbConexion) {}

// Everything is read into local containers and moved into the model at the end, so a query that
// fails half way leaves the previous rows and pending edits untouched.
void ModeloEmpleados::cargar() {
    QHash<int, Fila> filas;
    std::vector<int> orden;
    Statement s = db_->prepare(SelectEmpleados);
    while (s.step()) {
        Fila f;
        f.actual.id = s.getInt(0);
        for (int c = 1; c < kvNumCamposEmple; ++c) {
            if (s.isNull(c)) continue;
            if (Varios::EsCampoFecha(c)) {
                f.actual.valores[std::size_t(c)] = s.getInt(c);
            } else {
                const QString t = s.getText(c);
                // Empty text is left as a missing value, the same as NULL, so both look alike to
                // filters, sorting and comparisons.
                if (!t.isEmpty()) f.actual.valores[std::size_t(c)] = t;
            }
        }
        // The copy is the baseline: pendiente() and the UPDATE built in escribir() compare against
        // it.
        f.original = f.actual;
        orden.push_back(f.actual.id);
        filas.insert(f.actual.id, std::move(f));
    }
    filas_ = std::move(filas);
    orden_ = std::move(orden);
    campoOrden_ = -1;
    ascendente_ = true;
    filtro_.reset();
    // Keys of new rows start again at -1, so negative keys obtained before a load must not be used
    // after it.
    siguienteNueva_ = -1;
    recalcularVisibles();
}

ModeloEmpleados::Fila& ModeloEmpleados::filaDe(int clave) {
    auto it = filas_.find(clave);
    // An unknown key raises an error, where the hash's operator[] would quietly add an empty row.
    if (it == filas_.end())
        throw KvError(9, QStringLiteral("ModeloEmpleados"),
                      QStringLiteral("Subíndice fuera del intervalo"));
    return *it;
}

const ModeloEmpleados::Fila& ModeloEmpleados::filaDe(int clave) const {
    const auto it = filas_.constFind(clave);
    if (it == filas_.cend())
        throw KvError(9, QStringLiteral("ModeloEmpleados"),
                      QStringLiteral("Subíndice fuera del intervalo"));
    return *it;
}

int ModeloEmpleados::fila(int clave) const {
    return posicion_.value(clave, -1);
}

// Must follow every change to visibles_ that removes or moves keys, or fila() would return old
// positions. nuevo() does without it because it only appends.
void ModeloEmpleados::indexarVisibles() {
    posicion_.clear();
    posicion_.reserve(qsizetype(visibles_.size()));
    for (std::size_t i = 0; i < visibles_.size(); ++i)
        posicion_.insert(visibles_[i], int(i));
}

int ModeloEmpleados::claveDeId(int idEmpleado) const {
    if (idEmpleado <= 0) return 0;
    // A row read from the file has its id as its key, so one lookup is enough. A row inserted
    // since the load keeps its negative key: if key -1 was saved as employee 57, the lookup of 57
    // fails and the scan below returns -1. An employee marked for deletion is still found.
    if (filas_.contains(idEmpleado)) return idEmpleado;
    for (auto it = filas_.begin(); it != filas_.end(); ++it)
        if (it->actual.id == idEmpleado) return it.key();
    return 0;
}

const Empleado& ModeloEmpleados::empleado(int clave) const {
    return filaDe(clave).actual;
}

// Blank new rows count here but not in the save's own count. With one written employee and one
// blank row, eliminar() accepts deleting the first, and guardar() then refuses with UltimoEmpleado
// until the blank row has data.
int ModeloEmpleados::total() const {
    int n = 0;
    for (const Fila& f : filas_)
        if (!f.borrada) ++n;
    return n;
}

int ModeloEmpleados::nuevo() {
    // Negative keys, -1, -2 and so on, cannot clash with the positive ids used as keys for rows
    // read from the file.
    const int clave = siguienteNueva_--;
    Fila f;
    f.nueva = true;
    filas_.insert(clave, f);
    orden_.push_back(clave);
    // The position is the size before the append. The row is shown at once, even under a filter
    // that would not accept it, until the visible rows are next recalculated.
    posicion_.insert(clave, int(visibles_.size()));
    visibles_.push_back(clave);
    return clave;
}

// Neither the sort nor the filter is applied again here, so the row stays where it is while it is
// being edited.
MotivoRechazo ModeloEmpleados::ponerValor(int clave, int campo, const QVariant& valor) {
    Fila& f = filaDe(clave);
    if (f.borrada) return MotivoRechazo::Otro;
    // No result means that the value is refused for this field; a result holding a null variant is
    // a valid way to clear it.
    const auto v = Empleados::Normalizar(campo, valor);
    if (!v) return MotivoRechazo::Otro;
    MotivoRechazo motivo = MotivoRechazo::Ninguno;
    if (campo == kvApodo) {
        motivo = comprobarApodo(clave, v->toString());
        if (motivo == MotivoRechazo::ApodoVacio) return motivo;
    }
    f.actual.valores[std::size_t(campo)] = *v;
    return motivo;
}

MotivoRechazo ModeloEmpleados::comprobarApodo(int clave, const QString& apodo) const {
    const QString a = apodo.trimmed();
    if (a.isEmpty()) return MotivoRechazo::ApodoVacio;
    for (auto it = filas_.begin(); it != filas_.end(); ++it) {
        // The row itself is skipped, so keeping its own nickname is no duplicate. Nicknames of
        // deleted rows are free, which holds at the save because escribir() deletes before it
        // updates or inserts.
        if (it.key() == clave || it->borrada) continue;
        const QVariant& otro = it->actual.valores[kvApodo];
        if (!nulo(otro) && Collation::iguales(otro.toString(), a))
            return MotivoRechazo::ApodoDuplicado;
    }
    return MotivoRechazo::Ninguno;
}

MotivoRechazo ModeloEmpleados::eliminar(int clave) {
    Fila& f = filaDe(clave);
    if (f.borrada) return MotivoRechazo::Ninguno;
    if (total() < 2) return MotivoRechazo::UltimoEmpleado;
    if (f.nueva) {
        // The file knows nothing of this row, so no trace is needed. The reference f is dead after
        // this call.
        filas_.remove(clave);
        orden_.erase(std::remove(orden_.begin(), orden_.end(), clave), orden_.end());
    } else {
        // Kept in filas_ and orden_ so that the save can find it and restaurar() can bring it back
        // in its place. No row is ever both new and deleted.
        f.borrada = true;
    }
    visibles_.erase(std::remove(visibles_.begin(), visibles_.end(), clave), visibles_.end());
    indexarVisibles();
    return MotivoRechazo::Ninguno;
}

bool ModeloEmpleados::conDatos(const Fila& f) const {
    return !f.actual.vacio();
}

bool ModeloEmpleados::pendiente(int clave) const {
    const Fila& f = filaDe(clave);
    if (f.nueva) return conDatos(f);
    // Values are compared, with no flag set on editing, so typing the original text back leaves
    // the row with nothing to write.
    return f.borrada || f.actual.valores != f.original.valores;
}

bool ModeloEmpleados::hayCambios() const {
    for (auto it = filas_.begin(); it != filas_.end(); ++it)
        if (pendiente(it.key())) return true;
    return false;
}

int ModeloEmpleados::quitarAusentes() {
    QSet<int> ids;
    Statement s = db_->prepare("SELECT IdEmpleado FROM Empleados");
    while (s.step()) ids.insert(s.getInt(0));
    int idas = 0;
    for (auto it = filas_.begin(); it != filas_.end();) {
        // A row marked for deletion also counts as pending and stays, even when its employee is
        // already gone from the file.
        if (!it->nueva && !ids.contains(it->actual.id) && !pendiente(it.key())) {
            it = filas_.erase(it);
            ++idas;
        } else {
            ++it;
        }
    }
    if (idas == 0) return 0;
    std::erase_if(orden_, [this](int clave) { return !filas_.contains(clave); });
    recalcularVisibles();
    return idas;
}

void ModeloEmpleados::restaurar() {
    for (auto it = filas_.begin(); it != filas_.end();) {
        if (it->nueva) {
            it = filas_.erase(it);
            continue;
        }
        it->actual = it->original;
        it->borrada = false;
        ++it;
    }
    // The new rows' keys are removed from the order before the visible rows are rebuilt, because
    // filaDe() raises an error for a key without a row.
    orden_.erase(std::remove_if(orden_.begin(), orden_.end(),
                                [this](int c) { return !filas_.contains(c); }),
                 orden_.end());
    recalcularVisibles();
}

void ModeloEmpleados::restaurarFila(int clave) {
    Fila& f = filaDe(clave);
    if (f.nueva) {
        filas_.remove(clave);
        orden_.erase(std::remove(orden_.begin(), orden_.end(), clave), orden_.end());
        visibles_.erase(std::remove(visibles_.begin(), visibles_.end(), clave), visibles_.end());
        indexarVisibles();
        return;
    }
    const bool estabaBorrada = f.borrada;
    f.actual = f.original;
    f.borrada = false;
    // Only a row that comes back needs the rebuild. An undone edit leaves the row in its present
    // position, without sorting or filtering again.
    if (estabaBorrada) recalcularVisibles();
}

// ---------------------------------------------------------------- writing

ResultadoGuardar ModeloEmpleados::comprobar(const std::vector<int>& claves) const {
    ResultadoGuardar r;
    const auto rechazo = [&](int clave, MotivoRechazo m) {
        r.ok = false;
        r.clave = clave;
        r.motivo = m;
        return r;
    };
    // The nicknames being written, against every other row of the company.
    QHash<QString, int> apodos; // folded nickname -> how many rows hold it
    // Counting folded nicknames once spares comparing each written row with all the others.
    // Pending values are counted, so when one row takes "Ana" and its former holder becomes "Eva"
    // in the same batch, "Ana" counts 1 and passes.
    for (const Fila& f : filas_) {
        if (f.borrada) continue;
        const QVariant& a = f.actual.valores[kvApodo];
        if (!nulo(a)) apodos[Collation::clave(a.toString())] += 1;
    }
    for (int clave : claves) {
        const Fila& f = filaDe(clave);
        if (f.borrada) continue;
        if (f.nueva && !conDatos(f)) return rechazo(clave, MotivoRechazo::FilaVacia);
        const QVariant& a = f.actual.valores[kvApodo];
        if (nulo(a) || a.toString().trimmed().isEmpty())
            return rechazo(clave, MotivoRechazo::ApodoVacio);
        // An unchanged nickname is not checked for duplicates, so a pair already present in the
        // file does not block edits to their other fields.
        const bool apodoCambiado = f.nueva || a != f.original.valores[kvApodo];
        // The row's own nickname is in the count, so 1 means that it is unique and 2 or more that
        // another row has it.
        if (apodoCambiado && apodos.value(Collation::clave(a.toString())) > 1)
            return rechazo(clave, MotivoRechazo::ApodoDuplicado);
    }
    // A blank new row does not count as an employee, since it will not be written.
    int quedan = 0;
    for (const Fila& f : filas_)
        if (!f.borrada && (!f.nueva || conDatos(f))) ++quedan;
    if (quedan == 0) return rechazo(claves.empty() ? 0 : claves.front(), MotivoRechazo::UltimoEmpleado);
    return r;
}

// The checks run in a fixed order: nothing pending is a success even with blank rows present, then
// the company must keep an employee, then no blank row may stand beside other changes, and last
// comes the check of each row.
ResultadoGuardar ModeloEmpleados::guardar(CursosEmpleado* cursos, int claveCursos) {
    std::vector<int> claves;
    int vacia = 0;
    for (int clave : orden_) { // deleted rows keep their place in the order
        const Fila& f = filaDe(clave);
        if (f.nueva && !conDatos(f)) {
            // The first blank row in the order is remembered, so that the window can be sent to
            // it.
            if (vacia == 0) vacia = clave;
        } else if (pendiente(clave)) {
            claves.push_back(clave);
        }
    }
    const bool conCursos = cursos && cursos->hayCambios();
    if (claves.empty() && !conCursos) return {};
    int quedan = 0;
    for (const Fila& f : filas_)
        if (!f.borrada && (!f.nueva || conDatos(f))) ++quedan;
    // Comes before the blank row check: when the only employee is deleted beside a blank row, the
    // answer is that an employee is needed, and the key points to the row where one can be typed.
    // Without a blank row the key is 0.
    if (quedan == 0) {
        ResultadoGuardar r;
        r.ok = false;
        r.clave = vacia;
        r.motivo = MotivoRechazo::UltimoEmpleado;
        return r;
    }
    if (vacia != 0) {
        ResultadoGuardar r;
        r.ok = false;
        r.clave = vacia;
        r.motivo = MotivoRechazo::FilaVacia;
        return r;
    }
    const ResultadoGuardar r = comprobar(claves);
    if (!r) return r;
    return escribir(claves, cursos, claveCursos);
}

ResultadoGuardar ModeloEmpleados::guardarFila(int clave, CursosEmpleado* cursos) {
    const Fila& f = filaDe(clave);
    const bool conCursos = cursos && cursos->hayCambios();
    // Must come before the pending test below, because pendiente() is false for a blank new row
    // and the call would return ok.
    if (f.nueva && !conDatos(f)) {
        ResultadoGuardar r;
        r.ok = false;
        r.clave = clave;
        r.motivo = MotivoRechazo::FilaVacia;
        return r;
    }
    if (!pendiente(clave) && !conCursos) return {};
    std::vector<int> claves;
    // The list stays empty when only the courses changed; comprobar() then checks just that the
    // company keeps an employee.
    if (pendiente(clave)) claves.push_back(clave);
    const ResultadoGuardar r = comprobar(claves);
    if (!r) return r;
    return escribir(claves, cursos, clave);
}

// Writes deletions, provisional nicknames, edits, insertions and courses in that order. The model
// is not modified until the commit, so a failure needs no undoing in memory and the same batch can
// be corrected and saved again.
ResultadoGuardar ModeloEmpleados::escribir(const std::vector<int>& claves, CursosEmpleado* cursos,
                                           int claveCursos) {
    ErrorScope pila("ModeloEmpleados \\ Guardar");
    QHash<int, int> idsNuevos; // key of a new row -> its IdEmpleado
    // The key of the row being written, which the handler below reports as the refused one.
    int enCurso = 0;
    EnlacesPrincipal::RelojArena reloj;
    try {
        // Deleting an employee takes its years of shifts with it: the wait
        // window follows it on a large company.
        int borrar = 0, borrados = 0;
        for (int clave : claves)
            if (filas_[clave].borrada && !filas_[clave].nueva) ++borrar;
        std::optional<ManejoFicheros::EsperaLarga> espera;
        std::optional<ManejoFicheros::EsperaLarga::Seguimiento> seguimiento;
        if (borrar > 0) {
            espera.emplace(QStringLiteral("Eliminando empleados..."),
                           QFileInfo(db_->ruta()).size());
            // The percentage reads the counters by reference as the deletions advance: 3 of 4
            // gives 75. It is created only when borrar is above 0, so the division has a divisor.
            seguimiento.emplace(*espera, *db_, [&] { return borrados * 100 / borrar; });
        }
        Escritura tr(*db_);
        // Deletes first: a nickname freed by a deleted row may be taken by another.
        for (int clave : claves) {
            const Fila& f = filas_[clave];
            if (!f.borrada || f.nueva) continue;
            enCurso = clave;
            // The statements run in the order of the array, and each takes the employee's id as
            // its only parameter. Shifts must outlive the first statement, which finds its rows
            // through them.
            for (const char* sql : BorradoEmpleado) {
                auto s = db_->cached(sql);
                s->bind(1, f.actual.id).exec();
            }
            ++borrados;
        }
        // Changed nicknames pass through a provisional one, so that two rows
        // may swap theirs in one batch.
        for (int clave : claves) {
            const Fila& f = filas_[clave];
            if (f.borrada || f.nueva) continue;
            if (f.actual.valores[kvApodo] == f.original.valores[kvApodo]) continue;
            enCurso = clave;
            auto s = db_->cached(ApodoProvisional);
            // The id makes each provisional nickname different. If employees 12 and 15 swap "Ana"
            // and "Eva", writing "Eva" on 12 directly would meet 15's; here both first get a
            // control character followed by their id, and the next loop writes the final ones.
            s->bindAll(QStringLiteral("\x01%1").arg(f.actual.id), f.actual.id);
            s->exec();
        }
        for (int clave : claves) {
            const Fila& f = filas_[clave];
            if (f.borrada || f.nueva) continue;
            enCurso = clave;
            QByteArray sql("UPDATE Empleados SET ");
            std::vector<int> campos;
            // Builds the UPDATE from the changed fields alone, with column names from the fixed
            // table and values bound. If Calle (8) and DP (10) changed, the text is "SET Calle =
            // ?, DP = ?", parameters 1 and 2 take those fields, and the id goes in parameter 3.
            for (int c = 1; c < kvNumCamposEmple; ++c) {
                if (f.actual.valores[std::size_t(c)] == f.original.valores[std::size_t(c)]) continue;
                if (!campos.empty()) sql += ", ";
                sql += Columnas[c];
                sql += " = ?";
                campos.push_back(c);
            }
            if (campos.empty()) continue;
            sql += " WHERE IdEmpleado = ?";
            auto s = db_->cached(sql.constData());
            for (std::size_t i = 0; i < campos.size(); ++i)
                bindValor(*s, int(i) + 1, campos[i], f.actual.valores[std::size_t(campos[i])]);
            s->bind(int(campos.size()) + 1, f.actual.id);
            s->exec();
            // The employee was deleted elsewhere since this batch read him:
            // his edit cannot be written, and that is told, not skipped.
            if (db_->changes() == 0) throw KvError(DbCodigo::Generico, QStringLiteral("ModeloEmpleados"), empleadoAusente(f.original));
        }
        for (int clave : claves) {
            const Fila& f = filas_[clave];
            if (f.borrada || !f.nueva) continue;
            enCurso = clave;
            auto s = db_->cached(InsertEmpleado);
            bindValores(*s, f.actual);
            s->exec();
            // Kept apart from the row until the commit: a rollback would leave the model with an
            // id that the file does not have.
            idsNuevos.insert(clave, int(db_->lastInsertId()));
        }
        if (cursos && cursos->hayCambios()) {
            int id = cursos->idEmpleado();
            if (claveCursos != 0 && filas_.contains(claveCursos)) {
                const Fila& f = filas_[claveCursos];
                // Courses come after the insertions because a new employee has no id until then.
                // For a deleted employee the id becomes 0 and nothing is written, as his courses
                // went with him.
                id = f.nueva ? idsNuevos.value(claveCursos) : f.actual.id;
                if (f.borrada) id = 0;
            }
            enCurso = claveCursos;
            if (id > 0) cursos->escribir(*db_, id);
        }
        tr.commit();
    } catch (const KvError& e) {
        // Rolled back by the guard: the file and the batch are as they were.
        ResultadoGuardar r;
        r.ok = false;
        r.clave = enCurso;
        r.motivo = motivoDe(e);
        r.detalle = e.descripcion();
        // Only failures without a specific reason go to the error handler; a duplicate or missing
        // nickname is simply returned to the window.
        if (r.motivo == MotivoRechazo::Otro) glbErrores.ManejoError(e);
        return r;
    }
    // Committed: the model now matches the file.
    for (int clave : claves) {
        Fila& f = filas_[clave];
        if (f.borrada) {
            // Removing the row ends the life of f, so the loop must go on to the next key at once.
            filas_.remove(clave);
            continue;
        }
        if (f.nueva) {
            // The row gets its id but keeps its negative key, so the keys held by the windows stay
            // good.
            f.actual.id = idsNuevos.value(clave);
            f.nueva = false;
        }
        // What was written becomes the new baseline, and the row is no longer pending.
        f.original = f.actual;
    }
    orden_.erase(std::remove_if(orden_.begin(), orden_.end(),
                                [this](int c) { return !filas_.contains(c); }),
                 orden_.end());
    // Only vanished keys are taken out. The rows written stay in place even if their new values no
    // longer fit the sort or the filter.
    visibles_.erase(std::remove_if(visibles_.begin(), visibles_.end(),
                                   [this](int c) { return !filas_.contains(c); }),
                    visibles_.end());
    indexarVisibles();
    // The courses are confirmed only now, as a rollback has to leave them pending.
    if (cursos) cursos->confirmar();
    despuesDeEscribir();
    return {};
}

void ModeloEmpleados::despuesDeEscribir() {
    // The global collections and the modified flag belong to the open company, so a model working
    // on another connection leaves them alone.
    if (db_ != &glbConexion) return;
    Utilidades::NuevaColEmpl();
    glbModificado = true;
}

// ---------------------------------------------------------------- order and filter

void ModeloEmpleados::ordenarClaves(std::vector<int>& claves) const {
    // Without a chosen field the order is by nickname, ascending, whatever ascendente_ holds.
    const int campo = campoOrden_ < 0 ? int(kvApodo) : campoOrden_;
    const bool asc = campoOrden_ < 0 ? true : ascendente_;
    const bool fecha = Varios::EsCampoFecha(campo);
    const auto comparar = [&](int a, int b) {
        const QVariant va = filaDe(a).actual.valor(campo), vb = filaDe(b).actual.valor(campo);
        const bool na = nulo(va), nb = nulo(vb);
        int c = 0;
        // A missing value is lower than any other, so it comes first in ascending order and last
        // in descending order. Two missing values are equal.
        if (na || nb) c = na == nb ? 0 : (na ? -1 : 1);
        else if (fecha || campo == kvIdEmpleado) c = va.toInt() < vb.toInt() ? -1 : (va.toInt() > vb.toInt() ? 1 : 0);
        else c = Collation::comparar(va.toString(), vb.toString());
        // Descending order tests c > 0 and does not negate the ascending result, which would make
        // equal rows precede each other and break the strict order that stable_sort requires.
        return asc ? c < 0 : c > 0;
    };
    std::stable_sort(claves.begin(), claves.end(), comparar);
}

void ModeloEmpleados::ordenar(int campo, bool ascendente) {
    if (campo < 0 || campo >= kvNumCamposEmple) return;
    campoOrden_ = campo;
    ascendente_ = ascendente;
    // The whole order is sorted, with hidden and deleted rows included, so they appear in the
    // right place when the filter is lifted or a deletion is undone.
    ordenarClaves(orden_);
    recalcularVisibles();
}

void ModeloEmpleados::alternarOrden(int campo) {
    // Descending only when this same field is already ascending. After a load no field is chosen,
    // so the first call on the nickname gives ascending and the second descending.
    ordenar(campo, !(campoOrden_ == campo && ascendente_));
}

void ModeloEmpleados::quitarOrden() {
    campoOrden_ = -1;
    ascendente_ = true;
    // Sorts from the present order, so employees with equal nicknames keep their current sequence
    // and do not go back to that of the ids.
    ordenarClaves(orden_);
    recalcularVisibles();
}

int ModeloEmpleados::ponerFiltro(const std::optional<FiltroEmpleado>& filtro) {
    if (filtro && !filtro->valido())
        throw KvError(5, QStringLiteral("ModeloEmpleados"),
                      QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    filtro_ = filtro;
    recalcularVisibles();
    return filas();
}

// Rebuilds the rows shown from the full order. The filter sees pending values, so an edited row
// may appear or vanish here, and new rows are filtered like the rest.
void ModeloEmpleados::recalcularVisibles() {
    visibles_.clear();
    visibles_.reserve(orden_.size());
    for (int clave : orden_) {
        const Fila& f = filaDe(clave);
        if (f.borrada) continue;
        if (filtro_ && !BaseDatos::CumpleFiltro(*filtro_, f.actual.fila())) continue;
        visibles_.push_back(clave);
    }
    indexarVisibles();
}

// Returns copies, so later edits to the model do not alter a listing being printed.
std::vector<Empleado> ModeloEmpleados::instantanea() const {
    std::vector<Empleado> r;
    r.reserve(visibles_.size());
    for (int clave : visibles_)
        r.push_back(filaDe(clave).actual);
    return r;
}
