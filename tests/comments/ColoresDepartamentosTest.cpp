#include "comments/ColoresDepartamentos.h"
#include "comments/ColoresDptos.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/VariosListas.h"
#include "core/clsErrores.h"
#include "platform/Dialogos.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <optional>

namespace ColoresDepartamentos {
std::ostream& operator<<(std::ostream& o, const Fila& f) {
    return o << f.nombre.toStdString() << "=" << f.color;
}
} // namespace ColoresDepartamentos

namespace {

using ColoresDepartamentos::Fila;
using ColoresDepartamentos::SinColor;

class ColoresDptosTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        empresa.emplace();
        empresa->abrirComoConexion();
        glbModificado = false;
    }
    void TearDown() override { empresa.reset(); }
    void trabajado(const QVariant& dpto) {
        glbConexion.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                            "VALUES (0, 0, ?)")
            .bindAll(dpto)
            .exec();
    }
    void color(const QString& dpto, int c) {
        glbConexion.prepare("INSERT INTO Departamentos (Departamento, Color) VALUES (?, ?)")
            .bindAll(dpto, c)
            .exec();
    }
    std::vector<Fila> tabla() {
        std::vector<Fila> r;
        Statement s = glbConexion.prepare("SELECT Departamento, Color FROM Departamentos ORDER BY rowid");
        while (s.step())
            r.push_back({s.getText(0), s.getInt(1)});
        return r;
    }
    std::optional<EmpresaPrueba> empresa;
};

TEST_F(ColoresDptosTest, DepartmentsInUseWithTheirStoredColours) {
    empresa->empleado(QStringLiteral("Ana"), QStringLiteral("Sala"));
    empresa->empleado(QStringLiteral("Beto"), QStringLiteral("Cocina"));
    empresa->empleado(QStringLiteral("Ciro"), QString());
    trabajado(QStringLiteral("Sala"));
    trabajado(QStringLiteral("Almacén")); // only worked in: listed too
    trabajado(QStringLiteral("  "));      // blanks: listed
    trabajado(QString(""));                // empty: left out
    trabajado(QVariant());                 // missing: left out
    color(QStringLiteral("Sala"), 0x00FF00);
    color(QStringLiteral("cocina"), 0x0000FF); // another case: not its colour
    color(QStringLiteral("Sala"), 0x123456);   // stored twice: the last wins
    const std::vector<Fila> esperado{{QStringLiteral("  "), SinColor},
                                     {QStringLiteral("Almacén"), SinColor},
                                     {QStringLiteral("Cocina"), SinColor},
                                     {QStringLiteral("Sala"), 0x123456}};
    EXPECT_EQ(ColoresDepartamentos::cargar(), esperado);
}

TEST_F(ColoresDptosTest, OkRewritesTheTableInOneTransaction) {
    empresa->empleado(QStringLiteral("Ana"), QStringLiteral("Sala"));
    empresa->empleado(QStringLiteral("Beto"), QStringLiteral("Cocina"));
    color(QStringLiteral("Sala"), 0x00FF00);
    color(QStringLiteral("Bar"), 0x0000FF); // no longer in use

    // OK without a change writes nothing (but marks the company, as it always did).
    {
        ColoresDptos dlg;
        ASSERT_EQ(dlg.filas().size(), 2u);
        EXPECT_TRUE(dlg.Command1_Click());
        EXPECT_EQ(tabla().size(), 2u);
        EXPECT_TRUE(glbModificado);
    }
    // A colour chosen for Cocina: the table holds exactly the departments listed.
    Dialogos::ponerRespondedor([](const Dialogos::Solicitud& s) {
        EXPECT_EQ(s.tipo, Dialogos::Tipo::Color);
        return Dialogos::Respuesta::conColor(QColor(10, 20, 30));
    });
    {
        ColoresDptos dlg;
        dlg.Color_Click(0);
        EXPECT_TRUE(dlg.cambiado());
        EXPECT_TRUE(dlg.Command1_Click());
        EXPECT_EQ(tabla(), (std::vector<Fila>{{QStringLiteral("Cocina"), 10 + 20 * 256 + 30 * 65536},
                                              {QStringLiteral("Sala"), 0x00FF00}}));
    }
    // A failing write in the middle leaves the table as it was and says so.
    glbConexion.exec("CREATE TEMP TRIGGER falla BEFORE INSERT ON Departamentos "
                     "WHEN NEW.Departamento = 'Sala' BEGIN SELECT RAISE(ABORT, 'no'); END");
    {
        ColoresDptos dlg;
        dlg.Color_Click(0);
        EXPECT_FALSE(dlg.Command1_Click());
        EXPECT_EQ(tabla().size(), 2u);
        EXPECT_EQ(tabla().front().color, 10 + 20 * 256 + 30 * 65536);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No se han podido guardar")));
    }
    // A cancelled chooser changes nothing.
    Dialogos::ponerRespondedor([](const Dialogos::Solicitud&) { return Dialogos::Respuesta::cancelada(); });
    ColoresDptos dlg;
    dlg.Color_Click(1);
    EXPECT_FALSE(dlg.cambiado());
}

// The dialog shows the departments every window shares: read once, the
// employee windows' combo and the dialog reading nothing more until the
// company changes; then the new department shows.
TEST_F(ColoresDptosTest, TheSharedDepartmentListIsReadOnce) {
    empresa->empleado(QStringLiteral("Ana"), QStringLiteral("Sala"));
    empresa->empleado(QStringLiteral("Beto"), QStringLiteral("sala"));
    glbConexion.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                     "SELECT i, 0, 'Cocina' FROM n");
    int pasos = 0;
    glbConexion.ponerProgreso([&] { ++pasos; }, 1000);
    QComboBox combo;
    Varios::RellenaComboDptos(&combo, false);
    EXPECT_GT(pasos, 0);
    pasos = 0;
    {
        ColoresDptos dlg;
        EXPECT_EQ(dlg.filas(), (std::vector<Fila>{{QStringLiteral("Cocina"), SinColor},
                                                  {QStringLiteral("Sala"), SinColor}}));
    }
    EXPECT_EQ(pasos, 0) << "read again";
    glbConexion.ponerProgreso({});
    trabajado(QStringLiteral("Terraza"));
    ColoresDptos dlg;
    ASSERT_EQ(dlg.filas().size(), 3u);
    EXPECT_EQ(dlg.filas().back().nombre, QStringLiteral("Terraza"));
}

} // namespace
