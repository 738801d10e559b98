/*
 * Checks number conversions, the validation of typed numbers, text clean-ups, system error texts
 * and the shared warning boxes. The fixture gives each test a Spanish locale and default options,
 * because the number routines depend on the locale and MBSolape on glbOpciones. Warning boxes are
 * examined through Respuestas, which keeps the requests shown until limpiar is called.
 */
#include "core/UtilidadesTexto.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/clsErrores.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class TextoTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // The options are global and the last test turns one on, so each test starts again from
        // the defaults.
        glbOpciones = TipoOpciones();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(TextoTest, ConversionsRoundToNearestTiesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4, and the same holds below
    // zero. All the values stay within 16 bits, which lets CInt and CLng share the table.
    const struct {
        double valor;
        int entero;
    } casos[] = {{2.5, 2},  {3.5, 4},  {127.5, 128}, {-2.5, -2},       {-3.5, -4},      {0.49, 0},
                 {0.51, 1}, {-0.5, 0}, {1.5, 2},     {32767.4, 32767}, {-32768, -32768}};
    for (const auto& c : casos) {
        EXPECT_EQ(Utilidades::CInt(c.valor), c.entero) << c.valor;
        EXPECT_EQ(Utilidades::CLng(c.valor), c.entero) << c.valor;
    }
    EXPECT_EQ(Utilidades::Int(-0.5), -1); // the integer part is the floor
    EXPECT_EQ(Utilidades::Int(2.9), 2);

    // A value that does not fit is an overflow error, never a wrapped number.
    for (const double grande : {32767.5, 40000.0, -32768.6, std::nan("")}) {
        try {
            // It is the rounded value that has to fit in 16 bits: 32767.5 ties to the even 32768,
            // one past the top, whereas 32767.4 above rounds to 32767 and is accepted. NaN gives
            // the same error.
            Utilidades::CInt(grande);
            FAIL() << grande;
        } catch (const KvError& e) {
            EXPECT_EQ(e.numero(), 6) << grande;
        }
    }
    EXPECT_EQ(Utilidades::CLng(40000.0), 40000);
    // CLng has the 32-bit range, whose top is 2147483647, so 40000 fits and 3e9 does not.
    EXPECT_THROW(Utilidades::CLng(3e9), KvError);

    // Texts are read in the user's locale; no number is a type mismatch.
    EXPECT_EQ(Utilidades::CInt(QStringLiteral(" 07 ")), 7);
    // The comma is the decimal separator here, so the text is read as 2.5, and the tie then goes
    // to the even 2.
    EXPECT_EQ(Utilidades::CInt(QStringLiteral("2,5")), 2);
    for (const char* malo : {"", "a", "7 h"}) {
        try {
            // An empty text is a mismatch and not a zero, and a number followed by other
            // characters is refused as a whole.
            Utilidades::CInt(QString::fromLatin1(malo));
            FAIL() << malo;
        } catch (const KvError& e) {
            EXPECT_EQ(e.numero(), 13) << malo;
        }
    }
}

TEST_F(TextoTest, CheckNumericFollowsTheUsersSeparator) {
    // Besides plain digits, one decimal separator is accepted, and only when conDecimal is true:
    // 12,5 passes with the flag and fails without it. Signs, exponents, spaces, grouping and
    // digits outside ASCII are refused, as is the empty text. A separator with no digits on one
    // side, or on either side, still passes.
    const struct {
        const char* texto;
        bool conDecimal, comaOk, puntoOk; // answers with "," and with "." as separator
    } casos[] = {
        {"", true, false, false},      {"123", false, true, true},
        {"123", true, true, true},     {"12,5", true, true, false},
        {"12.5", true, false, true},   {"12,5", false, false, false},
        {"1,2,5", true, false, false}, {"-5", true, false, false},
        {"1e3", true, false, false},   {"5 ", true, false, false},
        {",", true, true, false},      {",5", true, true, false},
        {"5,", true, true, false},     {"1.000,5", true, false, false},
        {"٣", true, false, false},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        // CheckNumeric takes the separator from the default locale on each call, so the same text
        // is tried first with the comma and then with the point.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        EXPECT_EQ(Utilidades::CheckNumeric(t, c.conDecimal), c.comaOk) << c.texto << " (,)";
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(Utilidades::CheckNumeric(t, c.conDecimal), c.puntoOk) << c.texto << " (.)";
    }
}

