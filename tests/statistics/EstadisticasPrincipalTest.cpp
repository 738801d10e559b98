// The statistics windows opened from the statistics panel of the real main
// window, on a company opened by the program's open sequence.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "core/FechasFestivos.h"
#include "core/UtilidadesVentanas.h"
#include "incidences/RegistroIncidencias.h"
#include "mainwindow/EscCierra.h"
#include "mainwindow/SelectorPeriodo.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "statistics/ModeloEstadisticas.h"
#include "statistics/RegistroEstadisticas.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "printing/ExportarExcel.h"
#include "statistics/VentanaEstadisticas.h"
#include "statistics/ctlResumenEmple.h"
#include "statistics/frmEstadisticas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMouseEvent>
#include <QProcess>
#include <QToolBar>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

int diaMarzo(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// Álex of Recepción works three mornings of March 2024, Bea one afternoon.
class EstadisticasPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        registrarEstadisticas();
        registrarIncidencias();
        const int alta = diaMarzo(2023, 1, 1);
        const int alex = empresa.empleado(QStringLiteral("Álex"), QStringLiteral("Recepción"), alta);
        const int bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Cocina"), alta);
        const int m = empresa.tipoTurno(QStringLiteral("M"), {{480, 900}});
        const int t = empresa.tipoTurno(QStringLiteral("T"), {{900, 1380}});
        for (int d : {4, 5, 6}) empresa.turno(alex, diaMarzo(2024, 3, d), m);
        empresa.turno(bea, diaMarzo(2024, 3, 4), t);
        abierto = std::make_unique<PrincipalAbierto>(empresa.ruta());
    }
    void TearDown() override { abierto.reset(); }

    QWidget* abrir(const char* opcion, const char* clase) { return abierto->panelEstadisticas(opcion, true, clase); }
    static void teclaEsc() {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Escape);
        QApplication::processEvents();
    }
    static void clicCabecera(QTableView* lista, const QString& titulo) {
        PrincipalAbierto::clicCabecera(lista, titulo);
    }

    EmpresaPrueba empresa;
    std::unique_ptr<PrincipalAbierto> abierto;
};

// The period calendars of the three statistics windows: grey cells, the
// holidays and weekly rest days with their cell in pure red.
TEST_F(EstadisticasPrincipal, ThePeriodCalendarsPaintHolidayCellsRed) {
    int festivo = 0, laborable = 0;
    for (int d = 31; d >= 1; --d) (Fechas::EsFestivo(diaMarzo(2024, 3, d)) ? festivo : laborable) = d;
    ASSERT_TRUE(festivo && laborable);
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optDptos", "frmEstadisticasDpto"},
                                        std::pair{"optEmples", "frmEstadEmple"}}) {
        QWidget* w = abrir(opcion, clase);
        ASSERT_NE(w, nullptr) << clase;
        auto* selector = w->findChild<SelectorPeriodo*>();
        ASSERT_NE(selector, nullptr) << clase;
        selector->ponerPeriodo(diaMarzo(2024, 3, 1), diaMarzo(2024, 3, 31));
        for (const bool inicio : {true, false}) {
            selector->abrirCalendario(inicio);
            CalendarioMes* cal = selector->calendario(inicio);
            ASSERT_TRUE(cal->isVisible()) << clase;
            EXPECT_EQ(cal->Mes(), 3);
            EXPECT_EQ(cal->ColorFondo(), QColor(0xE2, 0xE2, 0xE2)) << clase;
            EXPECT_EQ(cal->ColorCelda(festivo), QColor(255, 0, 0)) << clase << " " << festivo;
            EXPECT_EQ(cal->ColorCelda(laborable), QColor(0xE2, 0xE2, 0xE2)) << clase << " " << laborable;
            cal->setMes(4); // the next month is painted as it comes
            for (int d = 1; d <= 30; ++d)
                EXPECT_EQ(cal->ColorCelda(d) == QColor(255, 0, 0), Fechas::EsFestivo(diaMarzo(2024, 4, d))) << d;
            selector->ocultarCalendarios();
        }
    }
}

