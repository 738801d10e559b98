#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesFechas.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosTiposTurno.h"
#include "database/CargaPeriodo.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "companyfiles/SettingsGlobales.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "statistics/CalculoEstadisticas.h"
#include "statistics/FuentesEstadistica.h"
#include "statistics/ModeloEstadisticas.h"
#include "statistics/RegistroEstadisticas.h"
#include "statistics/SelectorPeriodo.h"
#include "statistics/frmEstadisticas.h"
#include "statistics/frmEstadisticasDpto.h"
#include "statistics/frmPanelStats.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <gtest/gtest.h>

namespace {

int fecha(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}
const int Lun18 = fecha(2024, 3, 18);
const int Dom24 = fecha(2024, 3, 24);

QString nombre(int id) {
    return BaseDatos::BuscaApodoONombre(id);
}

// The week of 18 to 24 March 2024 (Tuesday 19 a dated holiday, weekends rest
// days, night 21:00-06:00) on a small company: Ana works it as counted by
// hand, Bea has only absences, Cris left the day before, Dani joined on the
// last day, Eva left on the first day and works Monday in two departments.
class EstadisticasTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        glbOpciones = TipoOpciones{};
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        glbOpciones.TotHsFestLab = false;
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        db.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, 'San José')")
            .bindAll(fecha(2024, 3, 19))
            .exec();
        Fechas::FestivosAMatriz();
        const int alta = Lun18 - 300;
        ana = empresa.empleado("Ana", {}, alta);
        bea = empresa.empleado("Bea", {}, alta);
        cris = empresa.empleado("Cris", {}, alta, Lun18 - 1);
        dani = empresa.empleado("Dani", {}, Dom24);
        eva = empresa.empleado("Eva", {}, alta, Lun18);
        const int noche = empresa.tipoTurno("N", {{1320, 360}});
        const int partido = empresa.tipoTurno("P", {{480, 720}, {780, 1020}});
        const int tarde = empresa.tipoTurno("T", {{960, 0}});
        const int cruza = empresa.tipoTurno("X", {{1200, 240}});
        empresa.turno(ana, Lun18, noche);
        const int martes = empresa.turno(ana, Lun18 + 1, partido);
        empresa.turno(ana, Lun18 + 2, 1);
        empresa.turno(ana, Lun18 + 5, tarde);
        empresa.turno(ana, Lun18 + 6, cruza);
        empresa.turno(bea, Lun18, 2);
        empresa.turno(bea, Lun18 + 1, 4);
        empresa.turno(cris, Lun18, partido);
        const int lunesEva = empresa.turno(eva, Lun18, partido);
        Statement tramos = db.prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        tramos.bindAll(partido);
        std::vector<int> ids;
        while (tramos.step())
            ids.push_back(tramos.getInt(0));
        const auto dto = [&](int turno, int tramo, const QVariant& d) {
            db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
                .bindAll(turno, tramo, d)
                .exec();
        };
        dto(martes, ids[0], "Cocina");
        dto(martes, ids[1], "Sala");
        dto(lunesEva, ids[0], "cocina "); // the same department, written otherwise
        dto(lunesEva, ids[1], "");        // none
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    static std::vector<QStringList> textos(const ModeloEstadisticas& m) {
        std::vector<QStringList> r;
        for (int f = 0; f < m.rowCount(); ++f) {
            QStringList fila;
            for (int c = 0; c < m.columnCount(); ++c)
                fila << m.texto(f, c);
            r.push_back(fila);
        }
        return r;
    }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0, cris = 0, dani = 0, eva = 0;
};

// The employees list: staff of the period in nickname order, the figures
// counted by hand, gaps, and the totals summed from the minutes.
TEST_F(EstadisticasTest, ListaPorEmpleados) {
    auto r = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18, Dom24, false, nombre);
    ASSERT_EQ(r.estado, CalculoEstadisticas::Resultado::Lleno);
    ModeloEstadisticas m(ModeloEstadisticas::PorEmpleados);
    m.poner(std::move(r.filas));
    const auto t = textos(m);
    ASSERT_EQ(t.size(), 6u) << "Ana, Bea, Dani, Eva, blank, TOTALES; Cris left before";
    EXPECT_EQ(t[0], QStringList({"Ana", "4", "3", "1", "0", "0", "0", "2", "32", "26", "18", "12"}));
    EXPECT_EQ(t[1], QStringList({"Bea", "0", "0", "0", "1", "0", "1", "5", "0", "0", "0", "0"}));
    EXPECT_EQ(t[2][0], "Dani");
    EXPECT_EQ(t[2][7], "7");
    EXPECT_EQ(t[3], QStringList({"Eva", "1", "0", "0", "0", "0", "0", "6", "8", "0", "0", "0"}));
    EXPECT_EQ(t[4][0], " ");
    EXPECT_EQ(t[5], QStringList({"TOTALES", "5", "3", "1", "1", "0", "1", "20", "40", "26", "18", "12"}));
    EXPECT_EQ(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Vacaciones");
    EXPECT_TRUE(m.data(m.index(5, 0), ModeloEstadisticas::RolTotales).toBool());
}

