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
// its own regional forms.
TEST(Idioma, LocaleDelProgramaHablaEspanol) {
    const struct {
        QLocale sistema;
        QLocale esperado;
    } casos[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QLocale(QLocale::Spanish, QLocale::Mexico)},
    };
    for (const auto& c : casos) EXPECT_EQ(Idioma::localePrograma(c.sistema), c.esperado) << c.sistema.name().toStdString();
    EXPECT_EQ(Idioma::localePrograma(QLocale::c()).standaloneMonthName(7), QStringLiteral("julio"));
}
