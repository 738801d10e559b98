// The open sequence driven on the real main window, never shown.

#include "mainwindow/SecuenciaApertura.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PaginasArbol.h"
#include "ProcesoMatado.h"
#include "companyfiles/ManejoFicherosClave.h"
#include "companyfiles/ManejoFicherosCopias.h"
#include "companyfiles/MenusAbrir.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"
#include "core/Varios.h"
#include "mainwindow/InstanciaUnica.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/Principal.h"
#include "mainwindow/SecuenciaCierre.h"
#include "platform/DiaNumero.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The saved version the open copied, put in place once the event loop has
// run its check.
void asentarVersionGuardada() {
    QElapsedTimer reloj;
    reloj.start();
    while (ManejoFicheros::VersionGuardadaApertura::pendiente() && reloj.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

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
    asentarVersionGuardada();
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

// Without a company the main window shows maximised, as with one.
TEST_F(Apertura, WithoutACompanyTheWindowShowsMaximised) {
    ultima(QString());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(principal->windowState() & Qt::WindowMaximized);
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

// A file of the older format whose conversion is declined, opened from the
// File menu over an open company: the program is left without a company (the
// one open before is not opened again). The format is read from the tables,
// whatever version the file is stamped with.
TEST_F(Apertura, DeclinedConversionLeavesNoCompanyWhateverTheStamp) {
    struct Caso {
        const char* nombre;
        int sello;
    };
    const Caso casos[] = {{"SinSello", 0}, {"SelladaComoActual", 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EmpresaPrueba a;
        a.empleado(QStringLiteral("Ana"));
        ultima(a.ruta());
        ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
        const QString vieja = QFileInfo(a.ruta()).absolutePath() + QStringLiteral("/Vieja.kvn");
        {
            Database db(vieja, Database::Crear);
            db.exec("CREATE TABLE Empleados (IdEmpleado INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " Apodo TEXT NOT NULL);"
                    "CREATE TABLE TiposDia (IdTipoDia INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " TipoDia TEXT, Nombre TEXT);"
                    "CREATE TABLE DiaEmple (IdDiaEmple INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " IdEmpleado INTEGER NOT NULL, Dia INTEGER NOT NULL, Notas TEXT, Color INTEGER);"
                    "CREATE TABLE TipoIncidencia (IdIncidencia INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " Nombre TEXT NOT NULL, Uds TEXT);"
                    "CREATE TABLE Incidencias (IdIncidencias INTEGER PRIMARY KEY AUTOINCREMENT,"
                    " IdDiaEmple INTEGER NOT NULL, IdIncidencia INTEGER NOT NULL, Valor REAL);"
                    "INSERT INTO Empleados (Apodo) VALUES ('Eva')");
            db.exec(QStringLiteral("PRAGMA user_version = %1").arg(c.sello));
        }
        const QByteArray antes = huella(vieja);
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::No); // the conversion question

        Menus::Abrir(vieja);

        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("formato antiguo")));
        EXPECT_TRUE(Respuestas::instancia().contiene("No es posible convertir " + vieja));
        EXPECT_FALSE(glbConexion.abierta());
        EXPECT_NE(glbRutaEmpresa, a.ruta());
        EXPECT_EQ(Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")),
                  QString());
        EXPECT_FALSE(habilitado("mnuHorarios"));
        EXPECT_EQ(huella(vieja), antes);
        principal->PrincipalVacio();
    }
}

// A file that is not a company, opened from the File menu: it cannot be
// converted, and the open company stays as it was.
TEST_F(Apertura, OpeningAFileThatIsNoCompanySaysItCannotBeConverted) {
    EmpresaPrueba a;
    a.empleado(QStringLiteral("Ana"));
    ultima(a.ruta());
    ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    const QString texto = QFileInfo(a.ruta()).absolutePath() + QStringLiteral("/Texto.kvn");
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una empresa\n");
    }
    Respuestas::instancia().limpiar();

    Menus::Abrir(texto);

    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{"No es posible convertir " + texto});
    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbRutaEmpresa, a.ruta());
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
    // The company's lock, taken with the connection, goes with the failure.
    EXPECT_FALSE(ManejoFicheros::bloqueoEmpresa().tomado());
    EXPECT_FALSE(ManejoFicheros::BloqueoEmpresa::ocupadoPorOtro(ruta));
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

