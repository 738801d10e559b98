// The open sequence driven on the real main window, never shown.

#include "mainwindow/SecuenciaApertura.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "mainwindow/InstanciaUnica.h"
#include "mainwindow/Principal.h"
#include "platform/DiaNumero.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString leer(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A company file encrypted with the key, made from the template, with one employee.
QString cifrada(const QString& clave) {
    const QString destino = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Cifrada.kvn");
    QFile::remove(destino);
    Database db(destino, Database::Crear, clave.toUtf8());
    db.exec("PRAGMA journal_mode = DELETE");
    db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/esquema.sql")));
    db.exec(leer(EmpresaPrueba::rutaDatos() + QStringLiteral("/plantilla.sql")));
    db.exec("INSERT INTO Empleados (Apodo) VALUES ('Ana')");
    return destino;
}

class Apertura : public ::testing::Test {
protected:
    void SetUp() override {
        registrarArchivosEmpresa();
        glbLineaComandos.clear();
        glbRutaEmpresa.clear();
        glbNombreEmpresa.clear();
        borrarTexto(glbPwdEmpresa);
        glbRecuperando = false;
        glbOpciones = TipoOpciones{};
        glbImportarEmpleados = false;
        principal = std::make_unique<Principal>();
        enlaces = SecuenciaApertura::enlacesPorDefecto();
        enlaces.instanciaUnica = [] { return true; };
        enlaces.dlgNueva = [this] { ++prompts; };
        enlaces.abrirFichaEmpleados = [] {};
        enlaces.abreFrmInicio = [this] { ++vistasInicio; };
        enlaces.hayImpresora = [] { return true; };
    }
    void TearDown() override {
        principal->PrincipalVacio();
        principal.reset();
    }

    SecuenciaApertura::Resultado abrir() {
        SecuenciaApertura s(*principal, enlaces);
        return s.MDIForm_Load();
    }
    bool habilitado(const char* nombre) {
        QAction* a = principal->accion(QLatin1String(nombre));
        EXPECT_NE(a, nullptr) << nombre;
        return a && a->isEnabled();
    }
    QString estado() { return principal->statusBar()->currentMessage(); }
    void ultima(const QString& ruta) {
        Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"), ruta);
    }

    std::unique_ptr<Principal> principal;
    SecuenciaApertura::Enlaces enlaces;
    int prompts = 0;
    int vistasInicio = 0;
};

TEST_F(Apertura, OpensTheLastCompanyWithEmployeesIntoTheFullState) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    ultima(e.ruta());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbRutaEmpresa, e.ruta());
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Kavrelo (") + glbNombreEmpresa + ")");
    EXPECT_EQ(glbColEmpl.Count(), 1);
    EXPECT_EQ(vistasInicio, 1);
    EXPECT_TRUE(habilitado("mnuHorarios"));
    EXPECT_TRUE(habilitado("mnuGuardar"));
    EXPECT_FALSE(habilitado("mnuRevisaYa"));
    EXPECT_FALSE(habilitado("mnuEdicion"));
    EXPECT_FALSE(glbModificado);
    // The saved version of the day exists, and the company is the last one.
    EXPECT_TRUE(QFile::exists(ManejoFicheros::RutaBackUp(glbNombreEmpresa, QStringLiteral("lvn"))));
    EXPECT_EQ(Menus::LeeMRU().value(0), e.ruta());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(Apertura, CompanyWithoutEmployeesPromptsAndOffersOnlyTheWaysToGetThem) {
    EmpresaPrueba e;
    ultima(e.ruta());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpleados);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(vistasInicio, 0);
    EXPECT_TRUE(principal->windowTitle().endsWith("(" + glbNombreEmpresa + ")"));
    EXPECT_TRUE(habilitado("mnuNuevoEmple"));
    EXPECT_TRUE(habilitado("mnuImpEmple"));
    EXPECT_FALSE(habilitado("mnuFichaEmpl"));
    EXPECT_FALSE(habilitado("mnuHorarios"));
}

