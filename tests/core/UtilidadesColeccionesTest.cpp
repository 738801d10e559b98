/*
 * Checks the shared in-memory collections of employees, nicknames and incidence types that are
 * rebuilt from the company database, and the conversion between employee field codes and column
 * names. A test changes tables through glbConexion, calls a rebuild and then reads the collections
 * by position or by id text. A rebuild that finds no rows empties them, while one that fails keeps
 * the previous rows and reports the error. As the collections outlive a test, the fixture clears
 * them and then opens its own company as the connection.
 */
#include "core/UtilidadesColecciones.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "VentanaFalsa.h"
#include "core/Globales.h"
#include "core/VariosColecciones.h"
#include "core/clsErrores.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ColeccionesTest : public ::testing::Test {
protected:
    // Rows left by an earlier test would falsify the counts here, above all where a failed rebuild
    // must keep what was there. The log sits beside this company's file, so entradasLog finds the
    // entries of this test.
    void SetUp() override {
        log = QFileInfo(empresa.ruta()).path() + QStringLiteral("/Errores.log");
        glbErrores.setDestination(log);
        glbColEmpl.Clear();
        glbColApodos.Clear();
        glbColIncid.Clear();
        empresa.abrirComoConexion();
    }
    int entradasLog() const {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return 0;
        // Counts separators, one per entry. QString::count also finds overlapping matches, so this
        // holds just as long as a separator is exactly twenty signs: one of 21 would count twice.
        // A log that cannot be opened counts as no entries.
        return int(QString::fromUtf8(f.readAll()).count(QString(20, QLatin1Char('='))));
    }
    EmpresaPrueba empresa;
    QString log;
};

TEST_F(ColeccionesTest, EmployeeRowsHoldEveryColumnByFieldCodeInNicknameOrder) {
    // Added in an order that differs from the expected one. The sorting must ignore case, since a
    // plain code order would put "bea" after "Nuria", and must place "Ñoño" after "Nuria".
    const int bea = empresa.empleado(QStringLiteral("bea"), QStringLiteral("Ventas"), 45292);
    const int nuria = empresa.empleado(QStringLiteral("Nuria"));
    const int nono = empresa.empleado(QStringLiteral("Ñoño"));
    const int alberto = empresa.empleado(QStringLiteral("Alberto"), {}, -1, 45300);
    glbConexion
        .prepare("UPDATE Empleados SET Provincia = 'Soria', Tfno2 = '555', "
                 "FechaNac = 30000 WHERE IdEmpleado = ?")
        .bindAll(bea)
        .exec();

    Utilidades::NuevaColEmpl();

    ASSERT_EQ(glbColEmpl.Count(), 4);
    // Keys are the ids as text and positions start at 1, hence the i - 1 below. Both collections
    // must share the same keys in the same order.
    const QStringList esperado{QString::number(alberto), QString::number(bea),
                               QString::number(nuria), QString::number(nono)};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(glbColEmpl.Clave(i), esperado[i - 1]);
        EXPECT_EQ(glbColApodos.Clave(i), esperado[i - 1]);
    }
    EXPECT_EQ(glbColApodos.Item(1), QStringLiteral("Alberto"));
    EXPECT_EQ(glbColApodos.Item(4), QStringLiteral("Ñoño"));

    const FilaEmpleado& fila = glbColEmpl.Item(QString::number(bea));
    EXPECT_EQ(fila[kvIdEmpleado], QString::number(bea));
    EXPECT_EQ(fila[kvDpto], QStringLiteral("Ventas"));
    EXPECT_EQ(fila[kvApodo], QStringLiteral("bea"));
    // Dates are stored as day numbers and held in the row as day/month/year text: 45292 is
    // 01/01/2024, and Alberto's 45300 is eight days later, 09/01/2024.
    EXPECT_EQ(fila[kvFechaAntig], QStringLiteral("01/01/2024"));
    EXPECT_EQ(fila[kvCese], QString());
    EXPECT_EQ(fila[kvTfno2], QStringLiteral("555"));
    EXPECT_EQ(fila[kvProvincia], QStringLiteral("Soria"));
    EXPECT_EQ(Utilidades::FechaDeTextoEmpleado(fila[kvFechaNac]), 30000.0);
    // An employee who has not left has empty text in this field, which converts to no date rather
    // than to day 0.
    EXPECT_EQ(Utilidades::FechaDeTextoEmpleado(fila[kvCese]), std::nullopt);
    EXPECT_EQ(glbColEmpl.Item(QString::number(alberto))[kvCese], QStringLiteral("09/01/2024"));
    EXPECT_EQ(glbColEmpl.Item(QString::number(nuria))[kvProvincia], QString());
    // Two ways to look up a key: buscar answers an unknown one with null, Item throws.
    EXPECT_EQ(glbColEmpl.buscar(QStringLiteral("999")), nullptr);
    EXPECT_THROW(glbColEmpl.Item(QStringLiteral("999")), KvError);
}

