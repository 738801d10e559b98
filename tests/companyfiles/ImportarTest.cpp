#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ImportarEmpleados.h"
#include "companyfiles/ImportarFestivos.h"
#include "companyfiles/ImportarOrigen.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString leer(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

const QChar CR(u'\r');

// The open company holds Ana and a holiday; other files are made beside it.
class Importar : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        empresa.empleado(QStringLiteral("Ana"));
        glbConexion.exec("INSERT INTO Festivos (Fecha, Concepto) VALUES (45292, 'G')");
        Utilidades::NuevaColEmpl();
        glbModificado = false;
        carpeta =
            EntornoPrueba::raiz() + QStringLiteral("/otras/") +
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
    }
    void TearDown() override {
        glbColEmpl.Clear();
        Dialogos::ponerRespondedor({});
        ::Importar::ponerImportadorTexto({});
    }

    // Another company file from the template, encrypted with `clave` when given.
    QString otra(const QString& nombre, const QString& clave = {}, const char* filas = "") {
        const QString ruta = carpeta + QLatin1Char('/') + nombre;
        Database db(ruta, Database::Crear, clave.toUtf8());
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/esquema.sql")));
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/plantilla.sql")));
        db.exec(filas);
        return ruta;
    }

    QString apodos() {
        return glbConexion
            .valor("SELECT group_concat(Apodo, ',') FROM (SELECT Apodo FROM Empleados ORDER BY "
                   "IdEmpleado)")
            .toString();
    }
    QString festivos() {
        return glbConexion
            .valor("SELECT group_concat(Fecha || ifnull(Concepto, ''), ',') FROM "
                   "(SELECT * FROM Festivos ORDER BY Fecha, Concepto)")
            .toString();
    }

    EmpresaPrueba empresa;
    QString carpeta;
};

const char* const EmpleadosOtra =
    "INSERT INTO Empleados (Apodo, Nombre, Provincia, FechaNac) VALUES "
    "('Carlos', 'Carlos Pérez', 'Lugo', 30000), ('ana', 'Otra Ana', NULL, NULL), "
    "('Bea', NULL, NULL, NULL)";

TEST_F(Importar, EmployeesAreCopiedByNameAndExistingNicknamesSkipped) {
    const QString ruta = otra(QStringLiteral("otra.kvn"), {}, EmpleadosOtra);
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(apodos(), QStringLiteral("Ana,Bea,Carlos")); // new ids in nickname order
    EXPECT_EQ(glbConexion
                  .valor("SELECT Nombre || '/' || Provincia || '/' || FechaNac FROM "
                         "Empleados WHERE Apodo = 'Carlos'")
                  .toString(),
              QStringLiteral("Carlos Pérez/Lugo/30000"));
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{QStringLiteral("Importación finalizada.\r\nHay 1 empleados que no han "
                                         "podido importarse por existir ya su Apodo.")});
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(glbColEmpl.Count(), 3);
}

TEST_F(Importar, EmployeesOfAFileWithoutTheProvinceColumn) {
    const QString ruta = otra(QStringLiteral("antigua.kvn"), {},
                              "INSERT INTO Empleados (Apodo, Ciudad) VALUES ('Dani', 'Vigo');"
                              "CREATE TABLE e2 AS SELECT IdEmpleado, Dpto, Nombre, Apellidos, "
                              "Apodo, FechaNac, FechaAntig, Cese, Calle, Ciudad, DP, Pais, Tfno1, "
                              "Tfno2, Email, NumSegSocial, Observaciones, TipoContrato, RutaFoto "
                              "FROM Empleados;");
    {
        Database db(ruta);
        db.exec("DROP VIEW TurnosEmpleados; DROP TABLE Empleados;"
                "ALTER TABLE e2 RENAME TO Empleados;");
    }
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(apodos(), QStringLiteral("Ana,Dani"));
    EXPECT_EQ(glbConexion
                  .valor("SELECT Ciudad || '/' || ifnull(Provincia, '-') FROM Empleados "
                         "WHERE Apodo = 'Dani'")
                  .toString(),
              QStringLiteral("Vigo/-"));
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Se han importado los empleados desde ") + CR + ruta));
}