TEST_F(Apertura, CommandLineNamesTheCompanyQuotedOrNotAndOnlyOnce) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    for (const QString& linea : {"\"" + e.ruta() + "\"", e.ruta(), e.ruta().chopped(3) + "KVN"}) {
        SCOPED_TRACE(linea.toStdString());
        if (linea.endsWith("KVN")) QFile::copy(e.ruta(), linea);
        ultima(QString());
        glbLineaComandos = linea;
        EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
        EXPECT_TRUE(glbLineaComandos.isEmpty());
        principal->PrincipalVacio();
    }
}

TEST_F(Apertura, CommandLineWithAnotherFileTypeIsRefused) {
    EmpresaPrueba e;
    ultima(e.ruta());
    glbLineaComandos = QStringLiteral("\"/tmp/notas.txt\"");
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{"Tipo de archivo desconocido"});
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Kavrelo"));
    EXPECT_TRUE(glbLineaComandos.isEmpty());
    EXPECT_FALSE(habilitado("mnuGuardar"));
    EXPECT_TRUE(habilitado("mnuAbrir"));
    // The command line was used up: the next open takes the settings (now empty).
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
}

TEST_F(Apertura, NoPathLeavesTheNoCompanyStateSilently) {
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Kavrelo"));
    EXPECT_FALSE(habilitado("mnuFormularios"));
    EXPECT_TRUE(habilitado("mnuSalir"));
    EXPECT_TRUE(habilitado("mnuAcerca"));
    EXPECT_TRUE(habilitado("mnuSugerencias"));
}

TEST_F(Apertura, MissingFileNamesThePathInTheStatusBarAndIsForgotten) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Movida.kvn");
    ultima(ruta);
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_EQ(estado(), QStringLiteral("No se ha encontrado el archivo ") + ruta);
    EXPECT_TRUE(Utilidades::LeerStrRegistro("General", "Empresa").isEmpty());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

TEST_F(Apertura, ReadOnlyFileIsRefusedWithWarningAndStatusText) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    QFile::setPermissions(e.ruta(), QFileDevice::ReadOwner);
    ultima(e.ruta());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    QFile::setPermissions(e.ruta(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(
        Respuestas::instancia().contiene("  es de \"sólo lectura\".\nCambie dicha propiedad"));
    EXPECT_EQ(estado(), "El archivo " + e.ruta() + " es de \"sólo lectura\"");
    EXPECT_FALSE(glbConexion.abierta());
}

TEST_F(Apertura, FileThatIsNoDatabaseGetsTheInvalidFileBox) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Falsa.kvn");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una empresa\n");
    f.close();
    ultima(ruta);
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_TRUE(Respuestas::instancia().contiene("no parece ser un archivo válido de Kavrelo"));
    EXPECT_TRUE(Respuestas::instancia().pedidas().isEmpty()); // no password asked
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Kavrelo"));
    EXPECT_FALSE(glbConexion.abierta());
}

TEST_F(Apertura, DatabaseOfAnotherProgramIsNotConverted) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/Otra.kvn");
    {
        Database db(ruta, Database::Crear);
        db.exec("CREATE TABLE Facturas (Id INTEGER PRIMARY KEY)");
    }
    ultima(ruta);
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_TRUE(Respuestas::instancia().contiene("No es posible convertir " + ruta));
    EXPECT_FALSE(glbConexion.abierta());
}

TEST_F(Apertura, EncryptedCompanyAsksThePasswordAndRetriesOnAWrongOne) {
    const QString ruta = cifrada(QStringLiteral("secreto"));
    ultima(ruta);
    auto& r = Respuestas::instancia();
    r.encolarEntrada(QStringLiteral("mala"));
    r.encolarEntrada(QStringLiteral("otra"));
    r.encolarEntrada(QStringLiteral("secreto"));
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    EXPECT_EQ(r.pedidas().size(), 3);
    // The first prompt comes without a warning; each refused one brings one.
    EXPECT_EQ(r.textos(),
              (QStringList{"No es una contraseña válida", "No es una contraseña válida"}));
    EXPECT_EQ(glbPwdEmpresa, QStringLiteral("secreto"));
    EXPECT_TRUE(r.pedidas().first().oculta);
}