// The id of a process that has ended (a program killed half-way).
qint64 procesoTerminado() {
    QProcess p;
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!p.waitForStarted()) return 0;
    const qint64 pid = p.processId();
    p.kill();
    p.waitForFinished();
    return pid;
}

void escribir(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write("medio escrito");
}

// A password change, a save or a restore killed half-way left its work file
// (as large as the company) for good: only an opener the program never used
// removed them.
TEST_F(Apertura, OpeningRemovesTheWorkFilesOfKilledRuns) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    const qint64 pid = procesoTerminado();
    ASSERT_GT(pid, 0);
    const QString muerto = QLatin1Char('.') + QString::number(pid);
    const QString vivo = QLatin1Char('.') + QString::number(QCoreApplication::applicationPid());
    const QString carpeta = QFileInfo(e.ruta()).absolutePath();
    const QString backUp = ManejoFicheros::CarpetaBackUp();
    QDir().mkpath(backUp);
    const QString guardada = backUp + QLatin1Char('/') + QFileInfo(e.ruta()).completeBaseName();
    const QStringList borrar = {
        e.ruta() + muerto + QStringLiteral(".clave.tmp"),
        e.ruta() + muerto + QStringLiteral(".clave.tmp-journal"),
        e.ruta() + muerto + QStringLiteral(".957.tmp"),
        guardada + QStringLiteral(".lvn") + muerto + QStringLiteral(".copia.tmp"),
        guardada + QStringLiteral(".lvn") + muerto + QStringLiteral(".clave.tmp"),
    };
    const QStringList quedan = {
        e.ruta() + vivo + QStringLiteral(".copia.tmp"),             // a running program's
        carpeta + QStringLiteral("/Otra.kvn") + muerto + QStringLiteral(".clave.tmp"), // another company's
        carpeta + QStringLiteral("/notas.tmp"),
    };
    for (const QString& f : borrar + quedan)
        escribir(f);
    ultima(e.ruta());

    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);

    for (const QString& f : borrar)
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    for (const QString& f : quedan)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
}

// A password change killed half-way, its process not reaped yet (a zombie:
// its pid still exists), kept its work file (as large as the company) and the
// company's lock past the next start, which went by the pid.
TEST_F(Apertura, OpeningRemovesWhatAKilledRunNotYetReapedLeft) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    ultima(e.ruta());
    const pid_t hijo = ProcesoMatado::lanzar([&] {
        ManejoFicheros::ponerInterruptor([](const QString& etapa) {
            if (etapa == QStringLiteral("clave.exportada")) ProcesoMatado::matar();
        });
        if (abrir() == SecuenciaApertura::Resultado::Completa)
            ManejoFicheros::EstablecerClave({}, QStringLiteral("Nueva"), QStringLiteral("Nueva"));
    });
    ASSERT_GT(hijo, 0);
    ProcesoMatado::Recogida recogida{hijo};
    ASSERT_TRUE(ProcesoMatado::esperarSinRecoger(hijo));
    ASSERT_EQ(::kill(hijo, 0), 0); // its pid is still there
    const QString trabajo = e.ruta() + QLatin1Char('.') + QString::number(hijo) + QStringLiteral(".clave.tmp");
    ASSERT_TRUE(QFile::exists(trabajo));
    ASSERT_TRUE(QFile::exists(ManejoFicheros::BloqueoEmpresa::rutaBloqueo(e.ruta())));

    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);

    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_EQ(QDir(QFileInfo(e.ruta()).path())
                  .entryList({QStringLiteral("*.tmp*"), QStringLiteral("*.tmp.lock")}, QDir::Files),
              QStringList());
    EXPECT_FALSE(ManejoFicheros::EmpresaConClave());
}