// Esc in an open period calendar closes the calendar only; the next Esc
// closes the window. Every window that carries the period selector.
TEST_F(EstadisticasPrincipal, EscInAnOpenCalendarClosesOnlyTheCalendar) {
    ASSERT_EQ(abierto->resultado(), SecuenciaApertura::Resultado::Completa);
    const std::pair<const char*, const char*> ventanas[] = {
        {"optNormal", "frmEstadisticas"},
        {"optDptos", "frmEstadisticasDpto"},
        {"optIncis", "frmEstadInci"},
        {"optEmples", "frmEstadEmple"},
    };
    for (const auto& [opcion, clase] : ventanas) {
        QWidget* w = abrir(opcion, clase);
        ASSERT_NE(w, nullptr) << clase;
        auto* selector = w->findChild<SelectorPeriodo*>();
        ASSERT_NE(selector, nullptr) << clase;
        for (bool inicio : {false, true}) {
            QTest::mouseClick(selector->findChild<QToolButton*>(inicio ? "CmdDesde" : "CmdHasta"), Qt::LeftButton);
            ASSERT_TRUE(selector->calendario(inicio)->isVisible()) << clase;
            teclaEsc();
            EXPECT_FALSE(selector->calendario(inicio)->isVisible()) << clase;
            ASSERT_EQ(PrincipalAbierto::vista(clase), w) << clase << ": Esc closed the window";
        }
        QApplication::setActiveWindow(&abierto->principal()); // the closed calendar held the activation
        w->setFocus();
        teclaEsc();
        EXPECT_EQ(PrincipalAbierto::vista(clase), nullptr) << clase << ": Esc outside a popup closes it";
    }
}

// The pointer over the window's own surface closes an open calendar above
// the boxes or below the calendar's band, not within it.
TEST_F(EstadisticasPrincipal, TheCalendarClosesWhenThePointerLeavesItsBand) {
    QWidget* w = abrir("optNormal", "frmEstadisticas");
    ASSERT_NE(w, nullptr);
    auto* selector = w->findChild<SelectorPeriodo*>();
    CalendarioMes* cal = selector->calendario(true);
    const int x = w->width() - 3;
    const auto mover = [&](int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(0, 0), QPointF(w->mapToGlobal(QPoint(x, y))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cal, &e);
    };
    // A point of the window's bare surface in a range of heights.
    const auto superficie = [&](int desde, int hasta) {
        for (int y = desde; y < hasta; ++y)
            if (!w->childAt(x, y)) return y;
        return -1;
    };
    selector->abrirCalendario(true);
    ASSERT_TRUE(cal->isVisible());
    const int fondo = w->mapFromGlobal(cal->geometry().bottomLeft()).y();
    const int cajas = selector->findChild<QLineEdit*>("TextDesde")->mapTo(w, QPoint(0, 0)).y();
    const int dentro = superficie(fondo + 1, fondo + 6);
    const int debajo = superficie(fondo + 8, w->height());
    const int encima = superficie(0, cajas);
    ASSERT_TRUE(dentro >= 0 && debajo >= 0 && encima >= 0) << dentro << " " << debajo << " " << encima;
    mover(dentro); // within 90 twips under the calendar
    EXPECT_TRUE(cal->isVisible());
    mover(debajo);
    EXPECT_FALSE(cal->isVisible()) << "below the band";
    selector->abrirCalendario(true);
    mover(encima);
    EXPECT_FALSE(cal->isVisible()) << "above the boxes";
}

