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
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/SelectorPeriodo.h"
#include "statistics/frmEstadisticas.h"
#include "statistics/frmEstadisticasDpto.h"
#include "statistics/frmPanelStats.h"
#include "statistics/ResumenEmpleado.h"
#include "core/VariosListas.h"
#include "statistics/ctlResumenEmple.h"
#include "statistics/frmEstadEmple.h"
#include "database/BaseDatosEscritura.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/LibroExcel.h"

#include <QApplication>
#include <algorithm>
#include <map>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QTest>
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

// The departments of the period's shifts only, however the shift ids of
// other periods lie between them; a range's first department row wins and
// rows of a range the shift's type does not have are left out.
TEST_F(EstadisticasTest, DepartamentosDelPeriodoEntreOtrosTurnos) {
    Database& db = glbConexion;
    const int m = empresa.tipoTurno("MD", {{480, 900}});
    Statement t = db.prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ?");
    t.bindAll(m);
    ASSERT_TRUE(t.step());
    const int idTramo = t.getInt(0);
    const auto turno = [&](int id, int dia, const char* dpto, int deTramo) {
        db.prepare("INSERT INTO Turnos (IdTurno, IdEmpleado, Dia, IdTipoDia) VALUES (?, ?, ?, ?)")
            .bindAll(id, bea, dia, m)
            .exec();
        db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
            .bindAll(id, deTramo, QString::fromUtf8(dpto))
            .exec();
    };
    turno(100000, Lun18 + 3, "Pisos", idTramo);
    db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (100000, ?, 'Almacén')")
        .bindAll(idTramo)
        .exec(); // a second row for the same range: "Almacén" sorts first and wins
    turno(100010, Lun18 - 30, "Pisos", idTramo);     // another period, between the two
    turno(100020, Lun18 + 4, "Pisos", idTramo);
    turno(100030, Lun18 + 30, "Recepción", idTramo); // another period, after them
    turno(100040, Lun18 + 5, "Recepción", idTramo + 999); // a range its type does not have
    const auto grupos = FuentesEstadistica::LeerPorDepartamento(db, CatalogoTipos::cargar(db), Lun18, Dom24);
    std::map<QString, std::size_t> rangos;
    for (const auto& g : grupos) rangos[g.nombre] = g.tramos.filas.size();
    EXPECT_EQ(rangos["Pisos"], 1u) << "the 22nd only";
    EXPECT_EQ(rangos["Almacén"], 1u) << "the 21st";
    EXPECT_EQ(rangos.count("Recepción"), 0u);
}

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

// The progress starts again at 0 for each department that has ranges in the
// period and steps once for each employee the count meets there, out of all
// the employees of the company: with five, 0, 20, 40 ...
TEST_F(EstadisticasTest, ProgresoPorDepartamento) {
    std::vector<int> valores;
    const auto r = CalculoEstadisticas::PorDepartamentos(glbConexion, Lun18, Dom24, false,
                                                         {"Cocina", "Limpieza", "Sala"}, {}, nombre,
                                                         [&](int p) { valores.push_back(p); });
    ASSERT_EQ(r.estado, CalculoEstadisticas::Resultado::Lleno);
    std::vector<std::vector<int>> tandas;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (i == 0 || valores[i] < valores[i - 1]) tandas.emplace_back();
        tandas.back().push_back(valores[i]);
    }
    ASSERT_EQ(tandas.size(), 3u) << "\"? (no asignado)\", Cocina and Sala; Limpieza has no ranges";
    // Three employees met without a department, two in Cocina, one in Sala.
    ASSERT_EQ(glbColEmpl.Count(), 5);
    EXPECT_EQ(tandas[0], (std::vector<int>{0, 0, 20, 40}));
    EXPECT_EQ(tandas[1], (std::vector<int>{0, 0, 20}));
    EXPECT_EQ(tandas[2], (std::vector<int>{0, 0}));
}

