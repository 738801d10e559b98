#include "OpcionesPrueba.h"
#include "DiasPrueba.h"
#include "options/CambioRedondeo.h"

#include <QRadioButton>

namespace {

class CambioRedondeoTest : public OpcionesPrueba {
protected:
    std::vector<std::pair<int, int>> tramos(int tipo) {
        std::vector<std::pair<int, int>> r;
        Statement s = glbConexion.prepare("SELECT Desde, Hasta FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        s.bindAll(tipo);
        while (s.step()) r.emplace_back(s.getInt(0), s.getInt(1));
        return r;
    }
    int turnos(int tipo) {
        Statement s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE IdTipoDia = ?");
        s.bindAll(tipo);
        s.step();
        return s.getInt(0);
    }
    // Herramientas › Opciones, choosing the step and answering the question.
    void elegirPaso(int paso, std::optional<int> respuesta) {
        if (respuesta) Respuestas::instancia().encolar(*respuesta);
        conOpciones([&](frmOpciones& d) {
            for (QRadioButton* r : d.findChildren<QRadioButton*>())
                if (r->text() == QString::number(paso) && r->objectName().startsWith(QStringLiteral("optRedondeo")))
                    r->click();
            aceptar(d);
        });
    }
};

// Which changes need the stored ranges moved: a larger step, or 15 to 10.
TEST_F(CambioRedondeoTest, QueCambiosAjustanLosTramos) {
    const struct {
        int de, a;
        bool ajusta;
    } casos[] = {{5, 10, true},   {5, 15, true},   {5, 30, true},   {10, 15, true}, {10, 30, true},
                 {15, 30, true},  {15, 10, true},  {10, 5, false},  {15, 5, false}, {30, 15, false},
                 {30, 10, false}, {30, 5, false},  {15, 15, false}};
    for (const auto& c : casos) EXPECT_EQ(CambioRedondeo::HaceFalta(c.de, c.a), c.ajusta) << c.de << "->" << c.a;
    EXPECT_TRUE(CambioRedondeo::Pregunta(15, 10).contains(
        QStringLiteral("Por ejemplo, los tramos con 16:45 se convertirán en 16:40")));
    EXPECT_TRUE(CambioRedondeo::Pregunta(10, 30).startsWith(
        QStringLiteral("Ha elegido cambiar el redondeo de 10 a 30 minutos.")));
}

// 5 to 15 through the dialog: ranges rounded down, a range that collapses is
// deleted with the shifts of a type left without ranges, a 24-hour range
// stays, the absences keep their shifts; the step is stored.
TEST_F(CambioRedondeoTest, CincoAQuinceRedondeaLosTramos) {
    const int normal = empresa->tipoTurno(QStringLiteral("N"), {{h(8, 5), h(14, 10)}});
    const int corto = empresa->tipoTurno(QStringLiteral("C"), {{h(16, 5), h(16, 10)}});
    const int entero = empresa->tipoTurno(QStringLiteral("D"), {{h(8), h(8)}});
    const int noche = empresa->tipoTurno(QStringLiteral("X"), {{h(22, 50), h(6, 50)}, {h(23, 55), 1440}});
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    empresa->turno(ana, dia(2024, 1, 1), corto);
    empresa->turno(ana, dia(2024, 1, 2), normal);
    empresa->turno(ana, dia(2024, 1, 3), 1); // an absence
    elegirPaso(15, Msg::Yes);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Ha elegido cambiar el redondeo de 5 a 15 minutos.")));
    EXPECT_EQ(tramos(normal), (std::vector<std::pair<int, int>>{{h(8), h(14)}}));
    EXPECT_TRUE(tramos(corto).empty());
    EXPECT_EQ(turnos(corto), 0);
    EXPECT_EQ(turnos(normal), 1);
    EXPECT_EQ(turnos(1), 1);
    EXPECT_EQ(tramos(entero), (std::vector<std::pair<int, int>>{{h(8), h(8)}}));
    EXPECT_EQ(tramos(noche), (std::vector<std::pair<int, int>>{{h(22, 45), h(6, 45)}, {h(23, 45), 0}})); // 24:00 is stored as 0
    EXPECT_EQ(glbRedondeoMin, 15);
    EXPECT_EQ(valorOpcion(2), QStringLiteral("15"));
    EXPECT_TRUE(glbCompactar);
}

// Answering No, or a failure (rolled back and told), keeps the ranges and the
// old step, which row 2 is rewritten with.
TEST_F(CambioRedondeoTest, RechazoOFalloDejanElPasoAnterior) {
    const int tipo = empresa->tipoTurno(QStringLiteral("N"), {{h(8, 5), h(14, 10)}, {h(16, 5), h(16, 10)}});
    elegirPaso(30, Msg::No);
    EXPECT_EQ(glbRedondeoMin, 5);
    EXPECT_EQ(valorOpcion(2), QStringLiteral("5"));
    EXPECT_EQ(tramos(tipo).size(), 2u);

    glbConexion.exec("CREATE TEMP TRIGGER falla BEFORE UPDATE ON Tramos BEGIN SELECT RAISE(ABORT, 'no'); END");
    elegirPaso(30, Msg::Yes);
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Hubo una excepción y no ha sido posible cambiar el redondeo")));
    EXPECT_EQ(glbRedondeoMin, 5);
    EXPECT_EQ(tramos(tipo), (std::vector<std::pair<int, int>>{{h(8, 5), h(14, 10)}, {h(16, 5), h(16, 10)}}));
    EXPECT_FALSE(glbCompactar);
}

// A finer step that divides the old one is taken without a question; a
// company without ranges takes any step without touching the file.
TEST_F(CambioRedondeoTest, SinPreguntaNiTramos) {
    glbRedondeoMin = 30;
    const int tipo = empresa->tipoTurno(QStringLiteral("N"), {{h(8), h(14, 30)}});
    elegirPaso(10, std::nullopt);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_EQ(glbRedondeoMin, 10);
    EXPECT_EQ(tramos(tipo), (std::vector<std::pair<int, int>>{{h(8), h(14, 30)}}));

    glbConexion.exec("DELETE FROM Tramos");
    elegirPaso(30, Msg::Yes);
    EXPECT_EQ(glbRedondeoMin, 30);
    EXPECT_FALSE(glbCompactar);
}

} // namespace
