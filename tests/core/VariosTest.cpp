/*
 * Checks the program's start, the cleaning of old copies and work files, the command line text and
 * the sounds. The start tests run Main with callbacks that note their names in a list, then
 * compare that list, the folders, the settings and the log with what is expected. Much of the
 * state is global (the program folder, the options, the working directory, the test hooks), so the
 * fixtures set it before each test and put it back afterwards. The cleaning tests make files of a
 * chosen age and count what is deleted.
 */
#include "core/Varios.h"
#include "core/SonidoWav.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "TrazaLlamadas.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/UtilidadesRegistro.h"
#include "core/VentanaAyuda.h"
#include "core/clsErrores.h"
#include "platform/Registro.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <utime.h>

namespace {

// Returns nothing because ASSERT_TRUE needs a void function; a failed assert leaves only this
// helper, not the calling test.
void escribirArchivo(const QString& ruta, const QByteArray& contenido = "x") {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(contenido);
}

// A missing file and an empty one both give an empty array, so callers compare with the expected
// content.
QByteArray leerArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fijarModificacion(const QString& ruta, const QDateTime& momento) {
    QFile f(ruta);
    // The file has to be open for its time to be set; ReadWrite without Truncate keeps the
    // content.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
}

// A file last changed `dias` days before today at the given time of day.
void archivoDeEdad(const QString& ruta, int dias, QTime hora = QTime(12, 0)) {
    // Writing comes first, since a later write would move the time of change back to now.
    escribirArchivo(ruta);
    fijarModificacion(ruta, QDateTime(QDate::currentDate().addDays(-dias), hora));
}

QString leerLog() {
    return QString::fromUtf8(leerArchivo(glbErrores.Destination()));
}

// A fresh home for each start: no personal folder, no settings, a program
// folder of the test's own holding a sample company.
class ArranqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        registrarArchivosEmpresa();
        carpetaInicial = QDir::currentPath();
        programa = EntornoPrueba::carpetaPrueba() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        escribirArchivo(programa + QStringLiteral("/Ejemplo.kvn"), "EJEMPLO");
        Utilidades::ponerTrayectoriaApp(programa);
        personal = Utilidades::DirPersonal();
        // With no personal folder left, Main takes this as a first start.
        QDir(personal).removeRecursively();
        glbOpciones = TipoOpciones();
        glbLineaComandos.clear();

        // The blanks in the path show that the argument stays in one piece once quoted.
        arranque.argumentos = {QStringLiteral("/ruta con blancos/mi empresa.kvn")};
        // Each callback adds its name to pasos, so the tests can check the order of the steps and
        // which ones never ran.
        arranque.mostrarPrincipal = [this] { pasos << QStringLiteral("principal"); };
        arranque.mostrarBienvenida = [this](const QString& texto) {
            pasos << QStringLiteral("bienvenida");
            bienvenida = texto;
        };
        arranque.mostrarSugerencia = [this] { pasos << QStringLiteral("sugerencia"); };
    }
    void TearDown() override {
        // Main makes the personal folder the current one, so the old one is restored for the tests
        // that follow.
        QDir::setCurrent(carpetaInicial);
        Utilidades::ponerTrayectoriaApp(QString());
        Varios::ponerPruebaUtilidades({});
        // The help window outlives Main. Deleting a null pointer does nothing, so tests that
        // opened no help pass through here too.
        delete VentanaAyuda::actual();
    }

    qint32 contExe() {
        // A counter not yet stored reads as 0, which is what the tests of an unfinished start rely
        // on.
        return Utilidades::LeerLngRegistro(QString(), QStringLiteral("contExe"), 0);
    }
    QString empresa() {
        return Utilidades::LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"));
    }

    QString carpetaInicial, programa, personal, bienvenida;
    QStringList pasos;
    Varios::Arranque arranque;
};

