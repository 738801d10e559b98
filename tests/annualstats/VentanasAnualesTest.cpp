/*
 * Checks the two annual statistics windows from the selector dialog through to their tables,
 * titles, printout and text export. The fixture fills a small company database and a set of
 * globals, then abrir() accepts the dialog and fetches the window it opened from the registry.
 * Globals, locale, dialog responder and recorded messages outlive a single test, so SetUp sets
 * what the tests depend on and TearDown drops the responder and locale. The expected figures
 * follow from the data: eight hours a month per employee, hence 96 a year and 192 for both.
 */
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "annualstats/frmResAnual.h"
#include "annualstats/frmResAnualDptos.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "statistics/RegistroEstadisticas.h"
#include "statistics/frmPanelStats.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

int diaVentana(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// Two employees working through 2024: Ana a night on the 1st of every month
// (480 minutes, 21:00-06:00 night), Bea a split shift on the 2nd, its first
// range in Sala.
class VentanasAnualesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        glbOpciones = TipoOpciones{};
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        // Minutes from midnight: 1260 is 21:00 and 360 is 06:00, so the range wraps past midnight.
        // The night shift below, 1320 to 360, lies wholly inside it, while Bea's day shift has no
        // night minutes.
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        glbAnchoResAnual = glbAltoResAnual = 0;
        glbUltimoDpto = QStringLiteral("Todos");
        glbNombreEmpresa = QStringLiteral("Empresa Anual");
        Fechas::FestivosAMatriz();
        const int ana = empresa.empleado("Ana", {}, diaVentana(2020, 1, 1));
        const int bea = empresa.empleado("Bea", {}, diaVentana(2020, 1, 1));
        const int noche = empresa.tipoTurno("N", {{1320, 360}});
        const int partido = empresa.tipoTurno("P", {{480, 720}, {780, 1020}});
        // Ordering by start puts 480-720 first, so the single row read is Bea's morning range. Her
        // afternoon, 780-1020, never gets a department.
        Statement s = db.prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        s.bindAll(partido);
        ASSERT_TRUE(s.step());
        const int tramo = s.getInt(0);
        for (int m = 1; m <= 12; ++m) {
            empresa.turno(ana, diaVentana(2024, m, 1), noche);
            const int t = empresa.turno(bea, diaVentana(2024, m, 2), partido);
            db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, 'Sala')")
                .bindAll(t, tramo)
                .exec();
        }
        // These two calls come after the employees and shifts have been inserted, so they work on
        // the complete data.
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        // A day in the middle of the year: the windows are still expected to show the whole of
        // 2024.
        glbPrimerDia = diaVentana(2024, 3, 1);
        registrarEstadisticas();
        registrarEstadisticasAnuales();
    }
    // A responder can capture locals of the test that installed it, so it must not survive into
    // the next test.
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        QLocale::setDefault(QLocale::c());
    }

    // Opens a window the way a user does: the globals preselect the statistic and turn the
    // interval off before the dialog is built, and OK does the rest. The dialog is destroyed
    // before the lookup. The result is null when no window is registered under V::Clase or it has
    // another type, so callers assert it first.
    template <typename V>
    V* abrir(const char* tipo) {
        glbPanelStatsTipo = QString::fromLatin1(tipo);
        glbPanelStatIntervalo = false;
        {
            frmPanelStats dlg;
            dlg.cmdOK_Click();
        }
        auto* v = dynamic_cast<V*>(RegistroVistas::instancia().buscar(QString::fromLatin1(V::Clase)));
        if (v) QApplication::processEvents();
        return v;
    }

    EmpresaPrueba empresa;
};

// "Turnos" with "Anual" opens the annual window on the year shown, on the
// year tab; each month holds its shifts and the year their sum; the arrows
// change the year; a failed count empties the lists and says so.
TEST_F(VentanasAnualesTest, EmpleadosDesdeElSelector) {
    auto* w = abrir<frmResAnual>("Normal");
    ASSERT_TRUE(w);
    // Twelve month tabs, 0 to 11, plus the year at index 12; modelo() takes the same indexes.
    EXPECT_EQ(w->SSTab1()->count(), 13);
    EXPECT_EQ(w->SSTab1()->currentIndex(), 12);
    EXPECT_EQ(w->SSTab1()->tabText(12), "TOTAL");
    EXPECT_EQ(w->windowTitle(), "Estadísticas Anuales - Totales 2024");
    ModeloEstadisticas& anyo = w->modelo(12);
    ASSERT_EQ(anyo.rowCount(), 4) << "Ana, Bea, blank, TOTALES";
    EXPECT_EQ(anyo.texto(0, 0), "Ana");
    EXPECT_EQ(anyo.texto(0, 1), "12");
    // Twelve shifts of 480 minutes make 5760 minutes, that is 96 hours.
    EXPECT_EQ(anyo.texto(0, 8), "96");
    EXPECT_EQ(anyo.texto(1, 8), "96");
    EXPECT_EQ(anyo.texto(3, 0), "TOTALES");
    EXPECT_EQ(anyo.texto(3, 8), "192");
    EXPECT_EQ(anyo.cabeceras().at(7), "Huecos");
    EXPECT_EQ(w->modelo(1).cabeceras().at(7), "Vacíos");
    EXPECT_EQ(w->modelo(1).texto(0, 8), "8");
    EXPECT_EQ(w->modelo(1).texto(0, 7), "28") << "29 days of February 2024, one worked";
    // Numeric sort ("Hs Noct", ascending first) keeps the totals last.
    anyo.ordenarColumna(10);
    // Bea has no night hours and Ana has 96, so ascending order swaps the two employees.
    EXPECT_EQ(anyo.texto(0, 0), "Bea");
    EXPECT_EQ(anyo.texto(3, 0), "TOTALES");
    w->SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(w->windowTitle(), "Estadísticas Anuales - febrero del 2024");

    // Both employees start on 1 January 2020. An empty year leaves no rows at all, not even the
    // totals, and going forward five years has to bring the four rows back.
    w->cambiarAnyo(-5); // 2019: nobody active yet
    EXPECT_TRUE(Respuestas::instancia().contiene("No existe ningún empleado en activo en 2019"));
    EXPECT_EQ(w->modelo(12).rowCount(), 0);
    w->cambiarAnyo(5);
    EXPECT_EQ(w->modelo(12).rowCount(), 4);
    // Renaming the table makes queries on Tramos fail, which forces the error path of
    // RellenaListas().
    glbConexion.exec("ALTER TABLE Tramos RENAME TO Otra");
    w->RellenaListas();
    EXPECT_TRUE(Respuestas::instancia().contiene(
        "Ocurrió una excepción durante el proceso. Los resultados podrían no ser correctos."));
    EXPECT_EQ(w->modelo(12).rowCount(), 0);
    w->close();
}

