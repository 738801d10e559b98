/*
 * Answers questions about employees from the rows in glbColEmpl and the nicknames in glbColApodos,
 * and turns to glbConexion for a row missing from memory and for the shifts of a day. Names and
 * addresses are built on BuscaDatosEmpl, so they share its fallback to the company file, while
 * EmpleActivo reads memory alone. Depending on the method, a failure is logged and replaced by a
 * stock answer, or logged and raised again. The collections should be loaded first, since an id
 * not found there is logged as an error even when the file then supplies the answer.
 */
#include "database/BaseDatosEmpleados.h"

#include "core/Fechas.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/clsErrores.h"
#include "platform/Collation.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"

namespace {

// The error the program logs when an id or a field code is not in memory.
KvError faltaEnColeccion(const char* fuente) {
    return KvError(5, QString::fromUtf8(fuente),
                   QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

// Returns a reference into the collection, not a copy, so it must not be kept across a change to
// glbColEmpl.
const FilaEmpleado& filaEmpleado(int idEmpleado, const char* fuente) {
    const FilaEmpleado* f = glbColEmpl.buscar(QString::number(idEmpleado));
    if (!f) throw faltaEnColeccion(fuente);
    return *f;
}

// The date a date field of an employee row holds; nullopt when empty. A text
// that is no date raises.
std::optional<double> fechaDeCampo(const FilaEmpleado& f, int campo) {
    const QString& texto = f[std::size_t(campo)];
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const auto fecha = Utilidades::FechaDeTextoEmpleado(texto);
    if (!fecha)
        throw KvError(13, QStringLiteral("BaseDatos/EmpleActivo"),
                      QStringLiteral("No coinciden los tipos"));
    return fecha;
}

// Frames each id with commas, so a search for ",7," cannot match 17 or 71. Rows for 7, 12 and 12
// give ",7,12,12,"; repeated ids are kept, and no rows give the empty text without a lone comma.
QString listaIds(const char* sql, int dia) {
    CachedStatement s = glbConexion.cached(sql);
    s->bind(1, dia);
    QString lista;
    while (s->step()) {
        if (lista.isEmpty()) lista = QStringLiteral(",");
        lista += QString::number(s->getInt(0)) + QLatin1Char(',');
    }
    return lista;
}

} // namespace

namespace BaseDatos {

// A failed lookup in memory is logged and then retried in the company file. A field code out of
// range fails in both places, so the second failure reaches the caller as an exception.
QString BuscaDatosEmpl(int idEmpleado, int campo) {
    ErrorScope pila("BaseDatos \\ BuscaDatosEmpl");
    try {
        const FilaEmpleado& f = filaEmpleado(idEmpleado, "BaseDatos/BuscaDatosEmpl");
        if (campo < 0 || campo >= kvNumCamposEmple)
            throw faltaEnColeccion("BaseDatos/BuscaDatosEmpl");
        return f[std::size_t(campo)];
    } catch (...) {
        manejarYSeguir();
    }
    return BuscaDatosEmplALT(idEmpleado, campo);
}

QString BuscaDatosEmplALT(int idEmpleado, int campo) {
    ErrorScope pila("BaseDatos \\ BuscaDatosEmplALT");
    try {
        if (campo < 0 || campo >= kvNumCamposEmple)
            throw faltaEnColeccion("BaseDatos/BuscaDatosEmplALT");
        // The field code is used directly as the column index below, so the order of this list
        // must match the KVCampoEmple codes; moving a column would return another field's value.
        CachedStatement s = glbConexion.cached(
            "SELECT IdEmpleado, Dpto, Nombre, Apellidos, Apodo, FechaNac, FechaAntig, Cese, Calle,"
            " Ciudad, DP, Pais, Tfno1, Tfno2, Email, NumSegSocial, Observaciones, TipoContrato,"
            " RutaFoto, Provincia FROM Empleados WHERE IdEmpleado = ?");
        s->bind(1, idEmpleado);
        if (!s->step() || s->isNull(campo)) return QString();
        // Date columns are turned into the employee date text instead of being returned as stored.
        if (campo == kvFechaNac || campo == kvFechaAntig || campo == kvCese)
            return Utilidades::TextoFechaEmpleado(s->getValue(campo));
        return s->getText(campo);
    } catch (...) {
        manejarYRelanzar();
    }
}

QString BuscaApodo(int idEmpleado) {
    ErrorScope pila("BaseDatos \\ BuscaApodo");
    try {
        const QString* apodo = glbColApodos.buscar(QString::number(idEmpleado));
        if (!apodo) throw faltaEnColeccion("BaseDatos/BuscaApodo");
        return *apodo;
    } catch (...) {
        manejarYSeguir();
    }
    return QStringLiteral("??");
}

QString NombreApellidos(int idEmpleado) {
    ErrorScope pila("BaseDatos \\ NombreApellidos");
    try {
        const QString nombre = BuscaDatosEmpl(idEmpleado, kvNombre);
        const QString apellidos = BuscaDatosEmpl(idEmpleado, kvApellidos);
        // The nickname argument can stay empty because this branch runs only when the overload
        // will not need it. The nickname is looked up only when both names are empty.
        if (!nombre.isEmpty() || !apellidos.isEmpty()) return NombreApellidos(nombre, apellidos, {});
        return BuscaDatosEmpl(idEmpleado, kvApodo);
    } catch (...) {
        manejarYRelanzar();
    }
}

QString NombreApellidos(const QString& nombre, const QString& apellidos, const QString& apodo) {
    if (!nombre.isEmpty() || !apellidos.isEmpty())
        return (nombre + QLatin1Char(' ') + apellidos).trimmed();
    return apodo;
}

QString BuscaApodoONombre(int idEmpleado) {
    ErrorScope pila("BaseDatos \\ BuscaApodoONombre");
    try {
        return glbOpciones.MostrarNombre ? NombreApellidos(idEmpleado) : BuscaApodo(idEmpleado);
    } catch (...) {
        manejarYSeguir();
    }
    return QStringLiteral("??");
}

QString Domicilio(int idEmpleado, const QString& separador) {
    ErrorScope pila("BaseDatos \\ Domicilio");
    const auto campo = [idEmpleado](int codigo) {
        QString texto;
        // Each part is read on its own, so a field that fails is logged and left empty while the
        // rest of the address is still built.
        intentar([&] { texto = BuscaDatosEmpl(idEmpleado, codigo); });
        return texto;
    };
    return Domicilio(campo(kvCalle), campo(kvCiudad), campo(kvDP), campo(kvProvincia), campo(kvPais),
                     separador);
}

QString Domicilio(const QString& calle, const QString& ciudad, const QString& dp,
                  const QString& provincia, const QString& pais, const QString& separador) {
    const QString parteCalle = calle.isEmpty() ? QString() : calle + separador;
    QString parteCiudad;
    // The province is written only when it differs from the city. With ", " as separator, Getafe,
    // 28901 and Madrid give "Getafe, 28901 Madrid", while Madrid, 28001 and Madrid give "28001
    // Madrid".
    if (!provincia.isEmpty() && !Collation::iguales(provincia, ciudad)) {
        parteCiudad = ciudad.isEmpty() ? QString() : ciudad + separador;
        parteCiudad += dp + QLatin1Char(' ') + provincia;
    } else {
        parteCiudad = dp + QLatin1Char(' ') + ciudad;
    }
    const QString partePais = pais.isEmpty() ? QString() : separador + pais;
    return parteCalle + parteCiudad + partePais;
}

int BuscaIdEmple(const QString& apodo) {
    ErrorScope pila("BaseDatos \\ BuscaIdEmple");
    try {
        for (const auto& entrada : glbColEmpl)
            if (Collation::iguales(entrada.second[kvApodo], apodo))
                return entrada.second[kvIdEmpleado].toInt();
        return 0;
    } catch (...) {
        manejarYRelanzar();
    }
}

// There is no try block here: an error raised by the fallback read of the company file passes to
// the caller, with no message box shown.
bool EmpleadoDelDia(int idEmpleado, int dia, bool incidencia) {
    // Field 0 is the id itself, so an empty text means that neither memory nor the company file
    // holds the employee.
    if (BuscaDatosEmpl(idEmpleado, 0).isEmpty()) {
        MsgBox(QStringLiteral("No se encuentra el empleado en la base de datos. Es posible que haya "
                              "sido eliminado"),
               Msg::Information);
        return false;
    }
    // An employee found only in the company file passes this test, because EmpleActivo answers
    // true for ids not in memory.
    if (!EmpleActivo(idEmpleado, dia, dia)) {
        const QDate f = DiaNumero::aFecha(dia);
        const QString fecha = QStringLiteral("%1-%2-%3")
                                  .arg(f.day(), 2, 10, QLatin1Char('0'))
                                  .arg(Fechas::NombreMes(f.month()).left(3))
                                  .arg(f.year());
        MsgBox(QStringLiteral("El empleado \"") + BuscaDatosEmpl(idEmpleado, 4) +
                   (incidencia ? QStringLiteral("\" no estaba activo el ")
                               : QStringLiteral("\" no está en activo el ")) +
                   fecha + QStringLiteral(".  "),
               Msg::Information | Msg::HelpButton, {}, 1026);
        return false;
    }
    return true;
}

bool EmpleActivo(int idEmpleado, int primerDia, int ultimoDia) {
    ErrorScope pila("BaseDatos \\ EmpleActivo");
    try {
        if (primerDia > ultimoDia) std::swap(primerDia, ultimoDia);
        const FilaEmpleado& f = filaEmpleado(idEmpleado, "BaseDatos/EmpleActivo");
        // Both limits are inclusive: with a leaving date of day 100 the employee still counts on
        // 100 but not on 101, and with a joining date of 100 counts on 100 but not on 99. An empty
        // date sets no limit on its side.
        if (const auto cese = fechaDeCampo(f, kvCese); cese && *cese < primerDia) return false;
        if (const auto antig = fechaDeCampo(f, kvFechaAntig); antig && *antig > ultimoDia)
            return false;
    } catch (...) {
        // A missing row or an unreadable date is logged and the method falls through to true, so a
        // data error does not hide an employee.
        manejarYSeguir();
    }
    return true;
}

int NumEmplesActivos(int dia) {
    ErrorScope pila("BaseDatos \\ NumEmplesActivos");
    try {
        int n = 0;
        // Rows whose dates cannot be read are included in the count, since EmpleActivo handles
        // that error itself and answers true; the 0 below is left for failures outside it.
        for (const auto& entrada : glbColEmpl)
            if (EmpleActivo(entrada.second[kvIdEmpleado].toInt(), dia, dia)) ++n;
        return n;
    } catch (...) {
        manejarYSeguir();
    }
    return 0;
}

QString CSVEmpleados(int dia) {
    ErrorScope pila("BaseDatos \\ CSVEmpleados");
    try {
        // The join gives one row per range of the shift, so a shift with two ranges lists its
        // employee twice and a type without ranges lists nobody. Types with an id up to 4 are left
        // out.
        return listaIds("SELECT Turnos.IdEmpleado FROM Turnos"
                        " JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia"
                        " WHERE Turnos.Dia = ? AND Turnos.IdTipoDia > 4"
                        " ORDER BY Turnos.IdEmpleado, Tramos.IdTramo",
                        dia);
    } catch (...) {
        manejarYRelanzar();
    }
}

QString CSVEmpleadosEspecial(int dia) {
    ErrorScope pila("BaseDatos \\ CSVEmpleadosEspecial");
    try {
        // A range from 22:00 to 06:00 starts later than it ends, which is how one running past
        // midnight is recognised. Unlike CSVEmpleados, this query does not filter on the type's
        // id.
        return listaIds("SELECT Turnos.IdEmpleado FROM Turnos"
                        " JOIN Tramos ON Turnos.IdTipoDia = Tramos.IdTipoDia"
                        " WHERE Turnos.Dia = ? AND Tramos.Desde > Tramos.Hasta"
                        " ORDER BY Turnos.IdEmpleado, Tramos.IdTramo",
                        dia);
    } catch (...) {
        manejarYRelanzar();
    }
}

} // namespace BaseDatos
