// Times the annual grid's fill of one employee's year on a company built by
// kvbench --conservar RUTA, twice: the file as it is, and a scattered copy
// whose Turnos and DtosTrabajados were written again, in shuffled order, into
// fresh tables with their indexes rebuilt (as years of edits leave them).
//   anualbench RUTA CARPETA_TEMPORAL
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/clsErrores.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/annual/ImpresionAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "printing/DestinoImpresion.h"
#include "grids/annual/RellenoAnual.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "Medicion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <sys/resource.h>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

// The columns of one of the two fixed tables, but those given.
QStringList columnas(Database& db, const char* tabla, const QStringList& saltar) {
    QStringList c;
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(tabla)));
    while (s.step())
        if (!saltar.contains(s.getText(1))) c << s.getText(1);
    return c;
}

// Returns the CREATE statements of one kind ("table", "index" or "trigger") that belong to a
// table, as SQLite stored them. Indexes SQLite makes by itself for UNIQUE or PRIMARY KEY have a
// null sql; they are skipped here and come back with the table's own CREATE.
QStringList ddl(Database& db, const char* tipo, const QString& tabla) {
    QStringList r;
    Statement s = db.prepare("SELECT sql FROM sqlite_master WHERE type = ? AND tbl_name = ? AND sql IS NOT NULL");
    // Parameters count from 1, while the fields read by getText count from 0.
    s.bind(1, QString::fromLatin1(tipo)).bind(2, tabla);
    while (s.step()) r << s.getText(0);
    return r;
}

// Rewrites Turnos (new ids in random order) and DtosTrabajados (shuffled,
// mapped to the new ids) into fresh tables; indexes and triggers rebuilt.
void dispersar(Database& db) {
    // The definitions and column lists must be read before the renames below, because ALTER TABLE
    // rewrites the stored SQL with the new name.
    const QStringList tablas{QStringLiteral("Turnos"), QStringLiteral("DtosTrabajados")};
    QStringList crear, indices;
    for (const QString& t : tablas) {
        crear << ddl(db, "table", t);
        indices << ddl(db, "index", t) << ddl(db, "trigger", t);
    }
    // IdTurno is left out because its new value comes from Mapa. IdDtoTrabajado is left out too,
    // so its old values are not carried over.
    const QString colsT = columnas(db, "Turnos", {QStringLiteral("IdTurno")}).join(QLatin1Char(','));
    const QString colsD =
        columnas(db, "DtosTrabajados", {QStringLiteral("IdTurno"), QStringLiteral("IdDtoTrabajado")})
            .join(QLatin1Char(','));
    db.exec("PRAGMA foreign_keys = OFF");
    // With this on and foreign keys off, a rename leaves the REFERENCES clauses of other tables
    // alone, so they keep naming Turnos and not TurnosViejo.
    db.exec("PRAGMA legacy_alter_table = ON");
    // One transaction makes the rewrite all or nothing, and avoids a separate commit for each
    // statement.
    db.exec("BEGIN");
    db.exec("ALTER TABLE Turnos RENAME TO TurnosViejo");
    db.exec("ALTER TABLE DtosTrabajados RENAME TO DtosViejo");
    for (const QString& i : indices) {
        // The renamed tables keep their indexes under the old names.
        const QString nombre = i.section(QLatin1Char(' '), 2, 2);
        // The names must be free before the same statements run again at the end. In "CREATE INDEX
        // Ix ON Turnos" the words count from 0, so word 2 is Ix. With the triggers gone, the copy
        // below fires none of them.
        db.exec(QStringLiteral("DROP %1 IF EXISTS %2")
                    .arg(i.startsWith(QLatin1String("CREATE TRIGGER"), Qt::CaseInsensitive) ? "TRIGGER" : "INDEX", nombre));
    }
    for (const QString& c : crear) db.exec(c);
    // Nuevo is the rowid, so SQLite numbers it 1, 2, 3... as rows arrive. The old ids arrive
    // shuffled, which pairs each new id with a random old one: old shift 4711 may become shift 1.
    db.exec("CREATE TEMP TABLE Mapa (Nuevo INTEGER PRIMARY KEY, Viejo INTEGER)");
    db.exec("INSERT INTO Mapa (Viejo) SELECT IdTurno FROM TurnosViejo ORDER BY random()");
    // Both column lists keep the same order, so the values match by position. The replace puts the
    // alias on every name after the first: "A,B" becomes "t.A,t.B".
    db.exec(QStringLiteral("INSERT INTO Turnos (IdTurno,%1) SELECT Mapa.Nuevo,%2 FROM Mapa JOIN TurnosViejo"
                           " t ON t.IdTurno = Mapa.Viejo ORDER BY Mapa.Nuevo")
                .arg(colsT, QStringLiteral("t.") + QString(colsT).replace(QLatin1String(","), QLatin1String(",t."))));
    // The join translates each IdTurno to its new number, so a row still belongs to the same
    // shift. Being an inner join, it copies no row whose shift is missing from Mapa.
    db.exec(QStringLiteral("INSERT INTO DtosTrabajados (IdTurno,%1) SELECT Mapa.Nuevo,%2 FROM DtosViejo d"
                           " JOIN Mapa ON Mapa.Viejo = d.IdTurno ORDER BY random()")
                .arg(colsD, QStringLiteral("d.") + QString(colsD).replace(QLatin1String(","), QLatin1String(",d."))));
    // The old tables can go only now, since both inserts read from them or from the map built on
    // them.
    db.exec("DROP TABLE TurnosViejo");
    db.exec("DROP TABLE DtosViejo");
    db.exec("DROP TABLE Mapa");
    // The stored text runs unchanged because the new tables carry the original names. Created
    // after the rows, each index is built once over the full table.
    for (const QString& i : indices) db.exec(i);
    db.exec("COMMIT");
    db.exec("ANALYZE");
}

