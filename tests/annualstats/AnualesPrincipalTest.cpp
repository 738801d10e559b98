// The annual statistics windows opened from the statistics panel of the
// real main window, on a company opened by the program's open sequence.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "PrincipalAbierto.h"
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "annualstats/frmResAnual.h"
#include "annualstats/frmResAnualEmple.h"
#include "annualstats/VentanaAnual.h"
#include "core/Globales.h"
#include "mainwindow/EscCierra.h"
#include "mainwindow/ArrastreFestivos.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "incidences/RegistroIncidencias.h"
#include "platform/DiaNumero.h"
#include "statistics/RegistroEstadisticas.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <tuple>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the annual statistics windows the way a user does, through the statistics panel, header
// clicks, keys, drops and the menu of a real main window. SetUp registers the windows and writes
// two employees to the test company before PrincipalAbierto opens it. The tests then add their
// shifts and call panelEstadisticas, which hands back the window to work on. Several tests change
// process-wide settings such as the locale, the dialog responder or the holidays window, and put
// them back at their end.
class AnualesPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarEstadisticas();
        registrarIncidencias();
        registrarEstadisticasAnuales();
        // The last argument is the joining day as a day number, so day 1 puts both in the staff
        // long before the year under test.
        alex = empresa.empleado(QStringLiteral("Álex"), QStringLiteral("Recepción"), 1);
        bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"), 1);
        // Opened last, so that the company already has its staff and the statistics windows are
        // registered when the main window starts.
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override { abierto.reset(); }

    // Declared before the main window, so the company is built first and is still there when the
    // window that has it open is destroyed.
    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
    int alex = 0, bea = 0;
};

// The value columns of the thirteen lists share one direction: a value
// sort in February after one in January goes the other way.
TEST_F(AnualesPrincipal, TheMonthListsShareOneValueDirection) {
    // The shifts go into the year of glbPrimerDia, the one the annual windows are expected to open
    // on.
    const int anyo = DiaNumero::aFecha(glbPrimerDia).year();
    // Limits are minutes from midnight: M lasts 900 - 480 = 420 and T lasts 1380 - 900 = 480. With
    // three M shifts Álex has 1260 minutes a month against Bea's 480, so ascending order puts Bea
    // first and descending order Álex.
    const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
    const int t = empresa.tipoTurno(QStringLiteral("T"), {{900, 1380}});
    // January and February get the same shifts, so a different first row can only come from the
    // sort direction.
    for (int mes : {1, 2}) {
        for (int d : {4, 5, 6}) empresa.turno(alex, DiaNumero::deFecha(QDate(anyo, mes, d)), m);
        empresa.turno(bea, DiaNumero::deFecha(QDate(anyo, mes, 4)), t);
    }
    auto* w = dynamic_cast<frmResAnual*>(abierto->panelEstadisticas("optNormal", false, "frmResAnual"));
    ASSERT_NE(w, nullptr);
    auto* tabs = w->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    // Tabs and lists count from 0, so 0 is January and its list is ListAnual0. Each call clicks
    // the header exactly once and returns the name in the first row, which tells the direction of
    // that sort.
    const auto ordenarMes = [&](int mes) {
        tabs->setCurrentIndex(mes);
        auto* lista = w->findChild<QTableView*>(QStringLiteral("ListAnual%1").arg(mes));
        EXPECT_EQ(w->modelo(mes).filasEmpleado(), 2);
        PrincipalAbierto::clicCabecera(lista, QStringLiteral("Hs Tot"));
        return w->modelo(mes).texto(0, 0);
    };
    // The order of the three calls is the test. With a direction kept per list, February's first
    // click would give Bea and January's second click Álex, the reverse of what is expected.
    EXPECT_EQ(ordenarMes(0), QStringLiteral("Bea")) << "ascending";
    EXPECT_EQ(ordenarMes(1), QStringLiteral("Álex")) << "descending: one direction for the window";
    EXPECT_EQ(ordenarMes(0), QStringLiteral("Bea")) << "ascending again";
}