// The summary's caption: the employee chosen and, unless it takes all, the
// department.
TEST_F(EstadisticasPrincipal, TheSummaryCaptionNamesTheEmployeeAndTheDepartment) {
    QWidget* w = abrir("optEmples", "frmEstadEmple");
    ASSERT_NE(w, nullptr);
    auto* emples = w->findChild<QListWidget*>("ListEmples");
    auto* dptos = w->findChild<QComboBox*>("CmbDptos");
    ASSERT_TRUE(emples && dptos);
    const auto elegirEmpleado = [&](const QString& apodo) {
        const auto it = emples->findItems(apodo, Qt::MatchExactly);
        ASSERT_EQ(it.size(), 1);
        emples->setCurrentItem(it.front());
        QTest::mouseClick(emples->viewport(), Qt::LeftButton, {}, emples->visualItemRect(it.front()).center());
        QApplication::processEvents();
    };
    elegirEmpleado(QStringLiteral("Álex"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estadísticas - Álex"));
    dptos->setCurrentIndex(dptos->findText(QStringLiteral("Recepción")));
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estadísticas - Álex - Dpto= Recepción"));
    elegirEmpleado(QStringLiteral("Bea"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estadísticas - Bea - Dpto= Recepción"));
    dptos->setCurrentIndex(dptos->findText(QStringLiteral("Todos los departamentos")));
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estadísticas - Bea"));
}

// A header click on an empty list sorts nothing and leaves the value
// direction: the first real value sort is still ascending.
TEST_F(EstadisticasPrincipal, AClickOnAnEmptyListKeepsTheSortDirection) {
    auto* w = dynamic_cast<frmEstadisticas*>(abrir("optNormal", "frmEstadisticas"));
    ASSERT_NE(w, nullptr);
    auto* lista = w->findChild<QTableView*>();
    ASSERT_NE(lista, nullptr);
    w->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
    w->selector()->elegir(false, diaMarzo(2024, 2, 1)); // before the start: the list empties
    ASSERT_EQ(w->modelo().rowCount(), 0);
    clicCabecera(lista, QStringLiteral("Hs Tot"));
    clicCabecera(lista, QStringLiteral("Empleado"));
    w->selector()->elegir(false, diaMarzo(2024, 3, 31));
    ASSERT_EQ(w->modelo().filasEmpleado(), 2);
    ASSERT_EQ(w->modelo().texto(0, 0), QStringLiteral("Álex"));
    clicCabecera(lista, QStringLiteral("Hs Tot"));
    EXPECT_EQ(w->modelo().texto(0, 0), QStringLiteral("Bea")) << "8 h before 24 h: ascending";
    clicCabecera(lista, QStringLiteral("Empleado"));
    EXPECT_EQ(w->modelo().texto(0, 0), QStringLiteral("Bea")) << "the text sort reverses the last direction";
}

// Enter on a list opens the employee of the current row only once a press
// has landed on a row; the statistics and the incidence statistics alike.
TEST_F(EstadisticasPrincipal, EnterOpensARowOnlyAfterAClickOnOne) {
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optIncis", "frmEstadInci"}}) {
        glbOpciones.DblClickStatInd = true;
        QWidget* w = abrir(opcion, clase);
        ASSERT_NE(w, nullptr) << clase;
        auto* lista = w->findChild<QTableView*>();
        ASSERT_NE(lista, nullptr) << clase;
        lista->setFocus();
        lista->setCurrentIndex(lista->model()->index(0, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(PrincipalAbierto::vista("frmEstadEmple"), nullptr) << clase << ": no row was clicked";
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
        QTest::keyClick(lista, Qt::Key_Return);
        QWidget* resumen = PrincipalAbierto::vista("frmEstadEmple");
        ASSERT_NE(resumen, nullptr) << clase;
        EXPECT_TRUE(resumen->windowTitle().startsWith(QStringLiteral("Estadísticas - Álex"))) << clase;
        CerrarVista(resumen);
        CerrarVista(w);
        QApplication::processEvents();
    }
}

} // namespace

template <class T> bool dentroDe(const QWidget* w) {
    for (const QObject* o = w->parent(); o; o = o->parent())
        if (qobject_cast<const T*>(o)) return true;
    return false;
}

// A typed character never moves a list of these windows to a row whose text
// starts with it: the next action would land on another employee or day.
TEST_F(EstadisticasPrincipal, NoListMovesByTypedText) {
    int probadas = 0;
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optDptos", "frmEstadisticasDpto"},
                                        std::pair{"optIncis", "frmEstadInci"}, std::pair{"optEmples", "frmEstadEmple"}}) {
        QWidget* w = abrir(opcion, clase);
        ASSERT_NE(w, nullptr) << clase;
        for (QAbstractItemView* vista : w->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = vista->model();
            // The calendars and drop-down lists of the period and name boxes
            // keep Qt's own keys.
            if (!m || m->rowCount() < 2 || qobject_cast<QHeaderView*>(vista) || vista->inherits("QCalendarView") ||
                dentroDe<CalendarioMes>(vista) || dentroDe<QComboBox>(vista))
                continue;
            const QString otra = m->index(1, 0).data().toString();
            if (otra.isEmpty()) continue;
            const QModelIndex desde = m->index(0, 0);
            vista->setCurrentIndex(desde);
            vista->keyboardSearch(otra.left(1));
            EXPECT_EQ(vista->currentIndex(), desde) << clase << " " << vista->metaObject()->className();
            ++probadas;
        }
    }
    EXPECT_GT(probadas, 0);
}

// A click on the bare surface of the statistics windows closes the calendars
// and clears the status bar.
TEST_F(EstadisticasPrincipal, AClickOnTheSurfaceClearsTheStatusBar) {
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optDptos", "frmEstadisticasDpto"}}) {
        QWidget* w = abrir(opcion, clase);
        ASSERT_NE(w, nullptr) << clase;
        auto* selector = w->findChild<SelectorPeriodo*>();
        QPoint vacio(-1, -1);
        for (int y = w->height() - 1; y >= 0 && vacio.x() < 0; --y)
            if (!w->childAt(w->width() - 3, y)) vacio = QPoint(w->width() - 3, y);
        ASSERT_GE(vacio.x(), 0) << clase;
        Utilidades::PonerTextoStatusBar(QStringLiteral("Texto de otra orden"));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, vacio);
        EXPECT_EQ(abierto->principal().StatusBar1()->currentMessage(), QString()) << clase;
        EXPECT_FALSE(selector->calendario(true)->isVisible()) << clase;
        Utilidades::PonerTextoStatusBar(QStringLiteral("Texto de otra orden"));
        QTest::mouseClick(selector->findChild<QLineEdit*>("TextDesde"), Qt::LeftButton);
        EXPECT_EQ(abierto->principal().StatusBar1()->currentMessage(), QStringLiteral("Texto de otra orden")) << clase;
        selector->ocultarCalendarios();
    }
}