TEST_F(EstadisticasTest, HorasComoLasMuestraLaLista) {
    EXPECT_EQ(ModeloEstadisticas::TextoHoras(450), "7,5");
    EXPECT_EQ(ModeloEstadisticas::TextoHoras(10), "0,17");
    EXPECT_EQ(ModeloEstadisticas::TextoHoras(480), "8");
    EXPECT_EQ(ModeloEstadisticas::TextoHoras(qint64(60) * 3000000 + 30), "3000000,5")
        << "no thousands separator, no lost decimals";
}

// A sort moves the employee rows only; the totals stay last and keep their sums.
TEST_F(EstadisticasTest, OrdenarDejaLosTotalesAlFinal) {
    auto r = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18, Dom24, false, nombre);
    ModeloEstadisticas m(ModeloEstadisticas::PorEmpleados);
    m.poner(std::move(r.filas));
    m.ordenarColumna(8); // Hs Tot ascending
    EXPECT_EQ(m.texto(3, 0), "Ana");
    m.ordenarColumna(1); // Dias descending: one direction for all value columns
    EXPECT_EQ(m.texto(0, 0), "Ana");
    m.ordenarColumna(0);
    EXPECT_EQ(m.texto(0, 0), "Ana");
    m.ordenarColumna(0);
    EXPECT_EQ(m.texto(0, 0), "Eva");
    EXPECT_EQ(m.texto(5, 0), "TOTALES");
    EXPECT_EQ(m.texto(5, 8), "40");
    EXPECT_EQ(m.empleadoEn(0), eva);
    EXPECT_EQ(m.empleadoEn(5), 0);
}

// Per department: the ranges without one first; "cocina " and "Cocina" are
// one department; a day split over two departments counts in each; Bea (only
// absences) has no row.
TEST_F(EstadisticasTest, ListaPorDepartamentos) {
    const QStringList dptos = {"Cocina", "Limpieza", "Sala"};
    auto r = CalculoEstadisticas::PorDepartamentos(glbConexion, Lun18, Dom24, false, dptos, {}, nombre);
    ASSERT_EQ(r.estado, CalculoEstadisticas::Resultado::Lleno);
    ModeloEstadisticas m(ModeloEstadisticas::PorDepartamentos);
    m.poner(std::move(r.filas));
    const auto t = textos(m);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0], QStringList({"? (no asignado)", "Ana", "3", "1", "2", "24", "18", "18", "12"}));
    EXPECT_EQ(t[1], QStringList({"? (no asignado)", "Eva", "1", "1", "0", "4", "0", "0", "0"}));
    EXPECT_EQ(t[2], QStringList({"Cocina", "Ana", "1", "0", "1", "4", "4", "0", "0"}));
    EXPECT_EQ(t[3], QStringList({"Cocina", "Eva", "1", "1", "0", "4", "0", "0", "0"}));
    EXPECT_EQ(t[4], QStringList({"Sala", "Ana", "1", "0", "1", "4", "4", "0", "0"}));
    EXPECT_EQ(t[6], QStringList({"TOTALES", "", "7", "3", "4", "40", "26", "18", "12"}));

    r = CalculoEstadisticas::PorDepartamentos(glbConexion, Lun18, Dom24, false, dptos, " COCINA ", nombre);
    m.poner(std::move(r.filas));
    ASSERT_EQ(m.filasEmpleado(), 2);
    EXPECT_EQ(m.texto(0, 0), "Cocina") << "shown as the chooser writes it";
}

