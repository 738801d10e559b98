#include "EntornoPrueba.h"
#include "rules/Regla.h"

#include <gtest/gtest.h>

namespace {

struct CasoLinea {
    const char* linea;
    bool aceptada;
};

TEST(ReglaTest, LinesAreReadOrRefused) {
    const CasoLinea casos[] = {
        {"2;;10;;;;", true},
        {"21;7;40;;;;", true},
        {"5;;30;;;;ExclVac", true},
        {"2;;10;Ciudad;= ;Madrid;", true},
        {"2;;10;Cese;> ;1/1/2020;", true},
        {"2;;10;Apodo;= ;;", true},       // a column without criterion: all employees
        {"2;;0;;;;", true},
        {"2;;32000;;;;", true},
        {"2;;32001;;;;", true},           // loads; the review runs it as written
        {"2;;;;;;", true},                // no limit: the rule before's
        {"2;;1e3;;;;", true},             // not digits: the review stops at it
        {"2;;-1;;;;", true},
        {"x;;10;;;;", false},
        {"24;;10;;;;", true},              // an unknown kind runs nothing
        {"-1;;10;;;;", true},
        {"21;;40;;;;", true},             // no X: the review stops at it
        {"21;abc;40;;;;", true},
        {"2;;abc;;;;", true},
        {"2;;10;", false},                // three fields
        {"2;;10;;;;;", true},             // eight fields: the eighth is kept
        {"2;;10;;;;;x;y", true},          // nine fields
        {"2;;10;Foto;= ;x;", true},       // column outside the list: all employees
        {"2;;10;Apodo;>=;x;", true},      // operator outside the list: all employees
        {"2;;10;Cese;> ;mañana;", true},  // not a date: all employees
        {"5;;30;;;;Otra", true},          // any text excludes
        {"2;;10;Apodo;= ;123456789012345678901234567890123456789012345678901;", true},
    };
    for (const CasoLinea& c : casos) {
        SCOPED_TRACE(c.linea);
        QString error;
        const auto r = Regla::desdeLinea(QString::fromUtf8(c.linea), &error);
        EXPECT_EQ(r.has_value(), c.aceptada);
        EXPECT_EQ(error.isEmpty(), c.aceptada);
        if (r) {
            EXPECT_EQ(r->linea(), QString::fromUtf8(c.linea));
        }
    }
}

TEST(ReglaTest, CriterionWithSeparatorOrLineBreakIsRefused) {
    Regla r;
    r.tipo = 2;
    r.valor = 10;
    r.campoEmpl = QStringLiteral("Apodo");
    r.opComparacion = QStringLiteral("= ");
    for (const char* c : {"x;;;ExclVac", "a\nb", "a\rb"}) {
        r.criterio = QString::fromUtf8(c);
        EXPECT_FALSE(r.error().isEmpty()) << c;
    }
}

TEST(ReglaTest, KindNames) {
    EXPECT_EQ(Reglas::CadenaFijaRegla(0), QStringLiteral("Horas máximas en un tramo"));
    EXPECT_EQ(Reglas::CadenaFijaRegla(21, 7), QStringLiteral("Horas máximas en 7 días"));
    EXPECT_EQ(Reglas::CadenaFijaRegla(23), QStringLiteral("Días incompletos"));
    EXPECT_TRUE(Reglas::CadenaFijaRegla(30).isEmpty());
}

} // namespace
