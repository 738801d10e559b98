#include "platform/Idioma.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

bool hayCatalogo() {
    for (const QString& carpeta : Idioma::carpetasTraducciones())
        if (!QDir(carpeta).entryList({QStringLiteral("qtbase_es*.qm")}).isEmpty()) return true;
    return false;
}

} // namespace

// The save question offers "Sí / No / Cancelar", not Qt's English defaults.
TEST(Idioma, LosBotonesEstandarHablanEspanol) {
    if (!hayCatalogo()) GTEST_SKIP() << "Qt's Spanish catalogue is not installed here";
    ASSERT_TRUE(Idioma::instalarTraduccionesQt(*QCoreApplication::instance()));

    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").remove(QLatin1Char('&')),
              QStringLiteral("Nombre de fichero:"));
}

// Month names are Spanish whatever the desktop speaks; a Spanish desktop keeps
// its own regional forms; another desktop keeps its decimal and thousands
// separators, in the Spanish of its own country when it has them.
TEST(Idioma, LocaleDelProgramaHablaEspanol) {
    const struct {
        QLocale sistema;
        QLocale esperado;
    } casos[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Spanish, QLocale::UnitedStates)},
        {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale(QLocale::Catalan, QLocale::Spain), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QLocale(QLocale::Spanish, QLocale::Mexico)},
    };
    for (const auto& c : casos) EXPECT_EQ(Idioma::localePrograma(c.sistema), c.esperado) << c.sistema.name().toStdString();
    EXPECT_EQ(Idioma::localePrograma(QLocale::c()).standaloneMonthName(7), QStringLiteral("julio"));

    // Every desktop: Spanish month names, the user's decimal separator, and
    // the thousands one wherever a Spanish form writes it.
    for (const QLocale& sistema :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::UnitedKingdom),
          QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Switzerland),
          QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Italian, QLocale::Italy),
          QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::Japanese, QLocale::Japan)}) {
        SCOPED_TRACE(sistema.name().toStdString());
        const QLocale programa = Idioma::localePrograma(sistema);
        EXPECT_EQ(programa.language(), QLocale::Spanish);
        EXPECT_EQ(programa.standaloneMonthName(7), QStringLiteral("julio"));
        EXPECT_EQ(programa.decimalPoint(), sistema.decimalPoint());
        EXPECT_EQ(programa.toString(7.5), QStringLiteral("7") + sistema.decimalPoint() + QStringLiteral("5"));
        bool ok = false;
        EXPECT_DOUBLE_EQ(programa.toDouble(QStringLiteral("7") + sistema.decimalPoint() + QStringLiteral("25"), &ok), 7.25);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(Idioma::localePrograma(QLocale(QLocale::English, QLocale::UnitedStates)).toString(1234567),
              QStringLiteral("1,234,567"));
}
