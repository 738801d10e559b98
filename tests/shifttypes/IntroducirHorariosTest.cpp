#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/ExportarTexto.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "shifttypes/BarraIntroducir.h"
#include "shifttypes/IntroducirHorarios.h"
#include "shifttypes/DisenyoIntroducir.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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

// The window at its design places, in pixels of 15 twips: 391 x 190 with no
// row, 22 taller a row; a row's boxes, its department and the buttons below
// the rows where the drawing units put them. Absence names too long for their
// row widen the window, never cut.
TEST_F(VentanaTest, LosControlesEstanEnSusLugares) {
    const struct {
        const char* nombre;
        QRect lugar;
    } fijos[] = {{"LblTitTot", {260, 21, 57, 13}}, {"LblTot", {320, 21, 57, 41}}, {"Label6", {3, 56, 108, 15}},
                 {"lblAyuda", {8, 112, 373, 21}},  {"Label2", {8, 106, 17, 15}},   {"Label1", {368, 106, 17, 15}}};
    {
        IntroducirHorarios w(ana, DiaIntroducir);
        EXPECT_EQ(w.size(), QSize(391, 190));
        for (const auto& f : fijos) {
            auto* c = w.findChild<QWidget*>(QLatin1String(f.nombre));
            ASSERT_NE(c, nullptr) << f.nombre;
            EXPECT_EQ(c->geometry(), f.lugar) << f.nombre;
        }
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Aceptar"))->geometry(), QRect(18, 153, 86, 22));
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Cancelar"))->geometry(), QRect(285, 153, 86, 22));
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label3_2"))->pos(), QPoint(184, 76));
        EXPECT_EQ(w.casilla(0)->y(), 36);
        const QRectF barra = DisenyoIntroducir::Barra();
        EXPECT_NEAR(barra.left(), 7.84, 0.01);
        EXPECT_NEAR(barra.width(), 376.11, 0.01);
        EXPECT_NEAR(barra.top(), 91.25, 0.01);
        EXPECT_NEAR(w.barra()->xDeMinuto(720) + w.barra()->x(), 750 * 3.917836 / 15, 0.01);

        dibujar(w, 480, 600);
        dibujar(w, 700, 900);
        EXPECT_EQ(w.size(), QSize(391, 234));
        const int n = w.modelo().rangos()[1].numero;
        // Row 2 at units 155 + 60 down; boxes at 150 and 380 across, the
        // department at 970, 500 wide.
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("MiTextoA%1").arg(n))->geometry(), QRect(39, 157, 39, 19));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("MiTextoB%1").arg(n))->geometry(), QRect(99, 157, 39, 19));
        EXPECT_EQ(w.Dpto(n)->geometry(), QRect(253, 157, 131, 21));
        EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Aceptar"))->geometry(), QRect(18, 197, 86, 22));
        EXPECT_EQ(w.Label9()->geometry(), QRect(104, 198, 177, 37));
    }
    const QString antes = glbTiposEspeciales[1].Nombre;
    glbTiposEspeciales[1].Nombre = QStringLiteral("Vacaciones anuales retribuidas del convenio");
    {
        IntroducirHorarios w(ana, DiaIntroducir);
        EXPECT_GT(w.width(), 391);
        EXPECT_LE(w.casilla(3)->geometry().right(), w.width());
        EXPECT_EQ(w.casilla(0)->size(), w.casilla(0)->sizeHint());
    }
    glbTiposEspeciales[1].Nombre = antes;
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

QPushButton* botonAceptar(IntroducirHorarios& w) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Aceptar")) return b;
    return nullptr;
}

