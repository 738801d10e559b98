#include "DiasPrueba.h"
#include "OpcionesPrueba.h"
#include "rules/ModeloResultados.h"
#include "rules/RegistroReglas.h"
#include "rules/frmResRevisar.h"

#include <QCheckBox>
#include <QComboBox>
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

// "Comprobar..", Yes, and a night period the dialog refuses: the dialog stays
// open with every change in it, nothing is stored and no results show; once
// the period is mended Aceptar stores it all.
TEST_F(ComprobarDiaSiguienteTest, ARefusedSaveKeepsTheDialogAndWhatWasTyped) {
    registrarReglas();
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    const int noche = empresa->tipoTurno(QStringLiteral("N"), {{h(22), h(6)}});
    const int manana = empresa->tipoTurno(QStringLiteral("M"), {{h(8), h(15)}});
    empresa->turno(ana, dia(2024, 5, 6), noche);
    empresa->turno(ana, dia(2024, 5, 7), manana);
    Respuestas::instancia().encolar(Msg::Yes);
    const bool autoBackUp = glbOpciones.AutoBackUp;
    bool abierto = false;
    conOpciones([&](frmOpciones& d) {
        clic(d, "chkAutoBackUp");
        hijo<QComboBox>(d, "cmbIniNoche")->setCurrentText(QStringLiteral("00:00"));
        hijo<QComboBox>(d, "cmbFinNoche")->setCurrentText(QStringLiteral("00:00"));
        clic(d, "cmdComprobarDiaSig");
        abierto = d.isVisible();
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("periodo nocturno empiece a las 00:00")));
        EXPECT_EQ(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")), nullptr);
        EXPECT_EQ(d.valores().autoBackUp, !autoBackUp);
        EXPECT_EQ(glbOpciones.AutoBackUp, autoBackUp);
        EXPECT_EQ(valorOpcion(3), QStringLiteral("1260"));
        hijo<QComboBox>(d, "cmbIniNoche")->setCurrentText(QStringLiteral("22:00"));
        aceptar(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(abierto) << "the refused save closed the dialog";
    EXPECT_EQ(glbOpciones.AutoBackUp, !autoBackUp);
    EXPECT_EQ(valorOpcion(3), QStringLiteral("1320"));
    EXPECT_EQ(valorOpcion(4), QStringLiteral("1440"));
}

} // namespace
