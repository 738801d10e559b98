/*
 * Exercises the statistics of one incidence type per employee over a period, from the figures to
 * the window that shows them. The fixture writes a small company into the connection behind
 * glbConexion, and EstadInci::Calcular turns its rows into a Resultado whose filas are moved into
 * a ModeloEstadInci. SalidaEstadInci builds the print, sheet and text contents from that model,
 * while frmEstadInci fills a model of its own. Options, collections and first day shown are
 * globals, so they have to be set before the calculation or window that depends on them. Most
 * expectations compare displayed text, which depends on the Spanish default locale.
 */
#include "incidences/EstadInci.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/VariosFestivos.h"
#include "mainwindow/ArrastreFestivos.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEmpleados.h"
#include "database/BaseDatosEscritura.h"
#include "incidences/ModeloEstadInci.h"
#include "incidences/SalidaEstadInci.h"
#include "incidences/frmEstadInci.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFont>
#include <QMimeData>
#include <QTableView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Dates are consecutive day numbers, so adding 1 moves one day: Ene31 is 45322, and Ene1 to Ene31
// counts 31 days with both ends included.
constexpr int Ene1 = 45292; // Monday 1 January 2024
constexpr int Ene31 = Ene1 + 30;
constexpr int Plus = 7, Alfa = 8;

// Gives each test the same staff and incidences, chosen so that a wrong filter on type, dates or
// employment changes the expected figures.
class EstadInciTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed for the decimal commas and month names in the expected texts, such as "0,323" and
        // "01-ene-24".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        // Leaves exactly two types, with ids in the opposite order to their names, so that a list
        // sorted by id can be told from one sorted by name.
        db.exec("DELETE FROM TipoIncidencia");
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (7, 'Plus'), (8, 'Alfa')");
        const int alta = Ene1 - 200;
        // Created in a different order from the alphabetical one that the rows are expected in.
        // Eva, who joins on the period's last day, must still get a row; Dani and Fede miss the
        // period by one day each.
        ana = empresa.empleado(QStringLiteral("Ana"), {}, alta);
        eva = empresa.empleado(QStringLiteral("Eva"), {}, Ene31);        // joins on the last day
        cris = empresa.empleado(QStringLiteral("Cris"), {}, alta);
        bea = empresa.empleado(QStringLiteral("Bea"), {}, alta);
        dani = empresa.empleado(QStringLiteral("Dani"), {}, alta, Ene1 - 1); // left the day before
        fede = empresa.empleado(QStringLiteral("Fede"), {}, Ene31 + 1);   // joins after
        using BaseDatos::ActualizaIncidencia;
        // The amounts that must be left out are all 50, far above the real ones, so one that slips
        // in shows at once in the totals.
        ActualizaIncidencia(ana, Ene1 + 1, Plus, 4);   // Tuesday
        ActualizaIncidencia(ana, Ene1 + 2, Plus, 6);   // Wednesday
        ActualizaIncidencia(ana, Ene1 + 2, Alfa, 50);  // another type
        ActualizaIncidencia(ana, Ene31 + 1, Plus, 50); // after the period
        ActualizaIncidencia(bea, Ene1 + 5, Plus, 3);   // Saturday: a weekly rest day
        ActualizaIncidencia(bea, Ene1 + 7, Plus, 1.5f);
        ActualizaIncidencia(dani, Ene1 + 1, Plus, 50); // not on the staff in the period
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        glbOpciones.MostrarNombre = false;
        Fechas::VaciarCachesFestivos();
        // Called once the employees and types are stored; EmpresaSinTipos likewise calls
        // NuevaColIncid again after its DELETE, before it builds the window.
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
    }
    // The default locale is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    EstadInci::Resultado calcular(int desde = Ene1, int hasta = Ene31) {
        return EstadInci::Calcular(glbConexion, Plus, desde, hasta, false,
                                   [](int id) { return BaseDatos::BuscaApodoONombre(id); });
    }
    // Reads the cells as displayed text, so rounding and decimal commas are checked along with the
    // values.
    static QStringList fila(const ModeloEstadInci& m, int f) {
        QStringList r;
        for (int c = 0; c < m.columnCount(); ++c)
            r << m.texto(f, c);
        return r;
    }
    static QStringList columna(const ModeloEstadInci& m, int c) {
        QStringList r;
        for (int f = 0; f < m.rowCount(); ++f)
            r << m.texto(f, c);
        return r;
    }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0, cris = 0, dani = 0, eva = 0, fede = 0;
};