// Killed while the copy of its open waits for its check (its process not
// reaped yet): the saved version the last run left stays as it was, and the
// next start removes the work file.
TEST_F(Apertura, AnOpenKilledBeforeItsCopyIsCheckedKeepsTheSavedVersion) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    ultima(e.ruta());
    ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    asentarVersionGuardada();
    const QString guardada = ManejoFicheros::RutaBackUp(glbNombreEmpresa, QStringLiteral("lvn"));
    principal->PrincipalVacio();
    const QByteArray antes = huella(guardada);
    ASSERT_FALSE(antes.isEmpty());
    e.empleado(QStringLiteral("Luis")); // the company moved on since

    ultima(e.ruta());
    const pid_t hijo = ProcesoMatado::lanzar([&] {
        if (abrir() == SecuenciaApertura::Resultado::Completa &&
            ManejoFicheros::VersionGuardadaApertura::pendiente())
            ProcesoMatado::matar();
    });
    ASSERT_GT(hijo, 0);
    ProcesoMatado::Recogida recogida{hijo};
    ASSERT_TRUE(ProcesoMatado::esperarSinRecoger(hijo));
    const QString trabajo =
        guardada + QLatin1Char('.') + QString::number(hijo) + QStringLiteral(".copia.tmp");
    ASSERT_TRUE(QFile::exists(trabajo));
    EXPECT_EQ(huella(guardada), antes);

    ultima(e.ruta());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    EXPECT_FALSE(QFile::exists(trabajo));
    EXPECT_FALSE(QFile::exists(trabajo + QStringLiteral(".lock")));
    asentarVersionGuardada();
    EXPECT_NE(huella(guardada), antes); // this open's copy, checked, in its place
    EXPECT_EQ(QDir(ManejoFicheros::CarpetaBackUp()).entryList({QStringLiteral("*.tmp*")}, QDir::Files),
              QStringList());
}

// Puts the working folder back when the test ends.
struct CarpetaActual {
    QString antes = QDir::currentPath();
    ~CarpetaActual() { QDir::setCurrent(antes); }
};

// The start-up changes the working folder once the company is open: a company
// named by a relative path was then no file at all (No on closing kept the
// refused changes, a plain company asked for its password) and the relative
// path went into the recent files.
TEST_F(Apertura, RelativeCommandLinePathHoldsAfterTheStartUpChangesFolder) {
    EmpresaPrueba e;
    e.empleado(QStringLiteral("Ana"));
    const QString inicio = QFileInfo(e.ruta()).absolutePath() + QStringLiteral("/inicio");
    const QString ruta = inicio + QStringLiteral("/rel/Rel.kvn");
    ASSERT_TRUE(QDir().mkpath(inicio + QStringLiteral("/rel")));
    ASSERT_TRUE(QFile::copy(e.ruta(), ruta));
    CarpetaActual guarda;
    ASSERT_TRUE(QDir::setCurrent(inicio));
    Utilidades::EscribirLngRegistro(QString(), QStringLiteral("contExe"), 1);
    Varios::Arranque arranque;
    arranque.argumentos = {QStringLiteral("rel/Rel.kvn")};
    arranque.mostrarPrincipal = [this] { EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa); };

    ASSERT_TRUE(Varios::Main(arranque));
    ASSERT_NE(QDir::currentPath(), inicio);

    EXPECT_EQ(glbRutaEmpresa, ruta);
    EXPECT_EQ(Menus::LeeMRU().value(0), ruta);
    EXPECT_FALSE(ManejoFicheros::EmpresaConClave());
    // A change refused at the end: No puts the saved version back.
    glbConexion.exec("INSERT INTO Empleados (Apodo) VALUES ('Luis')");
    glbModificado = true;
    Respuestas::instancia().encolar(Msg::No);
    SecuenciaCierre().MDIForm_Unload();
    EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("No se ha encontrado")));
    Database db(ruta, Database::SoloLectura);
    EXPECT_EQ(db.valor("SELECT group_concat(Apodo) FROM Empleados").toString(),
              QStringLiteral("Ana"));
}

