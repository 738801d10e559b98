/*
 * Tests the system report and the helpers it is built from: locale values, known folders, grouped
 * numbers, memory and drive lines, and the removal of keys from a connection string. The layout is
 * checked by handing a filled DatosInforme and a fixed locale to ComponerInforme, so the expected
 * strings do not vary with the machine. Other tests call InformeSistema, InfoMemoria or TipoCPU
 * for real and compare the result with /proc or with lines that must be present. Fixtures restore
 * the default locale or close glbConexion after use.
 */
#include "core/InfoSistema.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/InfoSistemaInforme.h"
#include "core/UtilidadesCarpetas.h"
#include "core/Fechas.h"
#include "core/UtilidadesTexto.h"
#include "platform/DiaNumero.h"
#include "platform/Idioma.h"

#include <QFile>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Passed explicitly where a text is compared, so grouping dots and decimal commas do not depend on
// the machine's settings.
const QLocale Espana(QLocale::Spanish, QLocale::Spain);

class LocaleFijado : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// No refresh lies between the changes of locale, so a value remembered from the first call would
// fail the later checks.
TEST_F(LocaleFijado, LocaleValuesFollowTheUsersLocaleAtEveryCall) {
    QLocale::setDefault(Espana);
    EXPECT_EQ(InfoSistema::SeparadorDecimal(), QStringLiteral(","));
    EXPECT_EQ(InfoSistema::SeparadorFecha(), QStringLiteral("/"));
    EXPECT_EQ(InfoSistema::SeparadorTiempo(), QStringLiteral(":"));
    // Just the beginning is compared, since the native language name can carry a country after it.
    EXPECT_TRUE(InfoSistema::LenguajeUsuario().startsWith(QStringLiteral("español")));
    EXPECT_EQ(InfoSistema::PaisUsuario(), QStringLiteral("España"));
    EXPECT_FALSE(InfoSistema::FormatoFechaCorta().isEmpty());
    EXPECT_FALSE(InfoSistema::FormatoFechaLarga().isEmpty());
    EXPECT_FALSE(InfoSistema::FormatoHora().isEmpty());

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(InfoSistema::SeparadorDecimal(), QStringLiteral(","));
    EXPECT_EQ(InfoSistema::SeparadorFecha(), QStringLiteral("."));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(InfoSistema::SeparadorDecimal(), QStringLiteral("."));
}

