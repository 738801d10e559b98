// Builds a synthetic company (1,000 employees, ten years of shifts, day
// extras and some orphan rows) and prints how long the period loaders, the
// cleaning and a bare read of the same rows take.
//   kvbench [--empleados N] [--anyos N] [--conservar RUTA] [--disperso]
// By default the rows are written day by day with the indexes built at the
// end, so each month's rows sit together in the file. --disperso writes them
// employee by employee with the indexes kept up as rows arrive, and gives
// every worked range a department, as imports, generator runs and years of
// edits leave a company: a month's rows are scattered over the whole file.
#include "database/CargaPeriodo.h"
#include "database/LimpiezaEmpresa.h"
#include "platform/Database.h"
#include "platform/Transaction.h"
#include "Medicion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPrimerDia = 43831; // 1 January 2020
constexpr int kRepeticiones = 7;

// Reads a whole file as UTF-8. A file that cannot be opened throws, which main turns into a
// message and exit code 1, so the build never goes on with an empty schema.
QString leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no se puede leer " + ruta.toStdString());
    return QString::fromUtf8(f.readAll());
}

Medicion::Medida medir(const std::function<void()>& f, int veces = kRepeticiones) {
    return Medicion::medir(f, veces, false);
}

using Medicion::imprimir;
using Medicion::Medida;

// What the command line can change about the company; the defaults give 1000 x 3653 = 3,653,000
// shifts.
struct Sintetica {
    int empleados = 1000;
    // Ten years from 1 January 2020 hold three leap days, 3650 + 3. --anyos replaces this with
    // years x 365.25 cut to whole days: 5 years give 1826.
    int dias = 3653;
    bool disperso = false;
};