TEST_F(ColeccionesTest, CompanyWithoutEmployeesEmptiesBothCollections) {
    empresa.empleado(QStringLiteral("Ana"));
    Utilidades::NuevaColEmpl();
    ASSERT_EQ(glbColEmpl.Count(), 1);
    // The query still works but yields nothing, so the old row must go, unlike after a failed
    // query.
    glbConexion.exec("DELETE FROM Empleados");
    Utilidades::NuevaColEmpl();
    EXPECT_EQ(glbColEmpl.Count(), 0);
    EXPECT_EQ(glbColApodos.Count(), 0);
}

TEST_F(ColeccionesTest, FailedRebuildKeepsPreviousRowsAndClosesEmployeeWindows) {
    const int ana = empresa.empleado(QStringLiteral("Ana"));
    Utilidades::NuevaColEmpl();
    VentanaFalsa principal;
    QPointer<QWidget> ficha = principal.abrirVista(QStringLiteral("frmDetallesEmpleados"));
    QPointer<QWidget> otra = principal.abrirVista(QStringLiteral("Horarios"));
    // Renaming the table makes the query fail while the connection itself stays open.
    glbConexion.exec("ALTER TABLE Empleados RENAME TO Otros");

    Utilidades::NuevaColEmpl();

    // One failed employee rebuild writes two log entries, whereas the incidence rebuild further
    // down writes one.
    EXPECT_EQ(entradasLog(), 2);
    EXPECT_FALSE(ficha->isVisible());
    EXPECT_TRUE(otra->isVisible());
    ASSERT_EQ(glbColEmpl.Count(), 1);
    EXPECT_EQ(glbColApodos.Item(QString::number(ana)), QStringLiteral("Ana"));
}

TEST_F(ColeccionesTest, IncidenceTypesWithTheirFlags) {
    glbConexion.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds, Contabilizar, "
                     "Nocturna, Estadisticas) VALUES (5, 'Guardia', NULL, 0, 1, 0)");
    Utilidades::NuevaColIncid();
    // The company already contains one type, "Hs Extra" with id 1, so the inserted one makes two.
    ASSERT_EQ(glbColIncid.Count(), 2);
    const clsIncidencia& extra = glbColIncid.Item(1);
    EXPECT_EQ(extra.Id, 1);
    EXPECT_EQ(extra.Nombre, QStringLiteral("Hs Extra"));
    EXPECT_EQ(extra.Uds, QStringLiteral("Hs"));
    EXPECT_TRUE(extra.Contabilizar);
    EXPECT_FALSE(extra.Noct);
    EXPECT_TRUE(extra.Estad);
    // A number passed to Item is a position, a text is a key: this asks for id 5, which is in
    // second place. Its NULL unit reads as empty text.
    const clsIncidencia& guardia = glbColIncid.Item(QStringLiteral("5"));
    EXPECT_EQ(guardia.Uds, QString());
    EXPECT_FALSE(guardia.Contabilizar);
    EXPECT_TRUE(guardia.Noct);
    EXPECT_FALSE(guardia.Estad);
}

