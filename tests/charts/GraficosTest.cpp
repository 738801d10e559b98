// The charts' figures against the statistics engine on a small company, the
// layout rules, and the chart windows opened through the views registry.
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "LectoresExternos.h"
#include "charts/AlmacenGraficoGeneral.h"
#include "charts/CuentaTiposTurno.h"
#include "charts/GrafTipos2.h"
#include "charts/GraficoAnual.h"
#include "charts/GraficoKv.h"
#include "charts/LienzoGraficoGeneral.h"
#include "charts/MedidasGraficoGeneral.h"
#include "charts/PaginacionTipos.h"
#include "charts/ParaGrafTipoD.h"
#include "charts/RegistroGraficos.h"
#include "charts/SerieAnual.h"
#include "charts/frmGrafEstad.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/RegistroDialogos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/DiaNumero.h"
#include "printing/ImpresoraActual.h"
#include "printing/ImprimirPreview.h"
#include "mainwindow/SelectorPeriodo.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Days are plain integers in the tables and in the engine's calls, so a date in a test goes
// through this conversion before it is stored or compared.
int dia(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// Three employees over the week of 4 to 10 March 2024 (Saturday 9 and Sunday
// 10 are the weekly rest days, so holidays):
//   Ana  M (08:00-14:00) on 4, 5 and 6; N (22:00-06:00) on Saturday 9.
//   Bea  M on 4; vacation on 5 and 6; M on Sunday 10.
//   Caro nothing.
// The incidence "Extra": Ana 2.5 on the 4th; Bea 1.5 on the 4th and 2 on the 6th.
class Graficos : public ::testing::Test {
protected:
    // Builds the company in dependency order: connection, options, employees and shift types,
    // shifts, incidences, then the collections and the charts' registration. Tests use the ids
    // kept in the fixture's fields instead of assuming values.
    void SetUp() override {
        // Expected texts depend on the Spanish locale, such as the decimal comma in " 2,5 " and
        // month names cut to "ene". TearDown puts the C locale back so that later tests are not
        // affected.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        glbOpciones = TipoOpciones{};
        // The two weekly rest days. They make Saturday 9 and Sunday 10 count in DiasFest although
        // the fixture adds no holiday of its own.
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        // Clock times are minutes from midnight: 1260 is 21:00 and 360 is 06:00, so the night span
        // crosses midnight.
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        glbAnchoGraf = glbAltoGraf = 0;
        Fechas::FestivosAMatriz();
        ana = empresa.empleado("Ana");
        bea = empresa.empleado("Bea");
        caro = empresa.empleado("Caro");
        m = empresa.tipoTurno("M", {{480, 840}}, "Mañana");
        // An end smaller than the start means that the shift ends the next day: from 1320 to 360
        // is 120 + 360 = 480 minutes, the eight hours the totals expect. No name is given here,
        // and the wizard's list later shows this type as "N  (n)".
        n = empresa.tipoTurno("N", {{1320, 360}});
        for (int d : {4, 5, 6}) empresa.turno(ana, dia(2024, 3, d), m);
        empresa.turno(ana, dia(2024, 3, 9), n);
        empresa.turno(bea, dia(2024, 3, 4), m);
        // Type 1 is the built-in vacation type. Such days go to Vacs and not to DiasTot, which is
        // why Bea has four rows in the week but two days worked.
        empresa.turno(bea, dia(2024, 3, 5), 1);
        empresa.turno(bea, dia(2024, 3, 6), 1);
        empresa.turno(bea, dia(2024, 3, 10), m);
        db.exec("INSERT INTO TipoIncidencia (Nombre, Contabilizar) VALUES ('Extra', 1)");
        // Read straight after the insert, because the inserts made by the lambda below change the
        // last id.
        const int extra = int(db.lastInsertId());
        // Stores one incidence value: first a DiaEmple row for the employee and day, then the
        // Incidencias row that points to it.
        auto valor = [&](int emp, int d, double v) {
            db.prepare("INSERT INTO DiaEmple (IdEmpleado, Dia) VALUES (?, ?)").bindAll(emp, dia(2024, 3, d)).exec();
            // The last id is read while the arguments are bound, before this second insert runs,
            // so it is still the id of the DiaEmple row.
            db.prepare("INSERT INTO Incidencias (IdDiaEmple, IdIncidencia, Valor) VALUES (?, ?, ?)")
                .bindAll(int(db.lastInsertId()), extra, v)
                .exec();
        };
        valor(ana, 4, 2.5);
        valor(bea, 4, 1.5);
        valor(bea, 6, 2.0);
        // These calls come after the inserts, so what they build starts from the finished company.
        // A test that adds rows later does so on top of this state.
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        // The windows take their starting dates from this day: the general chart ends its period
        // here, the annual chart opens on its year and the wizard starts one month before it.
        glbPrimerDia = dia(2024, 3, 10);
        registrarGraficos();
    }
    // Undoes the process-wide state the tests share. The widgets are deleted while the registry
    // can still list them, and the registry is emptied afterwards.
    void TearDown() override {
        for (IVista* v : RegistroVistas::instancia().todas()) delete v->widget();
        RegistroVistas::instancia().vaciar();
        // The responders set by the tests capture local path variables by reference, and those are
        // gone once the test body ends, so none may stay installed.
        Dialogos::ponerRespondedor({});
        QLocale::setDefault(QLocale::c());
    }

    // Gathers the fixture's week afresh from the connection, both end days included. Index 0 of
    // the daily figures is therefore 4 March and index 6 is 10 March.
    AlmacenGraficoGeneral semana() {
        AlmacenGraficoGeneral a;
        a.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 4), dia(2024, 3, 10)));
        return a;
    }
    // Runs the event loop until cond holds (or two seconds pass).
    template <typename F> static bool esperar(F cond) {
        QElapsedTimer t;
        t.start();
        while (!cond() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The condition is evaluated once more, so after a timeout the caller gets the state as it
        // is now and not merely the news that time ran out.
        return cond();
    }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0, caro = 0, m = 0, n = 0;
};