// Needs glbColEmpl filled by abrir and not empty, since its size is the divisor that picks the
// employee. Each mode makes 26 fills, the first unmeasured, and the median is the 13th of the 25
// sorted times.
void medirAnual(const char* titulo) {
    const int anyo = 2025;
    std::vector<int> empleados;
    for (const auto& [clave, fila] : glbColEmpl) empleados.push_back(clave.toInt());
    std::printf("%s (%zu empleados, año %d):\n", titulo, empleados.size(), anyo);
    ModeloAnual modelo;
    // Shared by all the modes, so it keeps counting between them. The prime step 7919 spreads the
    // picks: with 1,000 employees the positions are 0, 919, 838, 757... and none repeats until all
    // have been used.
    std::size_t k = 0;
    for (int color : {0, 2, 3}) {
        const Medicion::Medida m = Medicion::medir(
            [&] {
                // A different employee each run: no page of the last one helps.
                const int emp = empleados[(k++ * 7919) % empleados.size()];
                // The measured time covers both the reading and calculation of the year and
                // handing it to the model.
                modelo.ponerDatos(Anual::rellenar(glbConexion, {emp, anyo, 0, color}));
            },
            25, true);
        const QByteArray que = QByteArray("relleno del año de un empleado, modo de color ") +
                               QByteArray::number(color);
        Medicion::imprimir(que.constData(), m);
    }
    // The third value of the request is 1 here and 0 in the colour modes. The counter goes on from
    // 78, after three modes of 26 fills.
    const Medicion::Medida inc = Medicion::medir(
        [&] {
            const int emp = empleados[(k++ * 7919) % empleados.size()];
            modelo.ponerDatos(Anual::rellenar(glbConexion, {emp, anyo, 1, 0}));
        },
        25, true);
    Medicion::imprimir("relleno en modo incidencia", inc);
}

// On Linux ru_maxrss is in kB. It is a high-water mark of the whole process and never goes down,
// so only the growth between two readings tells anything.
long picoKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Every employee's year printed to one PDF: pages per second, and the peak
// memory before and after (it must not grow with the number of pages).
void imprimirTodos(const QString& carpeta) {
    Anual::TrabajoImpresion t;
    for (const auto& [clave, fila] : glbColEmpl) t.empleados.push_back(clave.toInt());
    t.anyo = 2025;
    t.leyenda = 1;
    t.nombreEmpresa = QStringLiteral("Grande");
    // Prints the first n employees, or all if there are fewer. It works on a copy of the job, so
    // the shortened list does not reach the next call.
    const auto una = [&](std::size_t n) {
        Anual::TrabajoImpresion parte = t;
        parte.empleados.resize(std::min(n, t.empleados.size()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(carpeta + QStringLiteral("/anual.pdf"));
        printer.setPageOrientation(QPageLayout::Landscape);
        DestinoImpresora d(printer, 100);
        d.setFontSize(8.25);
        QElapsedTimer reloj;
        reloj.start();
        Anual::ImprimirAnual(d, glbConexion, parte);
        const double s = double(reloj.nsecsElapsed()) / 1e9;
        std::printf("  %zu empleados: %d páginas en %.2f s, %.1f páginas/s, memoria pico %ld kB\n",
                    parte.empleados.size(), d.Paginas(), s, d.Paginas() / s, picoKb());
    };
    std::printf("Imprimir todos los empleados a PDF (leyenda bajo el cuadro):\n");
    // The small job goes first to set the memory peak that the full one is compared with; in the
    // other order the peak would already be at its highest.
    una(100);
    una(t.empleados.size());
    QFile::remove(carpeta + QStringLiteral("/anual.pdf"));
}

// Used for the original and again for the copy, so the program's global collections are loaded
// anew for the company now open.
void abrir(const QString& ruta) {
    glbConexion.abrir(ruta);
    Fechas::FestivosAMatriz();
    Utilidades::NuevaColEmpl();
    Utilidades::NuevaColIncid();
    BaseDatos::ActualizaVacios();
}

} // namespace

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: anualbench RUTA CARPETA_TEMPORAL\n");
        return 2;
    }
    try {
        const QString copia = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/anual_dispersa.kvn");
        abrir(QString::fromLocal8Bit(argv[1]));
        medirAnual("Tal como está");
        imprimirTodos(QString::fromLocal8Bit(argv[2]));
        // Closed before copying, because QFile::copy takes only the file itself and not what an
        // open connection may still hold outside it.
        glbConexion.cerrar();
        // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(copia);
        QFile::copy(QString::fromLocal8Bit(argv[1]), copia);
        abrir(copia);
        if (argc > 3) return 0; // the printing only
        // Run once and without a warm-up, since it changes the file; median and best are then the
        // same number. It must only run with the copy open, as the first half works directly on
        // the file given.
        Medicion::Medida t = Medicion::medir([&] { dispersar(glbConexion); }, 1, false);
        Medicion::imprimir("copia dispersa (Turnos y DtosTrabajados reescritos al azar)", t);
        medirAnual("Copia dispersa");
        glbConexion.cerrar();
        QFile::remove(copia);
    } catch (...) {
        // Turns whatever was thrown into a KvError, so that every kind of failure prints a
        // description and ends with code 1.
        const KvError e = clsErrores::desdeExcepcion(std::current_exception());
        std::fprintf(stderr, "fallo: %s\n", qPrintable(e.descripcion()));
        return 1;
    }
    return 0;
}