TEST_F(ArranqueTest, FirstRunMakesFoldersCopiesSampleAndWelcomes) {
    ASSERT_TRUE(Varios::Main(arranque));

    EXPECT_TRUE(QDir(personal + QStringLiteral("/BackUp")).exists());
    const QString copia = personal + QStringLiteral("/Ejemplo.kvn");
    EXPECT_EQ(leerArchivo(copia), QByteArray("EJEMPLO"));
    EXPECT_EQ(empresa(), copia);
    EXPECT_EQ(contExe(), 1);
    EXPECT_EQ(glbLineaComandos, QStringLiteral("\"/ruta con blancos/mi empresa.kvn\""));
    // The canonical path is compared because the current directory may be reported with its
    // symbolic links resolved.
    EXPECT_EQ(QDir::currentPath(), QDir(personal).canonicalPath());

    EXPECT_EQ(pasos, (QStringList{QStringLiteral("principal"), QStringLiteral("bienvenida")}));
    EXPECT_TRUE(
        bienvenida.startsWith(QStringLiteral("      Bienvenido a la aplicación Kavrelo 8.0.0\n\n"
                                             "A continuación se abrirá una empresa de ejemplo")))
        << bienvenida.toStdString();
    EXPECT_TRUE(bienvenida.endsWith(QStringLiteral("la ventana que esté usando.")));
    // After the welcome the first-steps help opens.
    ASSERT_NE(VentanaAyuda::actual(), nullptr);
    EXPECT_TRUE(VentanaAyuda::actual()->primerosPasos());
}

// Read from the system calls of the first start: each folder made has its
// entry flushed in its parent, and the sample company reaches the disk before
// it takes its name.
TEST_F(ArranqueTest, FirstRunPutsTheNewFoldersAndTheSampleOnTheDisk) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    // The settings' folder is made at the start too.
    const QString ajustes = QFileInfo(Registro::almacen().fileName()).absolutePath();
    // The path was read before this point; with the store restarted and its folder deleted, the
    // start has to make the folder again inside the trace.
    Registro::reiniciar();
    ASSERT_TRUE(QDir(ajustes).removeRecursively());
    TrazaLlamadas traza;
    // The trace has to be running before Main and be ended after it, or the folder calls would not
    // be in the list.
    ASSERT_TRUE(traza.empezar());
    ASSERT_TRUE(Varios::Main(arranque));
    const QList<TrazaLlamadas::Llamada> llamadas = traza.terminar();
    // Each check gives back a text that tells what is lacking; an empty text means the calls were
    // found in the right order.
    for (const QString& falta : {TrazaLlamadas::faltaTrasCrear(llamadas, ajustes),
                                 TrazaLlamadas::faltaTrasCrear(llamadas, personal),
                                 TrazaLlamadas::faltaTrasCrear(llamadas, personal + QStringLiteral("/BackUp")),
                                 TrazaLlamadas::faltaEnReemplazo(llamadas, personal + QStringLiteral("/Ejemplo.kvn"))})
        EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    EXPECT_EQ(leerArchivo(personal + QStringLiteral("/Ejemplo.kvn")), QByteArray("EJEMPLO"));
}

TEST_F(ArranqueTest, SecondRunKeepsSettingsCountsAndShowsTheTip) {
    ASSERT_TRUE(Varios::Main(arranque));
    // With the copy removed, a second start that copied the sample again would be noticed.
    QFile::remove(personal + QStringLiteral("/Ejemplo.kvn"));
    Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                    QStringLiteral("/otra/empresa.kvn"));
    Utilidades::EscribirStrRegistro(QStringLiteral("Opciones"), QStringLiteral("MostrarTips"),
                                    QStringLiteral("True"));
    // Drops the steps of the first start, so the comparison below sees the second one alone.
    pasos.clear();

    ASSERT_TRUE(Varios::Main(arranque));

    EXPECT_FALSE(QFile::exists(personal + QStringLiteral("/Ejemplo.kvn")));
    EXPECT_EQ(empresa(), QStringLiteral("/otra/empresa.kvn"));
    EXPECT_EQ(contExe(), 2);
    EXPECT_EQ(pasos, (QStringList{QStringLiteral("principal"), QStringLiteral("sugerencia")}));
}

