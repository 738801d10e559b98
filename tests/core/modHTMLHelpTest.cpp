#include "core/modHTMLHelp.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/ContextosAyuda.h"
#include "core/UtilidadesCarpetas.h"
#include "core/VentanaAyuda.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The help pages of the source tree, as the program folder delivers them.
class AyudaTest : public ::testing::Test {
protected:
    void SetUp() override { Utilidades::ponerTrayectoriaApp(EmpresaPrueba::rutaDatos()); }
    void TearDown() override {
        delete VentanaAyuda::actual();
        Utilidades::ponerTrayectoriaApp(QString());
    }
};

TEST(Ayuda, TopicsMapToTheirContexts) {
    const std::pair<int, int> casos[] = {
        {0, 0},    {1, 1108}, {2, 1114},  {3, 1116},  {4, 1078},  {5, 0},     {6, 0},     {7, 1048},
        {8, 1072}, {9, 1156}, {10, 1084}, {11, 1220}, {12, 1222}, {13, 1224}, {14, 1230}, {15, 0}};
    for (const auto& [tema, contexto] : casos)
        EXPECT_EQ(modHTMLHelp::ContextoDeTema(tema), contexto) << tema;
}

TEST_F(AyudaTest, EveryContextTheProgramOpensHasItsPage) {
    QList<int> contextos = {1008, 1026, 1033, 1038, 1044, 1063, 1079, 1089, 1092, 1098, 1099, 1102};
    for (int tema = 1; tema <= 14; ++tema)
        if (const int c = modHTMLHelp::ContextoDeTema(tema)) contextos << c;
    for (const int c : contextos) {
        const QString pagina = modHTMLHelp::PaginaAyuda(c);
        EXPECT_TRUE(pagina.endsWith(QStringLiteral("/help/%1.html").arg(c))) << c;
        EXPECT_TRUE(QFileInfo::exists(pagina)) << c;
    }
    EXPECT_TRUE(QFileInfo::exists(modHTMLHelp::PaginaAyuda(0)));
    EXPECT_TRUE(modHTMLHelp::PaginaAyuda(0).endsWith(QStringLiteral("/help/index.html")));
    EXPECT_EQ(modHTMLHelp::PaginaAyuda(4321), modHTMLHelp::PaginaAyuda(0));
}

// Each window's page is its own (no two share a title, none is the errors
// page) and the contents lead to it.
TEST_F(AyudaTest, EveryWindowNamesAPageOfItsOwn) {
    const auto leer = [](const QString& ruta) {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    const QString indice = leer(modHTMLHelp::PaginaAyuda(0));
    QSet<QString> titulos{QStringLiteral("Errores del programa")};
    for (const int c : ContextosAyuda::Todos) {
        const QString pagina = modHTMLHelp::PaginaAyuda(c);
        ASSERT_TRUE(pagina.endsWith(QStringLiteral("/help/%1.html").arg(c))) << c;
        const QString titulo =
            QRegularExpression(QStringLiteral("<title>([^<]+)</title>")).match(leer(pagina)).captured(1);
        EXPECT_FALSE(titulo.isEmpty()) << c;
        EXPECT_FALSE(titulos.contains(titulo)) << c << " " << titulo.toStdString();
        titulos.insert(titulo);
        EXPECT_TRUE(indice.contains(QStringLiteral("href=\"%1.html\"").arg(c))) << c;
    }
}

// The pages say what the program does: the employee import gives quotes no
// meaning, and the calendar's times carry no zone.
TEST_F(AyudaTest, PagesTellQuotesAndTimesAsTheProgramTreatsThem) {
    struct Caso {
        int contexto;
        const char* dice;
        const char* noDice;
    };
    const Caso casos[] = {
        {ContextosAyuda::ImportarEmpleadosTexto, "Las comillas no tienen ningún significado", "comillas dobles puede"},
        {ContextosAyuda::ExportarICal, "sin zona horaria", "zona horaria del equipo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contexto);
        QFile f(modHTMLHelp::PaginaAyuda(c.contexto));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dice)));
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.noDice)));
    }
}

TEST_F(AyudaTest, FirstStepsThenContentsReuseOneWindow) {
    modHTMLHelp::MuestraAyuda(10);
    VentanaAyuda* v = VentanaAyuda::actual();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->parentWidget(), nullptr);
    EXPECT_TRUE(v->primerosPasos());
    EXPECT_TRUE(v->paginaActual().endsWith(QStringLiteral("/help/1084.html")));
    EXPECT_TRUE(v->windowTitle().contains(QStringLiteral("Primeros pasos")));

    modHTMLHelp::MuestraAyuda(0);
    EXPECT_EQ(VentanaAyuda::actual(), v);
    EXPECT_FALSE(v->primerosPasos());
    EXPECT_TRUE(v->paginaActual().endsWith(QStringLiteral("/help/index.html")));

    modHTMLHelp::MuestraContexto(1098);
    EXPECT_TRUE(v->paginaActual().endsWith(QStringLiteral("/help/1098.html")));
}

TEST_F(AyudaTest, MissingHelpFolderIsNotReported) {
    Utilidades::ponerTrayectoriaApp(EntornoPrueba::carpetaPrueba());
    modHTMLHelp::MuestraAyuda(8);
    ASSERT_NE(VentanaAyuda::actual(), nullptr);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

} // namespace