// A company of ten employees and 3,000 shifts whose shift table and period
// indexes each lost a page (overwritten with garbage), as a failing disk
// leaves them.
QString empresaDanada(EmpresaPrueba& e) {
    {
        Database db(e.ruta());
        db.exec("BEGIN");
        // Each left on the first day of shifts: the check of shifts after
        // leaving reads the whole of both indexes.
        Statement emp = db.prepare("INSERT INTO Empleados (Apodo, Cese) VALUES (?, 45000)");
        for (int i = 1; i <= 10; ++i) {
            emp.bind(1, QStringLiteral("E%1").arg(i)).exec();
            emp.reset();
        }
        Statement turno =
            db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, NULL)");
        for (int i = 0; i < 3000; ++i) {
            turno.bindAll(1 + i % 10, 45000 + i / 10).exec();
            turno.reset();
        }
        db.exec("COMMIT");
    }
    for (const char* arbol : {"Turnos", "idxTurnosEmpleDia", "idxTurnosDia"}) {
        int raiz = 0;
        int tam = 0;
        {
            Database db(e.ruta(), Database::SoloLectura);
            Statement st = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
            st.bind(1, QString::fromLatin1(arbol));
            if (st.step()) raiz = st.getInt(0);
            tam = db.valor("PRAGMA page_size").toInt();
        }
        QFile f(e.ruta());
        if (raiz <= 0 || !f.open(QIODevice::ReadWrite)) return {};
        f.seek(qint64(raiz - 1) * tam);
        const QByteArray pagina = f.read(tam);
        // An interior page (of an index or a table): its first child goes.
        if (pagina.at(0) != 0x02 && pagina.at(0) != 0x05) return {};
        const int celda = (uchar(pagina[12]) << 8) | uchar(pagina[13]);
        quint32 hijo = 0;
        for (int i = 0; i < 4; ++i) hijo = (hijo << 8) | uchar(pagina[celda + i]);
        f.seek(qint64(hijo - 1) * tam);
        f.write(QByteArray(tam, char(0xA5)));
    }
    return e.ruta();
}

bool integra(const QString& ruta) {
    try {
        Database db(ruta, Database::SoloLectura);
        return db.valor("PRAGMA quick_check").toString() == QStringLiteral("ok");
    } catch (...) {
        return false;
    }
}

int indiceDe(const QString& fragmento) {
    const auto& m = Respuestas::instancia().mostrados();
    for (int i = 0; i < m.size(); ++i)
        if (m[i].texto.contains(fragmento)) return i;
    return -1;
}

// A damaged company opened with "Existen inconsistencias..." and an empty
// grid; the repair came only after a change and Sí at the end. The repair
// offer now says it all: no box calls the damage an inconsistency first.
TEST_F(Apertura, ADamagedCompanyIsOfferedTheRepairAtOpen) {
    EmpresaPrueba e;
    const QString ruta = empresaDanada(e);
    ASSERT_FALSE(ruta.isEmpty());
    ASSERT_FALSE(integra(ruta));
    ultima(ruta);
    auto& r = Respuestas::instancia();
    r.encolar(Msg::Yes); // the repair

    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);

    const int pregunta = indiceDe(QStringLiteral("¿Quiere reparar el archivo"));
    ASSERT_GE(pregunta, 0) << r.textos().join("|").toStdString();
    EXPECT_LT(indiceDe(QStringLiteral("Existen inconsistencias")), 0) << r.textos().join("|").toStdString();
    EXPECT_TRUE(r.mostrados()[pregunta].estilo & Msg::DefaultButton2); // No by default
    EXPECT_GT(indiceDe(QStringLiteral("Se ha reparado la empresa")), pregunta) << r.textos().join("|").toStdString();
    EXPECT_EQ(vistasInicio, 1);
    EXPECT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbColEmpl.Count(), 10);
    glbConexion.cerrar();
    EXPECT_TRUE(integra(ruta));
    // What could be read is there, the lost rows are told, and the damaged
    // file is kept beside it.
    Database db(ruta, Database::SoloLectura);
    EXPECT_GT(db.valor("SELECT COUNT(*) FROM Turnos").toInt(), 2000);
    EXPECT_TRUE(r.contiene(QStringLiteral("Turnos: ")));
    EXPECT_EQ(QDir(QFileInfo(ruta).absolutePath())
                  .entryList({QFileInfo(ruta).completeBaseName() + QStringLiteral(" (dañada *")})
                  .size(),
              1);
}

