/*
 * Answers small questions about shift types, shifts and employee-days, mostly with one query each
 * on glbConexion. Lookups by key go through primerValor and the first and last days through
 * diaExtremo. ActualizaVacios differs in that it changes shared state, the glbTiposEspeciales
 * table. Some functions raise their errors again; others log them and return the empty value, so
 * their callers cannot tell a failure from a missing row.
 */
#include "database/BaseDatosTiposTurno.h"

#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"

// Five entries let the ids 1 to 4 serve as the index without a shift by one.
std::array<TipoDiaEspecial, 5> glbTiposEspeciales;

namespace {

// Runs a lookup of one value keyed by an id; the row's first column, or
// nullopt when there is no row.
template <typename... Claves>
std::optional<QVariant> primerValor(const char* sql, const Claves&... claves) {
    // The keys must be given in the order of the ? marks in the query.
    CachedStatement s = glbConexion.cached(sql);
    s->bindAll(claves...);
    // No row gives nullopt, while a row holding Null gives a null QVariant; BuscaDptoTrabajado
    // depends on that difference.
    if (!s->step()) return std::nullopt;
    return s->getValue(0);
}

// Min/Max of a day column; day 0 and a logged error when the table is empty.
int diaExtremo(const char* sql, int numero, const char* fuente, const char* descripcion) {
    try {
        const QVariant v = glbConexion.valor(sql);
        // min and max over an empty table still return one row, holding Null, so Null is the sign
        // of an empty table. The error thrown here is caught just below, logged, and turned into
        // day 0.
        if (v.isNull())
            throw KvError(kvObjectError + numero, QString::fromUtf8(fuente),
                          QString::fromUtf8(descripcion));
        return v.toInt();
    } catch (...) {
        manejarYSeguir();
    }
    return 0;
}

} // namespace