TEST_F(ColeccionesTest, IncidenceRebuildFailureShowsOneBoxAndKeepsTheTypes) {
    Utilidades::NuevaColIncid();
    // With its table gone the second rebuild must fail; the single type loaded by the first one is
    // what the final count expects to find.
    glbConexion.exec("DROP TABLE Incidencias; DROP TABLE TipoIncidencia");
    Utilidades::NuevaColIncid();
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
    const MensajeSolicitud& m = Respuestas::instancia().mostrados().first();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Excepción nº ")));
    EXPECT_TRUE(m.texto.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(m.contextoAyuda, 1033);
    EXPECT_EQ(entradasLog(), 1);
    EXPECT_EQ(glbColIncid.Count(), 1);
}

TEST(CamposEmpleTest, CodesAndColumnNamesConvertBothWays) {
    // These tests run without the fixture, so the log destination is set here before the codes out
    // of range raise an error.
    glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
    // The position in this list is the field code, so inserting or moving a name shifts the codes
    // after it.
    const QStringList columnas{"IdEmpleado",    "Dpto",         "Nombre",     "Apellidos",
                               "Apodo",         "FechaNac",     "FechaAntig", "Cese",
                               "Calle",         "Ciudad",       "DP",         "Pais",
                               "Tfno1",         "Tfno2",        "Email",      "NumSegSocial",
                               "Observaciones", "TipoContrato", "RutaFoto",   "Provincia"};
    for (int i = 0; i < kvNumCamposEmple; ++i) {
        EXPECT_EQ(Varios::KVCampoEmpleToString(i), columnas[i]);
        EXPECT_EQ(Varios::CadenaToKVCampo(columnas[i]), i);
        EXPECT_EQ(Varios::CadenaToKVCampo(columnas[i].toLower()), i);
    }
    // The valid codes run from 0 to 19. One step outside at either end gives empty text and
    // records error 5.
    EXPECT_EQ(Varios::KVCampoEmpleToString(20), QString());
    EXPECT_EQ(Varios::KVCampoEmpleToString(-1), QString());
    EXPECT_EQ(glbErrores.ErrorNumber(), 5);
    // The label shown in the combo is not a column name, so it is not recognised.
    EXPECT_EQ(Varios::CadenaToKVCampo(QStringLiteral("Dpto asignado")), -1);
    EXPECT_EQ(Varios::CadenaToKVCampo(QString()), -1);
}

TEST(CamposEmpleTest, ComboGetsSixteenFieldsAfterExistingEntries) {
    for (const bool cortos : {false, true}) {
        QComboBox combo;
        combo.addItems({QStringLiteral("x"), QStringLiteral("y")});
        Varios::FillComboCamposEmple(&combo, cortos);
        ASSERT_EQ(combo.count(), 18);
        // Codes in the order shown to the user. 0, 13, 16 and 18 are absent: the id, the second
        // telephone, the remarks and the photo path are not offered.
        const QList<int> codigos{4, 2, 3, 1, 5, 6, 7, 8, 9, 19, 10, 11, 14, 12, 17, 15};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(combo.itemData(i + 2).toInt(), codigos[i]);
        // Entry n shows codigos[n - 2] because of the two existing entries: 5 is code 1, 16 is
        // code 17 and 17 is code 15.
        EXPECT_EQ(combo.itemText(5),
                  cortos ? QStringLiteral("Dpto") : QStringLiteral("Dpto asignado"));
        EXPECT_EQ(combo.itemText(16),
                  cortos ? QStringLiteral("TipoContrato") : QStringLiteral("Tipo de contrato"));
        EXPECT_EQ(combo.itemText(17),
                  cortos ? QStringLiteral("NºSegSoc") : QStringLiteral("Nº Seg Social"));
        EXPECT_EQ(combo.itemText(13), QStringLiteral("País"));
    }
}

} // namespace