TEST_F(Importar, AFailureInTheMiddleUndoesTheWholeImport) {
    const QString ruta = otra(QStringLiteral("otra.kvn"), {}, EmpleadosOtra);
    glbConexion.exec("CREATE TEMP TRIGGER falla BEFORE INSERT ON Empleados "
                     "WHEN NEW.Apodo = 'Carlos' BEGIN SELECT RAISE(ABORT, 'fallo de prueba'); END");
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(apodos(), QStringLiteral("Ana")); // Bea, inserted before, is gone too
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(glbColEmpl.Count(), 1);
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    EXPECT_TRUE(Respuestas::instancia().textos().at(0).startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(Respuestas::instancia().textos().at(0).endsWith(
        QStringLiteral("No se importarán empleados")));
    EXPECT_FALSE(glbConexion.enTransaccion());
}

TEST_F(Importar, FilesThatCannotBeUsedAreRefusedAndChangeNothing) {
    const QString texto = carpeta + QStringLiteral("/texto.kvn");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no soy una empresa, solo un texto bastante largo");
    f.close();
    const QString ajena = otra(QStringLiteral("ajena.kvn"), {}, EmpleadosOtra);
    {
        Database db(ajena);
        db.exec("CREATE TRIGGER t AFTER INSERT ON Festivos BEGIN DELETE FROM Empleados; END");
    }
    const QString noEmpresa = carpeta + QStringLiteral("/otra.db");
    {
        Database db(noEmpresa, Database::Crear);
        db.exec("CREATE TABLE Clientes (Nombre TEXT); INSERT INTO Clientes VALUES ('x')");
    }
    const QString abrirEmpleados = QStringLiteral("Hubo un error al abrir el archivo.") + CR + CR +
                                   QStringLiteral(" Es posible que no sea compatible con Kavrelo.");
    const QString abrirFestivos =
        QStringLiteral("Hubo un error al abrir los Festivos.") + CR + CR +
        QStringLiteral(" Es posible que el archivo abierto no sea compatible con Kavrelo.");
    for (const QString& ruta : {texto, ajena, noEmpresa}) {
        SCOPED_TRACE(ruta.toStdString());
        Respuestas::instancia().limpiar();
        Menus::ImportarEmpleadosEmpresa(ruta);
        Varios::ImportarFestivosDe(ruta);
        EXPECT_EQ(Respuestas::instancia().textos(), (QStringList{abrirEmpleados, abrirFestivos}));
        EXPECT_EQ(apodos(), QStringLiteral("Ana"));
        EXPECT_EQ(festivos(), QStringLiteral("45292G"));
    }
}

TEST_F(Importar, EncryptedFileAsksForThePasswordUntilItOpensOrIsCancelled) {
    const QString ruta =
        otra(QStringLiteral("cifrada.kvn"), QStringLiteral("buena"), EmpleadosOtra);
    Respuestas::instancia().encolarEntrada(QStringLiteral("mala"));
    Respuestas::instancia().encolarEntrada(std::nullopt);
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(Respuestas::instancia().pedidas().size(), 2);
    EXPECT_TRUE(Respuestas::instancia().pedidas().at(0).oculta);
    EXPECT_TRUE(Respuestas::instancia().pedidas().at(0).texto.startsWith(
        QStringLiteral("Introduzca la contraseña de cifrada.kvn")));
    EXPECT_TRUE(
        Respuestas::instancia().contiene(QStringLiteral("Hubo un error al abrir el archivo.")));
    EXPECT_EQ(apodos(), QStringLiteral("Ana"));

    Respuestas::instancia().limpiar();
    Respuestas::instancia().encolarEntrada(QStringLiteral("mala"));
    Respuestas::instancia().encolarEntrada(QStringLiteral("buena"));
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(Respuestas::instancia().pedidas().size(), 2);
    EXPECT_EQ(apodos(), QStringLiteral("Ana,Bea,Carlos"));
}

TEST_F(Importar, PasswordPromptNamesShortFilesOnly) {
    EXPECT_EQ(::Importar::TextoClave(QStringLiteral("/d/12345678901.kvn")), // 15 characters
              QStringLiteral("Introduzca la contraseña de 12345678901.kvn"));
    EXPECT_EQ(::Importar::TextoClave(QStringLiteral("/d/123456789012.kvn")),
              QStringLiteral("Introduzca la contraseña:"));
}

// Every holiday of the other file is added, those the open company already
// has included: the import does not look for dates present in both.
TEST_F(Importar, HolidaysAreAllAddedAndTheOpenCompanyIsRecognised) {
    const QString ruta = otra(QStringLiteral("otra.kvn"), {},
                              "INSERT INTO Festivos (Fecha, Concepto) VALUES "
                              "(45292, 'G'), (45300, NULL), (45300, 'Local')");
    Varios::ImportarFestivosDe(ruta);
    EXPECT_EQ(festivos(), QStringLiteral("45292G,45292G,45300,45300Local"));
    EXPECT_TRUE(glbModificado);
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Se han importado los festivos desde ") + CR + ruta));
    Varios::ImportarFestivosDe(ruta);
    EXPECT_EQ(festivos(), QStringLiteral("45292G,45292G,45292G,45300,45300,45300Local,45300Local"));

    // The open company's own file, reached by another path: refused.
    Respuestas::instancia().limpiar();
    const QString porOtroCamino = QFileInfo(empresa.ruta()).absolutePath() + QStringLiteral("/../") +
                                  QFileInfo(QFileInfo(empresa.ruta()).absolutePath()).fileName() +
                                  QLatin1Char('/') + QFileInfo(empresa.ruta()).fileName();
    ASSERT_NE(porOtroCamino, empresa.ruta());
    Varios::ImportarFestivosDe(porOtroCamino);
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{QStringLiteral("La empresa seleccionada ya está abierta")});

    // Its name spelled in other letter case is another file, imported.
    Respuestas::instancia().limpiar();
    const QString otraGrafia = QFileInfo(empresa.ruta()).absolutePath() + QLatin1Char('/') +
                               QFileInfo(empresa.ruta()).fileName().toUpper();
    ASSERT_NE(otraGrafia, empresa.ruta());
    {
        Database db(otraGrafia, Database::Crear);
        db.exec("PRAGMA journal_mode = DELETE");
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/esquema.sql")));
        db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/plantilla.sql")));
        db.exec("INSERT INTO Festivos (Fecha, Concepto) VALUES (45400, 'Mayus')");
    }
    Varios::ImportarFestivosDe(otraGrafia);
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{QStringLiteral("Se han importado los festivos desde ") + CR + otraGrafia});
    EXPECT_TRUE(festivos().endsWith(QStringLiteral(",45400Mayus")));
    QFile::remove(otraGrafia);
}

