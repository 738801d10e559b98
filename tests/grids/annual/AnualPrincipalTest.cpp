#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/annual/ExportarTextoAnual.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/annual/RegistroAnual.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/AbridoresCelda.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "outside/KVHor.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

int diaAnual(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

class AnualPrincipalTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbColorAnual = 0;
        registrarCuadranteAnual();
        principal = std::make_unique<Principal>();
        principal->show();
    }
    void TearDown() override {
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }
    FrmAnual* abrirDesdeMenu() {
        principal->accion(QStringLiteral("mnuAnualM"))->trigger();
        return dynamic_cast<FrmAnual*>(RegistroVistas::instancia().buscar(QStringLiteral("FrmAnual")));
    }
    std::unique_ptr<Principal> principal;
};

// The menu command opens the year of the shared first day on the first
// employee; a change made elsewhere refreshes it through the refresh of open
// views, and only when it shows that employee, year and mode.
TEST_F(AnualPrincipalTest, OpensFromItsMenuAndFollowsEditsMadeElsewhere) {
    FrmAnual* f = abrirDesdeMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->intAnyo(), 2024);
    EXPECT_EQ(f->lngEmpleado(), ana);
    EXPECT_TRUE(principal->accion(QStringLiteral("mnuEdicion"))->isEnabled());
    // Opening is no mode change: the delete commands keep their captions.
    EXPECT_EQ(principal->accion(QStringLiteral("mnuEliminarTurno"))->text(), QStringLiteral("Eliminar turno-s"));
    // The colour commands: one mode checked, the grid refilled in it.
    empresa.turno(ana, diaAnual(2024, 1, 2), manana);
    principal->ejecutarComando(QStringLiteral("mnuColoresTipos"));
    EXPECT_EQ(glbColorAnual, 3);
    EXPECT_TRUE(principal->accion(QStringLiteral("mnuColoresTipos"))->isChecked());
    EXPECT_FALSE(principal->accion(QStringLiteral("mnuSinColores"))->isChecked());
    EXPECT_EQ(f->modelo()->datos().fondo(1, 2), 0x00FF00);
    const int dia = diaAnual(2024, 3, 4);
    empresa.turno(ana, dia, noche);
    empresa.turno(bea, dia, manana);
    Ventanas::RellenaFormsUnitario(bea, dia, nullptr, 0);
    EXPECT_EQ(f->modelo()->index(2, 3).data().toString(), QString()); // another employee: untouched
    Ventanas::RellenaFormsUnitario(ana, dia, nullptr, 0);
    EXPECT_EQ(f->modelo()->index(2, 3).data().toString(), QStringLiteral("N"));
}

// The delete commands are renamed by a mode change only: activating the
// window again or closing it leaves the captions of the last mode change.
TEST_F(AnualPrincipalTest, DeleteCaptionsFollowModeChangesOnly) {
    FrmAnual* f = abrirDesdeMenu();
    ASSERT_NE(f, nullptr);
    QAction* menu = principal->accion(QStringLiteral("mnuEliminarTurno"));
    QAction* dcho = principal->accion(QStringLiteral("mnuEliminarAnualDcho"));
    EXPECT_EQ(menu->text(), QStringLiteral("Eliminar turno-s"));
    EXPECT_EQ(dcho->text(), QStringLiteral("Eliminar turno-s"));
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    QMdiArea* area = sub->mdiArea();
    QMdiSubWindow* otra = area->addSubWindow(new QWidget);
    otra->show();
    area->setActiveSubWindow(otra);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(menu->text(), QStringLiteral("Eliminar turno-s"));
    f->setLngModo(2);
    EXPECT_EQ(menu->text(), QStringLiteral("&Eliminar"));
    EXPECT_EQ(dcho->text(), QStringLiteral("Eliminar"));
    area->setActiveSubWindow(otra);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(menu->text(), QStringLiteral("&Eliminar"));
    f->setLngModo(0);
    EXPECT_EQ(menu->text(), QStringLiteral("&Eliminar turnos"));
    EXPECT_EQ(dcho->text(), QStringLiteral("Eliminar turnos"));
    f->setLngModo(2);
    sub->close();
    QApplication::processEvents();
    EXPECT_EQ(menu->text(), QStringLiteral("&Eliminar"));
    EXPECT_EQ(dcho->text(), QStringLiteral("Eliminar"));
}