// The company: worked types (a night shift, a split shift, partial shifts),
// a rotation per employee, departments for a quarter of the staff, a comment
// or colour on about 2% of employee-days with incidence values on half of
// them, and orphan rows of every kind the cleaning removes.
void construir(Database& db, const Sintetica& s) {
    // Without a rollback journal or disk syncs the load is much faster, but an interrupted build
    // can leave an unusable file. That is acceptable because main deletes the file before each
    // build. These settings belong to this connection and end with it.
    db.exec("PRAGMA journal_mode = OFF");
    db.exec("PRAGMA synchronous = OFF");
    // A negative size is in KiB, so this is 256 MB of page cache.
    db.exec("PRAGMA cache_size = -262144");
    db.exec(leer(QStringLiteral(KAVRELO_DATA_DIR "/esquema.sql")));
    db.exec(leer(QStringLiteral(KAVRELO_DATA_DIR "/plantilla.sql")));

    // The big tables load faster without their indexes; they are built again
    // at the end, exactly as the schema defines them.
    QStringList indices;
    if (!s.disperso) {
        // Indexes that SQLite makes by itself for constraints have no SQL text and cannot be
        // dropped, hence the last condition.
        Statement defs = db.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'index'"
                                    " AND tbl_name IN ('Turnos', 'DtosTrabajados') AND sql IS NOT NULL");
        // The names are gathered first and the indexes dropped afterwards, since SQLite refuses to
        // drop one while a query on the same connection is still being stepped.
        QStringList nombres;
        while (defs.step()) {
            nombres << defs.getText(0);
            indices << defs.getText(1);
        }
        for (const QString& n : nombres) db.exec(QStringLiteral("DROP INDEX ") + n);
    }

    // One transaction for the whole load; otherwise each of the millions of inserts would be a
    // transaction of its own.
    Transaction t(db);
    db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia, Nombre, Color) VALUES"
            " (5,'M','Mañana',1),(6,'T','Tarde',2),(7,'N','Noche',3),(8,'PT','Partido',4),"
            " (9,'MM','Mañana 4h',5),(10,'MT','Tarde 4h',6),(11,'I','Intermedio',7),"
            " (12,'A','Apertura',8),(13,'C','Cierre',9),(14,'G','Guardia',10)");
    // Times are minutes from midnight: type 9, the four-hour morning, runs from 480 to 720. The
    // night shift, 1320 to 360, ends before it starts because it crosses midnight (22:00 to
    // 06:00). Type 8 has two rows, one for each half of the split shift.
    db.exec("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES"
            " (5,420,900),(6,900,1380),(7,1320,360),(8,600,840),(8,1020,1260),(9,480,720),"
            " (10,960,1200),(11,660,1140),(12,360,840),(13,960,0),(14,480,480)");
    db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES (2,'Dietas','EUR')");

    const char* dptos[] = {"Recepción", "Cocina", "Sala", "Pisos", "Mantenimiento", "Almacén"};
    Statement emple = db.prepare("INSERT INTO Empleados (IdEmpleado, Dpto, Nombre, Apellidos, Apodo,"
                                 " FechaAntig) VALUES (?, ?, ?, ?, ?, ?)");
    for (int e = 1; e <= s.empleados; ++e) {
        // The start date is 100 days before the first shift, so everybody is already employed on
        // the first day of the data.
        emple.bindAll(e, QString::fromUtf8(dptos[e % 6]), QStringLiteral("Nombre %1").arg(e),
                      QStringLiteral("Apellido %1").arg(e), QStringLiteral("Emple%1").arg(e),
                      kPrimerDia - 100);
        emple.exec();
        // SQLite takes new values for a statement only after a reset, so each insert loop here
        // binds, executes and resets in that order.
        emple.reset();
    }

    // Rotations of 7 or 8 days; L (4) a day off, V (1) now and then.
    const std::vector<std::vector<int>> rotaciones = {
        {5, 5, 6, 6, 7, 7, 4, 4}, {12, 12, 12, 13, 13, 4, 4}, {11, 11, 8, 8, 11, 4, 4},
        {8, 8, 8, 8, 8, 4, 4},    {9, 9, 9, 9, 9, 4, 4},      {4, 4, 10, 10, 10, 10, 10},
        {5, 5, 5, 5, 5, 14, 4}};
    // Indexed by shift type, with the range ids of each. The ids follow the order of the rows
    // inserted into Tramos above, counted from 1, so a row added or moved there must be matched
    // here. Types 0 to 4 have no ranges; type 8 has 4 and 5.
    const std::vector<std::vector<int>> tramosDe = {
        {}, {}, {}, {}, {}, {1}, {2}, {3}, {4, 5}, {6}, {7}, {8}, {9}, {10}, {11}};
    Statement turno = db.prepare("INSERT INTO Turnos (IdTurno, IdEmpleado, Dia, IdTipoDia)"
                                 " VALUES (?, ?, ?, ?)");
    Statement dto = db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
                               " VALUES (?, ?, ?)");
    Statement dia = db.prepare("INSERT INTO DiaEmple (IdDiaEmple, IdEmpleado, Dia, Notas, Color)"
                               " VALUES (?, ?, ?, ?, ?)");
    Statement inci = db.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor)"
                                " VALUES (?, ?, ?)");
    const QString nota = QStringLiteral("Cambio de turno");
    // The ids are given out here and not by the database, so the child rows can name their parent
    // without a query. Shift ids run from 1 without gaps, and the choice of orphan rows by
    // remainder further down relies on it.
    qint64 idTurno = 0, idDia = 0;
    // The fixed seed makes two runs with the same options build the same company. Numbers are
    // drawn in writing order, so the scattered layout puts its comments and colours on other
    // employee-days than the default one.
    quint32 azar = 12345;
    const auto siguiente = [&azar] { return azar = azar * 1664525u + 1013904223u; };
    // Day by day, or employee by employee for the scattered layout.
    const int exterior = s.disperso ? s.empleados : s.dias;
    const int interior = s.disperso ? s.dias : s.empleados;
    for (int i = 0; i < exterior; ++i) {
        for (int j = 0; j < interior; ++j) {
            // Whichever loop is outside, d is the day and e the employee, counted from 1; only the
            // order of writing changes.
            const int d = kPrimerDia + (s.disperso ? j : i);
            const int e = 1 + (s.disperso ? i : j);
            // The employee picks the rotation, and day plus employee the place in it, so people on
            // the same rotation are not all off together. Employee 3 on day 43831 has rotation 3,
            // place 43834 % 7 = 0, which is type 8, the split shift.
            const auto& rot = rotaciones[std::size_t(e % int(rotaciones.size()))];
            int tipo = rot[std::size_t((d + e) % int(rot.size()))];
            // d / 7 is a week number, so the condition holds for seven days in a row and returns
            // after 26 weeks. For employee 5, day 43831 is in week 6261, and 6261 + 5 = 6266 = 26
            // x 241, so the data begin with holidays; the next ones start on day 44009.
            if ((d / 7 + e) % 26 == 0) tipo = 1; // a week of holidays twice a year
            turno.bindAll(++idTurno, e, d, tipo);
            turno.exec();
            turno.reset();
            // By default only employees whose number divides by 4 get departments on their ranges.
            // Days off and holidays have an empty list and add no rows in either layout.
            if (s.disperso || e % 4 == 0) {
                for (int tramo : tramosDe[std::size_t(tipo)]) {
                    dto.bindAll(idTurno, tramo, QString::fromUtf8(dptos[(e + tramo) % 6]));
                    dto.exec();
                    dto.reset();
                }
            }
            // The low bits of this kind of generator repeat after short cycles, so the lowest
            // eight are dropped. One draw is made for every employee-day, whether or not it is
            // used.
            const quint32 r = siguiente() >> 8;
            if (r % 50 == 0) {
                // One bit of the draw decides between a comment without colour and a colour
                // without comment, so no row here has both or neither.
                dia.bindAll(++idDia, e, d, (r & 256) ? QVariant(nota) : QVariant(),
                            (r & 256) ? 0 : 255);
                dia.exec();
                dia.reset();
                // A different bit from the one above, so the incidence values do not depend on
                // whether the day has a comment or a colour.
                if (r & 512) {
                    inci.bindAll(idDia, 1 + int(r & 1), 1.5);
                    inci.exec();
                    inci.reset();
                }
            }
        }
    }

    // Orphans for the cleaning.
    db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) VALUES (40, 'X'), (41, 'Y')"); // no ranges
    db.exec("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (41, 0, 60)");
    // Leaves type 41 without ranges, like type 40, though it has had one.
    db.exec("DELETE FROM Tramos WHERE IdTipoDia = 41");
    // Types 101 to 120, named Z1 to Z20. The rotations stop at 14, so no shift uses them.
    db.exec("INSERT INTO TiposDia (IdTipoDia, TipoDia) SELECT 100 + value, 'Z' || value FROM"
            " (WITH RECURSIVE n(value) AS (SELECT 1 UNION ALL SELECT value + 1 FROM n WHERE value < 20)"
            "  SELECT value FROM n)");
    db.exec("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) SELECT IdTipoDia, 60, 120 FROM TiposDia"
            " WHERE IdTipoDia > 100"); // types without shifts
    // Each kind of orphan takes its own remainder of the shift id, so no shift is picked for two
    // kinds. With 3,653,000 shifts, a remainder from 1 to 5 in 5000 picks 731 rows.
    db.exec("UPDATE Turnos SET IdTipoDia = 40 WHERE IdTurno % 5000 = 1");  // type without ranges
    db.exec("UPDATE Turnos SET IdTipoDia = 99 WHERE IdTurno % 5000 = 2");  // missing type
    // A range row whose department is only a space.
    db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
            " SELECT IdTurno, 1, ' ' FROM Turnos WHERE IdTurno % 5000 = 3");
    // The offset is far above the highest shift id, so these rows point to no shift.
    db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
            " SELECT IdTurno + 100000000, 1, 'Sala' FROM Turnos WHERE IdTurno % 5000 = 4");
    // No range has the id 999, so here the shift exists and the range does not.
    db.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
            " SELECT IdTurno, 999, 'Sala' FROM Turnos WHERE IdTurno % 5000 = 5");
    // Day extras with an empty comment and no colour. Moving the day by 100000 keeps them clear of
    // the real employee-days and out of the periods measured later.
    db.exec("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas, Color)"
            " SELECT IdEmpleado, Dia + 100000, '', 0 FROM Turnos WHERE IdTurno % 1000 = 6");
    // Empty for the scattered layout, whose indexes were never dropped.
    for (const QString& sql : indices) db.exec(sql);
    t.commit();
    // Gathers the statistics the query planner uses to choose indexes; it runs last so that they
    // describe the finished tables.
    db.exec("ANALYZE");
}

