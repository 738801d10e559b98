#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "shifttypes/BarraIntroducir.h"
#include "shifttypes/IntroducirHorarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr int DiaIntroducir = 45292;

class VentanaTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"), QStringLiteral("Cocina"));
        noche = empresa.tipoTurno(QStringLiteral("NO"), {{1320, 360}});
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        glbRedondeoMin = 15;
        Respuestas::instancia().limpiar();
    }
    void dibujar(IntroducirHorarios& w, int a, int b) {
        w.modelo().pulsar(a);
        w.modelo().mover(b);
        w.modelo().soltar(b);
        w.Refrescar();
    }
    EmpresaPrueba empresa;
    int ana = 0, noche = 0;
};

TEST_F(VentanaTest, CargaNocheConContinuacionYFilas) {
    const int turno = empresa.turno(ana, DiaIntroducir, noche);
    (void)turno;
    IntroducirHorarios w(ana, DiaIntroducir);
    EXPECT_EQ(w.LblTot()->text(), QStringLiteral("08:00 hs"));
    const auto& r = w.modelo().rangos();
    ASSERT_EQ(r.size(), 1u);
    auto* hasta = w.findChild<QLineEdit*>(QStringLiteral("MiTextoB%1").arg(r[0].numero));
    ASSERT_NE(hasta, nullptr);
    EXPECT_EQ(hasta->text(), QStringLiteral("06:00"));
    EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("Label4")), nullptr); // "(del día posterior)"
    EXPECT_FALSE(w.modelo().modificado());
}

TEST_F(VentanaTest, AusenciasDepartamentoYPreguntaAlCerrar) {
    empresa.turno(ana, DiaIntroducir, 4);
    IntroducirHorarios w(ana, DiaIntroducir);
    EXPECT_TRUE(w.casilla(3)->isChecked());
    EXPECT_FALSE(w.barra()->isVisibleTo(&w));
    EXPECT_EQ(w.LblTot()->text(), QStringLiteral("00:00 hs"));
    // Ticking another box unticks the first; unticking gives an empty bar.
    w.casilla(0)->setChecked(true);
    EXPECT_FALSE(w.casilla(3)->isChecked());
    w.casilla(0)->setChecked(false);
    EXPECT_TRUE(w.barra()->isVisibleTo(&w));
    // A drawn range takes the employee's own department.
    dibujar(w, 480, 900);
    const int n = w.modelo().rangos().back().numero;
    ASSERT_NE(w.Dpto(n), nullptr);
    EXPECT_EQ(w.Dpto(n)->currentText(), QStringLiteral("Cocina"));
    // Over 24 hours the warning shows.
    dibujar(w, 0, 479);
    dibujar(w, 901, 1440);
    w.modelo().verDiaSiguiente();
    dibujar(w, 1, 60);
    EXPECT_TRUE(w.Label9()->isVisibleTo(&w));
    w.BorrarTodo();
    EXPECT_FALSE(w.Label9()->isVisibleTo(&w));
    EXPECT_EQ(w.LblTot()->text(), QStringLiteral("00:00 hs"));
    dibujar(w, 480, 900);
    w.ponerComentario(QStringLiteral("Cambio"));
    // Closing from the title bar asks; Yes saves as Aceptar does.
    Respuestas::instancia().encolar(Msg::Yes);
    w.show();
    w.close();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("¿Quiere guardar los cambios?")));
    EXPECT_GT(BaseDatos::BuscaTipoDia(ana, DiaIntroducir), 4);
    EXPECT_EQ(BaseDatos::BuscarComentario(ana, DiaIntroducir), QStringLiteral("Cambio"));
}

TEST_F(VentanaTest, CancelarNoPreguntaNiGuarda) {
    IntroducirHorarios w(ana, DiaIntroducir);
    dibujar(w, 480, 900);
    w.show();
    w.reject();
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(BaseDatos::BuscaTipoDia(ana, DiaIntroducir), 0);
}

} // namespace
