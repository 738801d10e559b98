#include "companyfiles/ExportarAccess.h"

#include "companyfiles/CausaFallo.h"
#include "companyfiles/EnlacesPrincipal.h"
#include "companyfiles/EsperaLarga.h"
#include "companyfiles/ManejoFicherosRutas.h"
#include "core/Globales.h"
#include "core/ManejoFicherosDialogos.h"
#include "core/UtilidadesTexto.h"
#include "core/clsErrores.h"
#include "platform/Database.h"
#include "platform/Disco.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Transaction.h"

#include <QFile>
#include <cerrno>
#include <QFileInfo>
#include <exception>

namespace {

// The export's tables, in the order of their relations, and its view.
const char* const EsquemaExportacion = R"sql(
CREATE TABLE Empleados (
    IdEmpleado    INTEGER CONSTRAINT IdEmpleado PRIMARY KEY AUTOINCREMENT, -- Clave de relación con la tabla Turnos
    Dpto          VARCHAR(50),
    Nombre        VARCHAR(50),
    Apellidos     VARCHAR(50),
    Apodo         VARCHAR(50) NOT NULL CHECK (Apodo <> ''),
    FechaNac      DATE,
    FechaAntig    DATE,
    Cese          DATE,
    Calle         VARCHAR(50),
    Ciudad        VARCHAR(50),
    DP            VARCHAR(50),
    Pais          VARCHAR(50),
    Tfno1         VARCHAR(50),
    Tfno2         VARCHAR(50),
    Email         VARCHAR(50),
    NumSegSocial  VARCHAR(50),
    Observaciones VARCHAR(250),
    TipoContrato  VARCHAR(50),
    RutaFoto      VARCHAR(250),
    Provincia     VARCHAR(50)
);
CREATE TABLE TiposTurno (
    TipoTurno VARCHAR(3),
    Nombre    VARCHAR(50),
    Desde     TIME,
    Hasta     TIME
);
CREATE TABLE Turnos (
    idTurno    INTEGER CONSTRAINT IdTurno PRIMARY KEY AUTOINCREMENT,
    IdEmpleado INTEGER,
    Dia        DATE,
    TipoTurno  VARCHAR(3) CHECK (TipoTurno <> ''),
    CONSTRAINT IdEmple FOREIGN KEY (IdEmpleado) REFERENCES Empleados (IdEmpleado)
        ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE TABLE DiasEmples (
    IdDiaEmple  INTEGER CONSTRAINT IdDiaEmple PRIMARY KEY AUTOINCREMENT,
    Dia         DATE,
    IdEmpleado  INTEGER,
    Comentarios TEXT,
    CONSTRAINT IdEmple2 FOREIGN KEY (IdEmpleado) REFERENCES Empleados (IdEmpleado)
        ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE TABLE Incidencias (
    IdIncidencias INTEGER CONSTRAINT IdIncidencias PRIMARY KEY AUTOINCREMENT,
    IdDiaEmple    INTEGER,
    Nombre        VARCHAR(50) CHECK (Nombre <> ''),
    Valor         REAL,
    CONSTRAINT IdDiaEmple FOREIGN KEY (IdDiaEmple) REFERENCES DiasEmples (IdDiaEmple)
        ON UPDATE CASCADE ON DELETE CASCADE
);
CREATE VIEW Consulta_Ejemplo AS
SELECT CAST(strftime('%Y', DiasEmples.Dia) AS INTEGER) AS Anyo, Empleados.Apodo,
       Incidencias.Nombre, Sum(Incidencias.Valor) AS Total
FROM Empleados INNER JOIN (DiasEmples INNER JOIN Incidencias
  ON DiasEmples.IdDiaEmple = Incidencias.IdDiaEmple) ON
  Empleados.IdEmpleado = DiasEmples.IdEmpleado
GROUP BY CAST(strftime('%Y', DiasEmples.Dia) AS INTEGER), Empleados.Apodo, Incidencias.Nombre
ORDER BY Empleados.Apodo;
)sql";

// Day numbers (day 0 = 30 December 1899, Julian day 2415018.5) as ISO dates,
// minutes after midnight as hh:mm.
#define FECHA(c) "date(" c " + 2415018.5)"
#define HORA(c)                                                                                    \
    "CASE WHEN " c " IS NULL THEN NULL ELSE printf('%02d:%02d', " c " / 60, " c " % 60) END"

struct Paso {
    const char* sql;
    int progreso;
};

const Paso PasosExportacion[] = {
    {"INSERT INTO exportacion.Empleados (IdEmpleado, Dpto, Nombre, Apellidos, Apodo, FechaNac, "
     "FechaAntig, Cese, Calle, Ciudad, DP, Pais, Tfno1, Tfno2, Email, NumSegSocial, "
     "Observaciones, TipoContrato, RutaFoto, Provincia) "
     "SELECT IdEmpleado, Dpto, Nombre, Apellidos, Apodo, " FECHA("FechaNac") ", " FECHA(
         "FechaAntig") ", " FECHA("Cese") ", Calle, Ciudad, DP, Pais, Tfno1, Tfno2, Email, "
                                          "NumSegSocial, Observaciones, TipoContrato, RutaFoto, "
                                          "Provincia FROM main.Empleados ORDER BY IdEmpleado",
     15},
    {"INSERT INTO exportacion.TiposTurno (TipoTurno, Nombre, Desde, Hasta) "
     "SELECT TiposDia.TipoDia, TiposDia.Nombre, " HORA("Tramos.Desde") ", " HORA(
         "Tramos.Hasta") " FROM main.TiposDia LEFT JOIN main.Tramos ON TiposDia.IdTipoDia = "
                         "Tramos.IdTipoDia ORDER BY TiposDia.IdTipoDia, Tramos.IdTramo",
     40},
    {"INSERT INTO exportacion.Turnos (idTurno, IdEmpleado, Dia, TipoTurno) "
     "SELECT Turnos.IdTurno, Turnos.IdEmpleado, " FECHA(
         "Turnos.Dia") ", TiposDia.TipoDia "
                       "FROM main.Turnos INNER JOIN main.TiposDia ON Turnos.IdTipoDia = "
                       "TiposDia.IdTipoDia "
                       "ORDER BY Turnos.IdTurno",
     60},
    {"INSERT INTO exportacion.DiasEmples (IdDiaEmple, Dia, IdEmpleado, Comentarios) "
     "SELECT IdDiaEmple, " FECHA("Dia") ", IdEmpleado, Notas FROM main.DiaEmple "
                                        "ORDER BY IdDiaEmple",
     80},
    {"INSERT INTO exportacion.Incidencias (IdIncidencias, IdDiaEmple, Nombre, Valor) "
     "SELECT Incidencias.IdIncidencias, Incidencias.IdDiaEmple, TipoIncidencia.Nombre, "
     "Incidencias.Valor FROM main.Incidencias INNER JOIN main.TipoIncidencia ON "
     "Incidencias.IdIncidencia = TipoIncidencia.IdIncidencia ORDER BY Incidencias.IdIncidencias",
     100},
};

#undef FECHA
#undef HORA

// The export file attached to the company's connection for the life of the
// scope, as a plain (unencrypted) database.
class Adjunta {
public:
    Adjunta(Database& db, const QString& ruta) : db_(db) {
        db_.prepare("ATTACH DATABASE ? AS exportacion KEY ''").bind(1, ruta).exec();
    }
    ~Adjunta() {
        try {
            db_.exec("DETACH DATABASE exportacion");
        } catch (...) {
        }
    }
    Adjunta(const Adjunta&) = delete;
    Adjunta& operator=(const Adjunta&) = delete;

private:
    Database& db_;
};

// The exception box of the export. When the export file could not be made
// or written, its description says why in the user's words; any other
// failure (of the data) keeps the engine's description.
void avisoFalloExportacion(const QString& ruta, const std::exception_ptr& error) {
    int codigo = 0;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const DbError& e) {
        codigo = -(e.codigoSqlite() & 0xff);
    } catch (...) {
    }
    constexpr int kSqliteReadOnly = 8, kSqliteIoErr = 10, kSqliteFull = 13, kSqliteCantOpen = 14;
    const bool deArchivo = codigo == -kSqliteReadOnly || codigo == -kSqliteIoErr ||
                           codigo == -kSqliteFull || codigo == -kSqliteCantOpen ||
                           glbErrores.ErrorNumber() == 75 ||
                           glbErrores.ErrorNumber() == DbCodigo::ArchivoNoEncontrado ||
                           glbErrores.ErrorNumber() == DbCodigo::SoloLectura ||
                           !ManejoFicheros::CausaEscritura(ruta, codigo).isEmpty();
    const QString descripcion =
        deArchivo
            ? ManejoFicheros::MensajeFallo(QStringLiteral("exportar los datos a"), ruta, codigo)
            : glbErrores.ErrorDescription();
    MsgBox(QStringLiteral("Excepción nº: ") + QString::number(glbErrores.ErrorNumber()) +
               QStringLiteral("\n") + descripcion +
               QStringLiteral("\n\nExcepción generada en el proceso de exportar a base de datos "
                              "SQLite.\nCompruebe la operación y consulte al fabricante si el "
                              "problema se repite."),
           Msg::OKOnly | Msg::Exclamation);
}

// The names the wait window gives the export's steps, in their order.
const char* const NombresPasos[] = {"empleados", "tipos de turno", "turnos", "días", "incidencias"};

} // namespace

