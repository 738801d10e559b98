/*
 * Decides whether a database is a company file the program can use and brings older formats up to
 * date in place. VersionEmpresa classifies the file by its schema; comprobar accepts the current
 * format, refuses foreign or newer files and, once the user agrees, runs convertir and
 * convertirColores as needed. Each of those commits its own transaction, with the new version
 * stamp inside it. The public functions differ in where the key comes from, whether they open the
 * file themselves, and whether a failure is raised or becomes a notice and false.
 */
#include "companyfiles/VersionEmpresa.h"

#include "companyfiles/BaseDatosCompactar.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "core/clsErrores.h"
#include "core/clsProgressBar.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QFile>
#include <QSet>
#include <limits>
#include <utility>

namespace {

constexpr int ContextoAyudaConvertir = 1033;

// The key a compaction needs to reopen the file; nullopt when it is not known.
using ClaveOpcional = std::optional<QString>;

// The wait window for the life of the conversion, whatever the file's size.
class Espera {
public:
    Espera() {
        espera_.emplace(QStringLiteral("Compactando y convirtiendo los datos. Espere, pues el "
                                       "proceso puede ser largo."),
                        std::numeric_limits<qint64>::max());
        espera_->reservarBarra(); // the conversion's own steps move it
    }
    void avance(int porcentaje) {
        if (espera_) espera_->avance(porcentaje);
    }
    // Unloads the window before a failure is passed on.
    void cerrar() noexcept { espera_.reset(); }

private:
    // Optional so that cerrar can destroy the window while this object still lives; avance does
    // nothing after that.
    std::optional<ManejoFicheros::EsperaLarga> espera_;
};

// The shared connection is recognised by address and uses the open company's password. For another
// connection, a plain SQLite header means an empty key, while an encrypted file gives nullopt,
// which makes compactar skip it.
ClaveOpcional claveConocida(Database& db) {
    if (&db == &glbConexion) return glbPwdEmpresa;
    if (BaseDatos::EsArchivoSQLite(db.ruta())) return QString();
    return std::nullopt;
}

// Compacts the file before it is converted. Skipped when its key is not known
// or the caller holds a transaction on the connection (the compaction closes
// it). The compaction reports its own failures and never raises; its outcome
// does not stop the conversion.
void compactar(Database& db, const ClaveOpcional& clave) {
    if (!clave || db.enTransaccion()) return;
    BaseDatos::CompactaDB(db, false, *clave);
}

// The program's tables, in any format; SQLite's own bookkeeping tables too.
const QSet<QString>& tablasConocidas() {
    // Names are in lower case because EsquemaEmpresaValido lowers the catalogue's names before
    // looking them up. A table missing from this set makes the whole file count as no company.
    static const QSet<QString> t = {
        QStringLiteral("empleados"),       QStringLiteral("cursos"),
        QStringLiteral("tiposdia"),        QStringLiteral("tramos"),
        QStringLiteral("turnos"),          QStringLiteral("dtostrabajados"),
        QStringLiteral("departamentos"),   QStringLiteral("diaemple"),
        QStringLiteral("tipoincidencia"),  QStringLiteral("incidencias"),
        QStringLiteral("festivos"),        QStringLiteral("opciones"),
        QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1")};
    return t;
}

const QString VistaEmpresa = QStringLiteral("turnosempleados");

bool existeTabla(Database& db, const char* tabla) {
    Statement s = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                             "COLLATE NOCASE");
    s.bind(1, tabla);
    return s.step();
}

bool existeColumna(Database& db, const char* tabla, const char* columna) {
    Statement s = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(tabla)));
    while (s.step())
        if (s.getText(1).compare(QLatin1String(columna), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// SQLite keeps user_version under the transaction, so a rollback takes the stamp back along with
// the tables.
void ponerVersion(Database& db, int version) {
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// Turnos without its old comment column; the view over it is dropped and
// made again from its own stored definition.
void rehacerTurnosSinNotas(Database& db) {
    QString vista;
    {
        // The inner block destroys this statement before the schema changes, so no read of
        // sqlite_master is left pending.
        Statement s = db.prepare(
            "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'TurnosEmpleados'");
        if (s.step()) vista = s.getText(0);
    }
    // Between the DROP and the RENAME below there is no Turnos, and SQLite can refuse a rename
    // while a view names a missing table.
    if (!vista.isEmpty()) db.exec("DROP VIEW TurnosEmpleados");
    // Dropping Turnos also deletes its sequence row, so the counter is read first. The copy only
    // raises the new counter to the highest IdTurno present: with ids up to 50 and an old counter
    // of 80, max(50, 80) restores 80, the next shift gets 81 and ids of deleted shifts are not
    // reused.
    const QVariant secuencia = db.valor("SELECT seq FROM sqlite_sequence WHERE name = 'Turnos'");
    db.exec("CREATE TABLE Turnos_nuevo ("
            "IdTurno INTEGER PRIMARY KEY AUTOINCREMENT,"
            "IdEmpleado INTEGER NOT NULL REFERENCES Empleados (IdEmpleado)"
            " ON UPDATE CASCADE ON DELETE CASCADE,"
            "Dia INTEGER NOT NULL,"
            "IdTipoDia INTEGER)");
    db.exec("INSERT INTO Turnos_nuevo (IdTurno, IdEmpleado, Dia, IdTipoDia) "
            "SELECT IdTurno, IdEmpleado, Dia, IdTipoDia FROM Turnos");
    db.exec("DROP TABLE Turnos");
    db.exec("ALTER TABLE Turnos_nuevo RENAME TO Turnos");
    // Index names are unique across the database, so these are made only after the old table has
    // gone with its own indexes.
    db.exec("CREATE INDEX idxTurnosEmpleDia ON Turnos (IdEmpleado, Dia);"
            "CREATE INDEX idxTurnosDia ON Turnos (Dia);"
            "CREATE INDEX idxTurnosTipo ON Turnos (IdTipoDia)");
    if (!secuencia.isNull())
        db.prepare("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = 'Turnos'")
            .bind(1, secuencia)
            .exec();
    if (!vista.isEmpty()) db.exec(vista);
}

// Version 2 to 3: the shift-type colours (the four absence types get theirs)
// and the province of the employees, each when missing.
void convertirColores(Database& db) {
    Transaction t(db);
    if (!existeColumna(db, "TiposDia", "Color")) {
        // Existing rows start at 0, then the four pairs of id and colour are applied; an id that
        // is absent simply updates no row. This runs only when the column was missing, so colours
        // already stored are kept.
        db.exec("ALTER TABLE TiposDia ADD COLUMN Color INTEGER DEFAULT 0");
        const int colores[][2] = {{1, 4259584}, {2, 65535}, {3, 16744703}, {4, 4227327}};
        Statement s = db.prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?");
        for (const auto& c : colores) {
            s.bindAll(c[1], c[0]).exec();
            s.reset();
        }
    }
    if (!existeColumna(db, "Empleados", "Provincia"))
        db.exec("ALTER TABLE Empleados ADD COLUMN Provincia TEXT");
    ponerVersion(db, 3);
    t.commit();
}

bool preguntarConversion() {
    return MsgBox(QStringLiteral("Está intentando abrir un archivo de Kavrelo con formato "
                                 "antiguo. \n¿Quiere convertirlo al formato actual?"),
                  Msg::YesNo | Msg::Question) == Msg::Yes;
}

// Set when the open sequence's check refuses the file; taken by the open
// command, which then leaves the program without a company.
bool& rechazoApertura() {
    static bool r = false;
    return r;
}

} // namespace

namespace BaseDatos {

// The header is 15 characters plus a zero byte; the explicit 16 keeps that zero in the comparison.
// A file that is shorter or cannot be opened gives false.
bool EsArchivoSQLite(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A necessary test, not a proof: the size must be a non-zero multiple of 1024 and the first 64
// bytes must hold a non-text one. 4096 bytes can pass; 1500 cannot, as 476 are left over. A plain
// SQLite file can pass too, because of the zero byte in its header.
bool PuedeSerEmpresaCifrada(const QString& ruta) {
    constexpr qint64 kPagina = 1024;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 tamano = f.size();
    if (tamano < kPagina || tamano % kPagina != 0) return false;
    // An encrypted file starts with random bytes, never with 64 of text.
    const QByteArray inicio = f.read(64);
    for (const char c : inicio) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u >= 0x7f) && c != '\n' && c != '\r' && c != '\t') return true;
    }
    return false;
}

// Works as a list of what is allowed: the first unknown object refuses the file.
bool EsquemaEmpresaValido(Database& db) {
    Statement s = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master");
    bool empleados = false;
    bool tiposDia = false;
    while (s.step()) {
        const QString tipo = s.getText(0);
        const QString nombre = s.getText(1).toLower();
        const QString tabla = s.getText(2).toLower();
        if (tipo == QLatin1String("table")) {
            // sqlite_master lists virtual tables as type "table"; only their SQL text tells them
            // apart.
            if (s.getText(3).trimmed().startsWith(QLatin1String("CREATE VIRTUAL"),
                                                  Qt::CaseInsensitive))
                return false;
            if (!tablasConocidas().contains(nombre)) return false;
            empleados = empleados || nombre == QLatin1String("empleados");
            tiposDia = tiposDia || nombre == QLatin1String("tiposdia");
        } else if (tipo == QLatin1String("index")) {
            // An index is judged by the table it belongs to, since its own name may be anything,
            // automatic ones included.
            if (!tablasConocidas().contains(tabla)) return false;
        } else if (tipo == QLatin1String("view")) {
            if (nombre != VistaEmpresa) return false;
        } else {
            return false; // triggers and anything else
        }
    }
    // Only these two are required, because older formats lack some of the others. An empty
    // database fails here.
    return empleados && tiposDia;
}

// Returns 0 for no company, a newer stamp as it is, or else the format found. A file stamped 2
// whose Turnos still has Notas counts as 1, so it gets the full conversion.
int VersionEmpresa(Database& db) {
    if (!EsquemaEmpresaValido(db)) return 0;
    // The stamp only tells a newer program's file; the format itself is
    // read from the tables and columns, whatever the stamp says.
    const int sello = db.valor("PRAGMA user_version").toInt();
    if (sello > VersionActual) return sello;
    const bool tablasDia = existeTabla(db, "DiaEmple") && existeTabla(db, "TipoIncidencia") &&
                           existeTabla(db, "Incidencias") && !existeColumna(db, "Turnos", "Notas");
    if (!tablasDia) return 1;
    return existeColumna(db, "TiposDia", "Color") ? VersionActual : 2;
}

} // namespace BaseDatos