// Both text layouts: thirteen lines; TABs give 31 separators on every line,
// the aligned layout pads day cells to four characters.
TEST_F(AnualPrincipalTest, TheTextExportWritesBothLayouts) {
    empresa.turno(ana, diaAnual(2024, 1, 1), manana);
    const Anual::Datos d = Anual::rellenar(*db, {ana, 2024, 0, 0});
    const QString mesLargo = ModeloAnual::nombreMes(9); // "Septiembre", the longest
    struct Caso { bool alineado; };
    for (const Caso c : {Caso{false}, Caso{true}}) {
        const QStringList lineas = Anual::textoAnual(d, c.alineado).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lineas.size(), 14) << c.alineado; // 13 lines and the empty rest after the last CR LF
        EXPECT_TRUE(lineas.last().isEmpty());
        if (!c.alineado) {
            for (int i = 0; i < 13; ++i) EXPECT_EQ(lineas[i].count(QLatin1Char('\t')), 31) << i;
            EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("\t1\t2\t")));
            EXPECT_TRUE(lineas[1].startsWith(ModeloAnual::nombreMes(1) + QStringLiteral("\tM\t\t")));
        } else {
            const int w = int(mesLargo.size()) + 1;
            EXPECT_EQ(lineas[0], QString(w, QLatin1Char(' ')) + QStringLiteral("1   2   3   ") +
                                     lineas[0].mid(w + 12));
            EXPECT_EQ(lineas[0].size(), w + 31 * 4);
            EXPECT_EQ(lineas[1].mid(w, 8), QStringLiteral("M       "));
            EXPECT_EQ(lineas[2].size(), w + 31 * 4); // February: missing days as blanks
        }
    }
}

// The menu's text export writes the file the dialog names.
TEST_F(AnualPrincipalTest, TheMenuExportWritesTheChosenFile) {
    FrmAnual* f = abrirDesdeMenu();
    ASSERT_NE(f, nullptr);
    const QString ruta = EntornoPrueba::carpetaPrueba() + QStringLiteral("/anual.txt");
    Dialogos::Solicitud pedida;
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedida = s;
        return Dialogos::Respuesta::conRuta(ruta);
    });
    glbOpciones.ExportReadable = false;
    EXPECT_TRUE(f->exportarTexto());
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().count("\r\n"), 13);
    EXPECT_EQ(pedida.titulo, QStringLiteral("Exportar turnos anuales"));
    Dialogos::ponerRespondedor({});
}

// The annual grid as the main window shows it: centred in the area, its
// time bar naming the ranges of the shift of the current day (an end on the
// next day told), and the calendar command taking its employee and year.
TEST_F(AnualPrincipalTest, CentredWithRangeTextsAndItsYearForTheCalendar) {
    empresa.turno(ana, diaAnual(2024, 1, 3), noche);
    // The main window starts maximised; this test sets a size of its own.
    principal->setWindowState(Qt::WindowNoState);
    principal->resize(1600, 1200);
    QApplication::processEvents();
    FrmAnual* f = abrirDesdeMenu();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize area = sub->mdiArea()->viewport()->size();
    const QSize marco = sub->frameGeometry().size();
    ASSERT_LT(marco.width(), area.width());
    ASSERT_LT(marco.height(), area.height());
    EXPECT_LE(std::abs(sub->x() - (area.width() - marco.width()) / 2), 1);
    EXPECT_LE(std::abs(sub->y() - (area.height() - marco.height()) / 2), 1);

    f->FlxGrdHor()->setCurrentIndex(f->modelo()->index(0, 2)); // 3 January
    ASSERT_EQ(f->KVHor1()->NumTramos(), 1);
    EXPECT_EQ(f->KVHor1()->TextoDeTramo(0), QStringLiteral("22:00 a 06:00 (del día siguiente)"));

    QString empleados;
    int desde = 0, hasta = 0;
    DespachoExportacion::ponerDialogoCalendario([&](const QString& e, int d, int h) {
        empleados = e;
        desde = d;
        hasta = h;
    });
    principal->ejecutarComando(QStringLiteral("mnuExpICal"));
    DespachoExportacion::ponerDialogoCalendario({});
    EXPECT_EQ(empleados, QString::number(ana));
    EXPECT_EQ(desde, diaAnual(2024, 1, 1));
    EXPECT_EQ(hasta, diaAnual(2024, 12, 31));
}