namespace BaseDatos {

void CrearMDB(const QString& ruta) {
    ErrorScope scope("BaseDatos \\ CrearMDB");
    try {
        if (QFile::exists(ruta) && !QFile::remove(ruta))
            throw KvError(75, QStringLiteral("BaseDatos"),
                          QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
        Database db(ruta, Database::Crear);
        db.exec("PRAGMA journal_mode = DELETE");
        Transaction t(db);
        db.exec(EsquemaExportacion);
        t.commit();
    } catch (...) {
        manejarYRelanzar();
    }
}

void ExportarDatosMDB(const QString& ruta, const std::function<void(int)>& progreso,
                      const QString& nombre) {
    ErrorScope scope("BaseDatos \\ ExportarDatosMDB");
    try {
        const QString espere = QStringLiteral("Por favor, espere mientras se exportan los datos");
        ManejoFicheros::EsperaLarga espera(espere, QFileInfo(glbConexion.ruta()).size());
        ManejoFicheros::EsperaLarga::Seguimiento seguimiento(espera, glbConexion);
        if (progreso) progreso(10);
        espera.avance(10);
        Adjunta adjunta(glbConexion, ruta);
        int i = 0;
        for (const Paso& p : PasosExportacion) {
            espera.texto(espere + QStringLiteral("\nExportando ") +
                         QString::fromUtf8(NombresPasos[i++]) + QStringLiteral(" ..."));
            glbConexion.exec(p.sql);
            if (progreso) progreso(p.progreso);
            espera.avance(p.progreso);
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        glbErrores.ManejoError();
        avisoFalloExportacion(nombre.isEmpty() ? ruta : nombre, error);
        glbErrores.Relanzar();
    }
}

} // namespace BaseDatos

namespace Menus {

void ExportarMDB() {
    ErrorScope scope("Menus \\ ExportarMDB");
    if (!glbConexion.abierta()) {
        MsgBox(QStringLiteral("No se exportarán datos. No hay ninguna empresa abierta"),
               Msg::Information);
        return;
    }
    const QString ruta = ManejoFicheros::DialogoArchivo(
        true, QStringLiteral("Guardar Kavrelo en Base de Datos SQLite"),
        QStringLiteral("Base de datos SQLite (*.db)"), QStringLiteral("*.db"),
        QStringLiteral("db"));
    if (ruta.isEmpty()) {
        Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
        return;
    }
    EnlacesPrincipal::RelojArena reloj;
    // Written beside the file it replaces and put in its place whole: a
    // failure leaves an older file of that name as it was.
    const QString nuevo = ruta + QStringLiteral(".kavrelo-tmp");
    const auto quitarNuevo = [&] {
        QFile::remove(nuevo + QStringLiteral("-journal"));
        QFile::remove(nuevo);
    };
    try {
        BaseDatos::CrearMDB(nuevo);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        glbErrores.ManejoError();
        avisoFalloExportacion(ruta, error);
        quitarNuevo();
        return;
    }
    // A failure is said and logged inside.
    if (intentar([&] { BaseDatos::ExportarDatosMDB(nuevo, {}, ruta); }) && !Disco::reemplazar(nuevo, ruta))
        MsgBox(ManejoFicheros::MensajeFallo(QStringLiteral("exportar los datos a"), ruta, errno),
               Msg::Exclamation);
    quitarNuevo();
}

} // namespace Menus