// Checks the same week from two sides, per employee and per day, and then against the engine run
// directly on the same rows.
TEST_F(Graficos, GeneralStoreHasEveryMeasurePerEmployeeAndPerDay) {
    const AlmacenGraficoGeneral a = semana();
    ASSERT_EQ(a.numEmpleados(), 3);
    EXPECT_EQ(a.empleados()[0].apodo, "Ana");
    EXPECT_EQ(a.empleados()[2].apodo, "Caro");
    const clsEstadistica& eAna = a.colStatsEmples()[0];
    const clsEstadistica& eBea = a.colStatsEmples()[1];
    // Ana works on 4, 5, 6 and 9 March. The Saturday counts both as a day worked and as a holiday,
    // so DiasFest is a part of DiasTot and not an addition to it.
    EXPECT_EQ(eAna.DiasTot, 4);
    EXPECT_EQ(eAna.DiasFest, 1);
    // Three morning shifts of 360 minutes and one night of 480 make 1560 minutes, which the chart
    // later shows as 26 hours.
    EXPECT_EQ(eAna.HsTotales, 3 * 360 + 480);
    EXPECT_EQ(eBea.DiasTot, 2);
    EXPECT_EQ(eBea.DiasFest, 1);
    EXPECT_EQ(eBea.Vacs, 2);
    // Compares the whole record: the initializer sets Id and leaves the other fields at their
    // defaults, so one stray count for Caro would fail here.
    EXPECT_EQ(a.colStatsEmples()[2], clsEstadistica{.Id = caro}) << "an employee without shifts has zeros";
    EXPECT_EQ(a.maximoEmpleado(MedidaFija::DiasTot), 4);
    EXPECT_EQ(a.maximoEmpleado(MedidaFija::HsTotales), 1560);
    EXPECT_EQ(a.maximoEmpleado(MedidaFija::Vacs), 2);
    EXPECT_EQ(a.maximoEmpleado(MedidaFija::Enf), 0);
    // One record per day, none missing.
    ASSERT_EQ(a.numDias(), 7);
    std::vector<int> dias, vacs;
    for (const clsEstadistica& d : a.arrTotalPorDias()) {
        dias.push_back(d.DiasTot);
        vacs.push_back(d.Vacs);
    }
    // From 4 March on: both employees on the 4th, Ana alone on the 5th and 6th, nobody on the 7th
    // and 8th, Ana on the 9th and Bea on the 10th. The two empty days must keep their place, or
    // later bars would move to the wrong date.
    EXPECT_EQ(dias, (std::vector<int>{2, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(vacs, (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(a.maximoDia(MedidaFija::DiasTot), 2);
    // The busiest day is the 4th with two mornings, 2 x 360 = 720 minutes, ahead of the single
    // 480-minute night.
    EXPECT_EQ(a.maximoDia(MedidaFija::HsTotales), 720);
    EXPECT_EQ(a.maximoDia(MedidaFija::DiasFest), 1);
    EXPECT_EQ(a.maximoDia(MedidaFija::Vacs), 1);
    // The engine's own per-employee totals are the bars.
    clsTotales motor;
    FuentesEstadistica::Filas f = EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 4), dia(2024, 3, 10)).filas;
    motor.rstDatos = f.tramos;
    motor.rstLibres = f.ausencias;
    // Set before ProcesaStats, since the per-employee totals read below through TotalEmple are
    // built during that pass.
    motor.bolPorEmples = true;
    motor.ProcesaStats();
    EXPECT_EQ(motor.TotalEmple(ana), eAna);
    EXPECT_EQ(motor.TotalEmple(bea), eBea);
}

TEST_F(Graficos, IncidenceTotalsRoundHalvesToEvenForTheScale) {
    const AlmacenGraficoGeneral a = semana();
    // The template's "Hs Extra" has no values: zeros everywhere.
    ASSERT_EQ(a.numIncidencias(), 2);
    EXPECT_EQ(a.nombreIncidencia(0), "Hs Extra");
    EXPECT_FLOAT_EQ(a.inciEmple(0, 0), 0.0f);
    EXPECT_EQ(a.maximoInci(0), 0);
    EXPECT_FLOAT_EQ(a.maximoInciDia(0), 0.0f);
    EXPECT_EQ(a.nombreIncidencia(1), "Extra");
    EXPECT_FLOAT_EQ(a.inciEmple(1, 0), 2.5f);
    // Bea's 1.5 on the 4th and 2 on the 6th. The per-day figure a few lines below adds the other
    // way: 2.5 + 1.5 = 4 on the 4th.
    EXPECT_FLOAT_EQ(a.inciEmple(1, 1), 3.5f);
    EXPECT_FLOAT_EQ(a.inciEmple(1, 2), 0.0f);
    EXPECT_EQ(a.maximoInci(1), 4) << "3.5 counts as 4, 2.5 as 2";
    EXPECT_FLOAT_EQ(a.inciDia(1, 0), 4.0f);
    EXPECT_FLOAT_EQ(a.inciDia(1, 2), 2.0f);
    EXPECT_FLOAT_EQ(a.maximoInciDia(1), 4.0f);
    // Rows 0 to 10 are the fixed measures and row 11 is the blank, so incidence k is measure 12 +
    // k: 12 is "Hs Extra" and 13 is "Extra".
    EXPECT_TRUE(MedidasGraficoGeneral::medida(a, 12).barras == (std::vector<qint64>{0, 0, 0}));
    const MedidasGraficoGeneral::Medida med = MedidasGraficoGeneral::medida(a, 13);
    // Bar lengths use the rounded whole number, 2.5 giving 2 and 3.5 giving 4, while the text
    // beside the bar keeps the stored value.
    EXPECT_EQ(med.barras, (std::vector<qint64>{2, 4, 0}));
    EXPECT_EQ(med.textosBarra[0], " 2,5 ");
    EXPECT_EQ(med.textosDia[0], "4");
    // A later period with smaller sums scales to its own largest day.
    AlmacenGraficoGeneral b;
    b.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 5), dia(2024, 3, 6)));
    // Only Bea's 2 on the 6th falls in these two days. A maximum carried over from the full week
    // would give 4.
    EXPECT_FLOAT_EQ(b.maximoInciDia(1), 2.0f);
    EXPECT_EQ(b.numDias(), 2);
}

