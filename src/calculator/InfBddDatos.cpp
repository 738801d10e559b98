#include "calculator/InfBddDatos.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"
#include "calculator/NumerosAnalisis.h"

#include <QMenu>
#include <QMenuBar>
#include <QLocale>
#include <cmath>
#include <sqlcipher/sqlite3.h>

namespace abx {

using InfBddSqlite::Identificador;
using InfBddSqlite::Sentencia;

InfBddDatos::Apertura InfBddDatos::abrir(const QString& ruta, const PedirClave& pedirClave) {
    if (base_.abrir(ruta) != SQLITE_OK) return Apertura::NoAbre;
    const int rc = base_.probar();
    if (rc == SQLITE_OK) return Apertura::Abierta;
    if (rc != SQLITE_NOTADB || !InfBddSqlite::PuedeEstarCifrada(ruta)) {
        base_.cerrar();
        return Apertura::NoAbre;
    }
    // Encrypted: one key is asked for.
    auto clave = pedirClave ? pedirClave() : std::nullopt;
    if (!clave) {
        base_.cerrar();
        return Apertura::Cancelada;
    }
    base_.abrir(ruta);
    QByteArray bytes = clave->toUtf8();
    clave->fill(QLatin1Char('\0'));
    base_.clave(std::move(bytes));
    if (base_.probar() == SQLITE_OK) return Apertura::Abierta;
    base_.cerrar();
    return Apertura::ClaveErronea;
}

void InfBddDatos::cerrar() { base_.cerrar(); }

QStringList InfBddDatos::tablas() const {
    QStringList r;
    Sentencia s(base_, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                      "AND coalesce(sql, '') NOT LIKE 'CREATE VIRTUAL%'"));
    while (s.valida() && s.paso() == SQLITE_ROW) r << s.texto(0);
    r.sort(Qt::CaseInsensitive);
    return r;
}

InfBddDatos::Tipo InfBddDatos::TipoDe(const QString& declarado) {
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("BIT")) || t.contains(QLatin1String("YESNO")))
        return Tipo::SiNo;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY"))) return Tipo::Binario;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return Tipo::Fecha;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return Tipo::Texto;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return Tipo::Numero;
    return Tipo::Otro;
}

QList<InfBddDatos::Columna> InfBddDatos::columnas(const QString& tabla) const {
    QList<Columna> r;
    Sentencia s(base_, QStringLiteral("PRAGMA table_info(") + Identificador(tabla) + QLatin1Char(')'));
    while (s.valida() && s.paso() == SQLITE_ROW) {
        Columna c;
        c.nombre = s.texto(1);
        c.tipoDeclarado = s.texto(2);
        c.tipo = TipoDe(c.tipoDeclarado);
        r << c;
    }
    return r;
}

std::optional<double> InfBddDatos::LeerNumero(const QString& t) { return NumerosAnalisis::Leer(t); }

std::optional<QDate> InfBddDatos::LeerFecha(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QLocale loc;
    const QString formatos[] = {loc.dateFormat(QLocale::ShortFormat), QStringLiteral("d/M/yyyy"), QStringLiteral("d/M/yy"),
                                QStringLiteral("d-M-yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d")};
    for (const QString& f : formatos) {
        QDate d = loc.toDate(t, f);
        if (!d.isValid()) continue;
        if (f.count(QLatin1Char('y')) == 2 && d.year() < 1930) d = d.addYears(100);
        return d;
    }
    return std::nullopt;
}

namespace {
struct Valor {
    enum Clase { Vacio, Numero, Fecha, Texto } clase = Vacio;
    double numero = 0;
    QDate fecha;
};
// A text that reads both ways counts as a date.
Valor Clasificar(const QString& t) {
    Valor v;
    if (t.isEmpty()) return v;
    if (const auto f = InfBddDatos::LeerFecha(t)) {
        v.clase = Valor::Fecha;
        v.fecha = *f;
        v.numero = static_cast<double>(QDate(1899, 12, 30).daysTo(*f));
    } else if (const auto n = InfBddDatos::LeerNumero(t)) {
        v.clase = Valor::Numero;
        v.numero = *n;
    } else {
        v.clase = Valor::Texto;
    }
    return v;
}
} // namespace

QString InfBddDatos::ComprobarValor(int caja, const QString& texto, const QString& inferior, const QString& superior) {
    if (texto.isEmpty() || caja == Igual || caja == Contiene) return {};
    const Valor v = Clasificar(texto);
    if (v.clase == Valor::Texto) return QStringLiteral("Introduzca valores de fecha o numéricos en este campo");
    const QString orden = QStringLiteral("El número o fecha a la izquierda ha de ser menor que el de la derecha");
    if (caja == 2 && !superior.isEmpty()) {
        const Valor s = Clasificar(superior);
        if (s.clase != v.clase) return QStringLiteral("Si un valor es numérico o una fecha el otro ha de ser del mismo tipo");
        if (v.numero > s.numero) return orden;
    }
    if (caja == 5 && !inferior.isEmpty()) {
        const Valor i = Clasificar(inferior);
        if (i.clase != v.clase) return QStringLiteral("Si un valor es numérico o es una fecha el otro ha de ser del mismo tipo");
        if (v.numero < i.numero) return orden;
    }
    return {};
}