TEST_F(Apertura, TheRepairAtOpenIsNotDoneWithoutAYes) {
    EmpresaPrueba e;
    const QString ruta = empresaDanada(e);
    ASSERT_FALSE(ruta.isEmpty());
    ultima(ruta);

    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);

    EXPECT_GE(indiceDe(QStringLiteral("¿Quiere reparar el archivo")), 0);
    EXPECT_LT(indiceDe(QStringLiteral("Se ha reparado la empresa")), 0);
    // The file as it was, and its copy in the backup folder.
    glbConexion.cerrar();
    EXPECT_FALSE(integra(ruta));
    EXPECT_TRUE(QFile::exists(
        ManejoFicheros::RutaBackUp(QFileInfo(ruta).completeBaseName(), QStringLiteral("bak"))));
}

// The company's shift index lost its pages between two runs (nothing reads
// them at open): the copy the open makes holds the damage, fails its check,
// and never replaces the sound saved version the last run left; the planner
// is told and offered the repair, and no work file stays in the backup
// folder.
TEST_F(Apertura, ACompanyDamagedBeforeItsOpenKeepsItsSavedVersion) {
    EmpresaPrueba e;
    {
        Database db(e.ruta());
        db.exec("BEGIN");
        Statement emp = db.prepare("INSERT INTO Empleados (Apodo) VALUES (?)");
        for (int i = 1; i <= 10; ++i) {
            emp.bind(1, QStringLiteral("E%1").arg(i)).exec();
            emp.reset();
        }
        Statement turno =
            db.prepare("INSERT INTO Turnos (IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, NULL)");
        for (int i = 0; i < 3000; ++i) {
            turno.bindAll(1 + i % 10, 45000 + i / 10).exec();
            turno.reset();
        }
        db.exec("COMMIT");
    }
    ultima(e.ruta());
    auto& r = Respuestas::instancia();
    // A sound first run leaves its saved version.
    ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    asentarVersionGuardada();
    const QString guardada = ManejoFicheros::RutaBackUp(glbNombreEmpresa, QStringLiteral("lvn"));
    principal->PrincipalVacio();
    ASSERT_TRUE(integra(guardada));
    const QByteArray sana = huella(guardada);
    r.limpiar();

    const auto hojas = PaginasArbol::hojas(e.ruta(), QStringLiteral("idxTurnosDia"));
    ASSERT_GE(hojas.size(), 2);
    for (const auto& h : hojas) ASSERT_TRUE(PaginasArbol::estropear(e.ruta(), h.pagina));
    ASSERT_FALSE(integra(e.ruta()));

    ultima(e.ruta());
    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::Completa)
        << r.textos().join("|").toStdString() << estado().toStdString();
    // The check runs once the open is over, with the window up.
    QElapsedTimer reloj;
    reloj.start();
    while (indiceDe(QStringLiteral("¿Quiere reparar el archivo")) < 0 && reloj.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const int aviso = indiceDe(QStringLiteral("No ha podido copiarse el respaldo"));
    EXPECT_GE(aviso, 0) << r.textos().join("|").toStdString();
    EXPECT_GT(indiceDe(QStringLiteral("¿Quiere reparar el archivo")), aviso)
        << r.textos().join("|").toStdString();
    EXPECT_TRUE(glbConexion.abierta());
    principal->PrincipalVacio();

    EXPECT_EQ(huella(guardada), sana) << "the saved version was replaced";
    EXPECT_TRUE(integra(guardada));
    EXPECT_EQ(QDir(ManejoFicheros::CarpetaBackUp()).entryList({QStringLiteral("*.tmp*")}),
              QStringList());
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

namespace {

class RecientesApertura : public Apertura {
protected:
    // The captions the "&Recientes" submenu shows.
    QStringList recientes() {
        QStringList r;
        for (QAction* a : MenuPrincipal::menu(principal->menuBar(), QStringLiteral("mnuRec"))->actions())
            if (a->isVisible()) r << a->text();
        return r;
    }
    QAction* reciente(const QString& caption) {
        for (QAction* a : MenuPrincipal::menu(principal->menuBar(), QStringLiteral("mnuRec"))->actions())
            if (a->isVisible() && a->text() == caption) return a;
        return nullptr;
    }
};

// "&Recientes" is offered only when it has a company to show.
TEST_F(RecientesApertura, SoloSeOfreceConAlgoQueMostrar) {
    EmpresaPrueba a;
    a.empleado(QStringLiteral("Ana"));
    // Another company beside it (a second test company would empty the folder).
    struct {
        QString ruta() const { return r; }
        QString r;
    } b{QFileInfo(a.ruta()).absolutePath() + QStringLiteral("/Otra.kvn")};
    ASSERT_TRUE(QFile::copy(a.ruta(), b.ruta()));
    struct Caso {
        const char* nombre;
        QStringList lista; // the six entries before the open
        QString abrir;     // the company opened ("" none)
        QStringList mostradas;
    };
    const Caso casos[] = {
        {"ListaVacia", {}, {}, {}},
        {"SoloLaAbierta", {a.ruta()}, a.ruta(), {}},
        {"OtraAntes", {a.ruta(), b.ruta()}, a.ruta(), {Menus::PathSimple(b.ruta())}},
        // entry 0 is never shown, with a company open or none
        {"SinEmpresaLaUltimaNoSeMuestra", {a.ruta()}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList lista = c.lista;
        while (lista.size() < Menus::NumRecientes) lista << QString();
        Menus::EscribirListaMRU(lista);
        ultima(c.abrir);
        EXPECT_EQ(abrir(), c.abrir.isEmpty() ? SecuenciaApertura::Resultado::SinEmpresa
                                             : SecuenciaApertura::Resultado::Completa)
            << estado().toStdString() << Respuestas::instancia().textos().join(u'|').toStdString();
        QStringList mostradas = recientes();
        mostradas.removeAll(QString());
        EXPECT_EQ(mostradas, c.mostradas);
        EXPECT_EQ(habilitado("mnuRec"), !c.mostradas.isEmpty());
        principal->PrincipalVacio();
    }
}

// A company named on the command line that cannot be opened: the
// no-company state keeps the items the open sequence filled, entries 1 to 5
// (entry 0, the company opened last, is never shown), and an item opens
// the company it shows.
TEST_F(RecientesApertura, SinEmpresaLaEntradaCeroNoSeMuestra) {
    EmpresaPrueba a;
    a.empleado(QStringLiteral("Ana"));
    const QString b = QFileInfo(a.ruta()).absolutePath() + QStringLiteral("/Otra.kvn");
    ASSERT_TRUE(QFile::copy(a.ruta(), b));
    ultima(b);
    ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa);
    principal->PrincipalVacio();
    ultima(a.ruta());
    ASSERT_EQ(abrir(), SecuenciaApertura::Resultado::Completa); // a is entry 0, b entry 1
    principal->PrincipalVacio(); // the program closed
    glbLineaComandos = QFileInfo(a.ruta()).absolutePath() + QStringLiteral("/Borrada.kvn");

    EXPECT_EQ(abrir(), SecuenciaApertura::Resultado::SinEmpresa);

    QStringList mostradas = recientes();
    mostradas.removeAll(QString());
    EXPECT_EQ(mostradas, QStringList{Menus::PathSimple(b)});
    EXPECT_TRUE(habilitado("mnuRec"));
    QAction* otra = reciente(Menus::PathSimple(b));
    ASSERT_NE(otra, nullptr);
    EXPECT_TRUE(otra->isEnabled());
    otra->trigger();
    EXPECT_EQ(glbRutaEmpresa, b);
    EXPECT_TRUE(glbConexion.abierta());
}

} // namespace