TEST_F(TextoTest, TextCleanUps) {
    EXPECT_EQ(Utilidades::Capitaliza(QStringLiteral("  eNERO  ")), QStringLiteral("Enero"));
    EXPECT_EQ(Utilidades::Capitaliza(QStringLiteral("mARZO dE 2005")),
              QStringLiteral("Marzo de 2005"));
    // Only the outer spaces are trimmed; a double space inside the text stays, which is where this
    // differs from QuitaEspaciosSeguidos.
    EXPECT_EQ(Utilidades::Capitaliza(QStringLiteral("a  b")), QStringLiteral("A  b"));
    EXPECT_EQ(Utilidades::Capitaliza(QStringLiteral("   ")), QString());
    EXPECT_EQ(Utilidades::Capitaliza(QStringLiteral("ñu")), QStringLiteral("Ñu"));

    EXPECT_EQ(Utilidades::QuitaEspaciosSeguidos(QStringLiteral("  Juan   Pérez  López ")),
              QStringLiteral("Juan Pérez López"));
    // Only runs of spaces are joined. A tab followed by a single space is not such a run, so the
    // text is unchanged.
    EXPECT_EQ(Utilidades::QuitaEspaciosSeguidos(QStringLiteral("a\t b")), QStringLiteral("a\t b"));
    EXPECT_EQ(Utilidades::QuitaEspaciosSeguidos(QStringLiteral("   ")), QString());

    // Accented vowels lose their accent and keep their case, while ñ, ç, hyphens and underscores
    // are kept. Spaces, slashes, dots and other punctuation disappear without a replacement, so
    // ../../etc/passwd becomes etcpasswd.
    const struct {
        const char* texto;
        const char* limpio;
    } nombres[] = {
        {"Clínica Ávila (Norte)_2005", "ClinicaAvilaNorte_2005"},
        {"Peña/Sur", "PeñaSur"},
        {"àäâ ÈËÊ ìïî ÒÖÔ ùüû ç-ñ", "aaaEEEiiiOOOuuuç-ñ"},
        {"/\\|:;<>?¿%$&\"'=()+* .,", ""},
        {"../../etc/passwd", "etcpasswd"},
    };
    for (const auto& c : nombres)
        EXPECT_EQ(Utilidades::MejoraAlDividir(QString::fromUtf8(c.texto)),
                  QString::fromUtf8(c.limpio))
            << c.texto;
}

TEST_F(TextoTest, SystemMessageTexts) {
    const QString t = Utilidades::MessageText(2); // no such file or directory
    EXPECT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
    // An unknown code gives a fully empty text, without the line ending that real messages carry.
    EXPECT_EQ(Utilidades::MessageText(987654), QString());
}

TEST_F(TextoTest, SharedWarningBoxes) {
    Utilidades::MBErrGuardar(QStringLiteral("No se han podido exportar los datos."));
    // An ASSERT is used because front on an empty list is undefined; the test has to stop here if
    // no box was shown.
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud m = Respuestas::instancia().mostrados().front();
    EXPECT_EQ(m.texto, QStringLiteral("No se han podido exportar los datos.\r\n"
                                      "Entre otras razones es posible que:\r\n"
                                      "1.- Haya cancelado la operación.\r\n"
                                      "2.- El dispositivo sea de solo lectura (CD, DVD ...)   \r\n"
                                      "3.- No tenga los permisos necesarios."));
    EXPECT_EQ(m.estilo, Msg::Exclamation | Msg::OKOnly);
    EXPECT_EQ(m.titulo, QStringLiteral("Kavrelo"));

    const QString solape = QStringLiteral(
        "Hay un solape de horarios respecto al día anterior.\r\nIntroduzca un turno válido.");
    // Without this the first box would still be in the list, so the size would be 2 and front
    // would return the wrong request.
    Respuestas::instancia().limpiar();
    Utilidades::MBSolape(solape);
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud s = Respuestas::instancia().mostrados().front();
    EXPECT_EQ(s.texto, solape);
    EXPECT_EQ(s.estilo, Msg::Information | Msg::HelpButton);
    EXPECT_EQ(s.contextoAyuda, 1098);

    // With this option on, MBSolape adds a blank line and a note after the caller's text; with it
    // off, as above, the text is shown unchanged.
    glbOpciones.prohibDiaSig = true;
    Respuestas::instancia().limpiar();
    Utilidades::MBSolape(solape);
    EXPECT_EQ(Respuestas::instancia().mostrados().front().texto,
              solape +
                  QStringLiteral("\r\n\r\n(Ha configurado el programa de tal manera que se \r\n"
                                 "prohibe trabajar tras haber efectuado un turno especial) "));
}

} // namespace