TEST_F(ArranqueTest, FirstRunLeavesAnExistingCopyAndCompany) {
    // The personal folder and the company setting exist before the first counted start, as after
    // an earlier installation.
    QDir().mkpath(personal);
    escribirArchivo(personal + QStringLiteral("/Ejemplo.kvn"), "MIO");
    Utilidades::EscribirStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa"),
                                    QStringLiteral("/antes/instalada.kvn"));

    ASSERT_TRUE(Varios::Main(arranque));

    EXPECT_EQ(leerArchivo(personal + QStringLiteral("/Ejemplo.kvn")), QByteArray("MIO"));
    EXPECT_EQ(empresa(), QStringLiteral("/antes/instalada.kvn"));
    // An existing personal folder is left as it is: the open sequence makes BackUp.
    EXPECT_FALSE(QDir(personal + QStringLiteral("/BackUp")).exists());
}

TEST_F(ArranqueTest, FirstRunWithoutSampleStillPointsAtTheCopyAndGoesOn) {
    QFile::remove(programa + QStringLiteral("/Ejemplo.kvn"));

    ASSERT_TRUE(Varios::Main(arranque));

    EXPECT_FALSE(QFile::exists(personal + QStringLiteral("/Ejemplo.kvn")));
    // The setting is written although nothing was copied, so it names a file that does not exist.
    EXPECT_EQ(empresa(), personal + QStringLiteral("/Ejemplo.kvn"));
    EXPECT_EQ(contExe(), 1);
    EXPECT_TRUE(pasos.contains(QStringLiteral("principal")));
}

TEST_F(ArranqueTest, BrokenUtilityLibraryEndsTheStartUncounted) {
    // The hook throws in place of the library check, which makes NoKVutils report a failure and
    // Main give back false.
    Varios::ponerPruebaUtilidades([] {
        throw KvError(429, QStringLiteral("KVUtils7"), QStringLiteral("No se puede crear"));
    });

    EXPECT_FALSE(Varios::Main(arranque));

    const auto& mostrados = Respuestas::instancia().mostrados();
    ASSERT_EQ(mostrados.size(), 1);
    EXPECT_TRUE(mostrados[0].texto.startsWith(
        QStringLiteral("No se ha podido cargar la biblioteca KVUtils7.dll.\n\n")));
    // The style combines several flags, so the mask picks out the icon before comparing.
    EXPECT_EQ(mostrados[0].estilo & Msg::Critical, int(Msg::Critical));
    EXPECT_TRUE(pasos.isEmpty());
    EXPECT_EQ(contExe(), 0);
    // The library is checked before any folder is made, so a failed start leaves nothing behind in
    // the home.
    EXPECT_FALSE(QDir(personal).exists());
    const QString log = leerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Procedimiento = Varios \\ NoKVutils")));
    // Both procedures are on the stack when the error is logged, each one indented two more blanks
    // than its caller.
    EXPECT_TRUE(log.contains(QStringLiteral("PilaLlamadas = 01  Varios \\ Main\r\n"
                                            "02    Varios \\ NoKVutils")));
}

TEST_F(ArranqueTest, MainWindowEndingTheProgramStopsTheStartUncounted) {
    // The question is asked after the main window is shown: that step is noted, but the count, the
    // welcome and the help do not follow.
    arranque.terminado = [] { return true; };

    EXPECT_FALSE(Varios::Main(arranque));

    EXPECT_EQ(pasos, QStringList{QStringLiteral("principal")});
    EXPECT_EQ(contExe(), 0);
    EXPECT_EQ(VentanaAyuda::actual(), nullptr);
}