// The progress steps at every employee of the pass (i x 100 / E, halves to
// the even one); an error in the pass leaves stored, and drawn, the
// employees counted before it.
TEST_F(Graficos, ProgressAtEveryEmployeeAndAnErrorKeepsWhatWasStored) {
    // With Ana, Bea and Caro this makes 48 employees, a number for which some percentages end
    // exactly in one half.
    for (int i = 0; i < 45; ++i) empresa.empleado(QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')));
    // This local n hides the fixture's shift type id for the rest of the test.
    const int n = 48;
    // Four fixed steps come before the employee pass, then one step per employee, then the closing
    // 100. That is 4 + 48 + 1 = 53 calls, compared in order.
    std::vector<int> esperados{10, 20, 80, 99};
    // Under the default rounding mode nearbyint takes halves to the even number: employee 6 gives
    // 12.5 and so 12, employee 18 gives 37.5 and so 38. std::round would expect 13 for employee 6.
    for (int i = 1; i <= n; ++i) esperados.push_back(int(std::nearbyint(i * 100.0 / n)));
    esperados.push_back(100);
    AlmacenGraficoGeneral a;
    std::vector<int> valores;
    a.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 4), dia(2024, 3, 10)),
             [&](int p) { valores.push_back(p); });
    EXPECT_EQ(valores, esperados);

    AlmacenGraficoGeneral b;
    int pasos = 0;
    EXPECT_THROW(b.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 4), dia(2024, 3, 10)),
                          [&](int) {
                              // Call 14 is the step of the tenth employee, after the four fixed
                              // ones. That employee is already stored when the step is reported,
                              // hence 10 and not 9 below.
                              if (++pasos == 4 + 10) throw std::runtime_error("fallo");
                          }),
                 std::runtime_error);
    EXPECT_EQ(b.numEmpleados(), 10);
    // The daily records are complete even though the employee pass was cut short.
    EXPECT_EQ(b.numDias(), 7);
    EXPECT_EQ(MedidasGraficoGeneral::medida(b, 2).barras.size(), 10u) << "drawn as stored";
}

TEST_F(Graficos, PeriodCheckAndOneDayPeriod) {
    // Returns 0 for a usable period, 1 when the start is zero and 2 when the start is later than
    // the end. Equal dates are valid and mean a single day.
    EXPECT_EQ(AlmacenGraficoGeneral::Validado(dia(2024, 3, 4), dia(2024, 3, 4)), 0);
    EXPECT_EQ(AlmacenGraficoGeneral::Validado(dia(2024, 3, 5), dia(2024, 3, 4)), 2);
    EXPECT_EQ(AlmacenGraficoGeneral::Validado(0, dia(2024, 3, 4)), 1);
    AlmacenGraficoGeneral a;
    a.reunir(EntradaGraficoGeneral::deEmpresa(glbConexion, dia(2024, 3, 9), dia(2024, 3, 9)));
    EXPECT_EQ(a.numDias(), 1);
    EXPECT_EQ(a.arrTotalPorDias()[0].DiasFest, 1);
    a.BorraTodo();
    // Clearing an empty store a second time must do no harm, and a maximum asked of it afterwards
    // is 0.
    a.BorraTodo();
    EXPECT_TRUE(a.vacio());
    EXPECT_EQ(a.maximoEmpleado(MedidaFija::DiasTot), 0);
}

TEST_F(Graficos, MeasureTextsAndCaptions) {
    const AlmacenGraficoGeneral a = semana();
    const auto dias = MedidasGraficoGeneral::medida(a, 0);
    EXPECT_EQ(dias.textosBarra[0], " 4 días ");
    // The scale's middle label is half of the largest value: 4 days give 2, and 1560 minutes, or
    // 26 hours, give 13.
    EXPECT_EQ(dias.rotuloMedio, "2");
    EXPECT_EQ(dias.rotuloFinal, "4");
    const auto horas = MedidasGraficoGeneral::medida(a, 2);
    EXPECT_EQ(horas.textosBarra[0], " 26 horas ");
    EXPECT_EQ(horas.rotuloFinal, "26") << "a whole number of hours shows no decimals";
    EXPECT_EQ(horas.rotuloMedio, "13");
    const auto vac = MedidasGraficoGeneral::medida(a, 7);
    EXPECT_EQ(vac.barras, (std::vector<qint64>{0, 2, 0}));
    EXPECT_EQ(vac.unidad, " día-s");
    EXPECT_TRUE(MedidasGraficoGeneral::medida(a, 6).barras.empty()) << "a separator draws nothing";
    const QStringList filas = MedidasGraficoGeneral::filas({"V", "E", "P", "L"}, {"Extra"});
    // Eleven fixed rows, the blank and one incidence type. Without incidence types the blank is
    // dropped too, leaving the 11 checked below.
    EXPECT_EQ(filas.size(), 13);
    EXPECT_EQ(filas[11], " ");
    EXPECT_EQ(MedidasGraficoGeneral::filas({"V", "E", "P", "L"}, {}).size(), 11);
}