// "Departamentos trabajados" with "Anual": per department and employee,
// the chooser limits to one department, the year table sums the months.
TEST_F(VentanasAnualesTest, DepartamentosDesdeElSelector) {
    auto* w = abrir<frmResAnualDptos>("Dptos");
    ASSERT_TRUE(w);
    ModeloEstadisticas& anyo = w->modelo(12);
    ASSERT_EQ(anyo.filasEmpleado(), 3) << "Ana unassigned, Bea unassigned, Bea in Sala";
    EXPECT_EQ(anyo.texto(0, 0), "? (no asignado)");
    EXPECT_EQ(anyo.texto(0, 1), "Ana");
    EXPECT_EQ(anyo.texto(2, 0), "Sala");
    // Twelve mornings of four hours. Bea's other 48 hours stay in her unassigned row, so 96 + 48 +
    // 48 gives the 192 checked below.
    EXPECT_EQ(anyo.texto(2, 5), "48");
    EXPECT_EQ(anyo.texto(anyo.rowCount() - 1, 5), "192") << "the same total as per employee";
    const int sala = w->Combo2()->findText("Sala");
    // findText() gives -1 when the text is absent, and index 0 must be some other entry than Sala.
    ASSERT_GT(sala, 0);
    w->Combo2()->setCurrentIndex(sala);
    EXPECT_EQ(w->modelo(12).filasEmpleado(), 1);
    EXPECT_EQ(w->windowTitle(), "Estadísticas anuales - Sala - Totales 2024");
    w->cambiarDpto(1);
    w->close();
    // All departments are remembered as "Todos".
    EXPECT_EQ(glbUltimoDpto, "Todos");
}

// The printout of the shown tab (title, rows, totals) and the text export of
// its list (UTF-16 with its mark, tab-separated).
TEST_F(VentanasAnualesTest, ImpresionYExportacion) {
    auto* w = abrir<frmResAnual>("Normal");
    ASSERT_TRUE(w);
    w->SSTab1()->setCurrentIndex(0);
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    // Orientation is set before Geometria() is read, since the page object takes its size on
    // construction.
    ImpresoraActual::setOrientation(2); // twelve columns: landscape
    DestinoPaginas d(ImpresoraActual::Geometria());
    d.setFontSize(8.25);
    // The global print target points at a local object, so it is cleared again as soon as printing
    // ends.
    Imprimir::ponerImpresion(&d);
    w->imprimir(d);
    Imprimir::ponerImpresion(nullptr);
    ASSERT_EQ(d.paginas().size(), 1u);
    const QStringList t = d.textos(0);
    // January totals: 30 empty days for each of two employees give 60, and two eight-hour shifts
    // give 16.
    for (const char* s : {"Estadísticas de enero del 2024", "Empleado", "Vacíos", "Ana", "Bea",
                          "TOTALES", "60", "16"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join('|').toStdString();

    const QString ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("anual.txt"));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    glbOpciones.ExportCabeceras = true;
    glbOpciones.ExportReadable = false;
    ASSERT_TRUE(w->exportarTexto());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2)));
    // Skips the two bytes of the mark; the remaining bytes divided by two give the number of
    // UTF-16 units.
    const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                             (bytes.size() - 2) / 2);
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    // Header, Ana, Bea, the blank row and TOTALES make five lines at least.
    ASSERT_GE(lineas.size(), 5);
    EXPECT_TRUE(lineas[0].startsWith("Empleado\tDias\tFestiv\t")) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].startsWith("Ana\t1\t")) << lineas[1].toStdString();
    EXPECT_TRUE(texto.contains("TOTALES\t2\t")) << texto.toStdString();
    w->close();
}

} // namespace