TEST_F(ArranqueTest, StartCleansOldCopiesAndWorkFiles) {
    QDir().mkpath(personal + QStringLiteral("/BackUp"));
    const QString viejo = personal + QStringLiteral("/BackUp/empresa.bak");
    const QString reciente = personal + QStringLiteral("/BackUp/empresa.lvn");
    // The two ages lie on either side of the ten days that the stored 0 stands for: 30 is deleted
    // and 2 is kept.
    archivoDeEdad(viejo, 30);
    archivoDeEdad(reciente, 2);
    const QString trabajo = Utilidades::DirLocalData() + QStringLiteral("/copia.tmp");
    escribirArchivo(trabajo);
    // Kept days of 0 are read as 10.
    Utilidades::EscribirLngRegistro(QStringLiteral("Opciones"),
                                    QStringLiteral("DiasEliminarBackUp"), 0);

    ASSERT_TRUE(Varios::Main(arranque));

    EXPECT_FALSE(QFile::exists(viejo));
    EXPECT_TRUE(QFile::exists(reciente));
    EXPECT_FALSE(QFile::exists(trabajo));
}

TEST(Varios, RealUtilityLibraryWorks) {
    // No hook is set here, so the real check runs; false means that the library works.
    EXPECT_FALSE(Varios::NoKVutils());
}

TEST(Varios, CommandLineQuotesEachArgument) {
    // No arguments give an empty text, not a pair of quotes.
    EXPECT_EQ(Varios::LineaComandos({}), QString());
    EXPECT_EQ(Varios::LineaComandos({QStringLiteral("/a b/c.kvn")}),
              QStringLiteral("\"/a b/c.kvn\""));
    EXPECT_EQ(Varios::LineaComandos({QStringLiteral("x"), QStringLiteral("y")}),
              QStringLiteral("\"x\" \"y\""));
}

// One file for the cleaning test: its age in days, its hour of change, and whether it must be gone
// afterwards.
struct CasoCopia {
    const char* nombre;
    int edadDias;
    QTime hora;
    bool borrado;
};

TEST(LimpiarBackUp, DeletesOldCopiesByExtensionAndAge) {
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    // The last three letters decide, in either case and even with no dot before them, so
    // sin-punto-tmp goes. In i.bak.kvg the ending is kvg, so it stays however old it is.
    const CasoCopia casos[] = {
        {"a.KVA", 20, QTime(12, 0), true},
        {"b.lvn", 20, QTime(12, 0), true},
        {"c.bak", 20, QTime(12, 0), true},
        {"d.Old", 20, QTime(12, 0), true},
        {"e.TMP", 20, QTime(12, 0), true},
        {"sin-punto-tmp", 20, QTime(12, 0), true},
        {"f.kvg", 20, QTime(12, 0), false},
        {"g.txt", 20, QTime(12, 0), false},
        {"h.kvn", 400, QTime(12, 0), false},
        {"i.bak.kvg", 400, QTime(12, 0), false},
        // The age counts whole days between the dates, whatever the hour.
        {"diez-dias.bak", 10, QTime(0, 0), false},
        {"diez-dias-tarde.bak", 10, QTime(23, 59), false},
        {"once-dias.bak", 11, QTime(23, 59), true},
        {"hoy.kva", 0, QTime(0, 0), false},
    };
    for (const auto& c : casos)
        archivoDeEdad(carpeta + QLatin1Char('/') + QLatin1String(c.nombre), c.edadDias, c.hora);
    // A folder with a matching name and an old date must stay, since only files are deleted.
    QDir(carpeta).mkdir(QStringLiteral("carpeta.bak"));
    // QFile cannot open a folder to set its time, so utime does it, with the moment given in
    // seconds.
    const qint64 hace40 =
        QDateTime(QDate::currentDate().addDays(-40), QTime(12, 0)).toSecsSinceEpoch();
    const utimbuf tiempos{hace40, hace40};
    ASSERT_EQ(
        utime(QFile::encodeName(carpeta + QStringLiteral("/carpeta.bak")).constData(), &tiempos),
        0);

    // Each true adds one, which gives 7 here: six files of 20 days and the one of 11.
    int esperados = 0;
    for (const auto& c : casos)
        esperados += c.borrado;
    // With a limit of 10, a file of exactly 10 days stays and one of 11 goes.
    EXPECT_EQ(Varios::LimpiarBackUp(carpeta, 10), esperados);

    for (const auto& c : casos)
        EXPECT_EQ(QFile::exists(carpeta + QLatin1Char('/') + QLatin1String(c.nombre)), !c.borrado)
            << c.nombre;
    EXPECT_TRUE(QDir(carpeta + QStringLiteral("/carpeta.bak")).exists());
}