namespace {

void convertir(Database& db, const ClaveOpcional& clave);

bool comprobar(Database& db, const ClaveOpcional& clave) {
    using namespace BaseDatos;
    ErrorScope scope("BaseDatos \\ ComprobarVersion");
    try {
        const int version = VersionEmpresa(db);
        if (version == VersionActual) return true;
        if (version <= 0 || version > VersionActual) return false;
        if (!preguntarConversion()) return false;
        {
            EnlacesPrincipal::RelojArena reloj;
            // Format 1 takes both steps, format 2 only the second. As each commits by itself, a
            // failure in convertirColores leaves a valid format 2 file, and the next check resumes
            // from there.
            if (version < 2) convertir(db, clave);
            convertirColores(db);
        }
        Varios::Sonido(0);
        return true;
    } catch (...) {
        manejarYRelanzar();
    }
}

void convertir(Database& db, const ClaveOpcional& clave) {
    ErrorScope scope("BaseDatos \\ ConvertirVersion");
    // Declared outside the try so that the handler can still close it.
    Espera espera;
    try {
        // Must come before the Transaction: compactar does nothing while the connection is in one.
        compactar(db, clave);
        espera.avance(10);
        Transaction t(db);
        if (!existeTabla(db, "DiaEmple"))
            db.exec("CREATE TABLE DiaEmple ("
                    "IdDiaEmple INTEGER PRIMARY KEY AUTOINCREMENT,"
                    "IdEmpleado INTEGER NOT NULL CONSTRAINT FKDiaEmpleEmpleados"
                    " REFERENCES Empleados (IdEmpleado) ON UPDATE CASCADE ON DELETE CASCADE,"
                    "Dia INTEGER NOT NULL,"
                    "Notas TEXT,"
                    "Color INTEGER);"
                    "CREATE INDEX idxIdEmple ON DiaEmple (IdEmpleado, Dia);"
                    "CREATE INDEX idxDia ON DiaEmple (Dia)");
        espera.avance(15);
        // Noted before the table is created, since afterwards existeTabla would be true in either
        // case. A table that was already there gets no starter row, which could clash with the
        // unique index on Nombre.
        const bool sembrar = !existeTabla(db, "TipoIncidencia");
        if (sembrar)
            db.exec("CREATE TABLE TipoIncidencia ("
                    "IdIncidencia INTEGER PRIMARY KEY AUTOINCREMENT,"
                    "Nombre TEXT NOT NULL,"
                    "Uds TEXT,"
                    "Contabilizar INTEGER DEFAULT 0,"
                    "Nocturna INTEGER DEFAULT 0,"
                    "Estadisticas INTEGER DEFAULT 0);"
                    "CREATE UNIQUE INDEX idxNombre ON TipoIncidencia (Nombre COLLATE NOCASE)");
        espera.avance(30);
        if (!existeTabla(db, "Incidencias"))
            db.exec("CREATE TABLE Incidencias ("
                    "IdIncidencias INTEGER PRIMARY KEY AUTOINCREMENT,"
                    "IdDiaEmple INTEGER NOT NULL CONSTRAINT FKIncidenciasDiaEmple"
                    " REFERENCES DiaEmple (IdDiaEmple) ON UPDATE CASCADE ON DELETE CASCADE,"
                    "IdIncidencia INTEGER NOT NULL CONSTRAINT FKIncidenciasTipoIncidencia"
                    " REFERENCES TipoIncidencia (IdIncidencia) ON UPDATE CASCADE"
                    " ON DELETE CASCADE,"
                    "Valor REAL DEFAULT 0);"
                    "CREATE INDEX idxIdDiaEmple ON Incidencias (IdDiaEmple);"
                    "CREATE INDEX idxIdIncidencia ON Incidencias (IdIncidencia)");
        espera.avance(50);
        if (sembrar) db.exec("INSERT INTO TipoIncidencia (Nombre, Uds) VALUES ('Hs Extra', 'Hs')");
        espera.avance(60);
        if (existeColumna(db, "Turnos", "Notas")) {
            // Saves the comments before rehacerTurnosSinNotas drops their column. length(NULL) is
            // NULL, so both NULL and empty comments are left out: shifts with 'x', '' and NULL
            // produce one DiaEmple row.
            db.exec("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) "
                    "SELECT IdEmpleado, Dia, Notas FROM Turnos WHERE length(Notas) > 0 "
                    "ORDER BY IdTurno");
        }
        espera.avance(70);
        if (existeColumna(db, "Turnos", "Notas")) rehacerTurnosSinNotas(db);
        espera.avance(80);
        ponerVersion(db, 2);
        t.commit();
        espera.avance(90);
    } catch (...) {
        // logged first, the window unloaded, then raised again as logged (the
        // transaction has already rolled back)
        glbErrores.ManejoError();
        espera.cerrar();
        glbErrores.Relanzar();
    }
}

// A refused format, the user's No and an exception all end the same way: the notice and false.
bool comprobarEmpresa(Database& db, const QString& ruta, const ClaveOpcional& clave) {
    bool ok = false;
    try {
        ok = comprobar(db, clave);
    } catch (...) {
        ok = false; // already logged by the check
    }
    if (!ok) BaseDatos::AvisoNoConvertible(ruta);
    return ok;
}

} // namespace