TEST_F(Graficos, StripLayoutsAndBarLengths) {
    using MedidasGraficoGeneral::Franja;
    // One row per layout mode. The field izquierda1 is the left edge of the second day, written in
    // the table as the first edge plus one day width where that applies.
    struct Caso {
        qint64 ancho;
        int dias;
        Franja::Modo modo;
        qint64 anchoFranja;
        int maximo;
        qint64 anchoDia;
        qint64 izquierda1;
    };
    // The width stays at 10000 while the number of days grows: 31 days are 60 wide, 200 days
    // shrink to 20, and 400 days keep 20 but need a strip of 12000. Only that last case has a
    // scroll range.
    for (const Caso& c : {Caso{10000, 31, Franja::Ancha, 10000, 0, 60, 322 + 60},
                          Caso{10000, 200, Franja::Estrecha, 10000, 0, 20, 50 + 20},
                          Caso{10000, 400, Franja::Desplazable, 12000, 20, 20, 30}}) {
        const Franja f = MedidasGraficoGeneral::franja(c.ancho, c.dias);
        EXPECT_EQ(f.modo, c.modo) << c.dias;
        EXPECT_EQ(f.anchoFranja, c.anchoFranja) << c.dias;
        EXPECT_EQ(f.maximoDesplazamiento, c.maximo) << c.dias;
        EXPECT_EQ(f.anchoDia, c.anchoDia) << c.dias;
        ASSERT_EQ(int(f.izquierdas.size()), c.dias);
        EXPECT_EQ(f.izquierdas[1], c.izquierda1) << c.dias;
    }
    // Value, room and largest value: 1 x 6000 / 1000 is 6, too thin to see, so 30 is used. The
    // minimum does not apply to 0, which draws no bar. In the large case below the product is
    // 18,000,000,000, beyond 32 bits.
    EXPECT_EQ(MedidasGraficoGeneral::anchoBarra(1, 6000, 1000), 30) << "raised to 30";
    EXPECT_EQ(MedidasGraficoGeneral::anchoBarra(1000, 6000, 1000), 6000);
    EXPECT_EQ(MedidasGraficoGeneral::anchoBarra(0, 6000, 1000), 0);
    // Hours of years of work: no overflow.
    EXPECT_EQ(MedidasGraficoGeneral::anchoBarra(3'000'000, 6000, 3'000'000), 6000);
}

TEST_F(Graficos, AnnualSeriesTwelveMonthsSevenSeries) {
    const TablaGrafico t = SerieAnual::deEmpresa(glbConexion, bea, 2024);
    // A heading row and twelve months, so the row index is the month number. Column 0 holds the
    // label and columns 1 to 7 the series.
    ASSERT_EQ(t.size(), 13u);
    EXPECT_EQ(t[0].size(), 8);
    EXPECT_EQ(t[0][1], "Días trabajados");
    EXPECT_EQ(t[0][3], glbTiposEspeciales[1].Nombre);
    EXPECT_EQ(t[0][7], "Huecos");
    EXPECT_EQ(t[1][0], "ene");
    EXPECT_EQ(t[1].mid(1), (QStringList{"0", "0", "0", "0", "0", "0", "31"}));
    EXPECT_EQ(t[2].mid(1), (QStringList{"0", "0", "0", "0", "0", "0", "29"})) << "leap February";
    // Huecos is the month's length less the days worked and the absences: 31 - 2 - 2 = 27. The
    // holiday in column 2 is already among the days worked and is not taken off again; Ana's 31 -
    // 4 = 27 shows the same.
    EXPECT_EQ(t[3].mid(1), (QStringList{"2", "1", "2", "0", "0", "0", "27"}));
    EXPECT_EQ(t[12][7], "31");
    const TablaGrafico tAna = SerieAnual::deEmpresa(glbConexion, ana, 2024);
    EXPECT_EQ(tAna[3].mid(1), (QStringList{"4", "1", "0", "0", "0", "0", "27"}));
    // The chart control takes it as 12 categories and 7 series.
    GraficoKv g;
    g.ponerDatos(t);
    EXPECT_EQ(g.numCategorias(), 12);
    EXPECT_EQ(g.numSeries(), 7);
    // Series are numbered from 1 in the chart control, while the colour list starts at 0, so
    // series 7 takes entry 6.
    g.ponerColorSerie(7, SerieAnual::colores()[6], Qt::black);
    EXPECT_EQ(g.colorSerie(7), QColor(255, 255, 255));
    g.ponerFila(3);
    g.ponerColumna(3);
    // Row 3 is March and column 3 is the vacation series, where Bea has her two days.
    EXPECT_EQ(g.valorActual(), "2");
}

TEST_F(Graficos, ShiftTypeCountsOneQueryHolidaysCountAsAnyDay) {
    CuentaTiposTurno::Eleccion e;
    e.desde = dia(2024, 3, 4);
    e.hasta = dia(2024, 3, 10);
    // The order chosen here is the order of the matrix: Bea's row comes before Ana's, and N's
    // column before M's.
    e.empleados = {{bea, "Bea"}, {ana, "Ana"}};
    e.tipos = {{n, "N"}, {m, CuentaTiposTurno::textoTipo("M", "Mañana")}};
    empresa.turno(ana, dia(2024, 3, 11), m); // after the period
    empresa.turno(caro, dia(2024, 3, 7), m); // not chosen
    int mayor = -1;
    const TablaGrafico t = CuentaTiposTurno::matriz(e, CuentaTiposTurno::contar(glbConexion, e), &mayor);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], (QStringList{"", "N", "M  (mañana)"}));
    EXPECT_EQ(t[1], (QStringList{"Bea", "0", "2"})) << "Sunday the 10th counts";
    EXPECT_EQ(t[2], (QStringList{"Ana", "1", "3"})) << "Saturday the 9th counts";
    EXPECT_EQ(mayor, 3);
    // A schedule held in memory counts the same.
    std::vector<CuentaTiposTurno::Turno> memoria;
    // Reads the table without a filter, including Ana's shift on the 11th and Caro's on the 7th.
    // The in-memory count has to leave both out by itself to give the same matrix.
    Statement s = glbConexion.prepare("SELECT IdEmpleado, Dia, IdTipoDia FROM Turnos");
    while (s.step()) memoria.push_back({s.getInt(0), s.getInt(1), s.getInt(2)});
    EXPECT_EQ(CuentaTiposTurno::matriz(e, CuentaTiposTurno::contar(memoria, e)), t);
    // One day: the first day only.
    e.hasta = e.desde;
    EXPECT_EQ(CuentaTiposTurno::matriz(e, CuentaTiposTurno::contar(glbConexion, e))[2], (QStringList{"Ana", "0", "1"}));
}