TEST(LimpiarBackUp, KeptDaysOfZeroOrLessCountAsTen) {
    for (const int dias : {0, -5, 3}) {
        const QString carpeta = EntornoPrueba::carpetaPrueba();
        // Works out the limit the call should use: 0 and -5 become 10, while 3 stays 3 and
        // separates files of 3 and 4 days.
        const int limite = dias <= 0 ? 10 : dias;
        archivoDeEdad(carpeta + QStringLiteral("/queda.bak"), limite);
        archivoDeEdad(carpeta + QStringLiteral("/va.bak"), limite + 1);
        EXPECT_EQ(Varios::LimpiarBackUp(carpeta, dias), 1) << dias;
        EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/queda.bak"))) << dias;
        EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/va.bak"))) << dias;
    }
}

TEST(LimpiarBackUp, MissingFolderDeletesNothing) {
    EXPECT_EQ(Varios::LimpiarBackUp(EntornoPrueba::carpetaPrueba() + QStringLiteral("/no"), 10), 0);
}

TEST(LimpiarDatosLocales, DeletesTmpFilesAndKeepsTheLog) {
    const QString carpeta = EntornoPrueba::carpetaPrueba();
    // The ending counts without regard to case or dot, so ctmp goes too, while tmp.txt only begins
    // with those letters.
    const QStringList borrar = {QStringLiteral("a.tmp"), QStringLiteral("B.TMP"),
                                QStringLiteral("ctmp")};
    const QStringList quedan = {QStringLiteral("Errores.log"), QStringLiteral("IS.log"),
                                QStringLiteral("tmp.txt")};
    for (const QString& n : borrar + quedan)
        escribirArchivo(carpeta + QLatin1Char('/') + n);

    EXPECT_EQ(Varios::LimpiarDatosLocales(carpeta), 3);
    for (const QString& n : borrar)
        EXPECT_FALSE(QFile::exists(carpeta + QLatin1Char('/') + n));
    for (const QString& n : quedan)
        EXPECT_TRUE(QFile::exists(carpeta + QLatin1Char('/') + n));
}

class SonidoTest : public ::testing::Test {
protected:
    void SetUp() override {
        programa = EntornoPrueba::carpetaPrueba();
        Utilidades::ponerTrayectoriaApp(programa);
        // The recorder notes the path and plays nothing. It holds a pointer to this fixture, so
        // TearDown has to remove it before the fixture is destroyed.
        Varios::ponerReproductor([this](const QString& ruta) { oidos << ruta; });
    }
    void TearDown() override {
        Varios::ponerReproductor({});
        Utilidades::ponerTrayectoriaApp(QString());
    }
    QString programa;
    QStringList oidos;
};

TEST_F(SonidoTest, NumbersPlayTheirFilesAndMissingOnesTheDefault) {
    escribirArchivo(programa + QStringLiteral("/plop.wav"));
    escribirArchivo(programa + QStringLiteral("/Problemas.wav"));
    // A missing sound is no error: the log must read the same after the four calls.
    const QString logAntes = leerLog();

    Varios::Sonido(0);
    Varios::Sonido(1); // file missing
    Varios::Sonido(2);
    Varios::Sonido(9); // no such sound

    // An empty path stands for the system's default sound, given both for number 1, whose file was
    // not written, and for the unknown number 9.
    EXPECT_EQ(oidos, (QStringList{programa + QStringLiteral("/plop.wav"), QString(),
                                  programa + QStringLiteral("/Problemas.wav"), QString()}));
    EXPECT_EQ(leerLog(), logAntes);
}