// The counting follows the settings as they are at each computation: the
// night window, the weekly rest days and the option for crossing ranges.
TEST_F(EstadisticasTest, SigueLosAjustesActuales) {
    const auto ana1 = [&] {
        auto r = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18, Dom24, false, nombre);
        return r.filas.at(0).e;
    };
    EXPECT_EQ(ana1().HsNocturnas, 1080);
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 480);
    glbNocheInicio = 0;
    EXPECT_EQ(ana1().HsNocturnas, 360 + 0 + 240) << "window 00:00-06:00";
    EXPECT_EQ(Utilidades::MinutosNocturnos(1320, 360), 360) << "the cache follows the window";
    glbNocheInicio = 1260;
    EXPECT_TRUE(Fechas::EsFestivo(Lun18 + 5));
    glbOpciones.Festivo2 = 0; // Saturday is no longer a rest day
    EXPECT_FALSE(Fechas::EsFestivo(Lun18 + 5)) << "the cache follows the rest days";
    EXPECT_EQ(ana1().DiasFest, 2);
    glbOpciones.TotHsFestLab = true;
    EXPECT_EQ(ana1().HsFestivas, 480 + 480 + 480 - 480) << "Monday's night stays on Monday";
}

// The rows made from the shifts held by the period loader (as a schedule in
// memory is counted) give the figures read from the file; one employee with
// a department filter keeps his absences and counts that department only.
TEST_F(EstadisticasTest, TurnosEnMemoria) {
    const TurnosPeriodo turnos = TurnosPeriodo::cargar(glbConexion, Lun18, Dom24);
    std::vector<FilaEstadistica> f = CalculoEstadisticas::FilasEmpleados(
        FuentesEstadistica::DeTurnos(turnos), {ana, eva}, Lun18, Dom24, nombre);
    const auto leido = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18, Dom24, false, nombre);
    EXPECT_EQ(f.at(0).e, leido.filas.at(0).e);
    EXPECT_EQ(f.at(1).e, leido.filas.at(3).e);
    EXPECT_EQ(f.at(0).huecos, 2);

    const auto unaCocina = [&](const std::optional<QString>& dpto) {
        FuentesEstadistica::Filas filas = FuentesEstadistica::DeEmpleado(turnos, ana, dpto);
        clsTotales t;
        t.rstDatos = std::move(filas.tramos);
        t.rstLibres = std::move(filas.ausencias);
        t.ProcesaStats();
        return *t.TotalGeneral();
    };
    const clsEstadistica cocina = unaCocina(QStringLiteral("COCINA"));
    EXPECT_EQ(cocina.HsTotales, 240);
    EXPECT_EQ(cocina.DiasTot, 1);
    EXPECT_EQ(cocina.Vacs, 1) << "absences are not filtered by department";
    EXPECT_EQ(unaCocina(std::nullopt).HsTotales, 1920);
    EXPECT_EQ(unaCocina(QStringLiteral("Limpieza")).HsTotales, 0);
}

TEST_F(EstadisticasTest, FalloYPeriodoSinEmpleados) {
    auto r = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18 - 400, Lun18 - 350, false, nombre);
    EXPECT_EQ(r.estado, CalculoEstadisticas::Resultado::SinEmpleados);
    glbConexion.exec("ALTER TABLE Tramos RENAME TO Otra");
    r = CalculoEstadisticas::PorEmpleados(glbConexion, Lun18, Dom24, false, nombre);
    EXPECT_EQ(r.estado, CalculoEstadisticas::Resultado::Fallo);
    EXPECT_TRUE(r.filas.empty());
    EXPECT_FALSE(r.descripcionError.isEmpty());
}

