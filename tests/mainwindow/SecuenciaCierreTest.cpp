// The closing sequence: the save question and what each answer writes.

#include "mainwindow/SecuenciaCierre.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesRegistro.h"

#include <gtest/gtest.h>

namespace {

// Each link of the closing sequence is replaced by a lambda that appends its name to pasos, so the
// tests compare the order of the steps and not their effects. The company name, the flags and the
// employee list are globals, so SetUp puts them back to a modified company "Hotel" without
// employees before cerrar() runs the sequence on these links.
class Cierre : public ::testing::Test {
protected:
    void SetUp() override {
        glbNombreEmpresa = QStringLiteral("Hotel");
        glbModificado = true;
        glbCompactar = false;
        glbOpciones = TipoOpciones{};
        glbColEmpl.Clear();
        glbUltimoPie = QStringLiteral("nota");
        pasos.clear();
        // The inner lambda keeps only the pointer n, which holds because each name passed is a
        // string literal.
        auto anota = [this](const char* n) { return [this, n] { pasos << QLatin1String(n); }; };
        e.escribirSettings = anota("settings");
        e.escribirOpciones = anota("opciones");
        e.escribePrimerDia = anota("primerDia");
        e.compactar = [this] {
            pasos << "compactar";
            return true;
        };
        e.limpiar = anota("limpiar");
        e.reponerRespaldo = [this] {
            pasos << "reponer";
            return true;
        };
        e.cerrarFormularios = anota("cerrar");
        e.menuSoloEmpleados = anota("soloEmpleados");
        e.habilitaMenus = anota("habilita");
        e.abreFrmInicio = anota("inicio");
    }
    // The name is global and would outlive the fixture, leaving later tests with a company open.
    void TearDown() override { glbNombreEmpresa.clear(); }

    // True means the close was cancelled, as the cancela column below expects.
    bool cerrar() { return SecuenciaCierre(e).MDIForm_Unload(); }

    SecuenciaCierre::Enlaces e;
    QStringList pasos;
};

TEST_F(Cierre, AnswersOfTheSaveQuestion) {
    struct Caso {
        int respuesta;
        // Matters only for Yes, where it swaps "limpiar" for "compactar"; No restores the backup
        // even with it set.
        bool compactar;
        bool cancela;
        QStringList pasos;
    } casos[] = {
        {Msg::Yes, false, false, {"settings", "limpiar", "opciones", "primerDia", "cerrar"}},
        {Msg::Yes, true, false, {"settings", "compactar", "opciones", "primerDia", "cerrar"}},
        {Msg::No, true, false, {"settings", "reponer", "cerrar"}},
        {Msg::Cancel, true, true, {"settings", "soloEmpleados"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        // One fixture serves all rows, so pasos and the globals are reset by hand; glbCompactar
        // must follow, since SetUp turns it off.
        SetUp();
        glbCompactar = c.compactar;
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(c.respuesta);
        EXPECT_EQ(cerrar(), c.cancela);
        EXPECT_EQ(pasos, c.pasos);
        EXPECT_EQ(Respuestas::instancia().textos(),
                  QStringList{"¿Desea guardar los cambios realizados en Hotel?"});
    }
}

TEST_F(Cierre, CancelWithEmployeesReopensTheStartView) {
    // A single employee is enough to change what Cancel reopens.
    glbColEmpl.Add(QStringLiteral("1"), FilaEmpleado{});
    Respuestas::instancia().encolar(Msg::Cancel);
    EXPECT_TRUE(cerrar());
    EXPECT_EQ(pasos, (QStringList{"settings", "habilita", "inicio"}));
    // Cancelling keeps the changes pending.
    EXPECT_TRUE(glbModificado);
    glbColEmpl.Clear();
}

TEST_F(Cierre, NoQuestionWhenNothingChangedOrWhenAlwaysSaving) {
    for (int caso = 0; caso < 2; ++caso) {
        SetUp();
        Respuestas::instancia().limpiar();
        if (caso == 0)
            glbModificado = false;
        else
            glbOpciones.GuardarSiempreAlCerrar = true;
        EXPECT_FALSE(cerrar());
        EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
        EXPECT_EQ(pasos, (QStringList{"settings", "limpiar", "opciones", "primerDia", "cerrar"}));
        // The footer text from SetUp is stored under the company's name.
        EXPECT_EQ(Utilidades::LeerStrRegistro("UltimoPie", "Hotel"), QStringLiteral("nota"));
    }
}

TEST_F(Cierre, WithoutCompanyOnlyOptionsAndWindows) {
    // glbModificado is still true here, so the lack of a company alone suppresses the question,
    // the settings and the save.
    glbNombreEmpresa.clear();
    EXPECT_FALSE(cerrar());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(pasos, (QStringList{"opciones", "cerrar"}));
}

} // namespace