// The statistics window a double click on a month's name opens: what it was opened on.
class EstadisticasVistas : public QWidget, public IVista {
public:
    QString nombreClase() const override { return QStringLiteral("frmResAnualEmple"); }
    QWidget* widget() override { return this; }
    void preajustar(const Preajuste& p) override { abierta = p; }
    std::optional<Preajuste> abierta;
};

// The entry window of the current day opens from a double click on it, from
// Enter, the "Turno" button and "Editar celda": the shifts' or, in incidence
// mode, the mode's; a block gets the one-day message instead. A double click
// on a month's name opens that month of the employee's annual statistics.
TEST_F(AnualPrincipalTest, TheDayEntryWindowsOpenOnTheCurrentDay) {
    std::vector<std::pair<int, int>> abiertas; // (incidence or 0, day)
    AbridoresCelda::ponerAbridorHorario([&](int e, int d) { abiertas.push_back({e == ana ? 0 : -1, d}); });
    AbridoresCelda::ponerAbridorIncidencia([&](int i, int e, int d) { abiertas.push_back({e == ana ? i : -1, d}); });
    auto* estadisticas = new EstadisticasVistas;
    RegistroVistas::instancia().ponerFabrica(QStringLiteral("frmResAnualEmple"), [&] { return estadisticas; });
    FrmAnual* f = abrirDesdeMenu();
    ASSERT_NE(f, nullptr);
    QTableView* g = f->FlxGrdHor();
    const auto punto = [&](int mes, int dia) { return g->visualRect(f->modelo()->index(mes - 1, dia - 1)).center(); };
    const auto ultima = [&] { return abiertas.empty() ? std::pair<int, int>{} : abiertas.back(); };

    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto(3, 4));
    EXPECT_EQ(ultima(), std::make_pair(0, diaAnual(2024, 3, 4)));
    EXPECT_FALSE(g->isPersistentEditorOpen(g->currentIndex()));
    g->setCurrentIndex(f->modelo()->index(4, 9));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(ultima(), std::make_pair(0, diaAnual(2024, 5, 10)));
    f->setLngModo(2);
    g->setCurrentIndex(f->modelo()->index(6, 0));
    f->accion(QStringLiteral("Turno"))->trigger();
    EXPECT_EQ(ultima(), std::make_pair(2, diaAnual(2024, 7, 1)));
    principal->ejecutarComando(QStringLiteral("mnuEditarTurno"));
    EXPECT_EQ(abiertas.size(), 4u);

    // 30 February is no day; a block asks for one day.
    g->setCurrentIndex(f->modelo()->index(1, 29));
    QTest::keyClick(g, Qt::Key_Return);
    f->seleccionar({3, 4, 4, 5});
    f->accion(QStringLiteral("Turno"))->trigger();
    EXPECT_EQ(abiertas.size(), 4u);
    EXPECT_TRUE(Respuestas::instancia().contiene(
        QStringLiteral("Hay seleccionado más de un turno. Sólo es posible modificar o introducir un turno")));

    QHeaderView* meses = g->verticalHeader();
    QTest::mouseDClick(meses->viewport(), Qt::LeftButton, {},
                       QPoint(meses->width() / 2, meses->sectionViewportPosition(2) + meses->sectionSize(2) / 2));
    ASSERT_TRUE(estadisticas->abierta.has_value());
    EXPECT_EQ(estadisticas->abierta->pestanyaMes, 3);
    EXPECT_EQ(estadisticas->abierta->empleado, ana);
    EXPECT_EQ(estadisticas->abierta->anyo, 2024);
    AbridoresCelda::ponerAbridorHorario({});
    AbridoresCelda::ponerAbridorIncidencia({});
}

} // namespace