// Aceptar with a write that fails: the planner is told and the window stays
// open with the drawn shift and the comment, which a second Aceptar saves.
TEST_F(VentanaTest, UnFalloAlGuardarDejaLaVentanaAbierta) {
    IntroducirHorarios w(ana, DiaIntroducir);
    dibujar(w, 480, 900);
    w.ponerComentario(QStringLiteral("Cambio"));
    w.show();
    QPushButton* aceptar = botonAceptar(w);
    ASSERT_NE(aceptar, nullptr);
    glbConexion.exec("CREATE TEMP TRIGGER falla BEFORE INSERT ON Turnos "
                     "BEGIN SELECT RAISE(ABORT, 'forzado'); END");
    aceptar->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No es posible actualizar la base de datos")));
    EXPECT_EQ(w.modelo().rangos().size(), 1u);
    EXPECT_EQ(BaseDatos::BuscaTipoDia(ana, DiaIntroducir), 0);
    // Closing from the title bar and answering Yes fails the same way: the
    // window stays.
    Respuestas::instancia().encolar(Msg::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible());

    glbConexion.exec("DROP TRIGGER temp.falla");
    aceptar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_GT(BaseDatos::BuscaTipoDia(ana, DiaIntroducir), 4);
    EXPECT_EQ(BaseDatos::BuscarComentario(ana, DiaIntroducir), QStringLiteral("Cambio"));
}

// A range's row holds its two time boxes and its department, with no
// separator label between the boxes.
TEST_F(VentanaTest, LaFilaDeUnTramoNoTieneSeparador) {
    IntroducirHorarios w(ana, DiaIntroducir);
    dibujar(w, 480, 900);
    for (QLabel* l : w.findChildren<QLabel*>()) EXPECT_NE(l->text(), QStringLiteral("a"));
    const int n = w.modelo().rangos().back().numero;
    EXPECT_NE(w.findChild<QLineEdit*>(QStringLiteral("MiTextoA%1").arg(n)), nullptr);
    EXPECT_NE(w.findChild<QLineEdit*>(QStringLiteral("MiTextoB%1").arg(n)), nullptr);
}

// A refused save (over 24 hours, an overlap with the day before) is told
// and closes the window, from Aceptar and from the save question alike;
// nothing is written, not even the comment.
TEST_F(VentanaTest, UnGuardadoRechazadoCierraLaVentanaSinEscribir) {
    struct Caso {
        const char* nombre;
        bool mas24;          // over 24 hours; otherwise an overlap with the day before
        bool desdeLaPregunta; // closed from the title bar, Yes to the question
        const char* mensaje;
    };
    const Caso casos[] = {
        {"MasDe24Aceptar", true, false, "sumen más de 24 horas"},
        {"MasDe24Pregunta", true, true, "sumen más de 24 horas"},
        {"SolapeAceptar", false, false, "Hay un solape de horarios respecto al día anterior."},
        {"SolapePregunta", false, true, "Hay un solape de horarios respecto al día anterior."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        glbConexion.exec("DELETE FROM Turnos");
        if (!c.mas24) empresa.turno(ana, DiaIntroducir - 1, noche); // 22:00 to 06:00
        Respuestas::instancia().limpiar();
        IntroducirHorarios w(ana, DiaIntroducir);
        if (c.mas24) {
            dibujar(w, 0, 479);
            dibujar(w, 480, 900);
            dibujar(w, 901, 1440);
            w.modelo().verDiaSiguiente();
            dibujar(w, 1, 60);
        } else {
            dibujar(w, 300, 540); // 05:00 to 09:00
        }
        w.ponerComentario(QStringLiteral("Cambio"));
        w.show();
        if (c.desdeLaPregunta) {
            Respuestas::instancia().encolar(Msg::Yes);
            w.close();
            EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("¿Quiere guardar los cambios?")));
        } else {
            QPushButton* aceptar = botonAceptar(w);
            ASSERT_NE(aceptar, nullptr);
            aceptar->click();
        }
        EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(c.mensaje)));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(BaseDatos::BuscaTipoDia(ana, DiaIntroducir), 0);
        EXPECT_EQ(BaseDatos::BuscarComentario(ana, DiaIntroducir), QString());
    }
}

