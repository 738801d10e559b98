/*
 * Runs each employee filter by two routes, as an SQL condition on the Empleados table and as a
 * predicate on values held in memory, and expects the same nicknames from both. The fixture opens
 * a test company and replaces its employees with five chosen ones, which both routes then read
 * through the global connection. A second test covers which pairs of field and operator are
 * accepted, and that typed text stays out of the condition.
 */
#include "database/FiltroEmpleado.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

// Five employees whose values hold quotes, "%", "_", accents, ñ and blanks.
class FiltroEmpleadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        // The expected sets name every match in the table, so no employee other than the five
        // below may remain.
        glbConexion.exec("DELETE FROM Empleados");
        alta(QStringLiteral("Ana"), QStringLiteral("O'Brien"), QStringLiteral("Cocina"), 45000);
        alta(QStringLiteral("ÁLVARO"), QStringLiteral("50% jornada"), QStringLiteral("cocina"), {});
        alta(QStringLiteral("Bea"), QStringLiteral("100_por"), {}, 45100);
        alta(QStringLiteral("Peña"), QStringLiteral("Pena"), QStringLiteral("Sala"), 45200);
        alta(QStringLiteral("Luis"), QStringLiteral("a%b"), QStringLiteral("Cocína"), 45000);
    }

    // Department and birth date come as QVariant so that a caller can pass {} for a missing value,
    // as for Bea's department.
    void alta(const QString& apodo, const QString& nombre, const QVariant& dpto,
              const QVariant& nacido) {
        glbConexion
            .prepare("INSERT INTO Empleados (Apodo, Nombre, Dpto, FechaNac) VALUES (?, ?, ?, ?)")
            .bindAll(apodo, nombre, dpto, nacido)
            .exec();
        ids[apodo] = int(glbConexion.lastInsertId());
    }

    // Follows the query route: the condition goes into the WHERE clause and its values are bound
    // apart. The result is a set, so row order does not matter.
    QSet<QString> porSql(const FiltroEmpleado& f) {
        const CondicionSql c = BaseDatos::CondicionFiltro(f);
        Statement s = glbConexion.prepare(
            QStringLiteral("SELECT Apodo FROM Empleados WHERE ") + c.condicion);
        // SQLite numbers its parameters from 1 and the list starts at 0, hence i + 1.
        for (int i = 0; i < c.valores.size(); ++i)
            s.bind(i + 1, c.valores[i]);
        QSet<QString> r;
        while (s.step()) r << s.getText(0);
        return r;
    }

    // Follows the memory route: reads the whole table with no WHERE and lets CumpleFiltro decide
    // row by row.
    QSet<QString> enMemoria(const FiltroEmpleado& f) {
        // The order of these columns is a rule: column c is stored at index c of the values, and
        // the filters look fields up by their kv constants. Apodo is the fifth column, so it lands
        // at index 4, which kvApodo must name. Moving a column here would test the wrong field.
        Statement s = glbConexion.prepare(
            "SELECT IdEmpleado, Dpto, Nombre, Apellidos, Apodo, FechaNac, FechaAntig, Cese, Calle, "
            "Ciudad, DP, Pais, Tfno1, Tfno2, Email, NumSegSocial, Observaciones, TipoContrato, "
            "RutaFoto, Provincia FROM Empleados");
        QSet<QString> r;
        while (s.step()) {
            ValoresEmpleado v;
            for (int c = 0; c < kvNumCamposEmple; ++c)
                if (!s.isNull(c)) v[std::size_t(c)] = s.getValue(c);
            if (BaseDatos::CumpleFiltro(f, v)) r << v[kvApodo].toString();
        }
        return r;
    }

    EmpresaPrueba empresa;
    std::map<QString, int> ids;
};

QSet<QString> apodos(std::initializer_list<const char*> l) {
    QSet<QString> r;
    for (const char* a : l) r << QString::fromUtf8(a);
    return r;
}

} // namespace