TEST_F(Graficos, AxisTopTipsAndPages) {
    const std::vector<std::pair<int, int>> ejes{{0, 10},    {10, 10},    {11, 20},    {20, 30},
                                                {100, 110}, {101, 200},  {1000, 1100}, {1001, 2000}};
    // Up to 10 the axis ends at 10. Above that it ends at the next multiple strictly above the
    // largest count, so 20 gives 30. The multiple is 10 up to 100, 100 up to 1000 and 1000 beyond,
    // which is why 100 gives 110 but 101 gives 200.
    for (const auto& [mayor, tope] : ejes) EXPECT_EQ(CuentaTiposTurno::maximoEje(mayor), tope) << mayor;
    // The tip drops the name in brackets but keeps the spaces before it, uses the singular for 1
    // and is empty for 0.
    EXPECT_EQ(CuentaTiposTurno::tip("5", "N  (noche)"), " 5 días con N  ");
    EXPECT_EQ(CuentaTiposTurno::tip("1", "M"), " 1 día con M");
    EXPECT_EQ(CuentaTiposTurno::tip("0", "M"), "");
    EXPECT_EQ(CuentaTiposTurno::textoTipo("N", ""), "N") << "no name: the abbreviation alone";
    struct Caso {
        int empleados, porPagina, maximo, paso;
        bool barra;
    };
    // Room for ten names of 1000 twips: 12500 wide.
    for (const Caso& c : {Caso{6, 6, 0, 1, false}, Caso{10, 10, 0, 1, false}, Caso{12, 10, 2, 1, true},
                          Caso{25, 10, 15, 9, true}}) {
        const auto p = PaginacionTipos::paginar(12500, 1000, c.empleados);
        // Nothing is returned when no name fits, so the result is tested before it is
        // dereferenced.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->porPagina, c.porPagina) << c.empleados;
        EXPECT_EQ(p->barra, c.barra) << c.empleados;
        // The last position is the number of employees less one page: 25 - 10 = 15, and 12 - 10 =
        // 2.
        EXPECT_EQ(p->maximo, c.maximo) << c.empleados;
        EXPECT_EQ(p->pasoGrande, c.paso) << c.empleados;
    }
    EXPECT_FALSE(PaginacionTipos::paginar(3000, 1000, 5)) << "not even one name fits";
    // Part of the width is not available for names: at 1000 each, a width of 3000 holds none and
    // 3600 holds one.
    EXPECT_EQ(PaginacionTipos::paginar(3600, 1000, 5)->porPagina, 1);
    // The first employee shown is pulled back so that the last page stays full: 15 + 12 passes 25,
    // so it becomes 25 - 12 = 13. With pages of 10, 15 + 10 is exactly 25 and nothing moves.
    EXPECT_EQ(PaginacionTipos::primero(15, 12, 25), 13);
    EXPECT_EQ(PaginacionTipos::primero(15, 10, 25), 15);
}

TEST_F(Graficos, GeneralWindowGathersOnAPickDrawsOnAMeasureAndCoalescesEdits) {
    auto* w = dynamic_cast<frmGrafEstad*>(Ventanas::AbrirVista(frmGrafEstad::Clase));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->selector()->desde(), dia(2024, 1, 1));
    EXPECT_EQ(w->selector()->hasta(), dia(2024, 3, 10));
    EXPECT_TRUE(w->windowTitle().startsWith("Gráficas ("));
    EXPECT_EQ(w->ListModo()->count(), 14) << "11 rows, the blank, two incidence types";
    EXPECT_EQ(w->ListModo()->currentRow(), 0);
    // 1 January to 10 March of a leap year: 31 + 29 + 10 = 70 days.
    EXPECT_EQ(w->almacen().numDias(), 70);
    // The flag tells which end of the period is picked, true for the start and false for the end.
    // The store is regathered within the call, with no wait.
    w->selector()->elegir(true, dia(2024, 3, 4));
    EXPECT_EQ(w->almacen().numDias(), 7);
    EXPECT_EQ(w->lienzo()->rotulos(), (QStringList{"0", "2", "4"}));
    w->ListModo()->setCurrentRow(2);
    EXPECT_EQ(w->lienzo()->rotulos(), (QStringList{"0", "13", "26"}));
    w->ListModo()->setCurrentRow(6);
    EXPECT_EQ(w->ListModo()->currentRow(), 2) << "a separator returns to the measure drawn";
    // A click on either separator row: the highlight too goes back to the
    // measure drawn, and the chart stays.
    w->show();
    // Lets the shown window settle first, because the click points below are taken from the list's
    // real geometry.
    QCoreApplication::processEvents();
    for (int separador : {6, 11}) {
        SCOPED_TRACE(separador);
        QListWidget* l = w->ListModo();
        // A row outside the visible part could not be clicked. The rectangle read next is in
        // viewport coordinates, so the click also goes to the viewport and not to the list itself.
        l->scrollToItem(l->item(separador));
        const QPoint centro = l->visualItemRect(l->item(separador)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
        QCoreApplication::processEvents();
        EXPECT_EQ(l->currentRow(), 2);
        // A list widget keeps its current row and its selection apart, so one can be right while
        // the other still marks the separator. Both are checked.
        ASSERT_EQ(l->selectedItems().size(), 1);
        EXPECT_EQ(l->row(l->selectedItems().first()), 2);
        EXPECT_EQ(w->lienzo()->rotulos(), (QStringList{"0", "13", "26"}));
    }
    // An end before the start: only the sound, and the chart is cleared.
    w->selector()->elegir(false, dia(2024, 3, 1));
    // The refused period must not leave the previous figures on screen as if they belonged to the
    // new dates.
    EXPECT_TRUE(w->almacen().vacio());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    w->selector()->elegir(false, dia(2024, 3, 10));
    EXPECT_EQ(w->almacen().colStatsEmples()[2].DiasTot, 0);
    // Three edits in a row: nothing counted until the burst ends, then once.
    for (int d : {7, 8, 11}) {
        const int id = empresa.turno(caro, dia(2024, 3, d), m);
        (void)id;
        // The row is already in the table when the change is announced, since the later recount
        // reads from the database. No events are processed inside this loop, so the three
        // announcements fall into one burst.
        Ventanas::RellenaFormsUnitario(RegistroVistas::instancia(), CambioDia{caro, dia(2024, 3, d), 0}, nullptr);
    }
    EXPECT_TRUE(w->refrescoPendiente());
    EXPECT_EQ(w->almacen().colStatsEmples()[2].DiasTot, 0);
    // The recount needs a running event loop, which is what esperar provides. Until then the
    // window keeps its old figures.
    ASSERT_TRUE(esperar([&] { return !w->refrescoPendiente(); }));
    EXPECT_EQ(w->almacen().colStatsEmples()[2].DiasTot, 2) << "the 11th is outside the period";
    EXPECT_EQ(w->ListModo()->currentRow(), 2);
}