// The employees of the period with their totals, the zero row, the average
// per calendar day, holidays, and the totals row.
TEST_F(EstadInciTest, FilasYTotales) {
    EstadInci::Resultado r = calcular();
    ASSERT_EQ(r.estado, EstadInci::Resultado::Lleno);
    ModeloEstadInci m;
    m.poner(std::move(r.filas));
    // Four employees, the blank row at index 4 and the totals row at index 5.
    ASSERT_EQ(m.rowCount(), 6);
    // 4 + 6 = 10 over two days; the average divides by all 31 days of the period, not by the two
    // with entries: 10 / 31 = 0,323.
    EXPECT_EQ(fila(m, 0), QStringList({"Ana", "2", "0", "10", "10", "0", "0,323", "6"}));
    // Saturday's 3 goes to the holiday columns and Monday's 1,5 to the working ones; 4,5 / 31 =
    // 0,145.
    EXPECT_EQ(fila(m, 1), QStringList({"Bea", "2", "1", "4,5", "1,5", "3", "0,145", "3"}));
    EXPECT_EQ(fila(m, 2), QStringList({"Cris", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(fila(m, 3), QStringList({"Eva", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(fila(m, 4), QStringList({" ", "", "", "", "", "", "", ""}));
    // Days and amounts are added up, but the last column is the highest day of anyone, 6, and not
    // 6 + 3. The average is 14,5 / 31 = 0,468.
    EXPECT_EQ(fila(m, 5), QStringList({"TOTALES", "4", "1", "14,5", "11,5", "3", "0,468", "6"}));
    EXPECT_EQ(m.data(m.index(2, 0), ModeloEstadInci::RolEmpleado).toInt(), cris);
    // Only employee rows carry an id; code that reads this role has to cope with an invalid value
    // on the totals row.
    EXPECT_FALSE(m.data(m.index(5, 0), ModeloEstadInci::RolEmpleado).isValid());
    // The totals row is bold but for its last value.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m.data(m.index(5, c), Qt::FontRole).value<QFont>().bold(), c != 7) << c;
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
}

// Sorting alternates one numeric direction across value columns, flips the
// list's direction for names, and always leaves the blank and totals rows last.
TEST_F(EstadInciTest, OrdenarDejaLosTotalesAlFinal) {
    ModeloEstadInci m;
    m.poner(calcular().filas);
    // The first numeric sort is ascending (0, 0, 4,5, 10); the next one, although on another
    // column, is descending.
    m.ordenarColumna(ModeloEstadInci::Total);
    EXPECT_EQ(columna(m, 0), QStringList({"Cris", "Eva", "Bea", "Ana", " ", "TOTALES"}));
    m.ordenarColumna(ModeloEstadInci::Dias);
    EXPECT_EQ(columna(m, 1), QStringList({"2", "2", "0", "0", "", "4"}));
    m.ordenarColumna(ModeloEstadInci::Empleado);
    EXPECT_EQ(columna(m, 0), QStringList({"Ana", "Bea", "Cris", "Eva", " ", "TOTALES"}));
    m.ordenarColumna(ModeloEstadInci::Empleado);
    EXPECT_EQ(columna(m, 0), QStringList({"Eva", "Cris", "Bea", "Ana", " ", "TOTALES"}));
    EXPECT_EQ(fila(m, 5), QStringList({"TOTALES", "4", "1", "14,5", "11,5", "3", "0,468", "6"}));
    ModeloEstadInci vacio;
    vacio.ordenarColumna(ModeloEstadInci::Total);
    EXPECT_EQ(vacio.rowCount(), 0) << "an empty list stays empty";
}

// Periods with nobody on the staff, a failed count, and the validation.
TEST_F(EstadInciTest, PeriodoSinEmpleadosYFallo) {
    // The earliest joining date is Ene1 - 200, so nobody is employed this far back; that is a
    // state of its own, separate from a failure.
    EXPECT_EQ(calcular(Ene1 - 5000, Ene1 - 4000).estado, EstadInci::Resultado::SinEmpleados);
    // Takes away the table the amounts are stored in, which makes the count fail.
    glbConexion.exec("ALTER TABLE Incidencias RENAME TO Otra");
    const EstadInci::Resultado r = calcular();
    EXPECT_EQ(r.estado, EstadInci::Resultado::Fallo);
    EXPECT_TRUE(r.filas.empty()) << "no rows of zeros that read as figures";
    EXPECT_FALSE(r.descripcionError.isEmpty());

    // 0 means valid, and a single day is a valid period; 1 is a missing start and 2 an end before
    // the start.
    EXPECT_EQ(EstadInci::Validado(Ene1, Ene31), 0);
    EXPECT_EQ(EstadInci::Validado(Ene1, Ene1), 0);
    EXPECT_EQ(EstadInci::Validado(std::nullopt, Ene31), 1);
    EXPECT_EQ(EstadInci::Validado(Ene31, Ene1), 2);
    // The results fit position / (count - 1): 2 / 4 gives 50 and 4 / 4 gives 100. With a count of
    // 1 that divisor would be zero, and 0 is expected.
    EXPECT_EQ(EstadInci::Porcentaje(0, 1), 0);
    EXPECT_EQ(EstadInci::Porcentaje(2, 5), 50);
    EXPECT_EQ(EstadInci::Porcentaje(4, 5), 100);
}

// The texts handed to the list printer and to the two exporters.
TEST_F(EstadInciTest, ContenidoDeImpresionYExportaciones) {
    ModeloEstadInci m;
    m.poner(calcular().filas);
    const ContenidoLista imp = SalidaEstadInci::Impresion(m, QStringLiteral("Plus"), Ene1, Ene31);
    EXPECT_EQ(imp.titulo, "Estadísticas del 01-ene-24 al 31-ene-24 en Tipo de Incidencia: \"Plus\"");
    EXPECT_EQ(imp.cabeceras, QStringList({"Empleado", "Días", "Días Fest", "Total", "Tot Lab",
                                          "Tot Fest", "Promedio", "Max dia"}));
    EXPECT_EQ(imp.anchos, QList<int>({2000, 600, 880, 900, 900, 900, 900, 900}));
    ASSERT_EQ(imp.filas.size(), 6);
    EXPECT_EQ(imp.filas.last().first(), "TOTALES");
    // Row indexes start at zero, so 5 is the totals row.
    EXPECT_EQ(imp.filasNegrita, QList<int>({5}));

    const ContenidoLista hoja = SalidaEstadInci::Hoja(m, QStringLiteral("Plus"), Ene1, Ene31);
    EXPECT_EQ(hoja.hoja, "Plus");
    EXPECT_EQ(hoja.titulo, "Estadisticas desde el 01-ene-24 al 31-ene-24 en: <Plus>");
    EXPECT_TRUE(hoja.bandaTotales);
    EXPECT_EQ(hoja.columnasEtiqueta, 1);
    EXPECT_EQ(hoja.filas, imp.filas);

    const ContenidoLista texto = SalidaEstadInci::Texto(m);
    EXPECT_TRUE(texto.titulo.isEmpty());
    EXPECT_EQ(texto.filas, imp.filas);
}

// The window: opens on the month of the first day shown with the first type
// in name order; a type click refills; an end before the start empties the
// list without a message; a failed count shows the error and an empty list.
TEST_F(EstadInciTest, Ventana) {
    // Set before the window is built, because its opening period comes from this day's month: 1
    // February is Ene1 + 31 and, 2024 being a leap year, the 29th is 28 days later.
    glbPrimerDia = Ene1 + 45; // 15 February 2024
    frmEstadInci w;
    EXPECT_EQ(w.desde(), Ene1 + 31);
    EXPECT_EQ(w.hasta(), Ene1 + 31 + 28);
    EXPECT_EQ(w.nombreTipoElegido(), "Alfa") << "first in name order, not id order";
    EXPECT_EQ(w.lblInci()->text(), "Alfa");
    EXPECT_TRUE(w.windowTitle().startsWith("Estadísticas Incidencias (01-feb-2024 al 29-feb-2024)"));

    w.ponerPeriodo(Ene1, Ene31);
    // The argument is the position in the name-ordered list, not the id: 0 is Alfa and 1 is Plus,
    // whose id is 7.
    w.elegirTipo(1);
    EXPECT_EQ(w.tipoElegido(), Plus);
    EXPECT_EQ(w.modelo().rowCount(), 6);
    EXPECT_EQ(w.modelo().texto(5, ModeloEstadInci::Total), "14,5");

    w.ponerPeriodo(Ene31, Ene1);
    EXPECT_EQ(w.modelo().rowCount(), 0);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    EXPECT_TRUE(w.windowTitle().contains("01-ene-2024 al 31-ene-2024")) << "caption keeps the last fill";

    glbConexion.exec("ALTER TABLE Incidencias RENAME TO Otra");
    // The period is valid again, so the empty list can only come from the failed count.
    w.ponerPeriodo(Ene1, Ene31);
    EXPECT_EQ(w.modelo().rowCount(), 0);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Excepción nº ")));
}

// A holiday dragged out of the holidays window and dropped on the list goes
// back to that window.
TEST_F(EstadInciTest, UnFestivoSoltadoVuelveASuVentana) {
    // Stands in for the holidays window and records which of the three drop handlers is called.
    struct Festivos : IDiasFestivos {
        QStringList llamadas;
        void DropDesdeCalMes() override { llamadas << "CalMes"; }
        void DropDesdeTV() override { llamadas << "TV"; }
        void DropDesdeListView() override { llamadas << "Lista"; }
    } festivos;
    ponerDiasFestivos(&festivos);
    frmEstadInci w;
    // The events keep only a pointer to this data, so it has to outlive both. The name inside,
    // "TV", is what selects DropDesdeTV.
    std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QStringLiteral("TV")));
    QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.ListView1()->viewport(), &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent suelta(QPointF(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.ListView1()->viewport(), &suelta);
    // The registered object is local to this test; left registered, the pointer would dangle once
    // the test returns.
    ponerDiasFestivos(nullptr);
    EXPECT_EQ(festivos.llamadas, QStringList({"TV"}));
}

// A company without incidence types: the window stays empty.
TEST_F(EstadInciTest, EmpresaSinTipos) {
    glbConexion.exec("DELETE FROM TipoIncidencia");
    Utilidades::NuevaColIncid();
    frmEstadInci w;
    EXPECT_EQ(w.ListIncis()->count(), 0);
    EXPECT_EQ(w.modelo().rowCount(), 0);
    // With no type to choose, the label and the title show these general texts in place of a type
    // name and dates.
    EXPECT_EQ(w.lblInci()->text(), "Incidencia");
    EXPECT_EQ(w.windowTitle(), "Estadísticas Incidencias - Intervalo");
}

} // namespace