// The real player returns when the sound has finished, heard or not (there
// may be no audio device), and no later: plop.wav lasts 90 ms, Rellenado.wav
// 380, Problemas.wav 440; a missing file or an unknown number gives the
// system's default sound at once.
TEST_F(SonidoTest, RealPlayerReturnsWhenTheSoundHasFinished) {
    // Takes out the recorder that SetUp put in, so that the real player is timed.
    Varios::ponerReproductor({});
    Utilidades::ponerTrayectoriaApp(EmpresaPrueba::rutaDatos() + QStringLiteral("/sounds"));
    // The lower bound is the length of the sound, which shows that the call waits; the upper one
    // leaves room for a slow start. Number 5 has no sound, so it only has to be quick.
    const struct {
        int numero;
        qint64 desde;
        qint64 hasta;
    } casos[] = {{0, 90, 700}, {1, 380, 1000}, {2, 440, 1100}, {5, 0, 100}};
    QElapsedTimer total;
    total.start();
    for (const auto& c : casos) {
        QElapsedTimer reloj;
        reloj.start();
        Varios::Sonido(c.numero);
        EXPECT_GE(reloj.elapsed(), c.desde) << c.numero;
        EXPECT_LT(reloj.elapsed(), c.hasta) << c.numero;
    }
    // Tighter than the single limits, which add up to 2900 ms; the sounds themselves take 910.
    EXPECT_LT(total.elapsed(), 2000);

    // Back to the fixture's own folder, which holds no sounds, so a known number takes the path of
    // a missing file.
    Utilidades::ponerTrayectoriaApp(programa);
    QElapsedTimer reloj;
    reloj.start();
    Varios::Sonido(0); // plop.wav is not in this folder
    EXPECT_LT(reloj.elapsed(), 100);
}

// The sounds' own files: their format and how long they play; anything that
// is not a WAV of plain samples is refused.
TEST(SonidoWav, ReadsTheFormatAndTheLength) {
    const QString carpeta = EmpresaPrueba::rutaDatos() + QStringLiteral("/sounds/");
    const struct {
        const char* archivo;
        int ms;
    } casos[] = {{"plop.wav", 90}, {"Rellenado.wav", 380}, {"Problemas.wav", 440}};
    for (const auto& c : casos) {
        const auto s = SonidoWav::Leer(carpeta + QLatin1String(c.archivo));
        // Stops the test before an empty optional is read below.
        ASSERT_TRUE(s.has_value()) << c.archivo;
        EXPECT_EQ(s->duracionMs, c.ms) << c.archivo;
        EXPECT_EQ(s->formato.sampleRate(), 16000);
        EXPECT_EQ(s->formato.channelCount(), 1);
        EXPECT_EQ(s->formato.sampleFormat(), QAudioFormat::Int16);
    }
    // A chunk before the format, an odd-sized one padded, 4 stereo frames of
    // 8-bit samples at 8 kHz: half a millisecond, counted as one.
    QByteArray wav("RIFF\0\0\0\0WAVE", 12);
    // The chunk declares 3 bytes, "abc", and a zero pads it to an even length that the size does
    // not count. A reader that forgot the padding would miss the next chunk. The explicit lengths
    // are needed because the literals contain zero bytes.
    wav += QByteArray("LIST\x03\0\0\0abc\0", 12);
    wav += QByteArray("fmt \x10\0\0\0\x01\0\x02\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x08\0", 24);
    wav += QByteArray("data\x08\0\0\0", 8) + QByteArray(8, '\x80');
    const auto s = SonidoWav::DeBytes(wav);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->formato.sampleFormat(), QAudioFormat::UInt8);
    EXPECT_EQ(s->formato.channelCount(), 2);
    EXPECT_EQ(s->muestras.size(), 8);
    EXPECT_EQ(s->duracionMs, 1);

    EXPECT_FALSE(SonidoWav::DeBytes(QByteArray("not a sound")).has_value());
    // 12 + 12 + 24 = 48 bytes hold the header, the LIST chunk and the format, so the cut falls
    // just before the data.
    EXPECT_FALSE(SonidoWav::DeBytes(wav.left(48)).has_value()); // no data chunk
    EXPECT_FALSE(SonidoWav::Leer(carpeta + QStringLiteral("no.wav")).has_value());
}

} // namespace