namespace {

// The sheet's name, the title (A2) and the first cell of the last row of a
// workbook, read back by openpyxl; empty when python3-openpyxl is missing.
QJsonObject leerLibro(const QString& ruta) {
    const char* lector = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({"hoja": ws.title, "titulo": ws["A2"].value, "ultima": ws.cell(ws.max_row, 1).value}))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(lector), ruta});
    p.waitForFinished(60000);
    if (p.exitCode() != 0) return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

class LibrosEstadisticas : public EstadisticasPrincipal {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        EstadisticasPrincipal::SetUp();
        ExportarExcel::ponerAbridor([](const QString&) {});
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    }
    void TearDown() override {
        EstadisticasPrincipal::TearDown();
        Dialogos::ponerRespondedor({});
        ExportarExcel::ponerAbridor({});
        QLocale::setDefault(QLocale::c());
    }
    QString ruta;
};

// The main window's workbook command on each statistics list: the sheet is
// named after the period, the title tells the period and, by department, the
// department chosen; the totals row closes the sheet.
TEST_F(LibrosEstadisticas, TheWorkbookOfAListIsNamedAfterItsPeriod) {
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"optNormal", "frmEstadisticas", "Estadísticas desde el 01-mar-24 al 31-mar-24"},
        {"optDptos", "frmEstadisticasDpto",
         "Estadísticas de <Todos los departamentos> desde el 01-mar-24 al 31-mar-24"},
    };
    for (const auto& [opcion, clase, titulo] : casos) {
        auto* w = dynamic_cast<VentanaEstadisticas*>(abrir(opcion, clase));
        ASSERT_NE(w, nullptr) << clase;
        w->selector()->ponerPeriodo(diaMarzo(2024, 3, 1), diaMarzo(2024, 3, 31));
        w->RellenarLista();
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QLatin1String(clase) + QStringLiteral(".xlsx"));
        abierto->menu("mnuExpExcel");
        ASSERT_TRUE(QFile::exists(ruta)) << clase << ": " << Respuestas::instancia().textos().join('|').toStdString();
        const QJsonObject o = leerLibro(ruta);
        if (o.isEmpty()) GTEST_SKIP() << "python3-openpyxl is not installed";
        EXPECT_EQ(o["hoja"].toString(), QStringLiteral("01mar-31mar")) << clase;
        EXPECT_EQ(o["titulo"].toString(), QString::fromUtf8(titulo)) << clase;
        EXPECT_EQ(o["ultima"].toString(), QStringLiteral("TOTALES")) << clase;
        CerrarVista(w);
        QApplication::processEvents();
    }
}