TEST_F(Importar, CommandHandsTextFilesToTheTextImport) {
    QStringList importados;
    ::Importar::ponerImportadorTexto([&](const QString& r) { importados << r; });
    QString respuesta = QStringLiteral("/d/empleados.txt");
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(respuesta); });
    Menus::ImportarEmpleados();
    respuesta = QStringLiteral("/d/EMPLEADOS.TXT"); // letter case counts: nothing
    Menus::ImportarEmpleados();
    EXPECT_EQ(importados, QStringList{QStringLiteral("/d/empleados.txt")});
    EXPECT_EQ(apodos(), QStringLiteral("Ana"));
}

} // namespace

// A file that is not a company file was asked for its password.
TEST_F(Importar, AFileThatIsNotACompanyIsNotAskedForAPassword) {
    const QString texto = carpeta + QStringLiteral("/festivos.kvn");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x')); // whole pages, but text
    f.close();
    Respuestas::instancia().limpiar();
    Varios::ImportarFestivosDe(texto);
    EXPECT_TRUE(Respuestas::instancia().pedidas().isEmpty());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no sea compatible con Kavrelo")));
    EXPECT_EQ(festivos(), QStringLiteral("45292G"));
}

// "Ángel" and "ángel" are one nickname for the writers; the import relied on
// the index, which folds only ASCII, and brought both in.
TEST_F(Importar, NicknamesAreComparedAsTheWritersCompareThem) {
    glbConexion.exec("INSERT INTO Empleados (Apodo) VALUES ('Ángel')");
    const QString ruta = otra(QStringLiteral("acentos.kvn"), {},
                              "INSERT INTO Empleados (Apodo) VALUES ('ángel'), ('ANGEL'), "
                              "('Íñigo'), ('iñigo'), ('Nuria')");
    Menus::ImportarEmpleadosEmpresa(ruta);
    EXPECT_EQ(glbConexion.valor("SELECT count(*) FROM Empleados").toInt(), 4); // Ana, Ángel, Íñigo, Nuria
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Hay 3 empleados")));
}