TEST_F(Apertura, CancelledPasswordDropsTheCompanyFromTheFirstRecentPlace) {
    const QString ruta = cifrada(QStringLiteral("secreto"));
    Menus::EscribeMRU(QStringLiteral("/otra/Anterior.kvn"));
    Menus::EscribeMRU(ruta);
    ultima(ruta);
    Respuestas::instancia().encolarEntrada(std::nullopt);
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{"No ha sido posible establecer una conexión con:\n" + ruta});
    EXPECT_TRUE(Menus::LeeMRU().value(0).isEmpty());
    EXPECT_EQ(Menus::LeeMRU().value(1), QStringLiteral("/otra/Anterior.kvn"));
    EXPECT_TRUE(Utilidades::LeerStrRegistro("General", "Empresa").isEmpty());
}

TEST_F(Apertura, CompanyOptionsFallBackWhenTheyDoNotConvert) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    const int t = e.tipoTurno(QStringLiteral("M"), {{480, 900}});
    {
        Database db(e.ruta());
        db.exec("UPDATE Opciones SET Valor = 'x' WHERE IdOpcion IN (1, 3)");
        db.exec("UPDATE Opciones SET Valor = '0' WHERE IdOpcion = 4");
        db.exec("UPDATE Opciones SET Valor = '15' WHERE IdOpcion = 2");
        Statement st = db.prepare(
            "INSERT INTO Opciones (IdOpcion, Opcion, Valor) VALUES (6, 'PuestosDiarios', ?)");
        st.bind(1, QStringLiteral("%1;2;31").arg(t));
        st.exec();
    }
    ultima(e.ruta());
    abrir();
    EXPECT_EQ(glbNocheInicio, 1260);
    EXPECT_EQ(glbNocheFin, 1440);
    EXPECT_EQ(glbRedondeoMin, 15);
    EXPECT_EQ(DiaNumero::aFecha(glbPrimerDia).dayOfWeek(), 1);
    EXPECT_LE(glbPrimerDia, DiaNumero::hoy());
    EXPECT_GT(glbPrimerDia, DiaNumero::hoy() - 7);
    ASSERT_EQ(glbPuestosDiarios.size(), 1u);
    EXPECT_EQ(glbPuestosDiarios[0].Num(), 2);
}

TEST(InstanciaUnicaTest, SecondCopyIsRefusedWithTheTwoLines) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/k.lock");
    InstanciaUnica primera(ruta);
    ASSERT_TRUE(primera.comprobar());
    EXPECT_TRUE(primera.comprobar()); // a re-open finds it held
    InstanciaUnica segunda(ruta);
    EXPECT_FALSE(segunda.comprobar());

    Principal p;
    auto enlaces = SecuenciaApertura::enlacesPorDefecto();
    enlaces.instanciaUnica = [&] { return segunda.comprobar(); };
    SecuenciaApertura s(p, enlaces);
    EXPECT_EQ(s.MDIForm_Load(), SecuenciaApertura::Resultado::Terminar);
    EXPECT_EQ(Respuestas::instancia().textos(),
              QStringList{"Hay otra copia de Kavrelo ejecutándose en este ordenador.\n"
                          "No es posible ejecutar dos instancias del programa simultáneamente."});
    // The refusal ends the program's event loop, which leaves every later
    // loop (a modal dialog's) ending at once: one loop run here takes it back.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

TEST(RutaLineaComandos, QuotesAreDroppedOnlyWhenPresent) {
    EXPECT_EQ(SecuenciaApertura::rutaDeLineaComandos("\"/a b/E.kvn\""),
              QStringLiteral("/a b/E.kvn"));
    EXPECT_EQ(SecuenciaApertura::rutaDeLineaComandos("/a/E.kvn"), QStringLiteral("/a/E.kvn"));
    EXPECT_EQ(SecuenciaApertura::rutaDeLineaComandos("/a/E.KVN"), QStringLiteral("/a/E.KVN"));
    EXPECT_FALSE(SecuenciaApertura::rutaDeLineaComandos("\"/a/E.txt\""));
    EXPECT_EQ(SecuenciaApertura::primerDiaDeTexto("45292"), 45292);
    EXPECT_EQ(SecuenciaApertura::primerDiaDeTexto("2024-01-01"), 45292);
    EXPECT_FALSE(SecuenciaApertura::primerDiaDeTexto("lunes"));
}

} // namespace