long long contar(Database& db, const char* sql) { return db.valor(sql).toLongLong(); }

// Volatile, so the compiler has to keep the sums and cannot drop the reads that feed them.
volatile long long gSumidero = 0;

// The floor: the rows the loaders read, stepped through with nothing built
// from them (one employee when idEmpleado is not 0).
long long lecturaDesnuda(Database& db, int primero, int ultimo, int idEmpleado) {
    // columnaEmpleado is the column that limits the query to one employee, qualified in the joins
    // by the table that holds it. columnaTexto is a position in the SELECT list and must be
    // changed along with it.
    struct Consulta {
        const char* sql;
        const char* columnaEmpleado;
        int columnaTexto; // -1: none
    };
    const Consulta consultas[] = {
        {"SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN ?1 AND ?2",
         "IdEmpleado", -1},
        {"SELECT DtosTrabajados.IdTurno, DtosTrabajados.IdTramo, DtosTrabajados.Departamento"
         " FROM Turnos JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
         " WHERE Turnos.Dia BETWEEN ?1 AND ?2",
         "Turnos.IdEmpleado", 2},
        {"SELECT IdDiaEmple, IdEmpleado, Dia, Notas, Color FROM DiaEmple WHERE Dia BETWEEN ?1 AND ?2",
         "IdEmpleado", 3},
        {"SELECT Incidencias.IdDiaEmple, IdIncidencia, Valor FROM DiaEmple JOIN Incidencias"
         " ON Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple WHERE Dia BETWEEN ?1 AND ?2",
         "DiaEmple.IdEmpleado", -1}};
    long long filas = 0, suma = 0;
    for (const Consulta& c : consultas) {
        QString sql = QString::fromUtf8(c.sql);
        // The condition is added at the end of the text, so each query has to finish inside its
        // WHERE clause, with no ORDER BY or LIMIT. Parameter 3 exists only in this case, which is
        // why it is bound under the same test below.
        if (idEmpleado) sql += QStringLiteral(" AND %1 = ?3").arg(QLatin1String(c.columnaEmpleado));
        Statement s = db.prepare(sql);
        s.bind(1, primero).bind(2, ultimo);
        if (idEmpleado) s.bind(3, idEmpleado);
        const int columnas = s.columnCount();
        while (s.step()) {
            ++filas;
            // Every column is fetched, because stepping alone would leave out the cost of decoding
            // the values.
            for (int col = 0; col < columnas; ++col)
                suma += col == c.columnaTexto ? s.getText(col).size() : s.getInt(col);
        }
    }
    gSumidero = gSumidero + suma;
    return filas;
}