TEST_F(Graficos, GeneralChartPrintedToPdf) {
    auto* w = dynamic_cast<frmGrafEstad*>(Ventanas::AbrirVista(frmGrafEstad::Clase));
    ASSERT_TRUE(w);
    w->resize(900, 600);
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(2);
    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath("general.pdf");
    // Answers the dialogs with the target path, so the printing can run with nobody at the screen.
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Impreso);
    ASSERT_TRUE(QFile::exists(ruta));
    const QString texto = LectoresExternos::textoPdf(ruta);
    // Empty text is taken to mean that the outside reader is absent. The checks on the file's
    // existence have already run by then.
    if (texto.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto.contains("Gráficas (")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total días")) << texto.toStdString();
    const QString imagenes = LectoresExternos::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
    if (!imagenes.isEmpty()) {
        // The listing begins with two heading lines, so at least three line ends mean at least one
        // picture.
        EXPECT_GE(imagenes.count(QLatin1Char(QChar::LineFeed)), 3) << "the chart is a picture";
    }
}

TEST_F(Graficos, AnnualWindowArrowsAndYearBox) {
    auto* w = dynamic_cast<GraficoAnual*>(Ventanas::AbrirVista(GraficoAnual::Clase));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->cargado());
    EXPECT_EQ(w->ComboEmpl()->currentText(), "Ana");
    EXPECT_EQ(w->txtAnyo()->text(), "2024");
    EXPECT_EQ(w->MSChart1()->numCategorias(), 12);
    EXPECT_EQ(w->MSChart1()->datos()[3][1], "4");
    // Arrows 0 and 1 go to the previous and the next employee, wrapping round at both ends, and
    // arrow 3 goes to the next year.
    w->Label3_Click(0);
    EXPECT_EQ(w->ComboEmpl()->currentText(), "Caro") << "from the first to the last";
    w->Label3_Click(1);
    EXPECT_EQ(w->ComboEmpl()->currentText(), "Ana");
    w->Label3_Click(1);
    EXPECT_EQ(w->MSChart1()->datos()[3].mid(1), (QStringList{"2", "1", "2", "0", "0", "0", "27"}));
    w->Label3_Click(3);
    EXPECT_EQ(w->txtAnyo()->text(), "2025");
    EXPECT_EQ(w->MSChart1()->datos()[3][1], "0");
    // The arguments are the series and then the category: days worked in March, which are 0
    // because the chart now stands on 2025.
    w->PuntoElegido(1, 3);
    EXPECT_EQ(w->MSChart1()->toolTip(), "0 días trabajados");
    for (const auto& [texto, mensaje] : std::vector<std::pair<QString, QString>>{
             {"", "No puede dejar vacía la casilla del año."},
             {"20a4", "No ha introducido un número correcto para el año."},
             {"202", "No ha introducido un número correcto para el año."}}) {
        // Cleared for each case, so the list compared below holds this case's message and nothing
        // else.
        Respuestas::instancia().limpiar();
        w->txtAnyo()->setText(texto);
        EXPECT_FALSE(w->validarAnyo());
        EXPECT_EQ(Respuestas::instancia().textos(), QStringList{mensaje});
    }
    // Blanks around the year are accepted. A valid year also reloads the chart, which goes back to
    // Bea's two days in March.
    w->txtAnyo()->setText(" 2024 ");
    EXPECT_TRUE(w->validarAnyo());
    EXPECT_EQ(w->MSChart1()->datos()[3][1], "2");
    // Edits of Bea's year elsewhere: one count once they stop.
    for (int d : {7, 8}) {
        empresa.turno(bea, dia(2024, 3, d), m);
        Ventanas::RellenaFormsUnitario(RegistroVistas::instancia(), CambioDia{bea, dia(2024, 3, d), 0}, nullptr);
    }
    EXPECT_TRUE(w->refrescoPendiente());
    EXPECT_EQ(w->MSChart1()->datos()[3][1], "2");
    ASSERT_TRUE(esperar([&] { return !w->refrescoPendiente(); }));
    // The two shifts just added join the two of the fixture. The old figure checked before the
    // wait shows that nothing was counted early.
    EXPECT_EQ(w->MSChart1()->datos()[3][1], "4");
    // Another employee's edit leaves the chart alone.
    Ventanas::RellenaFormsUnitario(RegistroVistas::instancia(), CambioDia{ana, dia(2024, 3, 7), 0}, nullptr);
    // Bea is the employee on display, so a change of Ana's must not even schedule a recount.
    EXPECT_FALSE(w->refrescoPendiente());
}