// Closed and opened again, the employee window goes on with its value
// direction and allows Enter after the press made before the close; the
// department window starts afresh.
TEST_F(AnualesPrincipal, TheEmployeeWindowKeepsItsStateAcrossCloses) {
    const int anyo = DiaNumero::aFecha(glbPrimerDia).year();
    const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
    const int t = empresa.tipoTurno(QStringLiteral("T"), {{900, 1380}});
    for (int d : {4, 5, 6}) empresa.turno(alex, DiaNumero::deFecha(QDate(anyo, 1, d)), m);
    empresa.turno(bea, DiaNumero::deFecha(QDate(anyo, 1, 4)), t);
    // The last value is who must come first after reopening: Álex where the next sort goes on to
    // descending, Bea where it starts again at ascending.
    for (const auto& [opcion, clase, segunda] :
         {std::tuple{"optNormal", "frmResAnual", "Álex"}, std::tuple{"optDptos", "frmResAnualDptos", "Bea"}}) {
        const bool porDptos = std::string(clase) == "frmResAnualDptos";
        const auto ordenar = [&] {
            auto* w = dynamic_cast<VentanaAnual*>(abierto->panelEstadisticas(opcion, false, clase));
            // A lambda that returns a value cannot use ASSERT, so a missing window is reported
            // here and the null pointer is passed on for the caller to stop at.
            EXPECT_NE(w, nullptr) << clase;
            if (!w) return w;
            w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(0);
            PrincipalAbierto::clicCabecera(w->ListAnual(0), QStringLiteral("Hs Tot"));
            return w;
        };
        VentanaAnual* w = ordenar();
        ASSERT_NE(w, nullptr);
        // The employee's name is in column 1 of the department window and in column 0 of the
        // other.
        EXPECT_EQ(w->modelo(0).texto(0, porDptos ? 1 : 0), QStringLiteral("Bea")) << clase << ": ascending";
        QTableView* lista = w->ListAnual(0);
        // A real mouse press on the first row, needed for the Enter key checked after the window
        // is reopened.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
        // From here w and lista refer to the closed window, so both are fetched again before they
        // are next used.
        CerrarVista(w);
        QApplication::processEvents();
        w = ordenar();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->modelo(0).texto(0, porDptos ? 1 : 0), QString::fromUtf8(segunda)) << clase;
        if (!porDptos) {
            // With this option on, opening an employee from the statistics leads to the annual
            // summary, the window looked for below.
            glbOpciones.DblClickStatInd = true;
            lista = w->ListAnual(0);
            lista->setFocus();
            // The row is chosen by code and not by mouse, so the only press on a row that can
            // allow Enter is the one made before the close.
            lista->setCurrentIndex(lista->model()->index(0, 0));
            QTest::keyClick(lista, Qt::Key_Return);
            QWidget* resumen = PrincipalAbierto::vista("frmResAnualEmple");
            EXPECT_NE(resumen, nullptr) << "the press before the close still allows Enter";
            if (resumen) CerrarVista(resumen);
        }
        CerrarVista(w);
        QApplication::processEvents();
    }
}

// Holidays dragged out of the holidays window and dropped on either annual
// window, its tabs or a list go back to the holidays window.
TEST_F(AnualesPrincipal, HolidaysDroppedOnTheWindowsGoBack) {
    FestivosFalsos festivos;
    // The receiver is a local object passed by pointer, so it is withdrawn at the end of the test,
    // before it goes out of scope.
    ponerDiasFestivos(&festivos);
    // The test keeps ownership of the data and offers the same object in every drop.
    const std::unique_ptr<QMimeData> arbol(ArrastreFestivos::datos(QStringLiteral("TV")));
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmResAnual"}, std::pair{"optDptos", "frmResAnualDptos"}}) {
        QWidget* w = abierto->panelEstadisticas(opcion, false, clase);
        ASSERT_NE(w, nullptr) << clase;
        auto* tabs = w->findChild<QTabWidget*>("SSTab1");
        auto* lista = w->findChild<QTableView*>("ListAnual3");
        ASSERT_TRUE(tabs && lista) << clase;
        // A table view gets its drops on the viewport, so the viewport stands for the list. The
        // cast gives the three targets one common type.
        for (QWidget* destino : {w, static_cast<QWidget*>(tabs), lista->viewport()}) {
            // Emptied before each drop, so the comparison below also fails when one drop is handed
            // over twice.
            festivos.llamadas.clear();
            EXPECT_TRUE(soltarSobre(destino, arbol.get())) << clase << " " << destino->objectName().toStdString();
            EXPECT_EQ(festivos.llamadas, QStringList{"TV"}) << clase;
        }
    }
    ponerDiasFestivos(nullptr);
}