// Prints how SQLite would run four queries on the period tables, which shows whether an index is
// used or a table scanned. EXPLAIN QUERY PLAN does not run the query; the description of each step
// is in column 3 of its result.
void planes(Database& db) {
    const char* consultas[] = {
        "SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN 1 AND 2",
        "SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos WHERE Dia BETWEEN 1 AND 2 AND IdEmpleado IN (5)",
        "SELECT DtosTrabajados.IdTurno FROM Turnos JOIN DtosTrabajados ON DtosTrabajados.IdTurno = Turnos.IdTurno"
        " WHERE Turnos.Dia BETWEEN 1 AND 2 AND Turnos.IdTipoDia > 4 AND trim(DtosTrabajados.Departamento) <> ''",
        "SELECT Incidencias.IdDiaEmple FROM DiaEmple JOIN Incidencias ON Incidencias.IdDiaEmple = DiaEmple.IdDiaEmple"
        " WHERE DiaEmple.Dia BETWEEN 1 AND 2"};
    for (const char* sql : consultas) {
        Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql));
        std::printf("  %.60s...\n", sql);
        while (s.step()) std::printf("      %s\n", qPrintable(s.getText(3)));
    }
}

} // namespace

// Builds the company in one connection, reopens it in another and measures there: a month of all
// employees, a year of one, the cleaning and the query plans. The order matters because the
// cleaning deletes rows, so the loaders are timed before it. A file kept with --conservar is
// therefore the company as the cleaning left it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Sintetica s;
    QString conservar;
    const QStringList args = app.arguments();
    // Stops one short of the end because these options need a value after them; one given last
    // without a value is ignored. --disperso takes no value and may come last, so it is looked for
    // separately below.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--empleados")) s.empleados = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--anyos")) s.dias = int(args[i + 1].toInt() * 365.25);
        else if (args[i] == QLatin1String("--conservar")) conservar = args[i + 1];
    }
    s.disperso = args.contains(QLatin1String("--disperso"));
    QTemporaryDir carpeta;
    const QString ruta = conservar.isEmpty() ? carpeta.path() + QStringLiteral("/Bench.kvn") : conservar;
    // Any file already at the path is deleted, including one named with --conservar; the schema
    // must be loaded into a new database.
    QFile::remove(ruta);

    try {
        QElapsedTimer reloj;
        reloj.start();
        {
            // The inner block closes the building connection, so its large cache and its settings
            // without journal do not reach the measures, and the file has its final size when it
            // is printed.
            Database db(ruta, Database::Crear);
            construir(db, s);
        }
        std::printf("Empresa sintética%s: %d empleados, %d días, construida en %.1f s (%lld MB)\n",
                    s.disperso ? " dispersa (escrita empleado a empleado)" : "", s.empleados, s.dias, double(reloj.elapsed()) / 1000.0,
                    QFile(ruta).size() / (1024 * 1024));

        Database db(ruta);
        std::printf("  Turnos %lld, DtosTrabajados %lld, DiaEmple %lld, Incidencias %lld\n",
                    contar(db, "SELECT count(*) FROM Turnos"),
                    contar(db, "SELECT count(*) FROM DtosTrabajados"),
                    contar(db, "SELECT count(*) FROM DiaEmple"),
                    contar(db, "SELECT count(*) FROM Incidencias"));

        // The month is taken from the middle of the data: with the defaults, day 43831 + 1826 =
        // 45657 and the 30 after it.
        const int mes = kPrimerDia + s.dias / 2;
        const int finMes = mes + 30;
        // Starts 1825 days in and covers 365, so the data must reach 2190 days for the year to be
        // full; --anyos 6 gives 2191.
        const int anyo = kPrimerDia + 365 * 5;
        const int emple = s.empleados / 2;

        std::printf("\nUn mes, todos los empleados:\n");
        long long nTurnos = 0, nExtras = 0;
        // The row counts are taken inside the timed function, so they come from the last
        // repetition and both loaders' results are used.
        const Medida mesCarga = medir([&] {
            const TurnosPeriodo p = TurnosPeriodo::cargar(db, mes, finMes);
            const ExtrasPeriodo x = ExtrasPeriodo::cargar(db, mes, finMes);
            nTurnos = (long long)p.turnos().size();
            nExtras = (long long)x.extras().size();
        });
        imprimir("TurnosPeriodo + ExtrasPeriodo", mesCarga, nTurnos + nExtras);
        imprimir("  solo TurnosPeriodo", medir([&] { TurnosPeriodo::cargar(db, mes, finMes); }));
        long long filasMes = 0;
        const Medida mesSuelo = medir([&] { filasMes = lecturaDesnuda(db, mes, finMes, 0); });
        imprimir("lectura desnuda de las mismas filas (suelo)", mesSuelo, filasMes);
        // Compares medians: 1.00 would mean that building the objects costs nothing beyond reading
        // the rows.
        std::printf("  proporción carga / suelo: %.2f\n", mesCarga.mediana / mesSuelo.mediana);

        std::printf("\nUn año, un empleado:\n");
        const Medida anyoCarga = medir([&] {
            const TurnosPeriodo p =
                TurnosPeriodo::cargar(db, anyo, anyo + 364, FiltroEmpleados::uno(emple));
            const ExtrasPeriodo x =
                ExtrasPeriodo::cargar(db, anyo, anyo + 364, FiltroEmpleados::uno(emple));
            nTurnos = (long long)p.turnos().size();
            nExtras = (long long)x.extras().size();
        });
        imprimir("TurnosPeriodo + ExtrasPeriodo", anyoCarga, nTurnos + nExtras);
        long long filasAnyo = 0;
        const Medida anyoSuelo =
            medir([&] { filasAnyo = lecturaDesnuda(db, anyo, anyo + 364, emple); });
        imprimir("lectura desnuda de las mismas filas (suelo)", anyoSuelo, filasAnyo);

        std::printf("\nLimpieza de la empresa:\n");
        // Only these four tables are counted, so the number of removed rows printed below leaves
        // out what goes from others, such as Tramos.
        const long long antes = contar(db, "SELECT (SELECT count(*) FROM Turnos) +"
                                           " (SELECT count(*) FROM DtosTrabajados) +"
                                           " (SELECT count(*) FROM DiaEmple) +"
                                           " (SELECT count(*) FROM TiposDia)");
        // Runs once: the first pass removes the orphans, and a second would time a company already
        // cleaned. That case has its own line below, where repeating is possible.
        const Medida limpieza = medir([&] { BaseDatos::LimpiarEmpresa(db); }, 1);
        const long long despues = contar(db, "SELECT (SELECT count(*) FROM Turnos) +"
                                             " (SELECT count(*) FROM DtosTrabajados) +"
                                             " (SELECT count(*) FROM DiaEmple) +"
                                             " (SELECT count(*) FROM TiposDia)");
        imprimir("LimpiarEmpresa (con huérfanos)", limpieza, antes - despues);
        imprimir("LimpiarEmpresa (ya limpia)", medir([&] { BaseDatos::LimpiarEmpresa(db); }, 3));

        std::printf("\nPlanes de consulta:\n");
        planes(db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
