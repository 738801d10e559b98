/*
 * Exercises the database viewer at two levels: the data layer that opens a file, lists its tables
 * and imports a filtered column, and the windows built on top of it. The fixture writes a plain
 * and an encrypted database from SQL for each test, then tests call abrir before anything else on
 * the data object. In window tests, installed responders stand in for the file and key dialogs,
 * and messages are read back through EntornoAbx. Imported values travel as texts with a Spanish
 * decimal comma, together with a flag telling whether some were left out.
 */
#include "EntornoAbx.h"
#include "calculator/EleccionArchivo.h"
#include "calculator/EtiquetaEnlace.h"
#include "calculator/Estadisticas.h"
#include "calculator/InfBdd.h"
#include "calculator/InfBddDatos.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QLocale>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

using namespace abx;
using Filtro = InfBddDatos::Filtro;

namespace {

// Builds a database file from SQL, encrypted when a key is given.
void crear(const QString& ruta, const char* sql, const QByteArray& clave = {}) {
    // A file left from an earlier run would make the CREATE TABLE statements fail.
    QFile::remove(ruta);
    sqlite3* db = nullptr;
    // A fatal assertion returns only from this function; the caller carries on, and its later
    // abrir would then fail.
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    // Kavrelo's own collation, which the viewer does not know.
    sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
        // SQLite passes byte lengths and does not promise terminated texts, so both strings are
        // built with their length. The collation has to be registered before the SQL runs, since
        // CREATE TABLE refuses a collation name it does not know.
        return QString::fromUtf8(static_cast<const char*>(a), la).compare(QString::fromUtf8(static_cast<const char*>(b), lb),
                                                                          Qt::CaseInsensitive);
    });
    // The key must be set before the first statement touches the file; afterwards the pages would
    // already be written in clear.
    if (!clave.isEmpty()) sqlite3_key_v2(db, "main", clave.constData(), static_cast<int>(clave.size()));
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message is allocated by sqlite3_exec and must go back through sqlite3_free, which
    // accepts null when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Shaped like Kavrelo's database export: ISO date texts, keys, a view.
const char* kExportacion = R"(
CREATE TABLE Empleados (
    IdEmpleado INTEGER CONSTRAINT IdEmpleado PRIMARY KEY AUTOINCREMENT,
    Apodo TEXT, FechaNac DATE, Activo BOOLEAN, Foto BLOB, Horas REAL, Nota TEXT);
CREATE TABLE "raro ""x""" (a INTEGER);
CREATE TABLE Incidencias (IdIncidencias INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT COLLATE ES, Valor REAL);
CREATE VIEW Consulta_Ejemplo AS SELECT Apodo FROM Empleados;
INSERT INTO Empleados (Apodo, FechaNac, Activo, Foto, Horas, Nota) VALUES
  ('Ana', '1980-01-05', 1, x'00', 10, '5'),
  ('O''Brien', '1975-03-02', 0, NULL, 20.5, '15%'),
  ('50% off', '1990-12-31', 1, NULL, 3, 'a_b'),
  ('Luis', '2000-06-01', 0, NULL, NULL, 'x'),
  ('Eva', NULL, 1, NULL, 5, '25');
INSERT INTO Incidencias (Nombre, Valor) VALUES ('Horas extra', 2), ('horas EXTRA', 3), ('Guardia', 7);
)";

// Shaped like an encrypted company file: day numbers, minutes.
const char* kEmpresa = R"(
CREATE TABLE Turnos (IdTurno INTEGER PRIMARY KEY AUTOINCREMENT, IdEmpleado INTEGER NOT NULL, Dia INTEGER NOT NULL, IdTipoDia INTEGER);
CREATE TABLE Tramos (IdTramo INTEGER PRIMARY KEY AUTOINCREMENT, IdTipoDia INTEGER NOT NULL, Desde INTEGER NOT NULL, Hasta INTEGER NOT NULL);
INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (1, 45292, 5), (1, 45293, 6), (2, 45294, 5);
INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (5, 480, 900), (6, 900, 1320);
)";

