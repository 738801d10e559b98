#include "companyfiles/BaseDatosReparar.h"

#include "companyfiles/ManejoFicheros.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/DbError.h"
#include "platform/Transaction.h"

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace BaseDatos {

namespace {

struct Objeto {
    QString tipo, nombre, tabla, sql;
};

// The template's tables, then its indexes and view, in the order they were made.
QList<Objeto> esquemaPlantilla(Database& plantilla) {
    QList<Objeto> r;
    Statement s = plantilla.prepare(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT "
        "LIKE 'sqlite_%' ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END, "
        "rowid");
    while (s.step()) r.append({s.getText(0), s.getText(1), s.getText(2), s.getText(3)});
    return r;
}

QString citar(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QStringList columnas(Database& db, const QString& tabla) {
    QStringList r;
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(") + citar(tabla) + QLatin1Char(')'));
    while (s.step()) r << s.getText(1);
    return r;
}

// Reads `lectura` (a query of rows in the order of its first selected column,
// from the key bound as its one parameter on) and hands each row to `fila`.
// An unreadable part is stepped over: the read starts again further and
// further on until it lands on a key that reads, then looks back for the
// first readable key after the damage. True when some part could not be read.
// Keys are whole numbers; the company's keys start at 1, so damage before the
// first row read is looked past from 0 (from the smallest key the jumps would
// never reach them).
template <typename Fila>
bool leerSaltandoDano(Database& origen, const QString& lectura, Fila&& fila) {
    // True when a read from `desde` gets past its first step.
    const auto legible = [&](qint64 desde) {
        try {
            Statement s = origen.prepare(lectura);
            s.bind(1, desde);
            s.step();
            return true;
        } catch (const DbError&) {
            return false;
        }
    };

    bool incompleta = false;
    constexpr qint64 kMaximo = std::numeric_limits<qint64>::max() / 4;
    qint64 desde = std::numeric_limits<qint64>::min();
    for (int intentos = 0; intentos < 10000; ++intentos) {
        qint64 ultimo = desde; // read only once a row came
        bool leido = false;
        try {
            Statement s = origen.prepare(lectura);
            s.bind(1, desde);
            while (s.step()) {
                if (!s.isNull(0)) {
                    ultimo = s.getInt64(0);
                    leido = true;
                }
                fila(s);
            }
            return incompleta; // the end of the table
        } catch (const DbError& e) {
            const int base = e.codigoSqlite() & 0xff;
            if (base != 11 && base != 26) throw; // not damage: a failure of our own
        }
        incompleta = true;
        qint64 malo = leido ? ultimo + 1 : std::max<qint64>(desde, 0);
        qint64 salto = 1;
        qint64 bueno = malo;
        while (bueno < kMaximo && !legible(bueno)) {
            malo = bueno;
            bueno = malo + salto;
            salto *= 2;
        }
        if (bueno >= kMaximo) return true; // nothing readable after it
        while (bueno - malo > 1) {
            const qint64 medio = malo + (bueno - malo) / 2;
            (legible(medio) ? bueno : malo) = medio;
        }
        desde = bueno;
    }
    return true;
}

QString listaColumnas(const QStringList& cols) {
    QStringList c;
    for (const QString& n : cols) c << citar(n);
    return c.join(QStringLiteral(", "));
}

// Copies the readable rows of one table, in rowid order.
void copiarTabla(Database& origen, Database& destino, const QString& tabla,
                 const QStringList& cols, PerdidaTabla& p) {
    const QString lista = listaColumnas(cols);
    const QString lectura = QStringLiteral("SELECT rowid, ") + lista + QStringLiteral(" FROM ") +
                            citar(tabla) + QStringLiteral(" NOT INDEXED WHERE rowid >= ? ORDER BY rowid");
    Statement insertar = destino.prepare(
        QStringLiteral("INSERT INTO ") + citar(tabla) + QStringLiteral(" (") + lista +
        QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(u',') +
        QLatin1Char(')'));
    if (leerSaltandoDano(origen, lectura, [&](Statement& s) {
            insertar.reset();
            for (int i = 0; i < cols.size(); ++i) insertar.bind(i + 1, s.getValue(i + 1));
            insertar.exec();
            ++p.recuperados;
        }))
        p.incompleta = true;
}

struct Indice {
    QString nombre;
    QStringList columnas; // in key order; an expression leaves its place empty
};

// The whole (not partial) indexes of the table in the file.
QList<Indice> indicesDe(Database& db, const QString& tabla) {
    QList<Indice> r;
    try {
        QStringList nombres;
        {
            Statement s = db.prepare(QStringLiteral("PRAGMA index_list(") + citar(tabla) + QLatin1Char(')'));
            while (s.step())
                if (s.getInt(4) == 0) nombres << s.getText(1);
        }
        for (const QString& n : nombres) {
            Indice i{n, {}};
            Statement s = db.prepare(QStringLiteral("PRAGMA index_info(") + citar(n) + QLatin1Char(')'));
            while (s.step()) i.columnas << (s.isNull(2) ? QString() : s.getText(2));
            r.append(i);
        }
    } catch (const DbError&) {
    }
    return r;
}

// The column that names the row's own key (INTEGER PRIMARY KEY), or "", and
// the columns that hold whole numbers.
QString columnaClave(Database& db, const QString& tabla, QStringList& enteras) {
    QString clave;
    int claves = 0;
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(") + citar(tabla) + QLatin1Char(')'));
    while (s.step()) {
        const bool entera = s.getText(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (entera) enteras << s.getText(1);
        if (s.getInt(5) > 0) {
            ++claves;
            if (entera) clave = s.getText(1);
        }
    }
    return claves == 1 ? clave : QString();
}

// Rows lost with their own pages come back from an intact index that holds
// every column of them (an index entry is its columns and the row's key);
// rows already copied stay as they are. Every such index is read, so a row
// that one index lost with its page may still come from another.
void rehacerDesdeIndices(Database& origen, Database& destino, const QString& tabla,
                         const QStringList& cols, PerdidaTabla& p) {
    QStringList enteras;
    const QString clave = columnaClave(origen, tabla, enteras);
    if (clave.isEmpty()) return;
    QStringList resto;
    for (const QString& c : cols)
        if (c.compare(clave, Qt::CaseInsensitive) != 0) resto << c;
    const QString lista = listaColumnas(cols);
    Statement insertar = destino.prepare(
        QStringLiteral("INSERT OR IGNORE INTO ") + citar(tabla) + QStringLiteral(" (") + lista +
        QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(u',') +
        QLatin1Char(')'));
    for (const Indice& i : indicesDe(origen, tabla)) {
        if (i.columnas.isEmpty() || !enteras.contains(i.columnas.first(), Qt::CaseInsensitive))
            continue;
        const bool cubre = std::all_of(resto.begin(), resto.end(), [&](const QString& c) {
            return i.columnas.contains(c, Qt::CaseInsensitive);
        });
        if (!cubre) continue;
        // The first column leads (it orders the read and is the key to go on
        // from after damage); every column is read from the index alone.
        const QString lectura = QStringLiteral("SELECT ") + citar(i.columnas.first()) +
                                QStringLiteral(", ") + lista + QStringLiteral(" FROM ") +
                                citar(tabla) + QStringLiteral(" INDEXED BY ") + citar(i.nombre) +
                                QStringLiteral(" WHERE ") + citar(i.columnas.first()) +
                                QStringLiteral(" >= ? ORDER BY ") + citar(i.columnas.first());
        try {
            leerSaltandoDano(origen, lectura, [&](Statement& s) {
                insertar.reset();
                for (int c = 0; c < cols.size(); ++c) insertar.bind(c + 1, s.getValue(c + 1));
                insertar.exec();
                p.recuperados += destino.changes();
            });
        } catch (const DbError&) {
            // An index that cannot be read this way: the next one may.
        }
    }
}

// The master tables: other tables hang on them (a foreign key names them)
// and they hang on none (employees, shift types).
QStringList tablasMaestras(Database& db, const QStringList& tablas) {
    QStringList referidas, hijas;
    for (const QString& t : tablas) {
        Statement s = db.prepare(QStringLiteral("PRAGMA foreign_key_list(") + citar(t) + QLatin1Char(')'));
        while (s.step()) {
            if (!referidas.contains(s.getText(2), Qt::CaseInsensitive)) referidas << s.getText(2);
            if (!hijas.contains(t, Qt::CaseInsensitive)) hijas << t;
        }
    }
    QStringList r;
    for (const QString& t : referidas)
        if (!hijas.contains(t, Qt::CaseInsensitive)) r << t;
    return r;
}

// Rows of a master table, lost with their own pages and held whole
// by no index, come back from an intact index with what it holds (the key
// and the indexed columns); the rest of the row stays empty, and those
// columns are noted as lost. Rows already there stay as they are. Without
// it every row hanging on them (an employee's shifts, days, courses) would
// go too, though their own pages are intact.
void rehacerParcialesDesdeIndices(Database& origen, Database& destino, const QString& tabla,
                                  const QStringList& cols, PerdidaTabla& p) {
    QStringList enteras;
    const QString clave = columnaClave(origen, tabla, enteras);
    if (clave.isEmpty()) return;
    for (const Indice& i : indicesDe(origen, tabla)) {
        if (i.columnas.isEmpty() || i.columnas.contains(QString())) continue;
        QStringList guardadas{clave};
        for (const QString& c : i.columnas)
            if (cols.contains(c, Qt::CaseInsensitive) && !guardadas.contains(c, Qt::CaseInsensitive))
                guardadas << c;
        if (guardadas.size() < 2) continue;
        QString orden;
        {
            Statement x = origen.prepare(QStringLiteral("PRAGMA index_xinfo(") + citar(i.nombre) + QLatin1Char(')'));
            if (x.step()) orden = citar(i.columnas.first()) + QStringLiteral(" COLLATE ") + citar(x.getText(4));
        }
        if (orden.isEmpty()) continue;
        // The index alone is read: its entries are the columns and the key.
        Statement insertar = destino.prepare(
            QStringLiteral("INSERT OR IGNORE INTO ") + citar(tabla) + QStringLiteral(" (") +
            listaColumnas(guardadas) + QStringLiteral(") VALUES (") +
            QStringList(guardadas.size(), QStringLiteral("?")).join(u',') + QLatin1Char(')'));
        qint64 rehechos = 0;
        try {
            Statement leer = origen.prepare(QStringLiteral("SELECT ") + listaColumnas(guardadas) +
                                            QStringLiteral(" FROM ") + citar(tabla) +
                                            QStringLiteral(" INDEXED BY ") + citar(i.nombre) +
                                            QStringLiteral(" ORDER BY ") + orden);
            while (leer.step()) {
                insertar.reset();
                for (int c = 0; c < guardadas.size(); ++c) insertar.bind(c + 1, leer.getValue(c));
                insertar.exec();
                rehechos += destino.changes();
            }
        } catch (const DbError&) {
            // What was read before the damage stays.
        }
        if (rehechos == 0) continue;
        p.recuperados += rehechos;
        p.rehechos += rehechos;
        for (const QString& c : cols)
            if (!guardadas.contains(c, Qt::CaseInsensitive) && !p.camposPerdidos.contains(c))
                p.camposPerdidos << c;
    }
}

// The rows of the table: any of its b-trees (the table's own or an index's)
// read whole counts them all; -1 when none reads.
qint64 contarFilas(Database& db, const QString& tabla) {
    const auto contar = [&](const QString& sql) -> qint64 {
        try {
            Statement s = db.prepare(sql);
            return s.step() ? s.getInt64(0) : -1;
        } catch (const KvError&) {
            return -1;
        }
    };
    // count(*) alone would always read the smallest index, whichever is named.
    qint64 r = contar(QStringLiteral("SELECT count(rowid) FROM ") + citar(tabla) +
                      QStringLiteral(" NOT INDEXED"));
    // An index is read whole by a search from the smallest value (numbers come
    // before texts), plus its Nulls (a search the engine may find no way to
    // make on a column that holds none).
    for (const Indice& i : indicesDe(db, tabla)) {
        if (i.columnas.isEmpty() || i.columnas.first().isEmpty()) continue;
        const QString desde = QStringLiteral("SELECT count(*) FROM ") + citar(tabla) +
                              QStringLiteral(" INDEXED BY ") + citar(i.nombre) +
                              QStringLiteral(" WHERE ") + citar(i.columnas.first());
        const qint64 valores = contar(desde + QStringLiteral(" >= -9223372036854775808"));
        if (valores < 0) continue;
        r = std::max(r, valores + std::max<qint64>(0, contar(desde + QStringLiteral(" IS NULL"))));
    }
    return r;
}

// Removes the rows whose related row was lost; returns how many per table.
QMap<QString, qint64> quitarHuerfanos(Database& db) {
    QMap<QString, qint64> r;
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        QList<QPair<QString, qint64>> filas;
        Statement s = db.prepare("PRAGMA foreign_key_check");
        while (s.step()) filas.append({s.getText(0), s.getInt64(1)});
        if (filas.isEmpty()) break;
        for (const auto& [tabla, rowid] : filas) {
            db.prepare(QStringLiteral("DELETE FROM ") + citar(tabla) + QStringLiteral(" WHERE rowid = ?"))
                .bind(1, rowid)
                .exec();
            r[tabla] += db.changes();
        }
    }
    // Links the schema leaves to the program: a shift's type, a department
    // row's shift and range.
    const struct {
        const char* tabla;
        const char* sql;
    } sueltas[] = {
        {"Turnos", "DELETE FROM Turnos WHERE IdTipoDia NOT IN (SELECT IdTipoDia FROM TiposDia)"},
        {"DtosTrabajados", "DELETE FROM DtosTrabajados WHERE IdTurno NOT IN (SELECT IdTurno FROM "
                           "Turnos) OR IdTramo NOT IN (SELECT IdTramo FROM Tramos)"},
    };
    for (const auto& s : sueltas) {
        db.exec(s.sql);
        r[QString::fromLatin1(s.tabla)] += db.changes();
    }
    return r;
}

} // namespace

QString InformeReparacion::perdidas() const {
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QString r;
    for (const PerdidaTabla& t : tablas) {
        if (t.perdidos == 0) continue;
        r += QStringLiteral("  ") + t.tabla + QStringLiteral(": ");
        r += t.perdidos > 0 ? es.toString(t.perdidos) +
                                  (t.perdidos == 1 ? QStringLiteral(" registro")
                                                   : QStringLiteral(" registros"))
                            : QStringLiteral("se desconoce cuántos registros");
        r += QStringLiteral("\r\n");
    }
    return r;
}

QString InformeReparacion::rehechas() const {
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QString r;
    for (const PerdidaTabla& t : tablas) {
        if (t.rehechos == 0) continue;
        r += QStringLiteral("  ") + t.tabla + QStringLiteral(": ") + es.toString(t.rehechos) +
             (t.rehechos == 1 ? QStringLiteral(" registro, sin ") : QStringLiteral(" registros, sin ")) +
             t.camposPerdidos.join(QStringLiteral(", ")) + QStringLiteral("\r\n");
    }
    return r;
}

InformeReparacion RepararEmpresa(const QString& danada, const QByteArray& clave,
                                 const QString& destino) {
    ErrorScope scope("BaseDatos \\ RepararEmpresa");
    InformeReparacion informe;
    Database origen(danada, Database::SoloLectura, ManejoFicheros::claveParaArchivo(danada, clave));
    Database plantilla(ManejoFicheros::RutaPlantilla(), Database::SoloLectura);
    const QList<Objeto> esquema = esquemaPlantilla(plantilla);
    QStringList tablasOrigen;
    {
        Statement s = origen.prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (s.step()) tablasOrigen << s.getText(0);
    }

    QStringList tablasPlantilla;
    for (const Objeto& o : esquema)
        if (o.tipo == QLatin1String("table")) tablasPlantilla << o.nombre;
    const QStringList maestras = tablasMaestras(plantilla, tablasPlantilla);

    ManejoFicheros::BorrarBaseDatos(destino);
    Database nueva(destino, Database::Crear, clave);
    nueva.exec("PRAGMA foreign_keys = OFF");
    {
        Transaction t(nueva);
        for (const Objeto& o : esquema)
            if (o.tipo == QLatin1String("table")) nueva.exec(o.sql);
        for (const Objeto& o : esquema) {
            if (o.tipo != QLatin1String("table")) continue;
            PerdidaTabla p;
            p.tabla = o.nombre;
            if (tablasOrigen.contains(o.nombre, Qt::CaseInsensitive)) {
                QStringList comunes;
                const QStringList enOrigen = columnas(origen, o.nombre);
                for (const QString& c : columnas(plantilla, o.nombre))
                    if (enOrigen.contains(c, Qt::CaseInsensitive)) comunes << c;
                const qint64 total = contarFilas(origen, o.nombre);
                copiarTabla(origen, nueva, o.nombre, comunes, p);
                if (p.incompleta) rehacerDesdeIndices(origen, nueva, o.nombre, comunes, p);
                if (p.incompleta && (total < 0 || p.recuperados < total) &&
                    maestras.contains(o.nombre, Qt::CaseInsensitive))
                    rehacerParcialesDesdeIndices(origen, nueva, o.nombre, comunes, p);
                p.perdidos = total >= 0 ? std::max<qint64>(0, total - p.recuperados)
                                        : (p.incompleta ? -1 : 0);
            }
            informe.tablas.append(p);
        }
        // The numbering goes on where it was, so no id of a lost row is used again.
        try {
            Statement s = origen.prepare("SELECT name, seq FROM sqlite_sequence");
            while (s.step())
                nueva.prepare("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?")
                    .bind(1, s.getInt64(1))
                    .bind(2, s.getText(0))
                    .exec();
        } catch (const DbError&) {
        }
        nueva.exec(QStringLiteral("PRAGMA user_version = %1")
                       .arg(origen.valor("PRAGMA user_version").toInt()));
        t.commit();
    }
    origen.cerrar();

    {
        Transaction t(nueva);
        const QMap<QString, qint64> huerfanos = quitarHuerfanos(nueva);
        for (PerdidaTabla& p : informe.tablas) {
            const qint64 h = huerfanos.value(p.tabla);
            if (h == 0) continue;
            p.recuperados -= h;
            p.perdidos = p.perdidos < 0 ? -1 : p.perdidos + h;
        }
        for (const Objeto& o : esquema)
            if (o.tipo != QLatin1String("table")) nueva.exec(o.sql);
        // Built-in rows of the template (shift types, options) lost with a
        // damaged table come back from the template, read through its own
        // read-only connection (attached, the write transaction would lock
        // the template, shared by every program on the computer).
        for (const PerdidaTabla& p : informe.tablas) {
            if (!p.incompleta && p.perdidos == 0) continue;
            const QStringList cols = columnas(plantilla, p.tabla);
            Statement leer = plantilla.prepare(QStringLiteral("SELECT ") + listaColumnas(cols) +
                                               QStringLiteral(" FROM ") + citar(p.tabla));
            Statement poner = nueva.prepare(
                QStringLiteral("INSERT OR IGNORE INTO main.") + citar(p.tabla) + QStringLiteral(" (") +
                listaColumnas(cols) + QStringLiteral(") VALUES (") +
                QStringList(cols.size(), QStringLiteral("?")).join(u',') + QLatin1Char(')'));
            while (leer.step()) {
                poner.reset();
                for (int i = 0; i < cols.size(); ++i) poner.bind(i + 1, leer.getValue(i));
                poner.exec();
            }
        }
        t.commit();
    }
    nueva.exec("PRAGMA foreign_keys = ON");
    return informe;
}

} // namespace BaseDatos