// The summary of one employee exports from its own tool bar only: the main
// window's commands answer as for a window without an export.
TEST_F(LibrosEstadisticas, TheMainMenuDoesNotExportTheSummary) {
    QWidget* w = abrir("optEmples", "frmEstadEmple");
    ASSERT_NE(w, nullptr);
    ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("resumen.xlsx"));
    Respuestas::instancia().limpiar();
    abierto->menu("mnuExpExcel");
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QStringLiteral("Ventana activa no exportable.")});
    EXPECT_FALSE(QFile::exists(ruta));
    Respuestas::instancia().limpiar();
    Respuestas::instancia().encolar(Msg::Cancel);
    abierto->menu("mnuExpTxtPpal");
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Este formulario no es exportable a texto.")));
    // Its own tool bar still writes the workbook.
    auto* barra = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(barra, nullptr);
    barra->findChild<QAction*>(QStringLiteral("ExpExcel"))->trigger();
    EXPECT_TRUE(QFile::exists(ruta));
}

// While one calendar is down, a press on the other side's box or button
// opens that side at once; a press on the open side's own button closes it.
TEST_F(EstadisticasPrincipal, TheOtherSideOpensAtOnce) {
    QWidget* w = abrir("optNormal", "frmEstadisticas");
    ASSERT_NE(w, nullptr);
    auto* selector = w->findChild<SelectorPeriodo*>();
    // A press where the pointer is over `destino` while calendar `abierto` holds the pointer.
    const auto pulsarSobre = [&](bool abierto, const char* destino) {
        auto* d = selector->findChild<QWidget*>(QLatin1String(destino));
        CalendarioMes* cal = selector->calendario(abierto);
        const QPointF global(d->mapToGlobal(d->rect().center()));
        QMouseEvent e(QEvent::MouseButtonPress, cal->mapFromGlobal(global), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cal, &e);
    };
    for (const char* otro : {"CmdHasta", "TextHasta"}) {
        selector->abrirCalendario(true);
        pulsarSobre(true, otro);
        EXPECT_FALSE(selector->calendario(true)->isVisible()) << otro;
        EXPECT_TRUE(selector->calendario(false)->isVisible()) << otro;
        pulsarSobre(false, "TextDesde");
        EXPECT_TRUE(selector->calendario(true)->isVisible()) << otro;
        EXPECT_FALSE(selector->calendario(false)->isVisible()) << otro;
        pulsarSobre(true, "CmdDesde");
        EXPECT_FALSE(selector->calendario(true)->isVisible()) << otro << ": its own button closes it";
    }
}