// Gives each test fresh copies of both databases and a closed data object; a test chooses which
// file to open. The window tests leave datos unused and let the windows open the file themselves.
class Visor : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        carpeta = EntornoAbx::carpetaPrueba();
        exportacion = carpeta + QStringLiteral("/exportacion.db");
        empresa = carpeta + QStringLiteral("/empresa.kvn");
        crear(exportacion, kExportacion);
        // The key contains an apostrophe on purpose: it has to survive whatever quoting the
        // opening code applies.
        crear(empresa, kEmpresa, "s3cr'eto");
    }
    void TearDown() override {
        // Both responders are static, and some tests install lambdas that refer to their own
        // locals or to the fixture. Clearing them here keeps a later test from calling into
        // destroyed objects.
        InfBdd::ponerRespondedorClave({});
        EleccionArchivo::ponerRespondedor({});
    }
    InfBddDatos::Importacion importar(const QString& columna, Filtro f = {}, const QString& tabla = QStringLiteral("Empleados")) {
        // Needs an earlier successful datos.abrir. The default filter is the inactive one, so
        // passing only a column imports it whole.
        return datos.importar(tabla, columna, f);
    }
    // As the cases below show, criterion 0 keeps values below a limit, 1 values above it, 2 those
    // between two limits with both included, 3 equal ones and 4 texts containing the value.
    // superior matters only for criterion 2.
    static Filtro filtro(const char* campo, int criterio, const char* valor, const char* superior = "") {
        Filtro f;
        f.activo = true;
        f.campo = QString::fromUtf8(campo);
        f.criterio = criterio;
        f.valor = QString::fromUtf8(valor);
        f.superior = QString::fromUtf8(superior);
        return f;
    }
    QString carpeta, exportacion, empresa;
    InfBddDatos datos;
};

} // namespace

TEST_F(Visor, TablasYColumnasDeUnaExportacion) {
    ASSERT_EQ(datos.abrir(exportacion, {}), InfBddDatos::Apertura::Abierta);
    // The list comes back in alphabetical order without the view, and without the sqlite_sequence
    // table that AUTOINCREMENT makes SQLite create. The name with embedded quotes must come back
    // unescaped.
    EXPECT_EQ(datos.tablas(), QStringList({"Empleados", "Incidencias", "raro \"x\""}));
    QStringList nombres;
    for (const auto& c : datos.columnas(QStringLiteral("Empleados"))) nombres << c.nombre;
    EXPECT_EQ(nombres, QStringList({"IdEmpleado", "Apodo", "FechaNac", "Activo", "Foto", "Horas", "Nota"}));
    // The quoted name has to be escaped again when it goes into a query; this and the import that
    // follows check both uses.
    EXPECT_EQ(datos.columnas(QStringLiteral("raro \"x\"")).size(), 1);
    EXPECT_TRUE(importar(QStringLiteral("a"), {}, QStringLiteral("raro \"x\"")).mensaje.contains(QStringLiteral("No hay registros")));
    // Read-only: the file cannot be written through the viewer's connection.
    InfBddSqlite::Base base;
    ASSERT_EQ(base.abrir(exportacion), SQLITE_OK);
    InfBddSqlite::Sentencia s(base, QStringLiteral("DELETE FROM Empleados"));
    // Preparing a DELETE works on a read-only connection; the refusal only appears when the
    // statement is stepped.
    EXPECT_EQ(s.paso(), SQLITE_READONLY);
}