namespace BaseDatos {

bool ExisteCampo(const Statement& resultado, const QString& nombre) {
    ErrorScope pila("BaseDatos \\ ExisteCampo");
    try {
        // Only column names are examined, so the result need not have any row.
        for (int c = 0; c < resultado.columnCount(); ++c)
            if (resultado.columnName(c).compare(nombre, Qt::CaseInsensitive) == 0) return true;
        return false;
    } catch (...) {
        manejarYRelanzar();
    }
}

int BuscaIdTipoDia(const QString& abreviatura) {
    // Callers must test for an id above 0, since both -1 and 0 mean that no type was found.
    if (abreviatura.isEmpty()) return -1;
    ErrorScope pila("BaseDatos \\ BuscaIdTipoDia");
    try {
        // ES is not a built-in collation, so the connection has to define it or the query fails.
        // If several abbreviations compare equal, the lowest id is taken.
        const auto v = primerValor("SELECT IdTipoDia FROM TiposDia WHERE TipoDia = ? COLLATE ES"
                                   " ORDER BY IdTipoDia LIMIT 1",
                                   abreviatura);
        return v ? v->toInt() : 0;
    } catch (...) {
        manejarYRelanzar();
    }
}

QString BuscaStrTipoDia(int idTipoDia) {
    if (idTipoDia <= 0) return QString();
    ErrorScope pila("BaseDatos \\ BuscaStrTipoDia");
    try {
        const auto v = primerValor("SELECT TipoDia FROM TiposDia WHERE IdTipoDia = ?", idTipoDia);
        return v ? v->toString() : QString();
    } catch (...) {
        manejarYRelanzar();
    }
}

int BuscaColorTipoDia(int idTipoDia) {
    if (idTipoDia <= 0) return 0;
    ErrorScope pila("BaseDatos \\ BuscaColorTipoDia");
    try {
        const auto v = primerValor("SELECT Color FROM TiposDia WHERE IdTipoDia = ?", idTipoDia);
        return v ? v->toInt() : 0;
    } catch (...) {
        manejarYRelanzar();
    }
}

QString BuscaNombreTipoDia(int idTipoDia) {
    if (idTipoDia < 1) return QString();
    ErrorScope pila("BaseDatos \\ BuscaNombreTipoDia");
    try {
        const auto v = primerValor("SELECT Nombre FROM TiposDia WHERE IdTipoDia = ?", idTipoDia);
        return v ? v->toString() : QString();
    } catch (...) {
        // Unlike the abbreviation and colour lookups, a failure here is not raised; the caller
        // gets the empty text.
        manejarYSeguir();
    }
    return QString();
}

void ActualizaVacios() {
    ErrorScope pila("BaseDatos \\ ActualizaVacios");
    try {
        Statement s = glbConexion.prepare(
            "SELECT IdTipoDia, TipoDia, Nombre, Color FROM TiposDia WHERE IdTipoDia <= 4");
        while (s.step()) {
            const int id = s.getInt(0);
            // The query sets no lower bound, so an id of 0 or below reaches this test and ends the
            // refill with an error. Entries filled before that row keep their new values.
            if (id < 1 || id > 4)
                throw KvError(9, QStringLiteral("BaseDatos/ActualizaVacios"),
                              QStringLiteral("El subíndice está fuera del intervalo"));
            // Entries are overwritten in place and never cleared first, so a type without a row
            // keeps its earlier content.
            TipoDiaEspecial& t = glbTiposEspeciales[std::size_t(id)];
            t.TipoDia = s.getText(1);
            t.Nombre = s.getText(2);
            if (!s.isNull(3)) t.Color = s.getInt(3);
        }
    } catch (...) {
        manejarYRelanzar();
    }
}

int BuscaTipoDia(int idEmpleado, int dia) {
    ErrorScope pila("BaseDatos \\ BuscaTipoDia");
    try {
        const auto v = primerValor("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?",
                                   idEmpleado, dia);
        return v ? v->toInt() : 0;
    } catch (...) {
        manejarYRelanzar();
    }
}

int BuscaIdTurno(int idEmpleado, int dia) {
    ErrorScope pila("BaseDatos \\ BuscaIdTurno");
    try {
        const auto v = primerValor("SELECT IdTurno FROM Turnos WHERE IdEmpleado = ? AND Dia = ?",
                                   idEmpleado, dia);
        return v ? v->toInt() : 0;
    } catch (...) {
        manejarYRelanzar();
    }
}

QString BuscarComentario(int idEmpleado, int dia) {
    ErrorScope pila("BaseDatos \\ BuscarComentario");
    try {
        // length of Null is Null, so Null and empty notes both drop out here and look the same as
        // a missing row.
        const auto v = primerValor("SELECT Notas FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ?"
                                   " AND length(Notas) > 0",
                                   idEmpleado, dia);
        return v ? v->toString() : QString();
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

QString BuscaDptoTrabajado(int idTurno, int idTramo) {
    ErrorScope pila("BaseDatos \\ BuscaDptoTrabajado");
    try {
        const auto v = primerValor("SELECT Departamento FROM DtosTrabajados"
                                   " WHERE IdTurno = ? AND IdTramo = ?",
                                   idTurno, idTramo);
        // A stored Null is logged as error 94 and then answered with the empty text; a missing row
        // gives the same answer without a log entry.
        if (v && v->isNull())
            throw KvError(94, QStringLiteral("BaseDatos/BuscaDptoTrabajado"),
                          QStringLiteral("Uso no válido de Null"));
        return v ? v->toString() : QString();
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

QString BuscaNombreIncidencia(int idIncidencia) {
    ErrorScope pila("BaseDatos \\ BuscaNombreIncidencia");
    try {
        // Searches the collection in memory by the Id inside each entry, not by the entry's key,
        // and runs no query.
        for (const auto& entrada : glbColIncid)
            if (entrada.second.Id == idIncidencia) return entrada.second.Nombre;
    } catch (...) {
        manejarYSeguir();
    }
    return QString();
}

int PrimerTurno() {
    ErrorScope pila("BaseDatos \\ PrimerTurno");
    // No try block is needed around this call because diaExtremo catches its own errors.
    return diaExtremo("SELECT min(Dia) FROM Turnos", 530, "BaseDatos/PrimerTurno",
                      "No hay turnos en la tabla");
}

int UltimoTurno() {
    ErrorScope pila("BaseDatos \\ UltimoTurno");
    return diaExtremo("SELECT max(Dia) FROM Turnos", 530, "BaseDatos/UltimoTurno",
                      "No hay turnos en la tabla");
}

int PrimerDiaEmple() {
    ErrorScope pila("BaseDatos \\ PrimerDiaEmple");
    // Works as for Turnos but with error 531. The two tables are independent, so their first and
    // last days can differ.
    return diaExtremo("SELECT min(Dia) FROM DiaEmple", 531, "BaseDatos/PrimerDiaEmple",
                      "No hay incidencias o comentarios en la tabla");
}

int UltimoDiaEmple() {
    ErrorScope pila("BaseDatos \\ UltimoDiaEmple");
    // A failed query also ends in 0, so that answer alone does not prove the table is empty.
    return diaExtremo("SELECT max(Dia) FROM DiaEmple", 531, "BaseDatos/UltimoDiaEmple",
                      "No hay incidencias o comentarios en la tabla");
}

} // namespace BaseDatos