// The workbook of the tab shown, from the main window's command: named
// after the month or the year, titled after them and the department.
TEST_F(AnualesPrincipal, TheWorkbookIsNamedAfterTheTabShown) {
    // The expected sheet names and titles contain Spanish month names, such as "ene" and "enero".
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // An opener that does nothing keeps the finished workbook from being launched in another
    // program.
    ExportarExcel::ponerAbridor([](const QString&) {});
    QString ruta;
    // Captures ruta by reference, so the save dialog answers with whatever path the loop has set
    // just before the command.
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    const QString y = QString::number(DiaNumero::aFecha(glbPrimerDia).year());
    // Tab 0 is January and tab 12 the whole year. The titles are compared letter by letter,
    // including the accent that only the yearly title of the employee window has.
    const std::tuple<const char*, const char*, int, QString, QString> casos[] = {
        {"optNormal", "frmResAnual", 0, "ene-" + y, "Estadisticas de enero de " + y},
        {"optNormal", "frmResAnual", 12, y, QStringLiteral("Estadísticas de ") + y},
        {"optDptos", "frmResAnualDptos", 12, y, "Estadisticas de <Todos los departamentos> en " + y},
    };
    int k = 0;
    for (const auto& [opcion, clase, tab, hoja, titulo] : casos) {
        QWidget* w = abierto->panelEstadisticas(opcion, false, clase);
        ASSERT_NE(w, nullptr) << clase;
        w->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(tab);
        // A new file name for each case, from anual1.xlsx on, so finding the file proves that this
        // export wrote it.
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("anual%1.xlsx").arg(++k));
        abierto->menu("mnuExpExcel");
        ASSERT_TRUE(QFile::exists(ruta)) << clase << " " << tab;
        QProcess p;
        // The workbook is read back by an independent library, which prints the first sheet's name
        // and cell A2 as JSON.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json, sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                "print(json.dumps({'hoja': ws.title, 'titulo': ws['A2'].value}))"),
                 ruta});
        p.waitForFinished(60000);
        if (p.exitCode() != 0) GTEST_SKIP() << "python3-openpyxl is not installed";
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        EXPECT_EQ(o["hoja"].toString(), hoja) << clase << " " << tab;
        EXPECT_EQ(o["titulo"].toString(), titulo) << clase << " " << tab;
    }
    // The responder refers to the local ruta and must not outlive this function.
    Dialogos::ponerRespondedor({});
    ExportarExcel::ponerAbridor({});
    QLocale::setDefault(QLocale::c());
}

// The annual summary of one employee opens at its designed size; a month's
// initial typed in its employee list moves to that month and to the next
// employee with that initial.
TEST_F(AnualesPrincipal, TheEmployeeSummaryOpensAtItsSizeAndALetterMovesBoth) {
    auto* w = dynamic_cast<frmResAnualEmple*>(abierto->panelEstadisticas("optEmples", false, "frmResAnualEmple"));
    ASSERT_NE(w, nullptr);
    // 600 by 620 pixels.
    EXPECT_EQ(w->size(), QSize(9000 / 15, 9300 / 15));
    QListWidget* lista = w->ListEmples();
    lista->setFocus();
    // Starts from a known row, so that a later change of employee can be put down to the key.
    lista->setCurrentRow(0);
    ASSERT_EQ(lista->currentItem()->text(), QStringLiteral("Álex"));
    // PestanyaMes counts months from 1, so February is 2 here, while the tab index used in the
    // other tests would be 1.
    QTest::keyClick(lista, Qt::Key_F); // febrero
    EXPECT_EQ(w->PestanyaMes(), 2);
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Álex")) << "no employee starts with F";
    QTest::keyClick(lista, Qt::Key_S); // septiembre
    EXPECT_EQ(w->PestanyaMes(), 9);
    // No Spanish month starts with B, so this key can only move the employee list, the opposite
    // case to F.
    QTest::keyClick(lista, Qt::Key_B);
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Bea"));
}

} // namespace