// The program started on a desktop that does not speak Spanish: the locale
// values are the user's (language, country, date and time formats and their
// separators), the decimal separator is the user's and the program's numbers
// use it, while month names stay Spanish; a typed date follows the user's
// order of day and month.
class LocaleDelUsuario : public ::testing::Test {
protected:
    void TearDown() override {
        // The order matters: fijarLocalePrograma also installs a default QLocale, which the checks
        // on QLocale() in the test rely on, so the system's default has to be set after it.
        Idioma::fijarLocalePrograma(Espana);
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(LocaleDelUsuario, LocaleValuesAreTheUsersOwnAndNumbersKeepItsSeparator) {
    const QLocale eeuu(QLocale::English, QLocale::UnitedStates);
    Idioma::fijarLocalePrograma(eeuu);
    EXPECT_EQ(InfoSistema::SeparadorDecimal(), QStringLiteral("."));
    EXPECT_EQ(InfoSistema::SeparadorFecha(), QStringLiteral("/"));
    EXPECT_EQ(InfoSistema::FormatoFechaCorta(), eeuu.dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(InfoSistema::FormatoFechaLarga(), eeuu.dateFormat(QLocale::LongFormat));
    EXPECT_EQ(InfoSistema::FormatoHora(), eeuu.timeFormat(QLocale::LongFormat));
    EXPECT_EQ(InfoSistema::LenguajeUsuario(), eeuu.nativeLanguageName());
    EXPECT_EQ(InfoSistema::PaisUsuario(), eeuu.nativeTerritoryName());
    // The default locale keeps Spanish names, while the separator in the next lines is the point
    // of the user's locale: 7:30 is 7.50, and 7,5 is refused as a number.
    EXPECT_EQ(QLocale().monthName(7), QStringLiteral("julio"));
    EXPECT_EQ(Fechas::Time2Dec(QStringLiteral("7:30")), QStringLiteral("7.50"));
    EXPECT_TRUE(Utilidades::CheckNumeric(QStringLiteral("7.5"), true));
    EXPECT_FALSE(Utilidades::CheckNumeric(QStringLiteral("7,5"), true));
    // 15 cannot be a month, so this reads only if the month is taken first, as the user's locale
    // orders it.
    EXPECT_EQ(Fechas::LeerFecha(QStringLiteral("3/15/2017")), double(DiaNumero::deFecha(QDate(2017, 3, 15))));

    const QLocale alemania(QLocale::German, QLocale::Germany);
    Idioma::fijarLocalePrograma(alemania);
    EXPECT_EQ(InfoSistema::SeparadorDecimal(), QStringLiteral(","));
    EXPECT_EQ(InfoSistema::SeparadorFecha(), QStringLiteral("."));
    EXPECT_EQ(InfoSistema::FormatoFechaCorta(), alemania.dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(InfoSistema::LenguajeUsuario(), QStringLiteral("Deutsch"));
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("marzo"));
    EXPECT_EQ(Fechas::Time2Dec(QStringLiteral("7:30")), QStringLiteral("7,50"));
    EXPECT_TRUE(Utilidades::CheckNumeric(QStringLiteral("7,5"), true));
    EXPECT_EQ(Fechas::LeerFecha(QStringLiteral("15.03.2017")), double(DiaNumero::deFecha(QDate(2017, 3, 15))));
}

TEST(CarpetasConocidas, PersonalAndLocalFoldersStandOnTheKnownFolders) {
    const QString docs = InfoSistema::CarpetaMyDocuments();
    ASSERT_FALSE(docs.isEmpty());
    EXPECT_EQ(docs, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(Utilidades::DirPersonal(), docs + QStringLiteral("/Kavrelo"));
    // The known folders must lie below the test root; otherwise the test that writes IS.log to the
    // local data folder would touch the user's own files.
    EXPECT_TRUE(docs.startsWith(EntornoPrueba::raiz()));

    const QString local = InfoSistema::CarpetaLocalAppData();
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(Utilidades::DirLocalData(), local + QStringLiteral("/Kavrelo"));
    EXPECT_TRUE(local.startsWith(EntornoPrueba::raiz()));
    EXPECT_TRUE(InfoSistema::CarpetaAppData().startsWith(EntornoPrueba::raiz()));

    // Folders of the other platform have no counterpart.
    for (const QString& c : {InfoSistema::CarpetaWindows(), InfoSistema::CarpetaSystem(),
                             InfoSistema::CarpetaProgramFiles(), InfoSistema::CarpetaCommonFiles(),
                             InfoSistema::CarpetaAllUsersDocuments()})
        EXPECT_TRUE(c.isEmpty());
}

TEST(Numeros, GroupedNumbersUseTheThousandsSeparator) {
    // The value is rounded to a whole number before grouping, and a zero becomes empty text: 0.4
    // gives nothing, 1234567.6 gives 1.234.568. The last row is 2^32, beyond a 32-bit integer.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0, ""},
        {0.4, ""},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {1234, "1.234"},
        {-1234, "-1.234"},
        {1234567.6, "1.234.568"},
        {1234567890, "1.234.567.890"},
        {4294967296.0, "4.294.967.296"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(InfoSistema::NumeroAgrupado(c.valor, Espana), QString::fromUtf8(c.texto))
            << c.valor;
    EXPECT_EQ(InfoSistema::NumeroAgrupado(1234567, QLocale(QLocale::English)),
              QStringLiteral("1,234,567"));
    // Text that is not a number passes unchanged, so both kinds of result from TextoColores can be
    // given to this function.
    EXPECT_EQ(InfoSistema::NumeroAgrupado(QStringLiteral("True Color"), Espana),
              QStringLiteral("True Color"));
    EXPECT_EQ(InfoSistema::NumeroAgrupado(QStringLiteral("65536"), Espana),
              QStringLiteral("65.536"));
}

TEST(Numeros, ScreenColours) {
    // 24 bits has a name of its own; the other depths here give two to the power of the bits, 2^16
    // = 65536.
    EXPECT_EQ(InfoSistema::TextoColores(24), QStringLiteral("True Color"));
    EXPECT_EQ(InfoSistema::TextoColores(16), QStringLiteral("65536"));
    EXPECT_EQ(InfoSistema::TextoColores(32), QStringLiteral("4294967296"));
}

TEST(Memoria, EntriesInKilobytes) {
    // Four byte counts become four texts in the same order. Grouping makes zero an empty text, so
    // three entries are a bare K, while the second says Ninguna.
    auto m = InfoSistema::TextosMemoria(0, 0, 0, 0, Espana);
    EXPECT_EQ(m[0], QStringLiteral("K"));
    EXPECT_EQ(m[1], QStringLiteral("Ninguna"));
    EXPECT_EQ(m[2], QStringLiteral("K"));
    EXPECT_EQ(m[3], QStringLiteral("K"));

    // 8589934592 bytes are 8388608 K and the extra 1023 bytes are lost. The first, third and
    // fourth counts are cut down (2047 gives 1), whereas the second is rounded.
    m = InfoSistema::TextosMemoria(8589934592ULL + 1023, 512, 2047, 1024, Espana);
    EXPECT_EQ(m[0], QStringLiteral("8.388.608K")); // fractions dropped
    EXPECT_EQ(m[1], QStringLiteral("Ninguna"));    // half a kilobyte rounds to even 0
    EXPECT_EQ(m[2], QStringLiteral("1K"));
    EXPECT_EQ(m[3], QStringLiteral("1K"));

    // Halves go to the even neighbour: 1536 is 1.5 K and gives 2, and 2560 is 2.5 K and also gives
    // 2. 513 is just over half and gives 1.
    EXPECT_EQ(InfoSistema::TextosMemoria(0, 513, 0, 0, Espana)[1], QStringLiteral("1K"));
    EXPECT_EQ(InfoSistema::TextosMemoria(0, 1536, 0, 0, Espana)[1], QStringLiteral("2K"));
    EXPECT_EQ(InfoSistema::TextosMemoria(0, 2560, 0, 0, Espana)[1], QStringLiteral("2K"));
}

TEST(Unidades, LinesByTypeWithFreeSpaceInThousands) {
    // The fields are path, type and free space. Type 2 counts as a floppy and the other seven
    // entries as disks, including type 6, which gets no line of its own.
    const std::vector<InfoSistema::Unidad> unidades = {
        {QStringLiteral("/"), 3, 1000},
        {QStringLiteral("/media/usb"), 2, 0},
        {QStringLiteral("/red"), 4, 5000},
        {QStringLiteral("/cd"), 5, 0},
        {QStringLiteral("/tmp"), 6, 10},
        {QStringLiteral("/rara"), 0, 0},
        {QStringLiteral("/datos"), 3, 2500000999},
        {QStringLiteral("/sin-leer"), 3, -1},
    };
    // Free space appears on fixed drives alone, so the 5000 of the network drive is absent. It is
    // divided by 1000 and cut: 2500000999 gives 2.500.000. A value of -1 leaves the column blank.
    const QString t = InfoSistema::LineasUnidades(unidades, Espana);
    EXPECT_EQ(t, QStringLiteral("   Floppies............1\r\n"
                                "   Disks...............7\r\n"
                                "   Drive /:...........Fixed     1 KB Free\r\n"
                                "   Drive /media/usb:...........Floppy    \r\n"
                                "   Drive /red:...........Network   \r\n"
                                "   Drive /cd:...........CD        \r\n"
                                "   Drive /rara:...........Unknown   \r\n"
                                "   Drive /datos:...........Fixed     2.500.000 KB Free\r\n"
                                "   Drive /sin-leer:...........Fixed     \r\n"));
}

TEST(Conexion, PasswordItemsAreDropped) {
    // Password, PWD and Key items go whole, name and value, while the others keep their order and
    // separators, with no semicolon left at the end.
    EXPECT_EQ(InfoSistema::QuitarClave(QStringLiteral(
                  "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.kvn;"
                  "Jet OLEDB:Database Password=secreto;PWD=otro;Key=x;Mode=Share Deny None")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.kvn;"
                             "Mode=Share Deny None"));
}

// Facts with every optional value present.
InfoSistema::DatosInforme datosCompletos() {
    InfoSistema::DatosInforme d;
    d.ahora = QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5));
    d.nombreOrdenador = QStringLiteral("equipo");
    d.tituloApp = QStringLiteral("Kavrelo");
    d.rutaApp = QStringLiteral("/opt/kavrelo");
    d.version = QStringLiteral("8.0.0");
    d.instanciasPrevias = false;
    d.nombreExe = QStringLiteral("kavrelo");
    d.exeModificado = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    d.tamanoExe = 1234567;
    d.carpetaActual = QStringLiteral("/home/u");
    d.memoria = {QStringLiteral("1K"), QStringLiteral("2K"), QStringLiteral("3K"),
                 QStringLiteral("4K")};
    d.colores = QStringLiteral("65536");
    // HeaderSectionsAndOrder looks for abc in the report to show that the password item is dropped
    // on the way.
    d.conexion = QStringLiteral("Provider=SQLCipher;Data Source=/e.kvn;Password=abc");
    d.redondeoMin = 15;
    d.empleados = 3;
    d.formularios = {QStringLiteral("Principal"), QStringLiteral("Horarios")};
    return d;
}

TEST(Informe, HeaderSectionsAndOrder) {
    const QString t = InfoSistema::ComponerInforme(datosCompletos(), Espana);
    const QStringList l = t.split(QStringLiteral("\r\n"));
    ASSERT_GT(l.size(), 10);
    EXPECT_EQ(l[0], QString());
    EXPECT_EQ(l[1], QStringLiteral(" ") + QString(36, QLatin1Char('=')));
    EXPECT_EQ(l[2], QStringLiteral("      Kavrelo Version: 8.0.0"));
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("      Informe Sistema   ")));
    EXPECT_TRUE(l[3].contains(QStringLiteral("9:30:05")));
    EXPECT_EQ(l[4], l[1]);
    EXPECT_EQ(l[5], QString());
    EXPECT_EQ(l[6], QStringLiteral("General"));
    EXPECT_EQ(l[7], QStringLiteral("======="));

    // The sections in order, each after an empty line and over its underline.
    const QStringList secciones = {QStringLiteral("General"),
                                   QStringLiteral("Sistema Operativo "),
                                   QStringLiteral("Acceso a Datos "),
                                   QStringLiteral("Configuraciones locales"),
                                   QStringLiteral("Memoria"),
                                   QStringLiteral("Procesador"),
                                   QStringLiteral("Drives"),
                                   QStringLiteral("Impresora por defecto"),
                                   QStringLiteral("Información Video"),
                                   QStringLiteral("Ratón"),
                                   QStringLiteral("Variables"),
                                   QStringLiteral("Formularios cargados")};
    // Underline lengths are listed rather than computed because they do not always equal the
    // title's: Acceso a Datos with its trailing space has 15 characters over 17 signs.
    const int subrayados[] = {7, 17, 17, 23, 7, 10, 6, 21, 17, 5, 9, 20};
    qsizetype desde = 0;
    for (int i = 0; i < secciones.size(); ++i) {
        // Searching from the previous heading enforces the order, and requiring p > desde also
        // rejects the -1 of a missing title before l[p - 1] is read.
        const qsizetype p = l.indexOf(secciones[i], desde);
        ASSERT_GT(p, desde) << secciones[i].toStdString();
        EXPECT_EQ(l[p - 1], QString());
        EXPECT_EQ(l[p + 1], QString(subrayados[i], QLatin1Char('='))) << secciones[i].toStdString();
        desde = p;
    }
    EXPECT_TRUE(
        t.contains(QStringLiteral("\r\n   Tamaño EXE................1.234.567 bytes\r\n\r\n\r\n"
                                  "Sistema Operativo \r\n")));
    // Two spellings are accepted, because the short Spanish date can differ between versions of
    // the locale data.
    EXPECT_TRUE(t.contains(QStringLiteral("   EXE modificado el ............01/02/2024\r\n")) ||
                t.contains(QStringLiteral("   EXE modificado el ............1/2/24\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Colores.......................65.536\r\n")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("glbConexion: Provider=SQLCipher;Data Source=/e.kvn\r\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("abc")));
    EXPECT_TRUE(t.contains(QStringLiteral("glbRedondeoMin: 15\r\nglbColEmpl.Count: 3\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("====================\r\nPrincipal\r\nHorarios\r\n")));
}

TEST(Informe, LinesThatCannotBeReadAreLeftOut) {
    auto d = datosCompletos();
    // An unset optional removes its whole line. empleados is a plain number, so 0 still prints its
    // line.
    d.exeModificado.reset();
    d.tamanoExe.reset();
    d.conexion.reset();
    d.empleados = 0;
    d.impresora.reset();
    const QString t = InfoSistema::ComponerInforme(d, Espana);
    EXPECT_FALSE(t.contains(QStringLiteral("EXE modificado")));
    EXPECT_FALSE(t.contains(QStringLiteral("Tamaño EXE")));
    // With the size line gone, one empty line separates the sections instead of two.
    EXPECT_TRUE(t.contains(
        QStringLiteral("   EXEName...................kavrelo\r\n\r\nSistema Operativo ")));
    EXPECT_FALSE(t.contains(QStringLiteral("glbConexion")));
    EXPECT_TRUE(t.contains(QStringLiteral("glbColEmpl.Count: 0\r\n")));
    // No printer: the heading and its underline stand alone.
    EXPECT_TRUE(t.contains(QStringLiteral("Impresora por defecto\r\n=====================\r\n\r\n"
                                          "Información Video\r\n")));
}

TEST(Informe, PrinterLines) {
    auto d = datosCompletos();
    InfoSistema::DatosImpresora p;
    p.deviceName = QStringLiteral("Oficina");
    p.paperSize = 9;
    p.orientation = 2;
    p.fontName = QStringLiteral("Arial");
    // The half shows that sizes use the locale's decimal comma; the heights stay ungrouped, 16838
    // and not 16.838.
    p.fontSize = 10.5;
    p.height = 16838;
    p.scaleHeight = 16271.5;
    d.impresora = p;
    const QString t = InfoSistema::ComponerInforme(d, Espana);
    EXPECT_TRUE(t.contains(QStringLiteral("   DeviceName...........Oficina\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   PaperSize................9\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Orientation...........2\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   FontSize.............10,5\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Height...............16838\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   ScaleHeight...........16271,5\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   TextHeight('X')....0\r\n\r\nInformación Video")));
}

class InformeReal : public ::testing::Test {
protected:
    // The test moves its database into glbConexion, which would otherwise stay open for later
    // tests.
    void TearDown() override { glbConexion.cerrar(); }
};

TEST_F(InformeReal, ReportOfThisMachineNeverHoldsTheCompanyKey) {
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/cifrada.kvn");
    const QByteArray clave("clave-muy-secreta-123");
    {
        // Created with a key and moved into the global connection, so the report describes an
        // encrypted company and the check for the key has something to find.
        Database db(ruta, Database::Crear, clave);
        db.exec("CREATE TABLE t(x)");
        glbConexion = std::move(db);
    }
    // Never shown: it exists so that the list of loaded forms, which goes by object name, has an
    // entry to find.
    QWidget ventana;
    ventana.setObjectName(QStringLiteral("frmPrueba"));

    const QString t = InfoSistema::InformeSistema();
    EXPECT_FALSE(t.contains(QString::fromUtf8(clave)));
    EXPECT_TRUE(t.contains(QStringLiteral("glbConexion: Provider=SQLCipher;Data Source=") + ruta));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nfrmPrueba\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   App.Title...................Kavrelo\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Version SQLite.....3.")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Disks...............")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Tamaño EXE................")));
}

// Every memory line of this machine's report gives a figure, also on a
// machine without swap: the virtual memory is the process's address space.
TEST(InformeMemoria, EveryMemoryLineHasAFigure) {
    const QString t = InfoSistema::InformeSistema();
    for (const char* etiqueta : {"   Memoria fisica total..........", "   Memoria fisica disponible.....",
                                 "   Memoria virtual...............", "   Memoria virtual disponible...."}) {
        const qsizetype i = t.indexOf(QLatin1String(etiqueta));
        ASSERT_GE(i, 0) << etiqueta;
        // Takes what follows the label up to the line break. The next check tests the length
        // first, so that at(0) is not read on an empty text and a bare K, the text for zero,
        // fails.
        const QString valor = t.mid(i + qsizetype(qstrlen(etiqueta))).section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_TRUE(valor.size() > 1 && valor.at(0).isDigit() && valor.endsWith(QLatin1Char('K')))
            << etiqueta << valor.toStdString();
    }
}

// A figure of /proc/meminfo or /proc/self/status, in K; 0 when missing.
quint64 kDeProc(const char* ruta, const QByteArray& campo) {
    QFile f(QString::fromLatin1(ruta));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The colon is part of the match, so a field whose name merely starts alike is passed over.
    // simplified() collapses tabs and padding, and the first word is the number ahead of the unit.
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo + ':')) return l.mid(campo.size() + 1).simplified().split(' ').value(0).toULongLong();
    return 0;
}

// Undoes the grouping by keeping digits alone: 8.388.608K becomes 8388608. A text without digits
// gives 0.
quint64 cifra(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d.toULongLong();
}

// The memory figures are those of this machine: the memory available (not
// merely free), and the process's address space with the part it has not
// reserved.
TEST(InformeMemoria, FiguresAreThoseOfThisMachine) {
    const quint64 disponible = kDeProc("/proc/meminfo", "MemAvailable");
    const quint64 reservado = kDeProc("/proc/self/status", "VmSize");
    ASSERT_GT(disponible, 0u);
    ASSERT_GT(reservado, 0u);
    const std::array<QString, 4> m = InfoSistema::InfoMemoria();
    const quint64 fisicaDisponible = cifra(m[1]);
    // Available memory moves between the two readings, hence a tolerance of a tenth.
    EXPECT_NEAR(double(fisicaDisponible), double(disponible), double(disponible) * 0.1) << m[1].toStdString();
    // 128 TiB is 2^47 bytes or 2^37 K, and the limit in the next check is 2^40 K, so a total of
    // the full 64-bit range fails while the real one has room.
    const quint64 total = cifra(m[2]), libre = cifra(m[3]);
    // 64-bit user space: 128 TiB, far below the whole 64-bit range.
    EXPECT_LE(total, (quint64(1) << 50) / 1024) << m[2].toStdString();
    EXPECT_GT(total, reservado);
    // Total minus free is what the process has reserved; the wide margin allows for reservations
    // made between the readings.
    EXPECT_NEAR(double(total - libre), double(reservado), double(reservado) * 0.5)
        << m[2].toStdString() << " / " << m[3].toStdString();
}

// The processor is named as /proc/cpuinfo names it.
TEST(InformeProcesador, CpuIsTheModelName) {
    QFile f(QStringLiteral("/proc/cpuinfo"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString modelo;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("model name")) {
            modelo = QString::fromUtf8(l).section(QLatin1Char(':'), 1).trimmed();
            break;
        }
    // Some processors have no such line in /proc/cpuinfo, and then there is nothing to compare
    // with.
    if (modelo.isEmpty()) GTEST_SKIP() << "no model name on this machine";
    EXPECT_EQ(InfoSistema::TipoCPU(), modelo);
}

TEST(InformeArchivo, IsLogHoldsTitleTwoEmptyLinesAndTheReport) {
    const QString ruta = Utilidades::DirLocalData() + QStringLiteral("/IS.log");
    {
        // An old file of 200000 x's would show through if the report were appended or written over
        // it without truncation. The block closes the file before the report is saved.
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(QByteArray(200000, 'x'));
    }
    InfoSistema::GuardarInformeSistema();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(t.startsWith(QStringLiteral("Kavrelo\r\n\r\n\r\n ====")));
    // Eleven x's in a row are sought, since a single x can occur in the report itself.
    EXPECT_FALSE(t.contains(QLatin1Char('x') + QString(10, QLatin1Char('x'))));
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("Formularios cargados\r\n")));
}

} // namespace

TEST(InformeSistema, NamesThisPlatformsFacts) {
    // A default DatosInforme carries no gathered facts, so the checks are on the labels, which are
    // printed even without values.
    const QString t = InfoSistema::ComponerInforme(InfoSistema::DatosInforme{});
    for (const char* ajeno : {"Windows", "Program Files", "My Documents", "Common Files"})
        EXPECT_FALSE(t.contains(QLatin1String(ajeno))) << ajeno;
    EXPECT_TRUE(t.contains(QStringLiteral("   Sistema operativo.....")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Carpeta de documentos ...")));
}