// The import of a column, with each criterion; every value is bound.
TEST_F(Visor, ImportacionConFiltros) {
    ASSERT_EQ(datos.abrir(exportacion, {}), InfBddDatos::Apertura::Abierta);
    // Rows come in insertion order, and the filter field may differ from the imported column. For
    // dates after 01/01/1985 two rows match, 1990 and 2000, but the second has a null Horas, so
    // only "3" is left. In Nota, "5" and "25" are numbers while "15%", "a_b" and "x" are not,
    // which sets omitidos; a null does not set it.
    struct Caso {
        const char* columna;
        Filtro filtro;
        QStringList valores;
        bool omitidos;
    } casos[] = {
        {"Horas", {}, {"10", "20,5", "3", "5"}, false}, // the null is passed over silently
        {"Horas", filtro("Horas", 1, "4"), {"10", "20,5", "5"}, false},
        {"Horas", filtro("Horas", 0, "5,5"), {"3", "5"}, false},
        {"Horas", filtro("Horas", 2, "3", "5"), {"3", "5"}, false},
        {"Horas", filtro("horas", 2, "", ""), {"10", "20,5", "3", "5"}, false}, // no lower bound: no condition
        {"Horas", filtro("Apodo", 3, "O'Brien"), {"20,5"}, false},
        {"Horas", filtro("Apodo", 4, "%"), {"3"}, false},  // "%" is literal
        {"Horas", filtro("Nota", 4, "_"), {"3"}, false},   // so is "_"
        {"Horas", filtro("Apodo", 4, "' OR 1=1 --"), {}, false},
        {"Horas", filtro("FechaNac", 1, "01/01/1985"), {"3"}, false}, // a date against ISO texts
        {"Nota", {}, {"5", "25"}, true},
        {"FechaNac", {}, {}, true},
        {"Foto", filtro("Apodo", 3, "Ana"), {}, true},
        {"Valor", filtro("Nombre", 3, "HORAS EXTRA"), {"2", "3"}, false}, // an unknown collation still compares
    };
    for (const auto& c : casos) {
        // Valor is the only column of the table that lives in Incidencias, so the column name
        // alone picks the table.
        const QString tabla = QByteArray(c.columna) == "Valor" ? QStringLiteral("Incidencias") : QStringLiteral("Empleados");
        const auto r = importar(QString::fromUtf8(c.columna), c.filtro, tabla);
        // No values has two meanings. Without omitidos no usable row was found, and the import
        // reports that message; with it, rows existed but none held a number, as with FechaNac,
        // and the import still counts as ok.
        if (c.valores.isEmpty() && !c.omitidos) {
            EXPECT_EQ(r.mensaje, QStringLiteral("No hay registros para importar")) << c.columna << " " << c.filtro.valor.toStdString();
            continue;
        }
        ASSERT_TRUE(r.ok) << c.columna << " " << c.filtro.valor.toStdString() << " " << r.mensaje.toStdString();
        EXPECT_EQ(r.valores, c.valores) << c.columna << " " << c.filtro.valor.toStdString();
        EXPECT_EQ(r.omitidos, c.omitidos) << c.columna;
    }
}

TEST_F(Visor, RechazosDeLaImportacion) {
    ASSERT_EQ(datos.abrir(exportacion, {}), InfBddDatos::Apertura::Abierta);
    const QString error = QStringLiteral("Hubo un error al importar. Revise los datos introducidos");
    // A field name carrying brackets and SQL gets the same answer as a column that does not exist.
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Apodo] = 1 OR [Apodo", 3, "x")).mensaje, error);
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Nada", 3, "x")).mensaje, error);
    EXPECT_EQ(importar(QStringLiteral("NoExiste")).mensaje, error);
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Activo", 3, "1")).mensaje,
              QStringLiteral("El campo de filtrado  <<Activo>>  es de un tipo no válido"));
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Foto", 3, "1")).mensaje,
              QStringLiteral("El campo de filtrado  <<Foto>>  es de un tipo no válido"));
    EXPECT_EQ(importar(QStringLiteral("Activo")).mensaje,
              QStringLiteral("Los valores del campo <<Activo>> son de tipo Sí/No o Falso/Verdadero y no se pueden importar"));
    // A well-formed filter that matches nothing gets the "no records" message, distinct from the
    // answers to an invalid filter.
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Horas", 3, "999")).mensaje, QStringLiteral("No hay registros para importar"));
    // The value is checked against the column's type: "abc" cannot be compared with the REAL
    // column Horas.
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Horas", 1, "abc")).mensaje,
              QStringLiteral("Revise el campo y los criterios de filtrado"));
    // Only a missing lower bound lifts the condition, as in the import test above; a lower bound
    // without an upper one is an error.
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Horas", 2, "3", "")).mensaje, error);
    EXPECT_EQ(importar(QStringLiteral("Horas"), filtro("Horas", 0, "")).mensaje, error);
}

