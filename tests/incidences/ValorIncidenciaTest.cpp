/*
 * Tests the entry of an incidence value from the typed text to the stored row. Reading and
 * formatting are checked first on their own under two locales, then through the entry window,
 * which is prepared for one employee, day and type and accepted without being shown. The default
 * locale, the collections and glbModificado are global to the process, so the fixture sets them up
 * before each test and the locale is put back afterwards.
 */
#include "incidences/ValorIncidencia.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "incidences/AbrirIncidencia.h"
#include "incidences/frmIncidenciaValor.h"
#include "platform/Database.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// 45338 is 45292, 1 January 2024, plus 46 days: 31 lead to 1 February and 15 more to the 16th.
constexpr int Dia = 45338; // Friday 16 February 2024

// Swaps the default locale for the length of a scope. QLocale() copies the current default before
// the constructor body replaces it, and the destructor restores it even when a failed ASSERT
// leaves the loop early.
class ConLocale {
public:
    explicit ConLocale(QLocale l) : antes_(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(antes_); }

private:
    QLocale antes_;
};

// What a typed text stands for, under a comma and under a point as the
// user's decimal separator.
TEST(ValorIncidencia, LecturaDeLoTecleado) {
    struct Caso {
        const char* texto;
        std::optional<float> coma;  // es_ES
        std::optional<float> punto; // en_US
    };
    const std::optional<float> No;
    // No marks a refused text. After a colon come minutes, kept as hundredths of an hour: 7:30 is
    // 7 + 30/60 = 7.5, 7:3 is three minutes and gives 7.05, and 1:05 is 1.0833, read as 1.08. 7:60
    // is refused, and so is the other locale's decimal separator.
    const Caso casos[] = {
        {"", 0.f, 0.f},
        {"0", 0.f, 0.f},
        {"8", 8.f, 8.f},
        {"7,5", 7.5f, No},
        {"7.5", No, 7.5f},
        {"7:30", 7.5f, 7.5f},
        {"7:3", 7.05f, 7.05f},
        {"1:05", 1.08f, 1.08f},
        {"2:59", 2.98f, 2.98f},
        {"7:60", No, No},
        {":30", No, No},
        {"-1", No, No},
        {"-1:30", No, No},
        {"12a", No, No},
        {"1,2,3", No, No},
        {"1.2.3", No, No},
        {",", No, No},
        {".", No, No},
        {" 5", No, No},
        {"1234567890", 1234567890.f, 1234567890.f},
    };
    for (const auto& [locale, coma] : {std::pair{QLocale(QLocale::Spanish, QLocale::Spain), true},
                                       std::pair{QLocale(QLocale::English, QLocale::UnitedStates), false}}) {
        ConLocale l(locale);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + (coma ? " (coma)" : " (punto)"));
            const std::optional<float> esperado = coma ? c.coma : c.punto;
            const std::optional<float> leido = ValorIncidencia::Leer(QString::fromUtf8(c.texto));
            // Compares first whether there is a value at all and leaves on a mismatch, so *leido
            // is read only when it holds one.
            ASSERT_EQ(leido.has_value(), esperado.has_value());
            if (esperado) {
                EXPECT_FLOAT_EQ(*leido, *esperado);
            }
        }
        // Either separator key gives the one of the current locale, while other characters pass
        // through unchanged.
        EXPECT_EQ(ValorIncidencia::Tecla(QStringLiteral(".")), coma ? "," : ".");
        EXPECT_EQ(ValorIncidencia::Tecla(QStringLiteral(",")), coma ? "," : ".");
        EXPECT_EQ(ValorIncidencia::Tecla(QStringLiteral("a")), "a");
        EXPECT_EQ(ValorIncidencia::Texto(7.05), coma ? "7,05" : "7.05") << "no 7.0500002";
    }
}

class EntradaValorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        // This employee's last day is the one before Dia, so on Dia the opener has to refuse him
        // as no longer active.
        baja = empresa.empleado(QStringLiteral("Baja"), {}, -1, Dia - 1);
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (7, 'Hs Guardia')");
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        glbModificado = false;
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Reads the value of type 7 for Ana on Dia. nullopt means that no such row exists, which keeps
    // a removed value apart from a stored 0.
    std::optional<double> guardado() {
        Statement s = glbConexion.prepare(
            "SELECT Valor FROM Incidencias JOIN DiaEmple USING (IdDiaEmple) "
            "WHERE IdEmpleado = ?1 AND Dia = ?2 AND IdIncidencia = 7");
        s.bindAll(ana, Dia);
        if (s.step()) return s.getDouble(0);
        return std::nullopt;
    }
    int filasDia() { return glbConexion.valor("SELECT count(*) FROM DiaEmple").toInt(); }
    // Opens the entry on Ana's day, types the text and accepts.
    bool aceptar(const QString& texto) {
        // A new window each time, so the box starts from what is stored at that moment. result()
        // begins as Rejected, so false means either that the opener refused or that cmdOK_Click
        // did not accept the text.
        frmIncidenciaValor w;
        if (!AbrirIncidencia::PrepararIncidencia(w, 7, ana, Dia)) return false;
        w.txtValor()->setText(texto);
        w.cmdOK_Click();
        return w.result() == QDialog::Accepted;
    }

    EmpresaPrueba empresa;
    int ana = 0, baja = 0;
};