TEST_F(FiltroEmpleadoTest, QueryAndPredicateAgreeOnEveryOperator) {
    using F = FiltroEmpleado;
    // Equality ignores case and accents: "COCINA" finds "Cocina", "cocina" and "Cocína". Wildcards
    // count as plain characters: "%" equals no name, but is contained in "50% jornada" and "a%b".
    // Ranges include both ends: 45000 to 45100 takes Ana and Luis at the first and Bea at the
    // last, while 45101 to 45199 falls between Bea and Peña and finds nobody.
    const struct {
        F filtro;
        QSet<QString> esperado;
    } casos[] = {
        {F::igualA(kvApodo, QStringLiteral("ana")), apodos({"Ana"})},
        {F::igualA(kvApodo, QStringLiteral("alvaro")), apodos({"ÁLVARO"})},
        {F::igualA(kvApodo, QStringLiteral("pena")), {}}, // ñ is not n
        {F::igualA(kvApodo, QStringLiteral("PEÑA")), apodos({"Peña"})},
        {F::igualA(kvDpto, QStringLiteral("COCINA")), apodos({"Ana", "ÁLVARO", "Luis"})},
        {F::igualA(kvNombre, QStringLiteral("O'Brien")), apodos({"Ana"})},
        {F::igualA(kvNombre, QStringLiteral("x' OR '1'='1")), {}},
        {F::igualA(kvNombre, QStringLiteral("%")), {}},
        {F::contiene(kvNombre, QStringLiteral("%")), apodos({"ÁLVARO", "Luis"})},
        {F::contiene(kvNombre, QStringLiteral("_")), apodos({"Bea"})},
        {F::contiene(kvNombre, QStringLiteral("'")), apodos({"Ana"})},
        {F::contiene(kvNombre, QStringLiteral("a%b")), apodos({"Luis"})},
        {F::contiene(kvNombre, QStringLiteral("%' OR 1=1 --")), {}},
        {F::contiene(kvApodo, QStringLiteral("n")), apodos({"Ana"})},
        {F::contiene(kvApodo, QStringLiteral("Ñ")), apodos({"Peña"})},
        {F::contiene(kvApodo, QStringLiteral("lv")), apodos({"ÁLVARO"})},
        {F::contiene(kvDpto, QStringLiteral("ocin")), apodos({"Ana", "ÁLVARO", "Luis"})},
        {F::igualAFecha(kvFechaNac, 45000), apodos({"Ana", "Luis"})},
        {F::entre(kvFechaNac, 45000, 45100), apodos({"Ana", "Bea", "Luis"})},
        {F::entre(kvFechaNac, 45101, 45199), {}},
        {F::entre(kvFechaNac, 45200, 45200), apodos({"Peña"})},
        {F::entre(kvCese, 0, 99999), {}}, // missing dates match nothing
    };
    for (const auto& c : casos) {
        const QString d = BaseDatos::DescribeFiltro(c.filtro);
        // Each route is compared with the written set and not just with the other, so a mistake
        // common to both still fails.
        EXPECT_EQ(porSql(c.filtro), c.esperado) << qPrintable(d);
        EXPECT_EQ(enMemoria(c.filtro), c.esperado) << qPrintable(d);
    }
}

TEST_F(FiltroEmpleadoTest, OnlyOfferedFieldsAndSuitedOperatorsMakeACondition) {
    // A range does not suit a text field, nor a text search a date; the next three fields are
    // refused even for equality.
    EXPECT_FALSE(FiltroEmpleado::entre(kvApodo, 1, 2).valido());
    EXPECT_FALSE(FiltroEmpleado::contiene(kvCese, QStringLiteral("1")).valido());
    EXPECT_FALSE(FiltroEmpleado::igualA(kvObservaciones, QStringLiteral("x")).valido());
    EXPECT_FALSE(FiltroEmpleado::igualA(kvIdEmpleado, QStringLiteral("1")).valido());
    EXPECT_FALSE(FiltroEmpleado::igualA(25, QStringLiteral("1")).valido());
    EXPECT_TRUE(FiltroEmpleado::igualA(kvNumSegSocial, QStringLiteral("1")).valido());
    // Asking for the condition of an invalid filter raises an error instead of giving SQL that
    // could match the wrong rows.
    EXPECT_EQ(numeroDeError([] { BaseDatos::CondicionFiltro(FiltroEmpleado::entre(kvApodo, 1, 2)); }),
              5);
    // The condition names the column and nothing typed.
    const CondicionSql c =
        BaseDatos::CondicionFiltro(FiltroEmpleado::contiene(kvCiudad, QStringLiteral("'; DROP")));
    // The typed text has to travel in the bound values, as porSql passes them, so that a quote in
    // it cannot end the SQL string.
    EXPECT_FALSE(c.condicion.contains(QStringLiteral("DROP")));
    EXPECT_TRUE(c.condicion.contains(QStringLiteral("Ciudad")));
}