TEST_F(Visor, ComprobacionDeLosValores) {
    const QString orden = QStringLiteral("El número o fecha a la izquierda ha de ser menor que el de la derecha");
    // caja is the box being left and texto its content; inferior and superior are the two ends of
    // the range, boxes 2 and 5. Boxes 3 and 4 take any text. Equal ends pass, and the ends are
    // compared as dates: 31/12/2023 is refused as the upper end of 01/01/2024, though as plain
    // text it would sort after it. The message about mixed types is worded slightly differently
    // for box 2 and box 5, so the two texts must not be merged.
    struct Caso {
        int caja;
        const char *texto, *inferior, *superior, *mensaje;
    } casos[] = {
        {0, "", "", "", ""},
        {0, "abc", "", "", "Introduzca valores de fecha o numéricos en este campo"},
        {1, "2,5", "", "", ""},
        {3, "abc", "", "", ""},
        {4, "'%_", "", "", ""},
        {5, "3", "5", "3", "El número o fecha a la izquierda ha de ser menor que el de la derecha"},
        {2, "5", "5", "3", "El número o fecha a la izquierda ha de ser menor que el de la derecha"},
        {2, "3", "3", "5", ""},
        {2, "3", "3", "3", ""},
        {2, "01/01/2024", "01/01/2024", "5", "Si un valor es numérico o una fecha el otro ha de ser del mismo tipo"},
        {5, "5", "01/01/2024", "5", "Si un valor es numérico o es una fecha el otro ha de ser del mismo tipo"},
        {5, "02/01/2024", "01/01/2024", "02/01/2024", ""},
        {5, "31/12/2023", "01/01/2024", "31/12/2023", "El número o fecha a la izquierda ha de ser menor que el de la derecha"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(InfBddDatos::ComprobarValor(c.caja, QString::fromUtf8(c.texto), QString::fromUtf8(c.inferior),
                                              QString::fromUtf8(c.superior)),
                  QString::fromUtf8(c.mensaje))
            << c.caja << " " << c.texto;
    (void)orden;
}

// An encrypted company file: the key is asked once; a wrong one is refused.
TEST_F(Visor, EmpresaCifrada) {
    int preguntas = 0;
    // Builds a responder with a fixed answer that counts its calls. The answer is captured by
    // value because the parameter is gone once the outer lambda returns; nullopt stands for a
    // cancelled dialog.
    auto responder = [&](std::optional<QString> r) {
        return [&preguntas, r] {
            ++preguntas;
            return r;
        };
    };
    EXPECT_EQ(datos.abrir(empresa, responder(QStringLiteral("otra"))), InfBddDatos::Apertura::ClaveErronea);
    // A wrong key ends the attempt; abrir does not ask again by itself.
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(datos.abrir(empresa, responder(std::nullopt)), InfBddDatos::Apertura::Cancelada);
    // The same object opens correctly after a refused and a cancelled attempt, so neither may
    // leave a half-open connection behind.
    ASSERT_EQ(datos.abrir(empresa, responder(QStringLiteral("s3cr'eto"))), InfBddDatos::Apertura::Abierta);
    EXPECT_EQ(datos.tablas(), QStringList({"Tramos", "Turnos"}));
    // Day type 6 has a single stretch, from 900 to 1320, hence the one value "900".
    const auto r = importar(QStringLiteral("Desde"), filtro("IdTipoDia", 3, "6"), QStringLiteral("Tramos"));
    EXPECT_EQ(r.valores, QStringList({"900"}));
    // A date filter on a day-number column binds the day number.
    EXPECT_EQ(importar(QStringLiteral("IdEmpleado"), filtro("Dia", 1, "01/01/2024"), QStringLiteral("Turnos")).valores,
              QStringList({"1", "2"}));

    const QString texto = carpeta + QStringLiteral("/texto.db");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una base de datos, solo texto que ocupa algo mas de una cabecera");
    // QFile buffers its writes, so the text must be flushed by closing before abrir reads the
    // file.
    f.close();
    // No database at all: no key is asked for.
    preguntas = 0;
    // Had the key been asked for, the nullopt answer would have given Cancelada instead of NoAbre.
    EXPECT_EQ(datos.abrir(texto, responder(std::nullopt)), InfBddDatos::Apertura::NoAbre);
    EXPECT_EQ(preguntas, 0);
    // A missing file must fail; a plain sqlite3_open, as in crear, would create it.
    EXPECT_EQ(datos.abrir(carpeta + QStringLiteral("/no.db"), {}), InfBddDatos::Apertura::NoAbre);
}

// From the statistics window: the viewer opens, a column is imported, the
// results follow; a wrong key gives its message and no viewer.
TEST_F(Visor, VentanaImportaUnaColumna) {
    Estadisticas w;
    w.show();
    // Captures the fixture by reference and stays installed for both imports in this test; only
    // the key responder is replaced between them.
    EleccionArchivo::ponerRespondedor([&](const QString&) { return empresa; });
    InfBdd::ponerRespondedorClave([] { return std::optional<QString>(QStringLiteral("mala")); });
    w.importarBaseDatos();
    EXPECT_TRUE(EntornoAbx::mostrado(QStringLiteral("Posiblemente la contraseña sea errónea")));

    InfBdd::ponerRespondedorClave([] { return std::optional<QString>(QStringLiteral("s3cr'eto")); });
    bool visto = false;
    // The second importarBaseDatos blocks in the viewer's modal loop, so the steps inside the
    // viewer are queued beforehand and run from that loop.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<InfBdd*>(QApplication::activeModalWidget());
        // This assertion leaves only the lambda, not the test; visto, set right after it, tells
        // the test body whether the viewer was really reached.
        ASSERT_NE(v, nullptr);
        visto = true;
        EXPECT_EQ(v->listaTablas()->count(), 2);
        v->listaTablas()->setCurrentRow(0); // Tramos
        EXPECT_EQ(v->campoFiltro()->currentText(), QStringLiteral("Desde"));
        auto* hasta = v->listaColumnas()->findItems(QStringLiteral("Hasta"), Qt::MatchExactly).first();
        // Choosing a column also moves the filter field to it, so the field for the filter has to
        // be set after this step, or it would be overwritten.
        v->listaColumnas()->setCurrentItem(hasta);
        EXPECT_EQ(v->campoFiltro()->currentText(), QStringLiteral("Hasta"));
        v->ponerFiltro(true);
        v->campoFiltro()->setCurrentText(QStringLiteral("IdTipoDia"));
        // Typing in box 3 is enough to select criterion 3, with no separate click. Day type 5 runs
        // from 480 to 900, so Hasta yields "900".
        v->valor(3)->setText(QStringLiteral("5"));
        EXPECT_EQ(v->criterio(), 3);
        // A successful import also ends the dialog; otherwise the importarBaseDatos call below
        // would not return.
        EXPECT_TRUE(v->importar());
    });
    w.importarBaseDatos();
    EXPECT_TRUE(visto);
    EXPECT_EQ(w.entradas(), QStringList({"900"}));
    EXPECT_EQ(w.resultado(4)->text(), QStringLiteral("1"));
}