// The whole round: a new value, a change, the same value again, a refusal,
// then removal by 0 and by an empty box.
TEST_F(EntradaValorTest, EscribeCambiaYBorra) {
    frmIncidenciaValor w;
    ASSERT_TRUE(AbrirIncidencia::PrepararIncidencia(w, 7, ana, Dia));
    EXPECT_EQ(w.lblIncidencia()->text(), "Hs Guardia");
    EXPECT_EQ(w.lblFecha()->text(), "16-feb-2024  (viernes)");
    EXPECT_EQ(w.txtValor()->text(), "");

    // An empty box on a day without a value closes without writing.
    EXPECT_TRUE(aceptar(QString()));
    EXPECT_FALSE(glbModificado);
    EXPECT_EQ(filasDia(), 0);

    EXPECT_TRUE(aceptar(QStringLiteral("7:30")));
    EXPECT_EQ(guardado(), 7.5);
    EXPECT_TRUE(glbModificado);

    frmIncidenciaValor otra;
    ASSERT_TRUE(AbrirIncidencia::PrepararIncidencia(otra, 7, ana, Dia));
    // The value typed as 7:30 comes back as a decimal, and strOldValor starts equal to the text in
    // the box.
    EXPECT_EQ(otra.txtValor()->text(), "7,5");
    EXPECT_EQ(otra.strOldValor, "7,5");

    // Lowered again after the write above, so that the next check shows whether accepting an
    // unchanged value writes.
    glbModificado = false;
    EXPECT_TRUE(aceptar(QStringLiteral("7,5"))) << "unchanged: closes";
    EXPECT_FALSE(glbModificado) << "and writes nothing";

    EXPECT_FALSE(aceptar(QStringLiteral("7,5,1")));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ha de introducir un valor numérico correcto.")));
    EXPECT_EQ(guardado(), 7.5);

    EXPECT_TRUE(aceptar(QStringLiteral("1234567890")));
    // A float cannot hold this number exactly, the nearest being 1234567936, so the comparison
    // allows for rounding. 7.5 and 3 are exact and are compared directly.
    EXPECT_FLOAT_EQ(float(*guardado()), 1234567890.f);

    EXPECT_TRUE(aceptar(QStringLiteral("0")));
    EXPECT_FALSE(guardado());
    EXPECT_EQ(filasDia(), 1) << "the day record stays, empty";

    EXPECT_TRUE(aceptar(QStringLiteral("2")));
    EXPECT_TRUE(aceptar(QString()));
    EXPECT_FALSE(guardado()) << "an emptied box removes the value";
}

// Typing a point under a comma locale gives the comma in the box.
TEST_F(EntradaValorTest, ElPuntoTecleadoEsLaComa) {
    frmIncidenciaValor w;
    ASSERT_TRUE(AbrirIncidencia::PrepararIncidencia(w, 7, ana, Dia));
    for (const auto& [tecla, texto] : {std::pair{Qt::Key_7, "7"}, std::pair{Qt::Key_Period, "."},
                                       std::pair{Qt::Key_5, "5"}}) {
        // The event carries the point as its text, as a key press would. sendEvent delivers it
        // straight to the box before returning, so the window needs neither focus nor to be shown.
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, QString::fromLatin1(texto));
        QApplication::sendEvent(w.txtValor(), &e);
    }
    EXPECT_EQ(w.txtValor()->text(), "7,5");
}

// The opener refuses a missing employee and one not on the staff that day.
TEST_F(EntradaValorTest, ElAbridorRechazaEmpleadosAusentesOInactivos) {
    frmIncidenciaValor w;
    EXPECT_FALSE(AbrirIncidencia::PrepararIncidencia(w, 7, 999, Dia));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se encuentra el empleado")));
    EXPECT_FALSE(AbrirIncidencia::PrepararIncidencia(w, 7, baja, Dia));
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("El empleado \"Baja\" no estaba activo el 16-feb-2024.  ")));
}

// A write that fails keeps the window open with the error shown and the
// stored value as it was.
TEST_F(EntradaValorTest, UnFalloAlEscribirDejaLaVentanaAbierta) {
    // The trigger below fires on updates only, so a value must already be there: 3 is inserted
    // freely, and changing it to 4 is what fails.
    ASSERT_TRUE(aceptar(QStringLiteral("3")));
    glbConexion.exec("CREATE TRIGGER falla BEFORE UPDATE ON Incidencias "
                     "BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    EXPECT_FALSE(aceptar(QStringLiteral("4")));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Excepción nº ")));
    EXPECT_EQ(guardado(), 3.0);
}

} // namespace
