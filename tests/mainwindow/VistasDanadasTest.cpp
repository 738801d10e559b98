// Views opened by their menu commands on a copy of the sample company whose
// department table lost a page: the view's own fill meets the damage, the
// repair question comes once, no view reads while it is up (their refreshes
// wait), nothing escapes, and the program goes on on the repaired company.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PaginasArbol.h"
#include "PrincipalAbierto.h"
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "charts/RegistroGraficos.h"
#include "companyfiles/VersionGuardadaApertura.h"
#include "core/clsErrores.h"
#include "incidences/RegistroIncidencias.h"
#include "platform/DbError.h"
#include "platform/Mensajes.h"
#include "platform/Statement.h"
#include "statistics/RegistroEstadisticas.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Caso {
    const char* nombre;
    const char* clase;
    const char* arbol; // the tree the view's fill reads, damaged
    std::function<void(PrincipalAbierto&)> abrir;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const QString Pregunta = QStringLiteral("¿Quiere reparar el archivo");
const QString Reparada = QStringLiteral("Se ha reparado la empresa");

class VistasDanadas : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarGraficos();
        registrarEstadisticasAnuales();
        registrarEstadisticas();
        registrarIncidencias();
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        ruta = EmpresaPrueba::crearEjemplo();
    }
    void TearDown() override {
        Respuestas::instancia().limpiar();
        abierto.reset();
    }

    // Overwrites a page in the middle of the tree: the department table, or
    // the index of the shifts by day; returns a day whose rows can no longer
    // be read.
    int danar(const QString& arbol) {
        const auto hojas = PaginasArbol::hojas(ruta, arbol);
        if (hojas.size() < 3) return 0;
        const int k = int(hojas.size()) / 2;
        if (!PaginasArbol::estropear(ruta, hojas[k].pagina)) return 0;
        Database db(ruta, Database::SoloLectura);
        const int desde = db.valor("SELECT min(Dia) FROM Turnos").toInt();
        const int hasta = db.valor("SELECT max(Dia) FROM Turnos").toInt();
        Statement s = db.prepare(arbol == QLatin1String("DtosTrabajados")
                                     ? "SELECT count(d.Departamento) FROM Turnos t JOIN DtosTrabajados d NOT INDEXED "
                                       "ON d.rowid IN (SELECT rowid FROM DtosTrabajados INDEXED BY idxDtosTurno "
                                       "WHERE IdTurno = t.IdTurno) WHERE t.Dia = ?"
                                     : "SELECT count(*) FROM Turnos INDEXED BY idxTurnosDia WHERE Dia = ?");
        for (int d = desde; d <= hasta; ++d) {
            try {
                s.reset();
                s.bindAll(d);
                s.step();
            } catch (const DbError&) {
                return d;
            }
        }
        return 0;
    }
    static qint64 tamanoLog() { return QFileInfo(glbErrores.Destination()).size(); }
    static int veces(const QString& fragmento) {
        int n = 0;
        for (const auto& m : Respuestas::instancia().mostrados()) n += m.texto.contains(fragmento) ? 1 : 0;
        return n;
    }
    static QString textos() { return Respuestas::instancia().textos().join(u'|'); }
    static void esperar(const std::function<bool()>& hecho, int ms = 4000) {
        for (int t = 0; t < ms && !hecho(); t += 20) QTest::qWait(20);
    }

    QString ruta;
    std::unique_ptr<PrincipalAbierto> abierto;
};

TEST_P(VistasDanadas, LaVistaLlegaAlDanoYSeReparaUnaVez) {
    const Caso& caso = GetParam();
    auto& r = Respuestas::instancia();
    abierto = std::make_unique<PrincipalAbierto>(ruta);
    ASSERT_EQ(abierto->resultado(), SecuenciaApertura::Resultado::Completa) << textos().toStdString();
    // The disk fails once the company is open and its saved version made:
    // the file's change counter moves, as after any write, so the program's
    // connection reads the pages again.
    esperar([] { return !ManejoFicheros::VersionGuardadaApertura::pendiente(); }, 20000);
    ASSERT_FALSE(ManejoFicheros::VersionGuardadaApertura::pendiente());
    const int dia = danar(QLatin1String(caso.arbol));
    ASSERT_GT(dia, 0);
    ASSERT_TRUE(PaginasArbol::moverContador(ruta));
    ASSERT_TRUE(r.mostrados().isEmpty()) << textos().toStdString();
    // The views open on the period of the damaged rows.
    glbPrimerDia = dia;

    // While the question is up its own loop turns: every view asks to be
    // filled again and its timers run. None of them may read (a read fails
    // and is logged, or shows a message of its own).
    int mensajesConPregunta = -1;
    qint64 logAntes = -1, logDespues = -1;
    bool dentro = false;
    r.alMostrar([&] {
        if (dentro || !r.mostrados().last().texto.contains(Pregunta)) return;
        dentro = true;
        const int antes = int(r.mostrados().size());
        logAntes = tamanoLog();
        for (IVista* v : RegistroVistas::instancia().todas()) v->refrescarTodo();
        QTest::qWait(700);
        logDespues = tamanoLog();
        mensajesConPregunta = int(r.mostrados().size()) - antes;
        r.encolar(Msg::Yes); // repair it
        dentro = false;
    });

    caso.abrir(*abierto);
    esperar([&] { return veces(Reparada) > 0; });
    QTest::qWait(300);

    EXPECT_EQ(veces(Pregunta), 1) << textos().toStdString();
    EXPECT_EQ(veces(Reparada), 1) << textos().toStdString();
    EXPECT_EQ(mensajesConPregunta, 0) << textos().toStdString();
    EXPECT_EQ(logDespues, logAntes) << "a view read while the question was up";
    ASSERT_TRUE(glbConexion.abierta());
    EXPECT_EQ(glbConexion.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));

    // The repaired company: the same command opens the view, which fills
    // without a word.
    r.alMostrar({});
    const int vistos = int(r.mostrados().size());
    const qint64 log = tamanoLog();
    caso.abrir(*abierto);
    QTest::qWait(700);
    EXPECT_NE(PrincipalAbierto::vista(caso.clase), nullptr);
    EXPECT_EQ(int(r.mostrados().size()), vistos) << textos().toStdString();
    EXPECT_EQ(tamanoLog(), log);
}

INSTANTIATE_TEST_SUITE_P(
    Vistas, VistasDanadas,
    ::testing::Values(
        Caso{"Estadisticas", "frmEstadisticas", "idxTurnosDia",
             [](PrincipalAbierto& p) { p.panelEstadisticas("optNormal", true, "frmEstadisticas"); }},
        Caso{"EstadisticasDptos", "frmEstadisticasDpto", "DtosTrabajados",
             [](PrincipalAbierto& p) { p.panelEstadisticas("optDptos", true, "frmEstadisticasDpto"); }},
        Caso{"Anuales", "frmResAnual", "idxTurnosDia",
             [](PrincipalAbierto& p) { p.panelEstadisticas("optNormal", false, "frmResAnual"); }},
        Caso{"AnualesDptos", "frmResAnualDptos", "DtosTrabajados",
             [](PrincipalAbierto& p) { p.panelEstadisticas("optDptos", false, "frmResAnualDptos"); }},
        Caso{"GraficoGeneral", "frmGrafEstad", "idxTurnosDia", [](PrincipalAbierto& p) { p.menu("mnuGrafGral"); }}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

} // namespace