// Leaving a value box with a text that is no number or date refuses it: the
// box is emptied and keeps the focus, the message blinks with the box.
TEST_F(Visor, CajaRechazadaAlSalir) {
    Estadisticas w;
    // Declared after its parent, so it is destroyed first; in the other order the parent would try
    // to delete an object on the stack.
    InfBdd v(exportacion, &w);
    ASSERT_TRUE(v.abrir());
    v.show();
    v.activateWindow();
    // Focus changes reach widgets only in the active window, and the check under test is triggered
    // by the box losing the focus.
    QApplication::setActiveWindow(&v);
    v.ponerFiltro(true);
    QApplication::processEvents();
    QPushButton* aceptar = nullptr;
    for (auto* b : v.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Aceptar")) aceptar = b;
    ASSERT_NE(aceptar, nullptr);
    v.valor(1)->setFocus();
    v.valor(1)->setText(QStringLiteral("abc"));
    EXPECT_EQ(v.criterio(), 1);
    // Moving the focus to the button is what leaves the box; the events processed next let the
    // refusal empty the box and take the focus back.
    aceptar->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(v.etiqueta()->hayMensaje());
    EXPECT_EQ(v.etiqueta()->text(), QStringLiteral("Introduzca valores de fecha o numéricos en este campo"));
    EXPECT_TRUE(v.valor(1)->text().isEmpty());
    EXPECT_TRUE(v.valor(1)->hasFocus());
    bool rojo = false;
    // The blink runs on a timer, so the colour is polled while events are processed. The 50 rounds
    // last at least half a second in total, and the loop stops at the first red.
    for (int i = 0; i < 50 && !rojo; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        rojo = v.valor(1)->palette().color(QPalette::Base) == QColor(Qt::red);
    }
    EXPECT_TRUE(rojo);
    // A number is accepted and the message ends.
    v.valor(1)->setText(QStringLiteral("4"));
    // Calls the check directly rather than through a focus change; accepting the value must also
    // end the blinking and restore the white background.
    EXPECT_TRUE(v.comprobarCaja(1));
    EXPECT_FALSE(v.etiqueta()->hayMensaje());
    EXPECT_EQ(v.valor(1)->palette().color(QPalette::Base), QColor(Qt::white));
}

// A file that is no database, whatever its size, is told at once from the
// statistics window: no key is asked for and no viewer opens.
TEST_F(Visor, ArchivoQueNoEsBaseDeDatos) {
    QByteArray pagina;
    for (int i = 0; pagina.size() < 4096; ++i) pagina += "Linea " + QByteArray::number(i) + " de un texto cualquiera\r\n";
    // Cut to exactly 4096 bytes, SQLite's default page size, so the file length alone cannot give
    // it away as something other than a database.
    pagina.truncate(4096);
    const std::pair<const char*, QByteArray> casos[] = {
        {"texto corto", "1;2;3\r\n4;5;6\r\n"},
        {"texto de paginas enteras", pagina},
        {"ceros", QByteArray(8192, '\0')},
    };
    Estadisticas w;
    w.show();
    int preguntas = 0;
    // Counts over all three files without a reset, so a single question for any of them fails that
    // case and those after it.
    InfBdd::ponerRespondedorClave([&preguntas] {
        ++preguntas;
        return std::optional<QString>();
    });
    for (const auto& [nombre, contenido] : casos) {
        const QString ruta = carpeta + QStringLiteral("/") + QString::fromUtf8(nombre) + QStringLiteral(".db");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        // ruta is captured by value because it lives for one round of the loop while the responder
        // stays installed beyond it.
        EleccionArchivo::ponerRespondedor([ruta](const QString&) { return ruta; });
        // The message list grows over the rounds, so each file is measured against the size just
        // before its import: exactly one new message, checked through back().
        const auto antes = EntornoAbx::mostrados().size();
        w.importarBaseDatos();
        EXPECT_EQ(preguntas, 0) << nombre;
        ASSERT_EQ(EntornoAbx::mostrados().size(), antes + 1) << nombre;
        EXPECT_EQ(EntornoAbx::mostrados().back().texto, QStringLiteral("No es posible abrir la base de datos")) << nombre;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
