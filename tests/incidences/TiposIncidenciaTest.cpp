/*
 * Tests that changes to the incidence types are held back and then written in one go, first on the
 * pending batch alone and then through the types window. Each test starts from the same three
 * stored types and compares the table before and after saving or cancelling. The window runs
 * unattended: names come from a queue in the fixture and answers to questions from the shared
 * Respuestas instance, so both must be loaded before the click that uses them.
 */
#include "incidences/TiposIncidenciaPendientes.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEscritura.h"
#include "incidences/frmIncidenciasTipos.h"
#include "platform/Database.h"

#include <QListWidget>
#include <deque>
#include <gtest/gtest.h>

namespace {

class TiposTest : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        db.exec("DELETE FROM TipoIncidencia");
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre, Uds) VALUES "
                "(3, 'Hs Extra', 'Hs'), (5, 'Dietas', NULL), (8, 'Guardia', NULL)");
        ana = empresa.empleado(QStringLiteral("Ana"));
        // Twelve days, 45292 to 45303, give type 5 the 12 uses quoted in the delete question. Type
        // 8 gets no values, so it can be deleted without one.
        for (int d = 0; d < 12; ++d)
            BaseDatos::ActualizaIncidencia(ana, 45292 + d, 5, 1.5f);
        BaseDatos::ActualizaIncidencia(ana, 45292, 3, 2.f);
        Utilidades::NuevaColIncid();
        // Cleared after the writes above, so that a true seen later comes from the test's own
        // actions.
        glbModificado = false;
    }
    // The stored types as "id:name" in id order.
    QStringList guardados() {
        QStringList r;
        Statement s = glbConexion.prepare("SELECT IdIncidencia, Nombre FROM TipoIncidencia ORDER BY 1");
        while (s.step())
            r << QStringLiteral("%1:%2").arg(s.getInt(0)).arg(s.getText(1));
        return r;
    }
    // Counts the stored values of a type straight from the table, so deletions that are still
    // pending do not show.
    int valores(int tipo) {
        return glbConexion
            .valor(QStringLiteral("SELECT count(*) FROM Incidencias WHERE IdIncidencia = %1")
                       .arg(tipo)
                       .toUtf8()
                       .constData())
            .toInt();
    }
    QStringList lineas(const frmIncidenciasTipos& w) {
        QStringList r;
        for (int i = 0; i < w.lstIncidencias()->count(); ++i)
            r << w.lstIncidencias()->item(i)->text();
        return r;
    }
    // Returns void because ASSERT_EQ needs it. A failed assertion leaves only this helper: the
    // calling test goes on with whatever row was selected before.
    void seleccionar(frmIncidenciasTipos& w, const QString& nombre) {
        const auto items = w.lstIncidencias()->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        w.lstIncidencias()->setCurrentItem(items.front());
    }
    // A window whose name dialog answers from a queue.
    std::unique_ptr<frmIncidenciasTipos> ventana() {
        auto w = std::make_unique<frmIncidenciasTipos>();
        // Each request takes one name from the front, and an empty queue answers nullopt, meaning
        // no name was given. The lambda holds this, so the window must not outlive the fixture.
        w->pedirNombre = [this](const QString&, const QString&) -> std::optional<QString> {
            if (nombres.empty()) return std::nullopt;
            auto n = nombres.front();
            nombres.pop_front();
            return n;
        };
        return w;
    }

    EmpresaPrueba empresa;
    int ana = 0;
    std::deque<QString> nombres;
};

// The pending batch: what is refused, and what one save writes.
TEST_F(TiposTest, LoteDeCambios) {
    TiposIncidenciaPendientes p;
    p.cargar(glbConexion);
    using R = TiposIncidenciaPendientes::Resultado;
    // Clashes without regard to case or accents, against saved and pending names.
    EXPECT_EQ(p.anyadir(QStringLiteral("hs extra")), R::NombreExiste);
    EXPECT_EQ(p.anyadir(QStringLiteral("GUARDÍA")), R::NombreExiste);
    EXPECT_EQ(p.anyadir(QStringLiteral("  Nocturnidad ")), R::Hecho);
    EXPECT_EQ(p.anyadir(QStringLiteral("nocturnidad")), R::NombreExiste);
    EXPECT_EQ(p.renombrar(3, QStringLiteral("dietas")), R::NombreExiste);
    // This is type 3's own name in capitals. A type does not clash with itself, and a difference
    // in case alone does not count as a change.
    EXPECT_EQ(p.renombrar(3, QStringLiteral("HS EXTRA")), R::SinCambio);
    EXPECT_EQ(p.anyadir(QStringLiteral("D'Alba")), R::Hecho) << "an apostrophe is a plain character";

    // Rename then delete the same type; two types trading names in one batch.
    EXPECT_EQ(p.renombrar(8, QStringLiteral("Retén")), R::Hecho);
    EXPECT_EQ(p.borrar(8), R::Hecho);
    // Names are checked at every step, so a swap needs a third name: 3 moves to Temporal, which
    // frees Hs Extra for 5, and that in turn frees Dietas for 3.
    EXPECT_EQ(p.renombrar(3, QStringLiteral("Temporal")), R::Hecho);
    EXPECT_EQ(p.renombrar(5, QStringLiteral("Hs Extra")), R::Hecho);
    EXPECT_EQ(p.renombrar(3, QStringLiteral("Dietas")), R::Hecho);
    EXPECT_EQ(guardados(), QStringList({"3:Hs Extra", "5:Dietas", "8:Guardia"})) << "nothing written yet";

    p.guardar(glbConexion);
    // The renamed and then deleted 8 is gone, and the additions take 9 and 10 in the order they
    // were made, without reusing 8. Nocturnidad is stored without the blanks typed around it.
    EXPECT_EQ(guardados(),
              QStringList({"3:Dietas", "5:Hs Extra", "9:Nocturnidad", "10:D'Alba"}));
    EXPECT_EQ(p.visibles().back().id, 10) << "new ids are learnt";
    EXPECT_FALSE(p.hayCambios());
}

