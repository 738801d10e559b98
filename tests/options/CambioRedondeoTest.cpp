#include "OpcionesPrueba.h"
#include "DiasPrueba.h"
#include "options/CambioRedondeo.h"
#include "options/ConjuntoOpciones.h"

#include <QFile>
#include <QRadioButton>
#include <csignal>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// What the company file holds after a change of step: the ranges of a type,
// the shifts of a type whose only range collapses, and row 2.
struct EstadoRedondeo {
    std::vector<std::pair<int, int>> tramos;
    int turnosCortos = 0;
    QString paso;
    bool operator==(const EstadoRedondeo&) const = default;
};

// A change from 5 to 30 minutes stored through the options' own save, the
// process killed before each statement it runs on the company file in turn:
// the file then holds either the old ranges, shifts and step or the new
// ones, never the rounded ranges with the old step. The last run is not
// killed and stores the new state.
TEST_F(CambioRedondeoTest, UnaMuerteDejaDatosYPasoDeAcuerdo) {
    const int normal = empresa->tipoTurno(QStringLiteral("N"), {{h(8, 5), h(14, 10)}});
    const int corto = empresa->tipoTurno(QStringLiteral("C"), {{h(16, 5), h(16, 10)}});
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    empresa->turno(ana, dia(2024, 1, 1), corto);
    empresa->turno(ana, dia(2024, 1, 2), normal);
    const QString ruta = empresa->ruta();
    const QString copia = ruta + QStringLiteral(".inicial");
    auto estado = [&] {
        EstadoRedondeo e{tramos(normal), turnos(corto), valorOpcion(2)};
        return e;
    };
    const EstadoRedondeo antes = estado();
    const EstadoRedondeo despues{{{h(8), h(14)}}, 0, QStringLiteral("30")};
    glbConexion.cerrar();
    QFile::remove(copia);
    ASSERT_TRUE(QFile::copy(ruta, copia));

    bool terminado = false;
    for (int paso = 1; paso < 60 && !terminado; ++paso) {
        SCOPED_TRACE("killed before statement " + std::to_string(paso));
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(copia, ruta));
        Respuestas::instancia().limpiar();
        Respuestas::instancia().encolar(Msg::Yes);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            glbConexion.abrir(ruta);
            static int cuenta = 0;
            static int muerte = 0;
            cuenta = 0;
            muerte = paso;
            sqlite3_trace_v2(
                glbConexion.handle(), SQLITE_TRACE_STMT,
                [](unsigned, void*, void*, void*) -> int {
                    if (++cuenta == muerte) ::raise(SIGKILL);
                    return 0;
                },
                nullptr);
            ValoresOpciones v = ConjuntoOpciones::Cargar();
            v.redondeo = 30;
            MarcasCambio m;
            m.generales = m.redondeo = true;
            const bool guardado = ConjuntoOpciones::Guardar(v, m, 0) == ConjuntoOpciones::Resultado::Guardado;
            ::_exit(guardado ? 0 : 1);
        }
        int st = 0;
        ASSERT_EQ(::waitpid(hijo, &st, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(st) || (WIFEXITED(st) && WEXITSTATUS(st) == 0));
        terminado = WIFEXITED(st);
        glbConexion.abrir(ruta);
        const EstadoRedondeo e = estado();
        glbConexion.cerrar();
        EXPECT_TRUE(e == antes || e == despues) << "step " << e.paso.toStdString() << ", "
                                                << e.tramos.size() << " ranges, " << e.turnosCortos << " shifts";
        if (terminado) {
            EXPECT_TRUE(e == despues);
        }
    }
    EXPECT_TRUE(terminado);
    QFile::remove(copia);
    glbConexion.abrir(ruta);
}

} // namespace
