#include "DiasPrueba.h"
#include "OpcionesPrueba.h"
#include "rules/ModeloResultados.h"
#include "rules/RegistroReglas.h"
#include "rules/frmResRevisar.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using ComprobarDiaSiguienteTest = OpcionesPrueba;

// "Comprobar..": the company's shifts against work on the day after a special
// shift. Without shifts, and without findings, it says so and the dialog
// stays; with findings the dialog closes, storing as the planner answers, and
// the results window lists them.
TEST_F(ComprobarDiaSiguienteTest, ReviewsTheCompanyAndShowsTheResultsOnceTheDialogIsGone) {
    registrarReglas();
    EXPECT_TRUE(conOpciones([&](frmOpciones& d) {
        EXPECT_TRUE(hijo<QPushButton>(d, "cmdComprobarDiaSig")->isEnabled());
        clic(d, "cmdComprobarDiaSig");
    }));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Aún no hay ningún turno en esta empresa.")));

    const int ana = empresa->empleado(QStringLiteral("Ana"));
    const int noche = empresa->tipoTurno(QStringLiteral("N"), {{h(22), h(6)}});
    const int manana = empresa->tipoTurno(QStringLiteral("M"), {{h(8), h(15)}});
    empresa->turno(ana, dia(2024, 5, 6), noche);
    empresa->turno(ana, dia(2024, 5, 8), manana);
    Respuestas::instancia().limpiar();
    EXPECT_TRUE(conOpciones([&](frmOpciones& d) { clic(d, "cmdComprobarDiaSig"); }));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Revisión efectuada: No hay turnos que incumplan la regla.")));
    EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);

    empresa->turno(ana, dia(2024, 5, 7), manana);
    Respuestas::instancia().limpiar();
    Respuestas::instancia().encolar(Msg::Yes);
    const bool permitido = glbOpciones.prohibDiaSig;
    EXPECT_FALSE(conOpciones([&](frmOpciones& d) {
        clic(d, "ChkDiaSigEspecialRev"); // a change that "Yes" stores
        clic(d, "cmdComprobarDiaSig");
    }));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ha de cerrarse este formulario")));
    EXPECT_NE(glbOpciones.prohibDiaSig, permitido);
    auto* v = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->modelo()->rowCount(), 1);
    EXPECT_EQ(v->modelo()->index(0, 0).data().toString(), QStringLiteral("Ana"));
}

} // namespace