// A failed save writes nothing and keeps the pending changes.
TEST_F(TiposTest, UnFalloNoDejaNadaAMedias) {
    TiposIncidenciaPendientes p;
    p.cargar(glbConexion);
    p.borrar(5);
    p.anyadir(QStringLiteral("Nueva"));
    // The trigger stops inserts only: adding Nueva fails, while deleting type 5 would pass by
    // itself. Finding that type and its 12 values still there shows that a save is all or nothing.
    glbConexion.exec("CREATE TRIGGER falla BEFORE INSERT ON TipoIncidencia "
                     "BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    EXPECT_NE(numeroDeError([&] { p.guardar(glbConexion); }), 0);
    EXPECT_EQ(guardados(), QStringList({"3:Hs Extra", "5:Dietas", "8:Guardia"}));
    EXPECT_EQ(valores(5), 12) << "the deletion was rolled back with the rest";
    EXPECT_TRUE(p.hayCambios());
}

// The window: deleting a used type asks with the count; Accept writes the
// batch, drops the values and rebuilds the collection.
TEST_F(TiposTest, VentanaBorraConPreguntaYAcepta) {
    auto w = ventana();
    EXPECT_EQ(lineas(*w), QStringList({"Hs Extra", "Dietas", "Guardia"}));

    seleccionar(*w, QStringLiteral("Dietas"));
    Respuestas::instancia().encolar(Msg::No);
    w->cmdDel_Click();
    ASSERT_TRUE(Respuestas::instancia().contiene(QStringLiteral(
        "El Tipo de Incidencia \"Dietas\" está siendo usado 12 veces.\r\n\r\n¿Seguro que quiere eliminarlo?")));
    EXPECT_EQ(lineas(*w).size(), 3) << "No keeps it";

    // Drops the question about Dietas, which would otherwise be found by the check that Guardia
    // raises none.
    Respuestas::instancia().limpiar();
    seleccionar(*w, QStringLiteral("Guardia"));
    w->cmdDel_Click();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty()) << "a type without values: no question";

    seleccionar(*w, QStringLiteral("Dietas"));
    Respuestas::instancia().encolar(Msg::Yes);
    w->cmdDel_Click();
    EXPECT_EQ(lineas(*w), QStringList({"Hs Extra"}));

    // One name for each click: the first is listed without its blanks, the second clashes with Hs
    // Extra whatever its case and adds no line.
    nombres = {QStringLiteral(" Plus "), QStringLiteral("hs EXTRA")};
    w->cmdAdd_Click();
    w->cmdAdd_Click();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ese nombre ya existe.")));
    EXPECT_EQ(lineas(*w), QStringList({"Hs Extra", "Plus"}));

    // A type added in this session can be neither renamed nor deleted yet.
    seleccionar(*w, QStringLiteral("Plus"));
    Respuestas::instancia().limpiar();
    w->cmdEdit_Click();
    w->cmdDel_Click();
    // One message per click, in order: text 0 comes from the edit and text 1 from the deletion.
    ASSERT_EQ(Respuestas::instancia().mostrados().size(), 2);
    EXPECT_TRUE(Respuestas::instancia().textos()[0].endsWith(
        "Para editarlo, acepte o cancele todos los cambios y vuelva a abrir este formulario"));
    EXPECT_TRUE(Respuestas::instancia().textos()[1].contains("Para eliminarlo,"));

    EXPECT_EQ(valores(5), 12) << "nothing written before Accept";
    w->cmdOK_Click();
    EXPECT_TRUE(w->aceptado());
    EXPECT_TRUE(glbModificado);
    EXPECT_EQ(guardados(), QStringList({"3:Hs Extra", "9:Plus"}));
    EXPECT_EQ(valores(5), 0);
    EXPECT_EQ(valores(3), 1);
    // Hs Extra and Plus remain. The collection is looked up by the id written as text, hence "9"
    // below.
    ASSERT_EQ(glbColIncid.Count(), 2);
    EXPECT_EQ(glbColIncid.Item(QStringLiteral("9")).Nombre, "Plus");
}

// Cancel after changes leaves the file and the collection untouched.
TEST_F(TiposTest, CancelarNoTocaNada) {
    {
        // The inner block destroys the window before the checks, so they also cover anything its
        // destruction might do.
        auto w = ventana();
        // Used in this order: Nueva answers the addition and Extra Hs the rename. The renamed type
        // keeps its place in the list and the new one goes last.
        nombres = {QStringLiteral("Nueva"), QStringLiteral("Extra Hs")};
        w->cmdAdd_Click();
        seleccionar(*w, QStringLiteral("Hs Extra"));
        w->cmdEdit_Click();
        EXPECT_EQ(lineas(*w), QStringList({"Extra Hs", "Dietas", "Guardia", "Nueva"}));
        w->reject();
    }
    EXPECT_EQ(guardados(), QStringList({"3:Hs Extra", "5:Dietas", "8:Guardia"}));
    EXPECT_EQ(glbColIncid.Item(QStringLiteral("3")).Nombre, "Hs Extra");
    EXPECT_FALSE(glbModificado);
}

} // namespace