// The employee list shows one more than the department list below 100.
TEST(EstadisticasProgreso, EmpleadosYDepartamentos) {
    struct Caso {
        std::size_t n;
        std::vector<int> empleados, departamentos;
    } casos[] = {
        {4, {1, 26, 51, 76}, {0, 25, 50, 75}},
        {8, {1, 13, 26, 39, 51, 63, 76, 89}, {0, 12, 25, 38, 50, 62, 75, 88}}, // halves to the even one
        {1, {1}, {0}},
    };
    for (const Caso& c : casos) {
        std::vector<int> e, d;
        for (std::size_t i = 0; i < c.n; ++i) {
            e.push_back(CalculoEstadisticas::PorcentajeEmpleados(i, c.n));
            d.push_back(CalculoEstadisticas::PorcentajeDepartamentos(i, c.n));
        }
        EXPECT_EQ(e, c.empleados) << c.n;
        EXPECT_EQ(d, c.departamentos) << c.n;
    }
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
    // A period with nobody on the staff changes neither the list nor the caption.
    const QString caption = w->windowTitle();
    w->selector()->ponerFecha(true, Lun18 - 400);
    w->selector()->elegir(false, Lun18 - 350);
    EXPECT_EQ(w->modelo().rowCount(), 0);
    EXPECT_EQ(w->windowTitle(), caption);
    // A failed fill says so and keeps the rows shown before it.
    w->selector()->ponerFecha(true, Lun18);
    w->selector()->elegir(false, Dom24);
    const int filas = w->modelo().rowCount();
    ASSERT_GT(filas, 0);
    glbConexion.exec("ALTER TABLE Tramos RENAME TO Otra");
    w->RellenarLista();
    EXPECT_EQ(w->modelo().rowCount(), filas);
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
        w.refrescarCambio(CambioBloque{});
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

// The chooser opens the incidence statistics and the department statistics
// of an interval, and the summary of the first employee from 1 January to the
// end of the month shown.
TEST_F(EstadisticasTest, SelectorAbreCadaVentana) {
    registrarEstadisticas();
    registrarIncidencias();
    glbPrimerDia = Lun18;
    const auto elegir = [](const char* tipo) {
        glbPanelStatsTipo = QString::fromLatin1(tipo);
        glbPanelStatIntervalo = true;
        frmPanelStats dlg;
        dlg.cmdOK_Click();
    };
    elegir("Incis");
    IVista* inci = RegistroVistas::instancia().buscar("frmEstadInci");
    ASSERT_TRUE(inci);
    elegir("Dptos");
    IVista* dpto = RegistroVistas::instancia().buscar("frmEstadisticasDpto");
    ASSERT_TRUE(dpto);
    elegir("Emples");
    auto* emple = dynamic_cast<frmEstadEmple*>(RegistroVistas::instancia().buscar("frmEstadEmple"));
    ASSERT_TRUE(emple);
    EXPECT_EQ(emple->inicio(), fecha(2024, 1, 1));
    EXPECT_EQ(emple->fin(), fecha(2024, 3, 31));
    EXPECT_EQ(emple->idEmple(), glbColEmpl.Clave(1).toInt());
    for (IVista* v : {inci, dpto, static_cast<IVista*>(emple)})
        v->widget()->close();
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

// The employee summary of Ana's week in the kitchen, with three values of
// "Hs Extra" (one on the holiday): the text as the summary writes it.
class ResumenTest : public EstadisticasTest {
protected:
    void SetUp() override {
        EstadisticasTest::SetUp();
        glbConexion.exec("DELETE FROM TipoIncidencia");
        glbConexion.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (1, 'Hs Extra'), (2, 'TURNOS')");
        BaseDatos::ActualizaIncidencia(ana, Lun18, 1, 1.5f);
        BaseDatos::ActualizaIncidencia(ana, Lun18 + 1, 1, 2);
        BaseDatos::ActualizaIncidencia(ana, Lun18 + 3, 1, 2);
        BaseDatos::ActualizaIncidencia(ana, Dom24 + 1, 1, 50); // after the period
        BaseDatos::ActualizaIncidencia(bea, Lun18, 1, 50);     // another employee
        Utilidades::NuevaColIncid();
    }
    ResumenEmpleado resumen(const QString& dpto) {
        ResumenEmpleado r;
        r.idEmple = ana;
        r.inicio = Lun18;
        r.fin = Dom24;
        r.Dpto = dpto;
        r.Calcula(glbConexion);
        return r;
    }
};

TEST_F(ResumenTest, TextoDelResumen) {
    ResumenEmpleado vacio;
    EXPECT_EQ(vacio.ATexto(), "SIN DATOS");
    const QString esperado = QStringLiteral(
        "TURNOS (Dpto = Cocina)\r\n"
        "======================\r\n"
        "Días Totales: 1\r\n"
        "      Días laborables: 0\r\n"
        "      Días festivos: 1\r\n"
        "\r\n"
        "Horas Totales: 4\r\n"
        "      Horas laborables: 0\r\n"
        "      Horas festivas: 4\r\n"
        "      Horas diurnas: 4\r\n"
        "      Horas nocturnas: 0\r\n"
        "      Horas festivo-nocturnas: 0\r\n"
        "\r\n"
        "Vacaciones: 1\r\n"
        "Enfermedad: 0\r\n"
        "Permiso: 0\r\n"
        "Libre: 0\r\n"
        "\r\n\r\n"
        "INCIDENCIAS\r\n"
        "===========\r\n"
        "\r\n"
        "HS EXTRA...............\r\n"
        "Días: 3\r\n"
        "      Días laborables: 2\r\n"
        "      Días festivos: 1\r\n"
        "Total Hs Extra: 5,5\r\n"
        "      Total laborables: 3,5\r\n"
        "      Total festivos: 2\r\n"
        "Máximo en un día: 2\r\n"
        "\r\n"
        "TURNOS...............\r\n"
        "Días: 0\r\n"
        "      Días laborables: 0\r\n"
        "      Días festivos: 0\r\n"
        "Total TURNOS: 0\r\n"
        "      Total laborables: 0\r\n"
        "      Total festivos: 0\r\n"
        "Máximo en un día: 0\r\n");
    EXPECT_EQ(resumen("cocina").ATexto().replace("(Dpto = cocina)", "(Dpto = Cocina)"), esperado);
    const QString todos = resumen(Varios::TodosLosDepartamentos).ATexto();
    EXPECT_TRUE(todos.startsWith("TURNOS\r\n======\r\nDías Totales: 4\r\n"));
    EXPECT_TRUE(todos.contains("Horas Totales: 32\r\n"));

    ResumenEmpleado alReves = resumen({});
    alReves.inicio = Dom24;
    alReves.fin = Lun18;
    alReves.Calcula(glbConexion);
    EXPECT_EQ(alReves.ResultTurnos(), clsEstadistica{}) << "a period ending before it starts";
    EXPECT_EQ(alReves.ResultIncis().size(), 2u);
    EXPECT_EQ(alReves.ResultIncis()[0].Id, 0);
}

// The workbook read back by openpyxl: "TURNOS" first, then one sheet per
// type, a type named like a taken sheet made unique; numbers typed.
TEST_F(ResumenTest, LibroDelResumen) {
    const std::unique_ptr<LibroExcel> libro = resumen("Cocina").AExcel();
    ASSERT_TRUE(libro);
    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath("resumen.xlsx");
    libro->SaveAs(ruta);
    const char* lector = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({"hojas": wb.sheetnames,
                  "turnos": [[c.value for c in r] for r in wb.worksheets[0].iter_rows()],
                  "extra": [[c.value for c in r] for r in wb.worksheets[1].iter_rows()]}))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", QString::fromUtf8(lector), ruta});
    p.waitForFinished(60000);
    const QByteArray salida = p.readAllStandardOutput();
    if (p.exitCode() != 0 || salida.isEmpty()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const QJsonObject o = QJsonDocument::fromJson(salida).object();
    EXPECT_EQ(o["hojas"].toArray(), QJsonArray({"TURNOS", "Hs Extra", "TURNOS (2)"}));
    const QJsonArray t = o["turnos"].toArray();
    EXPECT_EQ(t[0].toArray()[0].toString(), "Empleado");
    EXPECT_EQ(t[1].toArray()[0].toString(), "Ana");
    EXPECT_EQ(t[1].toArray()[1].toString(), "Cocina");
    EXPECT_EQ(t[6].toArray()[0].toString(), "Días totales");
    EXPECT_EQ(t[6].toArray()[1].toDouble(), 1);
    EXPECT_EQ(t[9].toArray()[1].toDouble(), 4) << "hours as a number";
    EXPECT_EQ(t[15].toArray()[0].toString(), "Vacaciones");
    const QJsonArray x = o["extra"].toArray();
    EXPECT_EQ(x[5].toArray()[0].toString(), "Hs Extra");
    EXPECT_DOUBLE_EQ(x[9].toArray()[1].toDouble(), 5.5);
}

// The control: tabs "Turnos" and one per type; a change of tab redraws the
// panels; a tab past the last is error 6; held back, it computes once.
TEST_F(ResumenTest, ControlDeResumen) {
    ctlResumenEmple c;
    int calculos = 0;
    QObject::connect(&c, &ctlResumenEmple::OnRefresca, [&] { ++calculos; });
    c.setInValidado(true);
    c.setInicio(Lun18);
    c.setFin(Dom24);
    c.setIdEmple(ana);
    EXPECT_EQ(calculos, 0);
    c.setInValidado(false);
    EXPECT_EQ(calculos, 1);
    EXPECT_EQ(c.NumPestanyas(), 3);
    EXPECT_EQ(c.filasDias().at(1), QStringList({"Días trabajados:", "4"}));
    EXPECT_EQ(c.filasDias().at(4), QStringList({"Vacaciones:", "1"}));
    EXPECT_EQ(c.filasHoras().at(1), QStringList({"Horas trabajadas:", "32"}));
    EXPECT_EQ(c.filasHoras().at(5), QStringList({"Diurnas:", "14"}));
    std::vector<std::pair<int, int>> cambios;
    QObject::connect(&c, &ctlResumenEmple::OnPestanyaCambiada,
                     [&](int a, int n) { cambios.emplace_back(a, n); });
    c.setCurPestanya(0);
    EXPECT_TRUE(cambios.empty());
    c.setCurPestanya(1);
    ASSERT_EQ(cambios.size(), 1u);
    EXPECT_EQ(cambios[0], std::make_pair(0, 1));
    EXPECT_EQ(c.filasDias().at(0).at(0), "DIAS CON HS EXTRA");
    EXPECT_EQ(c.filasHoras().at(1), QStringList({"Totales:", "5,5"}));
    try {
        c.setCurPestanya(3);
        FAIL();
    } catch (const KvError& e) {
        EXPECT_EQ(e.numero(), 6);
        EXPECT_EQ(e.descripcion(), "ctlResumenEmple/Cur_Pestanya: valor excesivo.");
    }
    c.setFormatoHs(0);
    c.setCurPestanya(0);
    EXPECT_EQ(c.filasHoras().at(1), QStringList({"Horas trabajadas:", "32:00"}));
}

// Held back, the control gives no output; a click on its tab strip selects
// the tab and then tells the host, a click on a panel tells it too.
TEST_F(ResumenTest, RetenidoSinSalidaYClics) {
    ctlResumenEmple c;
    c.resize(600, 500);
    c.setInicio(Lun18);
    c.setFin(Dom24);
    c.setIdEmple(ana);
    ASSERT_NE(c.ATexto(), "SIN DATOS");
    c.setInValidado(true);
    EXPECT_EQ(c.ATexto(), "SIN DATOS");
    EXPECT_EQ(c.AExcel(), nullptr);
    c.setInValidado(false);
    EXPECT_NE(c.ATexto(), "SIN DATOS");
    EXPECT_NE(c.AExcel(), nullptr);

    c.show();
    std::vector<int> clics; // the tab current at each Click
    QObject::connect(&c, &ctlResumenEmple::Click, [&] { clics.push_back(c.curPestanya()); });
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(c.anchoPestanya() + c.anchoPestanya() / 2, 5));
    QTest::mouseClick(c.findChild<QWidget*>("pictHoras"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clics, std::vector<int>({1, 1}));
}

// A row of the statistics opens the employee's summary over the same period
// when the option says so; the blank and totals rows open nothing.
TEST_F(ResumenTest, FilaAbreElResumenDelEmpleado) {
    registrarEstadisticas();
    glbPrimerDia = Lun18;
    glbOpciones.DblClickStatInd = true;
    frmEstadisticas w;
    w.selector()->ponerPeriodo(Lun18, Dom24);
    w.RellenarLista();
    w.abrirEmpleado(w.modelo().rowCount() - 1);
    EXPECT_FALSE(RegistroVistas::instancia().buscar("frmEstadEmple"));
    w.abrirEmpleado(1); // Bea
    auto* r = dynamic_cast<frmEstadEmple*>(RegistroVistas::instancia().buscar("frmEstadEmple"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->idEmple(), bea);
    EXPECT_EQ(r->inicio(), Lun18);
    EXPECT_EQ(r->fin(), Dom24);
    EXPECT_EQ(r->ctlRes()->ResultTurnos().Libres, 1);
    r->close();
}

// The window as IrStatIndividual opens it: the employee chosen in the list,
// the period in the selector, one computation; the department filter, the
// text export (UTF-16 with its mark) and the printout.
TEST_F(ResumenTest, VentanaDelResumen) {
    registrarEstadisticas();
    Ventanas::IrStatIndividual(ana, Lun18, Dom24);
    auto* w = dynamic_cast<frmEstadEmple*>(RegistroVistas::instancia().buscar("frmEstadEmple"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ListEmples()->currentItem()->text(), "Ana");
    EXPECT_EQ(w->selector()->desde(), Lun18);
    EXPECT_EQ(w->ctlRes()->ResultTurnos().HsTotales, 1920);
    EXPECT_EQ(w->windowTitle(), "Estadísticas - Ana");

    w->CmbDptos()->setCurrentText("Sala");
    EXPECT_EQ(w->ctlRes()->ResultTurnos().HsTotales, 240);

    w->ListEmples()->setCurrentRow(w->ListEmples()->row(w->ListEmples()->findItems("Bea", Qt::MatchExactly).at(0)));
    EXPECT_EQ(w->idEmple(), bea);
    EXPECT_EQ(w->ctlRes()->ResultTurnos().Enf, 1);

    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath("resumen.txt");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    EXPECT_TRUE(w->ExportaTexto());
    Dialogos::ponerRespondedor({});
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2));
    const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                             (bytes.size() - 2) / 2);
    EXPECT_TRUE(texto.startsWith("Estadisticas Generales\r\nEmpleado: Bea\r\nPeriodo: 18-mar-24 al 24-mar-24\r\n\r\nTURNOS (Dpto = Sala)"))
        << texto.left(120).toStdString();

    glbNombreEmpresa = "Empresa Resumen";
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    DestinoPaginas d(ImpresoraActual::Geometria());
    Imprimir::ponerImpresion(&d);
    w->imprimir(d);
    Imprimir::ponerImpresion(nullptr);
    ASSERT_GE(d.paginas().size(), 1u);
    const QStringList t = d.textos(0);
    for (const char* s : {"Empresa Resumen", "pág 1", "Resumen Individual", "Empleado: Bea",
                          "Dpto = Sala", "Periodo: 18-mar-24 al 24-mar-24", "TURNOS", "Hs Extra"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join('|').toStdString();
    // The shifts block as the month view prints it: "label: value" texts, hours with " h".
    for (const char* s : {"Días trabajados: ", "Horas Totales: ", "Festivas: ", "Nocturnas: ",
                          "Festivas-nocturnas: "}) {
        const QString etiqueta = QString::fromUtf8(s);
        const bool horas = !etiqueta.startsWith(QStringLiteral("Días"));
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const QString& x) {
            return x.startsWith(etiqueta) && x.endsWith(QStringLiteral(" h")) == horas;
        })) << s << " in " << t.join('|').toStdString();
    }
    w->close();
}