namespace BaseDatos {

void AvisoNoConvertible(const QString& ruta) {
    MsgBox(QStringLiteral("No es posible convertir ") + ruta, Msg::Exclamation | Msg::HelpButton,
           {}, ContextoAyudaConvertir);
}

bool TomarRechazoApertura() {
    // Reads and clears in one step, so a refusal is reported once.
    return std::exchange(rechazoApertura(), false);
}

// Unlike ComprobarVersionEmpresa, shows no notice, leaves the refusal flag alone and lets a logged
// failure reach the caller.
bool ComprobarVersion(Database& db) {
    return comprobar(db, claveConocida(db));
}

// A key given here counts as known even when empty, so the compaction is not skipped for want of
// one.
bool ComprobarVersion(Database& db, const QString& clave) {
    return comprobar(db, clave);
}

// Runs only the step to format 2 and asks nothing; the colours are added through comprobar.
void ConvertirVersion(Database& db) {
    convertir(db, claveConocida(db));
}

void ConvertirVersion(Database& db, const QString& clave) {
    convertir(db, clave);
}

bool ComprobarVersionEmpresa(Database& db, const QString& ruta) {
    const bool ok = comprobarEmpresa(db, ruta, claveConocida(db));
    // Set on success too, which clears a refusal nobody took.
    rechazoApertura() = !ok;
    return ok;
}

bool ComprobarVersionArchivo(const QString& ruta, const QByteArray& clave) {
    ErrorScope scope("BaseDatos \\ ComprobarVersionArchivo");
    // Without a key only a plain SQLite file can be opened; a missing or unreadable one also stops
    // here.
    if (clave.isEmpty() && !EsArchivoSQLite(ruta)) {
        AvisoNoConvertible(ruta);
        return false;
    }
    Database db;
    try {
        db.abrir(ruta, Database::LecturaEscritura, clave);
    } catch (...) {
        manejarYSeguir();
        AvisoNoConvertible(ruta);
        return false;
    }
    // The key is passed explicitly because claveConocida would give nullopt for an encrypted file
    // on this local connection. comprobarEmpresa catches whatever the check raises, so a failed
    // check still reaches borrarTexto.
    QString k = QString::fromUtf8(clave);
    const bool ok = comprobarEmpresa(db, ruta, k);
    borrarTexto(k);
    return ok;
}

} // namespace BaseDatos
