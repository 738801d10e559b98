/*
 * Checks the typed reading and writing of stored settings, and how the current company path
 * reaches the recent files list. Values go into a test section and are read back as text, number
 * or flag, with direct writes to Registro supplying the unusual contents. The company tests set
 * glbRutaEmpresa and then call EscribirEmpresa, which feeds the recent list only while a recorder
 * is registered. That registration and the stored list outlive a test, so the last test clears
 * both before it starts.
 */
#include "EntornoPrueba.h"
#include "companyfiles/MenusRecientes.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/Globales.h"
#include "core/UtilidadesRegistro.h"
#include "platform/Registro.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

using namespace Utilidades;
const QString S = QStringLiteral("Prueba");

TEST(UtilidadesRegistroTest, TextWriteIgnoresALetterCaseChange) {
    EscribirStrRegistro(S, QStringLiteral("Ruta"), QStringLiteral("/home/Ana/Empresa.kvn"));
    EscribirStrRegistro(S, QStringLiteral("Ruta"), QStringLiteral("/HOME/ana/empresa.KVN"));
    EXPECT_EQ(LeerStrRegistro(S, QStringLiteral("Ruta")), QStringLiteral("/home/Ana/Empresa.kvn"));
}

TEST(UtilidadesRegistroTest, ZeroToAMissingNumberCreatesNothing) {
    EscribirLngRegistro(S, QStringLiteral("N"), 0);
    // The default of 42 shows that nothing was stored; a stored 0 would have come back as 0.
    EXPECT_EQ(LeerLngRegistro(S, QStringLiteral("N"), 42), 42);
    EscribirLngRegistro(S, QStringLiteral("N"), -7);
    EXPECT_EQ(LeerLngRegistro(S, QStringLiteral("N"), 42), -7);
    EXPECT_EQ(LeerStrRegistro(S, QStringLiteral("N")), QStringLiteral("-7"));
}

TEST(UtilidadesRegistroTest, NumbersAndFlagsStoredAsText) {
    struct Caso {
        const char* texto;
        qint32 numero;
        bool flag;
    };
    // numero: what LeerLngRegistro gives (default 99); flag: LeerBoolRegistro (default true)
    const Caso casos[] = {{"25", 25, true}, {"true", 0, true}, {"False", 0, false},
                          {"0", 0, false},  {"abc", 0, true},  {"", 0, true}};
    for (const auto& c : casos) {
        // Writing through Registro bypasses the typed writers, so texts that those would not
        // produce can be stored.
        Registro::escribir(S, QStringLiteral("V"), QString::fromUtf8(c.texto));
        if (QByteArray(c.texto) != "true" && QByteArray(c.texto) != "False") {
            // The default of 99 is only for a missing value: stored text that is not a number, the
            // empty text included, reads as 0.
            EXPECT_EQ(LeerLngRegistro(S, QStringLiteral("V"), 99), c.numero) << c.texto;
        }
        // With a default of true, only the rows that expect false prove that the stored text
        // decided the answer. Text that is neither a number nor a flag word, such as abc, gives
        // the default.
        EXPECT_EQ(LeerBoolRegistro(S, QStringLiteral("V"), true), c.flag) << c.texto;
    }
}

TEST(UtilidadesRegistroTest, TextStopsAtAZeroCharacterAndOtherKindsReadAsMissing) {
    Registro::escribir(S, QStringLiteral("Z"), QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"));
    EXPECT_EQ(LeerStrRegistro(S, QStringLiteral("Z")), QStringLiteral("ab"));
    // The list goes straight into the underlying store to create a value that is not text. It then
    // reads as if absent: empty text, and the caller's default of 5 for a number.
    Registro::almacen().setValue(S + QStringLiteral("/L"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(LeerStrRegistro(S, QStringLiteral("L")), QString());
    EXPECT_EQ(LeerLngRegistro(S, QStringLiteral("L"), 5), 5);
}

TEST(UtilidadesRegistroTest, EmpresaAndRecentFiles) {
    registrarArchivosEmpresa();
    // Opening /b.kvn a second time moves it to the front instead of listing it twice: the list
    // grows from a to b, a and then c, b, a, and ends as b, c, a.
    for (const char* r : {"/a.kvn", "/b.kvn", "/c.kvn", "/b.kvn"}) {
        glbRutaEmpresa = QString::fromUtf8(r);
        EscribirEmpresa();
    }
    EXPECT_EQ(LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")), QStringLiteral("/b.kvn"));
    const QStringList mru = Menus::LeeMRU();
    // The fourth entry is expected to be empty because only three different files were opened.
    EXPECT_EQ(mru.mid(0, 4), (QStringList{QStringLiteral("/b.kvn"), QStringLiteral("/c.kvn"),
                                          QStringLiteral("/a.kvn"), QString()}));
    // An empty path clears the stored last company but adds nothing to the recent list, so /b.kvn
    // stays first there.
    glbRutaEmpresa.clear();
    EscribirEmpresa();
    EXPECT_EQ(LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")), QString());
    EXPECT_EQ(Menus::LeeMRU().first(), QStringLiteral("/b.kvn"));
}

// Two companies whose names differ only in letter case are two files: the
// last company and the recent files name the one opened last.
TEST(UtilidadesRegistroTest, APathSpelledInOtherLetterCaseIsAnotherCompany) {
    registrarArchivosEmpresa();
    // Emptying the list first keeps files recorded by an earlier test out of the three entries
    // compared below.
    Menus::EscribirListaMRU({});
    for (const char* r : {"/e/caso.kvn", "/e/Caso.kvn"}) {
        glbRutaEmpresa = QString::fromUtf8(r);
        EscribirEmpresa();
        EXPECT_EQ(LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")), glbRutaEmpresa);
    }
    EXPECT_EQ(Menus::LeeMRU().mid(0, 3),
              (QStringList{QStringLiteral("/e/Caso.kvn"), QStringLiteral("/e/caso.kvn"), QString()}));
    // Any path value: written whenever its spelling changes.
    EscribirRutaRegistro(S, QStringLiteral("Carpeta"), QStringLiteral("/e/HTML"));
    // EscribirStrRegistro would treat this as unchanged and keep HTML, which is why paths have a
    // writer of their own.
    EscribirRutaRegistro(S, QStringLiteral("Carpeta"), QStringLiteral("/e/html"));
    EXPECT_EQ(LeerStrRegistro(S, QStringLiteral("Carpeta")), QStringLiteral("/e/html"));
}

TEST(UtilidadesRegistroTest, WithoutARecentListOnlyTheLastCompanyIsRecorded) {
    // No recent list registered and none stored, whichever test ran before.
    ponerAnotarReciente({});
    Menus::EscribirListaMRU({});
    glbRutaEmpresa = QStringLiteral("/a.kvn");
    EscribirEmpresa();
    EXPECT_EQ(LeerStrRegistro(QStringLiteral("General"), QStringLiteral("Empresa")),
              QStringLiteral("/a.kvn"));
    EXPECT_EQ(Menus::LeeMRU().first(), QString());
}

} // namespace