// The department boxes offer the departments in use, each once whatever its
// case, read when a box is first used rather than each time the window opens.
TEST_F(VentanaTest, DepartamentosUnaVezCadaUno) {
    empresa.empleado(QStringLiteral("Beto"), QStringLiteral("Sala"));
    empresa.empleado(QStringLiteral("Ciro"), QStringLiteral("sala"));
    glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (0, 0, 'Almacén')");
    IntroducirHorarios w(ana, DiaIntroducir);
    dibujar(w, 480, 900);
    QComboBox* combo = w.Dpto(w.modelo().rangos().back().numero);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0) << "nothing read before the box is used";
    QFocusEvent entrar(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(combo, &entrar);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Almacén"), QStringLiteral("Cocina"),
                                  QStringLiteral("Sala")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Cocina")) << "the employee's own, kept";
    EXPECT_FALSE(w.modelo().rangos().back().dpto.isEmpty());
}

// A stored range without a department is shown without one, not with the
// employee's own: only a range drawn now takes that.
TEST_F(VentanaTest, UnTramoGuardadoSinDepartamentoSigueSinEl) {
    const int dos = empresa.tipoTurno(QStringLiteral("DT"), {{480, 720}, {840, 1080}});
    const int turno = empresa.turno(ana, DiaIntroducir, dos);
    glbConexion.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                        "SELECT ?, IdTramo, 'Cocina' FROM Tramos WHERE IdTipoDia = ? AND Desde = 480")
        .bindAll(turno, dos)
        .exec();
    IntroducirHorarios w(ana, DiaIntroducir);
    const auto& r = w.modelo().rangos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(w.Dpto(r[0].numero)->currentText(), QStringLiteral("Cocina"));
    EXPECT_EQ(w.Dpto(r[1].numero)->currentText(), QString());
    EXPECT_TRUE(r[1].dpto.isEmpty());
    EXPECT_FALSE(w.modelo().modificado());
    // A range drawn afterwards takes the employee's department.
    dibujar(w, 1200, 1320);
    EXPECT_EQ(w.Dpto(w.modelo().rangos().back().numero)->currentText(), QStringLiteral("Cocina"));
    EXPECT_TRUE(w.modelo().rangos()[1].dpto.isEmpty());
}

} // namespace

namespace {

// The caption is the day as the medium date, ": " and the nickname. Drawing
// with the mouse, the help text goes at the first move over the bar and the
// total follows the drag before the button comes up.
TEST_F(VentanaTest, CaptionHelpAndTotalWhileDrawing) {
    IntroducirHorarios w(ana, DiaIntroducir);
    w.show();
    EXPECT_EQ(w.windowTitle(), Exportar::FechaMedia(DiaIntroducir) + QStringLiteral(": Ana"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("01-ene-24")));
    QLabel* ayuda = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("Dibuje con el ratón"))) ayuda = l;
    ASSERT_NE(ayuda, nullptr);
    ASSERT_TRUE(ayuda->isVisible());
    BarraIntroducir* b = w.barra();
    const double y = DisenyoIntroducir::Barra().center().y() - b->y(); // inside the band
    const auto raton = [&](QEvent::Type tipo, int minuto, Qt::MouseButtons botones) {
        const QPointF en(b->xDeMinuto(minuto), y);
        QMouseEvent e(tipo, en, b->mapToGlobal(en), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      botones, Qt::NoModifier);
        QApplication::sendEvent(b, &e);
    };
    raton(QEvent::MouseMove, 300, Qt::NoButton);
    EXPECT_FALSE(ayuda->isVisible()) << "the first move hides the help";
    raton(QEvent::MouseButtonPress, 480, Qt::LeftButton);
    for (const auto& [minuto, total] : {std::pair{600, "02:00 hs"}, std::pair{720, "04:00 hs"}}) {
        raton(QEvent::MouseMove, minuto, Qt::LeftButton);
        EXPECT_EQ(w.LblTot()->text(), QLatin1String(total)) << minuto;
    }
    raton(QEvent::MouseButtonRelease, 720, Qt::NoButton);
    EXPECT_EQ(w.LblTot()->text(), QStringLiteral("04:00 hs"));
}

} // namespace