// However narrow the annual chart, each month keeps its three letters.
TEST_F(Graficos, AnnualChartMonthLabelsStayWhole) {
    auto* w = dynamic_cast<GraficoAnual*>(Ventanas::AbrirVista(GraficoAnual::Clase));
    ASSERT_TRUE(w);
    GraficoKv* grafico = w->MSChart1();
    w->show();
    grafico->show();
    grafico->resize(360, 240);
    // Several passes, because laying out one level of the chart can post further events for the
    // next.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* vista = grafico->findChild<QGraphicsView*>();
    ASSERT_NE(vista, nullptr);
    QStringList textos;
    for (QGraphicsItem* i : vista->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i)) textos << t->toPlainText();
    for (int m = 1; m <= 12; ++m) {
        // The list is searched for an exact match, so a label shortened with an ellipsis would not
        // be found. The loop's m hides the fixture's shift type id.
        const QString mes = QLocale().monthName(m, QLocale::LongFormat).left(3).toLower();
        EXPECT_TRUE(textos.contains(mes)) << mes.toStdString() << " in " << textos.join('|').toStdString();
    }
}

// No button of the shift-type chart wizard answers Esc: the wizard stays up
// on the step it shows, from any control of it.
TEST_F(Graficos, EscDoesNotCloseTheShiftTypeChartWizard) {
    ParaGrafTipoD dlg;
    dlg.show();
    // Key events need a window that is really on screen, and the keys below would prove nothing
    // without it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.selector()->ponerPeriodo(dia(2024, 3, 4), dia(2024, 3, 10));
    dlg.Command2_Click(2);
    ASSERT_EQ(dlg.paso(), 1);
    // The key is tried on the dialog, a list and a button, since a key press goes first to the
    // control that has the focus.
    for (QWidget* w : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(dlg.List1(0)),
                       static_cast<QWidget*>(dlg.boton(0))}) {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
        // QDialog's rejected result is also 0, so this line alone cannot tell an open wizard from
        // a dismissed one. The visibility check above does that.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(dlg.paso(), 1);
    }
    dlg.Command2_Click(0);
    EXPECT_FALSE(dlg.isVisible()) << "Cancelar closes it";
}

TEST_F(Graficos, WizardStepsCountAndOpenTheChart) {
    // Set before the wizard is built, because it takes its dates on opening. One month before 31
    // March would be 31 February, so the day falls back to the 29th.
    glbPrimerDia = dia(2024, 3, 31);
    ParaGrafTipoD dlg;
    EXPECT_EQ(dlg.selector()->desde(), dia(2024, 2, 29)) << "a month earlier, clamped";
    EXPECT_EQ(dlg.paso(), 0);
    EXPECT_FALSE(dlg.boton(1)->isEnabled());
    EXPECT_FALSE(dlg.boton(3)->isEnabled());
    dlg.selector()->ponerPeriodo(dia(2024, 3, 11), dia(2024, 3, 4));
    // Button 2 goes forward. With the dates reversed it shows the message and the wizard stays on
    // step 0.
    dlg.Command2_Click(2);
    EXPECT_EQ(dlg.paso(), 0);
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{"La fecha inicial no puede ser posterior a la final"});
    dlg.selector()->ponerPeriodo(dia(2024, 3, 4), dia(2024, 3, 10));
    dlg.Command2_Click(2);
    ASSERT_EQ(dlg.paso(), 1);
    Respuestas::instancia().limpiar();
    dlg.Command2_Click(2);
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{"Ha de seleccionar al menos un empleado"});
    // The chosen list keeps the order of picking, and that order becomes the order of the chart's
    // rows, so Bea ends up ahead of Ana.
    dlg.List1(0)->setCurrentRow(1); // Bea first
    dlg.cmdFlecha2_Click(1);
    dlg.List1(0)->setCurrentRow(-1);
    dlg.cmdFlecha2_Click(1); // no selection: the first one (Ana)
    EXPECT_EQ(dlg.List1(1)->count(), 2);
    EXPECT_EQ(dlg.List1(1)->item(0)->text(), "Bea");
    dlg.Command2_Click(2);
    ASSERT_EQ(dlg.paso(), 2);
    EXPECT_FALSE(dlg.boton(3)->isEnabled());
    const int tipos = dlg.List2(0)->count();
    // The sixth click below must still find a type to move, or the limit of five would never be
    // reached.
    ASSERT_GE(tipos, 6) << "the four absence types are listed too";
    Respuestas::instancia().limpiar();
    for (int i = 0; i < 6; ++i) dlg.cmdFlecha_Click(1);
    EXPECT_EQ(dlg.List2(1)->count(), 5);
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{"No es posible seleccionar más de 5 Tipos de Turno"});
    EXPECT_TRUE(dlg.boton(3)->isEnabled());
    // This arrow empties the chosen list, and the button that opens the chart is disabled again
    // with it.
    dlg.cmdFlecha_Click(3);
    EXPECT_FALSE(dlg.boton(3)->isEnabled());
    for (int i = 0; i < dlg.List2(0)->count(); ++i)
        if (dlg.List2(0)->item(i)->text().startsWith("M  (") || dlg.List2(0)->item(i)->text() == "N  (n)") {
            dlg.List2(0)->setCurrentRow(i);
            dlg.cmdFlecha_Click(1);
            // The type just moved has left the list and the next one now has its index, so the
            // same index is looked at again.
            --i;
        }
    ASSERT_EQ(dlg.List2(1)->count(), 2) << dlg.List2(0)->count();
    dlg.Command2_Click(3);
    auto* g = dynamic_cast<GrafTipos2*>(RegistroVistas::instancia().buscar(GrafTipos2::Clase));
    ASSERT_TRUE(g);
    EXPECT_FALSE(dlg.HuboError);
    ASSERT_EQ(g->matriz().size(), 3u);
    EXPECT_EQ(g->matriz()[1][0], "Bea");
    // Bea has no N and two M. The columns follow the order in which the types were listed, so the
    // expected text is chosen by the first one picked.
    EXPECT_EQ(g->matriz()[1].mid(1).join(","), dlg.List2(1)->item(0)->text() == "N  (n)" ? "0,2" : "2,0");
    // The largest count in the matrix is Ana's 3, and an axis never ends below 10.
    EXPECT_EQ(g->MSChart1()->maximoEje(), 10);
    EXPECT_TRUE(g->windowTitle().startsWith("Gráfico Empleados-Tipos de Turno ("));
    // A second chart waits until this one is closed.
    Respuestas::instancia().limpiar();
    ParaGrafTipoD::Abrir();
    EXPECT_TRUE(Respuestas::instancia().contiene("Ya está abierto el gráfico de Tipos de Turno."));
}