// The window as Análisis › Estadísticas opens it: the chooser on "Turnos"
// and "Intervalo" opens the statistics of the month of the first day shown.
TEST_F(EstadisticasTest, VentanaDesdeElSelector) {
    registrarEstadisticas();
    glbPrimerDia = Lun18;
    glbPanelStatsTipo = "Normal";
    glbPanelStatIntervalo = true;
    {
        frmPanelStats dlg;
        EXPECT_TRUE(dlg.findChild<QRadioButton*>("optNormal")->isChecked());
        EXPECT_TRUE(dlg.findChild<QRadioButton*>("optIntervalo")->isChecked());
        dlg.cmdOK_Click();
    }
    auto* w = dynamic_cast<frmEstadisticas*>(RegistroVistas::instancia().buscar("frmEstadisticas"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->desde(), fecha(2024, 3, 1));
    EXPECT_EQ(w->hasta(), fecha(2024, 3, 31));
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Estadísticas - Intervalo (01-mar-2024 al 31-mar-2024)");
    EXPECT_EQ(w->modelo().texto(w->modelo().rowCount() - 1, 0), "TOTALES");

    w->selector()->ponerFecha(true, Lun18);
    w->selector()->elegir(false, Dom24);
    EXPECT_EQ(w->modelo().texto(0, 8), "32");

    // An end before the start empties the list without a message.
    w->selector()->elegir(false, Lun18 - 1);
    EXPECT_EQ(w->modelo().rowCount(), 0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    // A period with nobody on the staff clears the old figures.
    w->selector()->ponerFecha(true, Lun18 - 400);
    w->selector()->elegir(false, Lun18 - 350);
    EXPECT_EQ(w->modelo().rowCount(), 0);
    EXPECT_TRUE(w->windowTitle().contains("al "));
    // A failed fill says so and shows no figures.
    w->selector()->ponerFecha(true, Lun18);
    w->selector()->elegir(false, Dom24);
    ASSERT_GT(w->modelo().rowCount(), 0);
    glbConexion.exec("ALTER TABLE Tramos RENAME TO Otra");
    w->RellenarLista();
    EXPECT_EQ(w->modelo().rowCount(), 0);
    w->close();
}

// Refreshes after edits are coalesced: a burst of changes recomputes once.
TEST_F(EstadisticasTest, RefrescoAgrupado) {
    glbPrimerDia = Lun18;
    frmEstadisticas w;
    QApplication::processEvents();
    w.selector()->ponerPeriodo(Lun18, Dom24);
    w.RellenarLista();
    ASSERT_EQ(w.modelo().texto(0, 8), "32");
    int reinicios = 0;
    QObject::connect(&w.modelo(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    glbConexion.prepare("DELETE FROM Turnos WHERE Dia = ?").bindAll(Lun18 + 6).exec();
    for (int i = 0; i < 5; ++i)
        w.refrescarCambio();
    EXPECT_EQ(reinicios, 0);
    for (int i = 0; i < 50 && reinicios == 0; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(w.modelo().texto(0, 8), "24");
}

// The department window: the chooser starts on the last department used
// and the arrows step round the list.
TEST_F(EstadisticasTest, VentanaDepartamentos) {
    glbPrimerDia = Lun18;
    glbUltimoDpto = "Sala";
    frmEstadisticasDpto w;
    EXPECT_EQ(w.Combo2()->currentText(), "Sala");
    w.selector()->ponerPeriodo(Lun18, Dom24);
    w.RellenarLista();
    ASSERT_EQ(w.modelo().filasEmpleado(), 1);
    EXPECT_EQ(w.modelo().texto(0, 0), "Sala");
    w.cambiarDpto(1);
    EXPECT_EQ(w.Combo2()->currentIndex(), 0) << "from the last entry to the first";
    EXPECT_EQ(w.modelo().filasEmpleado(), 5);
    w.cambiarDpto(-1);
    EXPECT_EQ(w.Combo2()->currentText(), "Sala");
    w.close();
    EXPECT_EQ(glbUltimoDpto, "Sala");
}

TEST(frmPanelStats, VentanaDeCadaEleccion) {
    EXPECT_EQ(frmPanelStats::ClaseElegida("Normal", true), "frmEstadisticas");
    EXPECT_EQ(frmPanelStats::ClaseElegida("otra", false), "frmResAnual");
    EXPECT_EQ(frmPanelStats::ClaseElegida("Dptos", true), "frmEstadisticasDpto");
    EXPECT_EQ(frmPanelStats::ClaseElegida("Incis", true), "frmEstadInci");
    EXPECT_EQ(frmPanelStats::ClaseElegida("Emples", true), "frmEstadEmple");
    EXPECT_EQ(frmPanelStats::ClaseElegida("Emples", false), "frmResAnualEmple");
}

// Nothing stored opens on "Turnos" and "Anual"; any close remembers the choice.
TEST(frmPanelStats, RecuerdaLaEleccion) {
    glbPanelStatsTipo.clear();
    glbPanelStatIntervalo = false;
    frmPanelStats dlg;
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("optNormal")->isChecked());
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("optAnual")->isChecked());
    dlg.findChild<QRadioButton*>("optDptos")->setChecked(true);
    dlg.findChild<QRadioButton*>("optIntervalo")->setChecked(true);
    dlg.reject();
    EXPECT_EQ(glbPanelStatsTipo, "Dptos");
    EXPECT_TRUE(glbPanelStatIntervalo);
}

} // namespace