// The drawn tab strip of the summary as the individual statistics window
// hosts it: its height (a value under 200 told and refused, a valid one
// moving the panels), the fill behind the tabs not selected, a click on a
// tab, and the shifts-only control with no strip and no clicks.
TEST_F(ResumenTest, PestanyasDibujadas) {
    registrarEstadisticas();
    Ventanas::IrStatIndividual(ana, Lun18, Dom24);
    auto* w = dynamic_cast<frmEstadEmple*>(RegistroVistas::instancia().buscar("frmEstadEmple"));
    ASSERT_TRUE(w);
    w->window()->show();
    QApplication::processEvents();
    ctlResumenEmple* c = w->ctlRes();
    ASSERT_EQ(c->NumPestanyas(), 3);
    ASSERT_GT(c->anchoPestanya(), 10);
    EXPECT_EQ(c->AlturaPestanyas(), 500);
    EXPECT_EQ(c->NoActiveColor(), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_FALSE(c->SoloTurnos());
    EXPECT_EQ(c->BorderStyle(), 1);
    auto* dias = c->findChild<QWidget*>("pictDias");
    auto* horas = c->findChild<QWidget*>("pictHoras");
    ASSERT_TRUE(dias && horas);

    struct Caso {
        int escrita;
        bool avisa;
        int queda;
    };
    for (const Caso& k : {Caso{199, true, 500}, Caso{200, false, 200}, Caso{199, true, 200},
                          Caso{700, false, 700}, Caso{500, false, 500}}) {
        Respuestas::instancia().limpiar();
        c->setAlturaPestanyas(k.escrita);
        EXPECT_EQ(Respuestas::instancia().contiene("La propiedad AlturaPestanyas no puede ser menor de 200."),
                  k.avisa) << k.escrita;
        EXPECT_EQ(Respuestas::instancia().mostrados().size(), k.avisa ? 1 : 0) << k.escrita;
        EXPECT_EQ(c->AlturaPestanyas(), k.queda) << k.escrita;
        EXPECT_EQ(dias->y(), (k.queda + 200) / 15) << k.escrita;
        EXPECT_EQ(horas->y(), (k.queda + 200 + 2340 + 200) / 15) << k.escrita;
        EXPECT_EQ(dias->x(), 180 / 15);
        EXPECT_EQ(dias->width(), c->width() - 400 / 15);
    }

    const int ancho = c->anchoPestanya();
    const int alto = 500 / 15;
    const QColor inactiva(10, 200, 30);
    const QColor fondo = c->palette().color(QPalette::Window);
    c->setNoActiveColor(inactiva);
    // A point low in a tab, away from its caption and its borders.
    const auto color = [&](int pestanya) {
        return c->grab().toImage().pixelColor(pestanya * ancho + 3, alto - 3);
    };
    std::vector<std::pair<int, int>> cambios;
    QObject::connect(c, &ctlResumenEmple::OnPestanyaCambiada, [&](int a, int n) { cambios.emplace_back(a, n); });

    struct Clic {
        QPoint punto;
        int pestanya;
    };
    for (const Clic& k : {Clic{{2 * ancho + ancho / 2, 5}, 2}, Clic{{ancho / 2, alto + 3}, 2},
                          Clic{{ancho + 4, alto}, 1}, Clic{{5, 5}, 0}, Clic{{ancho + 4, 1}, 1}}) {
        QTest::mouseClick(c, Qt::LeftButton, {}, k.punto);
        EXPECT_EQ(c->curPestanya(), k.pestanya) << k.punto.x() << "," << k.punto.y();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(color(i), i == k.pestanya ? fondo : inactiva) << i << " after a click";
    }
    EXPECT_EQ(cambios, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {1, 0}, {0, 1}}));
    EXPECT_EQ(c->filasDias().at(0).at(0), "DIAS CON HS EXTRA");

    c->setBorderStyle(0);
    EXPECT_EQ(c->BorderStyle(), 1) << "a control with tabs keeps its border";
    c->setSoloTurnos(true);
    c->setBorderStyle(0);
    EXPECT_EQ(c->BorderStyle(), 0);
    c->setCurPestanya(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(color(i), fondo) << i << ": no strip";
    QTest::mouseClick(c, Qt::LeftButton, {}, {ancho + 4, 5});
    EXPECT_EQ(c->curPestanya(), 0) << "no switching by mouse";
    c->setSoloTurnos(false);
    EXPECT_EQ(c->BorderStyle(), 1);
    c->Refresca();
    EXPECT_EQ(color(1), inactiva);
    QTest::mouseClick(c, Qt::LeftButton, {}, {ancho + 4, 5});
    EXPECT_EQ(c->curPestanya(), 1);
    w->close();
}

} // namespace