// A press outside an open calendar, on anything but the selector, closes
// the calendar and acts on what it fell on: a name in the employee list of
// the summary is chosen at once.
TEST_F(EstadisticasPrincipal, APressOutsideAnOpenCalendarActsWhereItFell) {
    QWidget* w = abrir("optEmples", "frmEstadEmple");
    ASSERT_NE(w, nullptr);
    auto* selector = w->findChild<SelectorPeriodo*>();
    auto* lista = w->findChild<QListWidget*>(QStringLiteral("ListEmples"));
    ASSERT_TRUE(selector && lista);
    ASSERT_EQ(lista->count(), 2);
    for (const auto& [fila, inicio] : {std::pair{1, true}, std::pair{0, false}}) {
        selector->abrirCalendario(inicio);
        CalendarioMes* cal = selector->calendario(inicio);
        ASSERT_TRUE(cal->isVisible());
        const QPointF global(lista->viewport()->mapToGlobal(lista->visualItemRect(lista->item(fila)).center()));
        ASSERT_FALSE(cal->geometry().contains(global.toPoint())) << fila << ": the name lies under the calendar";
        QMouseEvent e(QEvent::MouseButtonPress, cal->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(cal, &e);
        EXPECT_FALSE(cal->isVisible()) << fila;
        EXPECT_EQ(lista->currentRow(), fila) << "the press only closed the calendar";
    }
}

// The pointer coming over the department arrows closes an open calendar.
TEST_F(EstadisticasPrincipal, TheDepartmentArrowsCloseTheCalendars) {
    QWidget* w = abrir("optDptos", "frmEstadisticasDpto");
    ASSERT_NE(w, nullptr);
    auto* selector = w->findChild<SelectorPeriodo*>();
    for (const char* flecha : {"lblCambioDpto0", "lblCambioDpto1"}) {
        auto* f = w->findChild<QWidget*>(QLatin1String(flecha));
        ASSERT_NE(f, nullptr) << flecha;
        selector->abrirCalendario(false);
        CalendarioMes* cal = selector->calendario(false);
        ASSERT_TRUE(cal->isVisible());
        const QPointF global(f->mapToGlobal(f->rect().center()));
        QMouseEvent e(QEvent::MouseMove, cal->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(cal, &e);
        EXPECT_FALSE(cal->isVisible()) << flecha;
    }
}

// The department filter of the summary applies to its shifts tab only: it
// is off on an incidence tab and back on the shifts tab.
TEST_F(EstadisticasPrincipal, TheDepartmentFilterFollowsTheSummaryTab) {
    QWidget* w = abrir("optEmples", "frmEstadEmple");
    ASSERT_NE(w, nullptr);
    auto* ctl = w->findChild<ctlResumenEmple*>();
    auto* dptos = w->findChild<QComboBox*>(QStringLiteral("CmbDptos"));
    ASSERT_TRUE(ctl && dptos);
    ASSERT_GT(ctl->NumPestanyas(), 1) << "an incidence type";
    ctl->setCurPestanya(1);
    EXPECT_FALSE(dptos->isEnabled());
    ctl->setCurPestanya(0);
    EXPECT_TRUE(dptos->isEnabled());
}

} // namespace

// A period in which nobody is on the staff: the employee list keeps its rows
// and its caption; the department list empties, says why and keeps its
// caption too.
TEST_F(EstadisticasPrincipal, APeriodWithoutStaffKeepsTheCaption) {
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optDptos", "frmEstadisticasDpto"}}) {
        auto* w = dynamic_cast<VentanaEstadisticas*>(abrir(opcion, clase));
        ASSERT_NE(w, nullptr) << clase;
        w->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
        w->selector()->elegir(false, diaMarzo(2024, 3, 31));
        const int filas = w->modelo().rowCount();
        ASSERT_GT(w->modelo().filasEmpleado(), 0) << clase;
        const QString caption = w->windowTitle();
        Respuestas::instancia().limpiar();
        w->selector()->ponerFecha(true, diaMarzo(2022, 1, 1));
        w->selector()->elegir(false, diaMarzo(2022, 1, 31)); // before anyone joined
        EXPECT_EQ(w->windowTitle(), caption) << clase;
        if (std::string(clase) == "frmEstadisticas") {
            EXPECT_EQ(w->modelo().rowCount(), filas) << clase;
            EXPECT_TRUE(Respuestas::instancia().textos().isEmpty());
        } else {
            EXPECT_EQ(w->modelo().rowCount(), 0) << clase;
            EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("No trabaja ningún empleado en este periodo")));
        }
        CerrarVista(w);
        QApplication::processEvents();
    }
}

// A fill that fails half way: the employee list keeps the rows it showed and
// the status bar tells of the errors; the department list goes on, shows the
// new period and writes no note.
TEST_F(EstadisticasPrincipal, AFailedFillKeepsTheRowsShownBefore) {
    for (const auto& [opcion, clase] : {std::pair{"optNormal", "frmEstadisticas"}, std::pair{"optDptos", "frmEstadisticasDpto"}}) {
        auto* w = dynamic_cast<VentanaEstadisticas*>(abrir(opcion, clase));
        ASSERT_NE(w, nullptr) << clase;
        w->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
        w->selector()->elegir(false, diaMarzo(2024, 3, 31));
        const int filas = w->modelo().filasEmpleado();
        ASSERT_GT(filas, 0) << clase;
        const QString caption = w->windowTitle();
        glbConexion.exec("ALTER TABLE Tramos RENAME TO TramosFuera"); // the ranges cannot be read
        Utilidades::RestStatusBar();
        w->selector()->elegir(false, diaMarzo(2024, 3, 30));
        glbConexion.exec("ALTER TABLE TramosFuera RENAME TO Tramos");
        const QString nota = abierto->principal().StatusBar1()->currentMessage();
        if (std::string(clase) == "frmEstadisticas") {
            EXPECT_EQ(w->modelo().filasEmpleado(), filas);
            EXPECT_EQ(w->windowTitle(), caption);
            EXPECT_EQ(nota, QStringLiteral("Hubo errores al presentar los datos estadísticos"));
        } else {
            EXPECT_EQ(nota, QString());
            EXPECT_NE(w->windowTitle(), caption) << "the caption names the new period";
            EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("30-mar-2024"))) << w->windowTitle().toStdString();
        }
        CerrarVista(w);
        QApplication::processEvents();
    }
}