namespace {
const QString kErrorImportar = QStringLiteral("Hubo un error al importar. Revise los datos introducidos");
const QString kRevise = QStringLiteral("Revise el campo y los criterios de filtrado");

// Binds a filter value by its kind: whole numbers as integers, dates as the
// column stores them (ISO text in a date column, day numbers elsewhere).
void Enlazar(Sentencia& s, int i, const Valor& v, const QString& texto, InfBddDatos::Tipo tipoCampo) {
    switch (v.clase) {
    case Valor::Numero:
        if (std::trunc(v.numero) == v.numero && std::fabs(v.numero) < 9e15)
            s.enlazar(i, static_cast<std::int64_t>(v.numero));
        else
            s.enlazar(i, v.numero);
        break;
    case Valor::Fecha:
        if (tipoCampo == InfBddDatos::Tipo::Fecha) s.enlazar(i, v.fecha.toString(Qt::ISODate));
        else s.enlazar(i, static_cast<std::int64_t>(v.numero));
        break;
    default: s.enlazar(i, texto); break;
    }
}

QString EscaparLike(const QString& t) {
    QString r;
    for (QChar c : t) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) r += QLatin1Char('\\');
        r += c;
    }
    return r;
}
} // namespace

InfBddDatos::Importacion InfBddDatos::importar(const QString& tabla, const QString& columna, const Filtro& f) const {
    Importacion r;
    auto fallo = [&r](const QString& m) {
        r.ok = false;
        r.mensaje = m;
        return r;
    };
    const QList<Columna> cols = columnas(tabla);
    auto buscar = [&cols](const QString& nombre) -> const Columna* {
        for (const Columna& c : cols)
            if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    };
    const Columna* col = buscar(columna);
    if (!col) return fallo(kErrorImportar);

    QString sql = QStringLiteral("SELECT ") + Identificador(col->nombre) + QStringLiteral(" FROM ") + Identificador(tabla);
    QList<std::pair<Valor, QString>> valores;
    const Columna* campo = nullptr;
    if (f.activo) {
        // The filter field must be one of the table's columns.
        campo = buscar(f.campo.trimmed());
        if (!campo) return fallo(kErrorImportar);
        if (campo->tipo == Tipo::SiNo || campo->tipo == Tipo::Binario)
            return fallo(QStringLiteral("El campo de filtrado  <<") + campo->nombre + QStringLiteral(">>  es de un tipo no válido"));
        const QString izq = QStringLiteral(" WHERE (") + Identificador(tabla) + QLatin1Char('.') + Identificador(campo->nombre);
        const Valor v = Clasificar(f.valor);
        switch (f.criterio) {
        case Menor:
        case Mayor:
            if (v.clase == Valor::Vacio) return fallo(kErrorImportar);
            if (v.clase == Valor::Texto) return fallo(kRevise);
            sql += izq + (f.criterio == Menor ? QStringLiteral(" < ?)") : QStringLiteral(" > ?)"));
            valores << std::pair{v, f.valor};
            break;
        case Entre: {
            if (v.clase == Valor::Vacio) break; // no lower bound: the whole column
            if (v.clase == Valor::Texto) return fallo(kRevise);
            const Valor s = Clasificar(f.superior);
            if (s.clase != v.clase) return fallo(kErrorImportar);
            sql += izq + QStringLiteral(" BETWEEN ? AND ?)");
            valores << std::pair{v, f.valor} << std::pair{s, f.superior};
            break;
        }
        case Igual:
            if (v.clase == Valor::Vacio) return fallo(kErrorImportar);
            sql += izq + QStringLiteral(" = ?)");
            valores << std::pair{v, f.valor};
            break;
        default: {
            // "%" and "_" typed in the value are taken literally.
            Valor texto;
            texto.clase = Valor::Texto;
            sql += izq + QStringLiteral(" LIKE ? ESCAPE '\\')");
            valores << std::pair{texto, QLatin1Char('%') + EscaparLike(f.valor) + QLatin1Char('%')};
            break;
        }
        }
    }

    Sentencia s(base_, sql);
    if (!s.valida()) return fallo(kErrorImportar);
    for (int i = 0; i < valores.size(); ++i)
        Enlazar(s, i + 1, valores.at(i).first, valores.at(i).second, campo ? campo->tipo : Tipo::Otro);
    if (TipoDe(s.tipoDeclarado(0)) == Tipo::SiNo || col->tipo == Tipo::SiNo)
        return fallo(QStringLiteral("Los valores del campo <<") + col->nombre +
                     QStringLiteral(">> son de tipo Sí/No o Falso/Verdadero y no se pueden importar"));
    const bool fecha = col->tipo == Tipo::Fecha;
    int filas = 0;
    int rc;
    while ((rc = s.paso()) == SQLITE_ROW) {
        ++filas;
        switch (s.tipo(0)) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            if (fecha) r.omitidos = true;
            else r.valores << Varios::TextoNumero(s.real(0));
            break;
        case SQLITE_TEXT: {
            const QString t = s.texto(0);
            if (!fecha && NumerosAnalisis::Leer(t)) r.valores << t;
            else r.omitidos = true;
            break;
        }
        default: r.omitidos = true; break;
        }
    }
    if (rc != SQLITE_DONE) return fallo(kErrorImportar);
    if (filas == 0) return fallo(QStringLiteral("No hay registros para importar"));
    r.ok = true;
    return r;
}

} // namespace abx