// Holidays dragged out of the holidays window onto the annual or the
// shift-type chart, window or chart, go back to the holidays window.
TEST_F(Graficos, HolidaysDroppedOnTheChartsGoBack) {
    FestivosFalsos festivos;
    ponerDiasFestivos(&festivos);
    auto* anual = dynamic_cast<GraficoAnual*>(Ventanas::AbrirVista(GraficoAnual::Clase));
    CuentaTiposTurno::Eleccion e;
    e.desde = dia(2024, 3, 4);
    e.hasta = dia(2024, 3, 10);
    e.empleados.push_back({ana, QStringLiteral("Ana")});
    e.tipos = {{m, "M"}};
    GrafTipos2* tipos = GrafTipos2::abrir(e);
    ASSERT_TRUE(anual && tipos);
    // The test owns this data and uses the same object for all four drops.
    const std::unique_ptr<QMimeData> lista(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    for (QWidget* w : {static_cast<QWidget*>(anual), static_cast<QWidget*>(tipos)}) {
        auto* grafico = w->findChild<QGraphicsView*>();
        ASSERT_NE(grafico, nullptr);
        festivos.llamadas.clear();
        EXPECT_TRUE(soltarSobre(w, lista.get()));
        // A graphics view receives its drops on the viewport, so this is the widget a user would
        // really hit when dropping on the chart.
        EXPECT_TRUE(soltarSobre(grafico->viewport(), lista.get()));
        // One entry for the drop on the window and one for the drop on the chart.
        EXPECT_EQ(festivos.llamadas, (QStringList{"ListView", "ListView"}));
    }
    // The shared pointer refers to a local object, so it is cleared before that object goes out of
    // scope.
    ponerDiasFestivos(nullptr);
}

TEST_F(Graficos, ShiftTypeChartPagesTheEmployees) {
    CuentaTiposTurno::Eleccion e;
    e.desde = dia(2024, 3, 4);
    e.hasta = dia(2024, 3, 10);
    // Twenty-five entries with Ana's id under different names: paging depends on the number of
    // entries and not on distinct employees, and each column has the same count of 3.
    for (int i = 0; i < 25; ++i) e.empleados.push_back({ana, QStringLiteral("Emp%1").arg(i, 2, 10, QLatin1Char('0'))});
    e.tipos = {{m, "M"}};
    GrafTipos2* g = GrafTipos2::abrir(e);
    ASSERT_TRUE(g);
    g->resize(400, 400);
    // The page size follows from the width of the names on this machine, so the checks are worked
    // out from it and not from a fixed number. It must lie between 1 and 24 for the bar to be
    // needed.
    const int porPagina = g->porPagina();
    ASSERT_GT(porPagina, 0);
    ASSERT_LT(porPagina, 25);
    EXPECT_TRUE(g->HScroll1()->isVisibleTo(g));
    EXPECT_EQ(g->HScroll1()->maximum(), 25 - porPagina);
    g->HScroll1()->setValue(g->HScroll1()->maximum());
    EXPECT_EQ(g->MSChart1()->numCategorias(), porPagina);
    EXPECT_EQ(g->MSChart1()->datos().back()[0], "Emp24") << "the last page is full";
    g->PuntoElegido(1, 1);
    EXPECT_EQ(g->MSChart1()->toolTip(), " 3 días con M");
}

} // namespace

namespace {

// The annual chart's "Imagen" writes a PNG picture and its printout carries
// the figures under the picture; both read back by outside readers.
TEST_F(Graficos, AnnualChartSavedAsPictureAndPrintedToPdf) {
    auto* w = dynamic_cast<GraficoAnual*>(Ventanas::AbrirVista(GraficoAnual::Clase));
    ASSERT_TRUE(w);
    w->Label3_Click(1); // Bea
    const QString png = QDir(EntornoPrueba::carpetaPrueba()).filePath("anual.png");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(png); });
    // The action is found by its object name, so renaming it would break this test even if its
    // caption stayed the same.
    QAction* imagen = w->findChild<QAction*>(QStringLiteral("Imagen"));
    ASSERT_TRUE(imagen);
    imagen->trigger();
    ASSERT_TRUE(QFile::exists(png));
    const QString formato =
        LectoresExternos::ejecutar(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w"), png});
    // With the outside tool absent the output is empty and these two checks are passed over.
    // Otherwise it reads like "PNG 800", and the width starts at the fifth character.
    if (!formato.isEmpty()) {
        EXPECT_TRUE(formato.startsWith("PNG ")) << formato.toStdString();
        EXPECT_GE(formato.mid(4).toInt(), 800);
    }

    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(1);
    const QString pdf = QDir(EntornoPrueba::carpetaPrueba()).filePath("anual.pdf");
    // Replaces the earlier responder, which would otherwise send the printout to the picture's
    // path.
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(pdf); });
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Impreso);
    const QString texto = LectoresExternos::textoPdf(pdf, false);
    if (texto.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto.contains("Gráfico Anual 2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bea")) << texto.toStdString();
    // The printed line carries the seven series for March in the chart's order, the same figures
    // the annual series gives for Bea.
    EXPECT_TRUE(texto.contains("mar: 2 1 2 0 0 0 27")) << texto.toStdString();
}

} // namespace