// The progress of the employee list steps once for each employee the count
// meets, out of the whole staff: on 5-6 March only Álex works, one step.
TEST_F(EstadisticasPrincipal, TheProgressStepsForEachEmployeeCounted) {
    auto* w = dynamic_cast<frmEstadisticas*>(abrir("optNormal", "frmEstadisticas"));
    ASSERT_NE(w, nullptr);
    std::vector<int> valores;
    QObject::connect(abierto->principal().ProgressBar1(), &QProgressBar::valueChanged,
                     [&](int v) { valores.push_back(v); });
    w->selector()->ponerFecha(true, diaMarzo(2024, 3, 5));
    w->selector()->elegir(false, diaMarzo(2024, 3, 6));
    ASSERT_EQ(w->modelo().filasEmpleado(), 2) << "both on the staff";
    EXPECT_NE(std::find(valores.begin(), valores.end(), 1), valores.end());
    EXPECT_EQ(std::find(valores.begin(), valores.end(), 51), valores.end()) << "Bea was not counted";
}

// Closed and opened again, the employee list keeps its value direction and
// its pressed row; the department list starts afresh.
TEST_F(EstadisticasPrincipal, TheEmployeeListKeepsItsStateAcrossCloses) {
    glbOpciones.DblClickStatInd = true;
    auto* w = dynamic_cast<frmEstadisticas*>(abrir("optNormal", "frmEstadisticas"));
    ASSERT_NE(w, nullptr);
    auto* lista = w->ListView1();
    w->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
    w->selector()->elegir(false, diaMarzo(2024, 3, 31));
    clicCabecera(lista, QStringLiteral("Hs Tot"));
    ASSERT_EQ(w->modelo().texto(0, 0), QStringLiteral("Bea")) << "ascending";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
    CerrarVista(w);
    QApplication::processEvents();

    w = dynamic_cast<frmEstadisticas*>(abrir("optNormal", "frmEstadisticas"));
    ASSERT_NE(w, nullptr);
    lista = w->ListView1();
    w->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
    w->selector()->elegir(false, diaMarzo(2024, 3, 31));
    clicCabecera(lista, QStringLiteral("Hs Tot"));
    EXPECT_EQ(w->modelo().texto(0, 0), QStringLiteral("Álex")) << "the next value sort is descending";
    lista->setFocus();
    lista->setCurrentIndex(lista->model()->index(0, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    QWidget* resumen = PrincipalAbierto::vista("frmEstadEmple");
    EXPECT_NE(resumen, nullptr) << "the press on a row before the close still allows Enter";
    if (resumen) CerrarVista(resumen);
    CerrarVista(w);
    QApplication::processEvents();

    auto* d = dynamic_cast<VentanaEstadisticas*>(abrir("optDptos", "frmEstadisticasDpto"));
    ASSERT_NE(d, nullptr);
    d->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
    d->selector()->elegir(false, diaMarzo(2024, 3, 31));
    clicCabecera(d->ListView1(), QStringLiteral("Hs Tot"));
    const QString primero = d->modelo().texto(0, 1);
    CerrarVista(d);
    QApplication::processEvents();
    d = dynamic_cast<VentanaEstadisticas*>(abrir("optDptos", "frmEstadisticasDpto"));
    ASSERT_NE(d, nullptr);
    d->selector()->ponerFecha(true, diaMarzo(2024, 3, 1));
    d->selector()->elegir(false, diaMarzo(2024, 3, 31));
    clicCabecera(d->ListView1(), QStringLiteral("Hs Tot"));
    EXPECT_EQ(d->modelo().texto(0, 1), primero) << "ascending again";
}
