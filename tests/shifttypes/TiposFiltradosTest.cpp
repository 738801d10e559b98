// The shifts-by-type window: its lazy tree, and the window itself opened by
// the "Filtrar" command of the main window's shift-type menu, driven with the
// keys and the list's headers; its list read back row by row against the
// company file, its calendar, its holiday drop and its close.

#include "EmpresaPrueba.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "companyfiles/RevisionDano.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosFestivos.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "core/UtilidadesVentanas.h"
#include "outside/CalendarioMes.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"
#include "shifttypes/ArbolTiposFiltrados.h"
#include "shifttypes/DlgTipo.h"
#include "shifttypes/GuardarIntroducir.h"
#include "shifttypes/ListaTiposFiltrados.h"
#include "shifttypes/ModeloIntroducir.h"
#include "shifttypes/RegistroTiposTurno.h"
#include "shifttypes/frmTiposFiltrados.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

using C = ArbolTiposFiltrados::Clase;

class TiposFiltradosTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        ana = empresa.empleado(QStringLiteral("Ana"));
        luis = empresa.empleado(QStringLiteral("Luis"));
        eva = empresa.empleado(QStringLiteral("Eva"));
        manana = empresa.tipoTurno(QStringLiteral("MA"), {{420, 900}});
        libre = empresa.tipoTurno(QStringLiteral("XX"), {{600, 660}});
        for (int d : {dia(2023, 12, 30), dia(2024, 3, 9), dia(2024, 3, 10), dia(2024, 4, 1)})
            empresa.turno(ana, d, manana);
        empresa.turno(luis, dia(2024, 3, 9), manana);
        empresa.turno(eva, dia(2024, 3, 9), libre);
    }
    EmpresaPrueba empresa;
    int ana = 0, luis = 0, eva = 0, manana = 0, libre = 0;
};

TEST_F(TiposFiltradosTest, ArbolPerezosoYRefrescoSoloDeLoTocado) {
    ArbolTiposFiltrados a;
    a.Cargar(manana);
    ASSERT_EQ(a.rowCount(), 3); // Ana, Luis, TODOS
    EXPECT_EQ(a.totalDias(), 4); // the day of both counts once
    EXPECT_EQ(a.index(2, 0).data().toString(), QStringLiteral("  TODOS"));
    const QModelIndex anaIdx = a.index(0, 0);
    EXPECT_EQ(a.rowCount(anaIdx), 0);
    EXPECT_TRUE(a.canFetchMore(anaIdx));
    a.fetchMore(anaIdx);
    ASSERT_EQ(a.rowCount(anaIdx), 2); // 2023, 2024
    const QModelIndex y2024 = a.index(1, 0, anaIdx);
    EXPECT_EQ(y2024.data().toString(), QStringLiteral("2024"));
    ASSERT_EQ(a.rowCount(y2024), 2); // marzo, abril
    EXPECT_EQ(a.index(0, 0, y2024).data().toString(), QStringLiteral("marzo"));
    EXPECT_EQ(a.diasDe(a.index(0, 0, y2024)), (QList<int>{dia(2024, 3, 9), dia(2024, 3, 10)}));
    const QModelIndex todos = a.index(2, 0);
    a.fetchMore(todos);
    EXPECT_EQ(a.rowCount(todos), 2);

    // Eva now works the type; Luis no longer. Two saves make one refresh.
    const int antes = a.consultas();
    glbConexion.exec(QStringLiteral("UPDATE Turnos SET IdTipoDia = %1 WHERE IdEmpleado = %2").arg(manana).arg(eva));
    glbConexion.exec(QStringLiteral("DELETE FROM Turnos WHERE IdEmpleado = %1").arg(luis));
    empresa.turno(ana, dia(2025, 1, 2), manana);
    a.Cambiado(eva, dia(2024, 3, 9));
    a.Cambiado(luis, dia(2024, 3, 9));
    a.Cambiado(ana, dia(2025, 1, 2));
    a.AplicarCambios();
    // Per change: one look at the day and one at the employee, plus the
    // loaded branch of Ana read again; never the whole type.
    EXPECT_LE(a.consultas() - antes, 7);
    ASSERT_EQ(a.rowCount(), 3);
    EXPECT_EQ(a.nodo(a.index(0, 0))->empleado, ana);
    EXPECT_EQ(a.nodo(a.index(1, 0))->empleado, eva);
    EXPECT_EQ(a.totalDias(), 5);
    EXPECT_EQ(a.rowCount(a.index(0, 0)), 3); // 2023, 2024, 2025, still loaded
}

void tecla(QWidget* w, int key) {
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &r);
}

// A row of the list as the user reads it: nickname, date, comment.
QString fila(const QAbstractItemModel* m, int f) {
    return m->index(f, 0).data().toString() + QLatin1Char('|') +
           DiaNumero::aFecha(m->index(f, 1).data(ListaTiposFiltrados::RolDia).toInt()).toString(Qt::ISODate) +
           QLatin1Char('|') + m->index(f, 2).data().toString();
}

// Every row, one after another ("; " between rows).
std::string filas(const QAbstractItemModel* m, int cuantas = -1) {
    QStringList r;
    const int n = cuantas < 0 ? m->rowCount() : std::min(cuantas, m->rowCount());
    for (int f = 0; f < n; ++f) r << fila(m, f);
    return r.join(QStringLiteral("; ")).toStdString();
}
std::string unidas(const QStringList& l) { return l.join(QStringLiteral("; ")).toStdString(); }

// The real main window, with the shift-type windows registered; the window
// is opened by the menu command, answering the type chooser it shows.
class VentanaTiposFiltrados : public TiposFiltradosTest {
protected:
    void SetUp() override {
        TiposFiltradosTest::SetUp();
        // The employees in memory, as the open sequence leaves them.
        Utilidades::NuevaColEmpl();
        glbOpciones = TipoOpciones{};
        glbOpciones.Festivo1 = 1; // Sundays only
        glbOpciones.Festivo2 = 0;
        glbFestivos = {dia(2024, 4, 1)};
        Fechas::VaciarCachesFestivos();
        redondeo = glbRedondeoMin;
        registrarTiposTurno();
        principal = std::make_unique<Principal>();
        principal->show();
    }
    void TearDown() override {
        principal.reset();
        RegistroVistas::instancia().vaciar();
        glbFestivos.clear();
        glbOpciones = TipoOpciones{};
        glbRedondeoMin = redondeo;
        Fechas::VaciarCachesFestivos();
    }
    frmTiposFiltrados* abrirPorMenu(int tipo) {
        QTimer::singleShot(0, [tipo] {
            auto* dlg = qobject_cast<DlgTipo*>(QApplication::activeModalWidget());
            if (!dlg) return;
            for (int i = 0; i < dlg->LB()->count(); ++i)
                if (dlg->LB()->item(i)->data(Qt::UserRole).toInt() == tipo) dlg->LB()->setCurrentRow(i);
            for (auto* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("&Aceptar")) b->click();
        });
        principal->accion(QStringLiteral("mnuFiltrarTiposDia"))->trigger();
        return dynamic_cast<frmTiposFiltrados*>(RegistroVistas::instancia().buscar(QStringLiteral("frmTiposFiltrados")));
    }
    QString estado() const { return principal->StatusBar1()->currentMessage(); }
    std::unique_ptr<Principal> principal;
    int redondeo = 0;
};

TEST_F(VentanaTiposFiltrados, TheKeysWalkTheTreeAndEachNodeFillsTheList) {
    glbConexion.exec(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, %2, 'Cambio')")
                         .arg(ana)
                         .arg(dia(2024, 3, 10)));
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(estado(), QStringLiteral("4 turnos totales con el Tipo de Turno MA"));
    const QAbstractItemModel* lista = w->ListView1()->model();
    EXPECT_EQ(lista->rowCount(), 0);
    EXPECT_FALSE(w->lblEmpleado()->isVisibleTo(w));

    QTreeView* arbol = w->TrV();
    // The tree has had the keyboard since the window opened; no node is
    // current, so the first Down chooses the first employee.
    QApplication::processEvents(); // the main window active again after the chooser
    EXPECT_TRUE(arbol->hasFocus());
    EXPECT_FALSE(arbol->currentIndex().isValid());
    tecla(arbol, Qt::Key_Down); // the first employee
    EXPECT_EQ(arbol->currentIndex().data().toString(), QStringLiteral("Ana"));
    EXPECT_EQ(w->lblEmpleado()->text(), QStringLiteral("Empleado: Ana"));
    EXPECT_EQ(w->lblPeriodo()->text(), QStringLiteral("Período:   Todo"));
    EXPECT_EQ(lista->rowCount(), 4);
    tecla(arbol, Qt::Key_End); // "  TODOS"
    EXPECT_EQ(w->lblEmpleado()->text(), QStringLiteral("Empleado: Todos"));
    EXPECT_EQ(filas(lista), unidas(QStringList{"Ana|2023-12-30|", "Ana|2024-03-09|", "Luis|2024-03-09|",
                                         "Ana|2024-03-10|Cambio", "Ana|2024-04-01|"}));
    // Holidays in red in the date column: a Sunday and a dated holiday.
    for (int f = 0; f < lista->rowCount(); ++f) {
        const int d = lista->index(f, 1).data(ListaTiposFiltrados::RolDia).toInt();
        const bool festivo = d == dia(2024, 3, 10) || d == dia(2024, 4, 1);
        EXPECT_EQ(lista->index(f, 1).data(Qt::ForegroundRole).value<QColor>() == QColor(255, 0, 0), festivo) << f;
        EXPECT_FALSE(lista->index(f, 0).data(Qt::ForegroundRole).isValid());
    }
    EXPECT_FALSE(w->Cal1()->isVisibleTo(w));

    // Into the branch: a year, then a month with its calendar.
    tecla(arbol, Qt::Key_Right);
    tecla(arbol, Qt::Key_Down);
    EXPECT_EQ(arbol->currentIndex().data().toString(), QStringLiteral("2023"));
    EXPECT_EQ(w->lblPeriodo()->text(), QStringLiteral("Período:   2023"));
    EXPECT_EQ(lista->rowCount(), 1);
    tecla(arbol, Qt::Key_Down);
    EXPECT_EQ(arbol->currentIndex().data().toString(), QStringLiteral("2024"));
    tecla(arbol, Qt::Key_Right);
    tecla(arbol, Qt::Key_Down);
    EXPECT_EQ(arbol->currentIndex().data().toString(), QStringLiteral("marzo"));
    EXPECT_EQ(filas(lista), unidas(QStringList{"Ana|2024-03-09|", "Luis|2024-03-09|", "Ana|2024-03-10|Cambio"}));
    CalendarioMes* cal = w->Cal1();
    ASSERT_TRUE(cal->isVisibleTo(w));
    EXPECT_EQ(cal->Anyo(), 2024);
    EXPECT_EQ(cal->Mes(), 3);
    const QColor marcado(170, 170, 255), rojo(255, 0, 0);
    EXPECT_EQ(cal->ColorCelda(9), marcado);
    EXPECT_EQ(cal->ColorCelda(10), marcado); // a marked holiday shows the mark
    EXPECT_EQ(cal->ColorFestivo(10), rojo);  // and its number in red
    EXPECT_EQ(cal->ColorCelda(17), cal->ColorFondo()); // another Sunday
    EXPECT_EQ(cal->ColorFestivo(17), rojo);
    EXPECT_EQ(cal->ColorCelda(11), cal->ColorFondo());
    EXPECT_FALSE(cal->ColorFestivo(11).isValid());
    tecla(arbol, Qt::Key_Right);
    tecla(arbol, Qt::Key_Down); // its first day
    EXPECT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(cal->ColorCelda(9), marcado);
    EXPECT_EQ(cal->ColorCelda(10), cal->ColorFondo());
    EXPECT_EQ(cal->ColorFestivo(10), rojo);

    // Closing clears the count from the status bar.
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Cerrar")) b->click();
    QApplication::processEvents();
    EXPECT_TRUE(estado().isEmpty());
}

TEST_F(VentanaTiposFiltrados, HeaderClicksSortByDateEitherWayAndByText) {
    glbConexion.exec(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, %2, 'b'), (%1, %3, 'a')")
                         .arg(ana)
                         .arg(dia(2024, 3, 10))
                         .arg(dia(2024, 4, 1)));
    empresa.turno(luis, dia(2024, 3, 2), manana);
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    tecla(w->TrV(), Qt::Key_Down);
    tecla(w->TrV(), Qt::Key_End);
    const QAbstractItemModel* lista = w->ListView1()->model();
    QHeaderView* cabecera = w->ListView1()->horizontalHeader();
    const QStringList porFecha{"Ana|2023-12-30|", "Luis|2024-03-02|", "Ana|2024-03-09|", "Luis|2024-03-09|",
                               "Ana|2024-03-10|b", "Ana|2024-04-01|a"};
    EXPECT_EQ(filas(lista), unidas(porFecha));
    emit cabecera->sectionClicked(1); // the first click: ascending
    EXPECT_EQ(filas(lista), unidas(porFecha));
    emit cabecera->sectionClicked(1);
    QStringList alReves = porFecha;
    std::reverse(alReves.begin(), alReves.end());
    EXPECT_EQ(filas(lista), unidas(alReves));
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::DescendingOrder);

    // A text column reverses the last direction: descending becomes ascending.
    // Rows of one nickname keep their date order.
    emit cabecera->sectionClicked(0);
    EXPECT_EQ(filas(lista), unidas(QStringList{"Ana|2023-12-30|", "Ana|2024-03-09|", "Ana|2024-03-10|b",
                                         "Ana|2024-04-01|a", "Luis|2024-03-02|", "Luis|2024-03-09|"}));
    emit cabecera->sectionClicked(2);
    EXPECT_EQ(filas(lista, 2), unidas(QStringList{"Ana|2024-03-10|b", "Ana|2024-04-01|a"}));
    emit cabecera->sectionClicked(2);
    EXPECT_EQ(filas(lista, 2), unidas(QStringList{"Ana|2023-12-30|", "Luis|2024-03-02|"}));
    // The order stays in force for the next node.
    tecla(w->TrV(), Qt::Key_Home);
    EXPECT_EQ(filas(lista), unidas(QStringList{"Ana|2023-12-30|", "Ana|2024-03-09|", "Ana|2024-04-01|a", "Ana|2024-03-10|b"}));
}

// Many shifts, more than a block on one day: the list reads only what is
// shown, and any row read in any order is the row the company file holds at
// that place, either way of the date order.
TEST_F(VentanaTiposFiltrados, AListOfManyShiftsReadsOnlyTheRowsShownAndEveryRowIsRight) {
    glbConexion.exec("BEGIN");
    std::vector<int> ids{ana, luis};
    for (int i = 0; i < 298; ++i) ids.push_back(empresa.empleado(QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'))));
    const int d0 = dia(2024, 1, 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        empresa.turno(ids[i], d0 + 100, manana); // 300 on one day
        for (int k = 0; k < 4; ++k) empresa.turno(ids[i], d0 + 7 * k + int(i % 5), i % 3 ? manana : libre);
        if (i % 50 == 0)
            glbConexion.exec(QStringLiteral("INSERT INTO DiaEmple (IdEmpleado, Dia, Notas) VALUES (%1, %2, 'n%1')")
                                 .arg(ids[i])
                                 .arg(d0 + 100));
    }
    glbConexion.exec("COMMIT");
    QStringList esperadas;
    {
        Statement s = glbConexion.prepare(
            "SELECT e.Apodo, t.Dia, COALESCE(d.Notas, '') FROM Turnos t JOIN Empleados e ON e.IdEmpleado = t.IdEmpleado "
            "LEFT JOIN DiaEmple d ON d.IdEmpleado = t.IdEmpleado AND d.Dia = t.Dia WHERE t.IdTipoDia = ? "
            "ORDER BY t.Dia, t.IdEmpleado");
        s.bindAll(manana);
        while (s.step())
            esperadas << s.getText(0) + QLatin1Char('|') + DiaNumero::aFecha(s.getInt(1)).toString(Qt::ISODate) +
                             QLatin1Char('|') + s.getText(2);
    }
    ASSERT_GT(esperadas.size(), 1000);

    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    tecla(w->TrV(), Qt::Key_Down); // the tree's first key picks its first node
    tecla(w->TrV(), Qt::Key_End);
    EXPECT_EQ(w->TrV()->currentIndex().data().toString(), QStringLiteral("  TODOS"));
    w->ListView1()->viewport()->repaint();
    const auto* lista = w->lista();
    ASSERT_EQ(lista->rowCount(), esperadas.size());
    EXPECT_LE(lista->bloquesLeidos(), 1); // the rows on screen only

    std::mt19937 azar(7);
    for (bool alReves : {false, true}) {
        std::vector<int> orden(std::size_t(esperadas.size()));
        for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = int(i);
        std::shuffle(orden.begin(), orden.end(), azar);
        for (int f : orden) {
            const int esperada = alReves ? int(esperadas.size()) - 1 - f : f;
            ASSERT_EQ(fila(lista, f), esperadas[esperada]) << f << (alReves ? " descending" : "");
        }
        // The date header twice: ascending, then descending.
        emit w->ListView1()->horizontalHeader()->sectionClicked(1);
        if (!alReves) emit w->ListView1()->horizontalHeader()->sectionClicked(1);
    }
}

// Rows the list is asked for while the company is being checked for damage
// (its repair question may be up, its connection closed) are not read: they
// stay blank and are drawn once the check is over.
TEST_F(VentanaTiposFiltrados, RowsAskedForDuringACheckOfDamageWaitForIt) {
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    tecla(w->TrV(), Qt::Key_Down);
    tecla(w->TrV(), Qt::Key_End); // "  TODOS"
    const auto* lista = w->lista();
    ASSERT_EQ(lista->rowCount(), 5);
    emit w->ListView1()->horizontalHeader()->sectionClicked(1); // read again, the other way
    ASSERT_EQ(lista->bloquesLeidos(), 0);
    {
        const BaseDatos::RevisionEnCurso revision;
        w->ListView1()->viewport()->repaint();
        EXPECT_TRUE(lista->index(0, 0).data().toString().isEmpty());
        QTest::qWait(300);
        EXPECT_EQ(lista->bloquesLeidos(), 0);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return lista->bloquesLeidos() > 0; }, 2000));
    const QString primera = fila(lista, 0); // the first or the last day, as the header left the order
    EXPECT_TRUE(primera == QStringLiteral("Ana|2023-12-30|") || primera == QStringLiteral("Ana|2024-04-01|"))
        << primera.toStdString();
}

// A shift saved in the shift entry while the window is open: the list it
// showed is emptied and the tree takes the new day in.
TEST_F(VentanaTiposFiltrados, ASavedShiftEmptiesTheListAndReachesTheTree) {
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    tecla(w->TrV(), Qt::Key_Down);
    tecla(w->TrV(), Qt::Key_End);
    ASSERT_EQ(w->lista()->rowCount(), 5);
    glbRedondeoMin = 15;
    ModeloIntroducir m;
    m.setRedondeo(15);
    m.pulsar(420);
    m.mover(900);
    m.soltar(900);
    ASSERT_EQ(GuardarIntroducir::Guardar(m, eva, dia(2024, 5, 6), std::nullopt), GuardarIntroducir::Resultado::Guardado);
    EXPECT_EQ(w->lista()->rowCount(), 0);
    EXPECT_FALSE(w->lblEmpleado()->isVisibleTo(w));
    QApplication::processEvents(); // the tree's merged refresh
    tecla(w->TrV(), Qt::Key_Down);
    tecla(w->TrV(), Qt::Key_End);
    EXPECT_EQ(filas(w->lista()), unidas(QStringList{"Ana|2023-12-30|", "Ana|2024-03-09|", "Luis|2024-03-09|",
                                                    "Ana|2024-03-10|", "Ana|2024-04-01|", "Eva|2024-05-06|"}));
}

// A save from the shift entry window reads the types again, the type shown
// staying chosen; when it took the type's last shift the window says the type
// is unused. A refresh while another window is active keeps the type chosen
// and leaves the status bar to that window.
TEST_F(VentanaTiposFiltrados, ASaveOrARefreshKeepsTheTypeShownChosen) {
    frmTiposFiltrados* w = abrirPorMenu(libre);
    ASSERT_NE(w, nullptr);
    auto* combo = w->findChild<QComboBox*>();
    ASSERT_EQ(combo->currentText(), QStringLiteral("XX"));
    ASSERT_FALSE(w->Label2()->isVisibleTo(w));
    ModeloIntroducir m;
    m.setRedondeo(15);
    m.pulsar(420);
    m.mover(900);
    m.soltar(900);
    // Eva's only "XX" becomes a morning.
    ASSERT_EQ(GuardarIntroducir::Guardar(m, eva, dia(2024, 3, 9), std::nullopt), GuardarIntroducir::Resultado::Guardado);
    QApplication::processEvents(); // the tree's merged refresh
    EXPECT_EQ(combo->currentText(), QStringLiteral("XX"));
    EXPECT_TRUE(w->Label2()->isVisibleTo(w));
    EXPECT_EQ(w->Label2()->text(), QStringLiteral("El tipo de turno \"XX\" no está siendo utilizado."));

    combo->setCurrentIndex(combo->findText(QStringLiteral("MA")));
    emit combo->activated(combo->currentIndex());
    ASSERT_FALSE(estado().isEmpty());
    ASSERT_NE(Ventanas::AbrirVista(QStringLiteral("TiposDia")), nullptr);
    ASSERT_NE(RegistroVistas::instancia().activa(), static_cast<IVista*>(w));
    Utilidades::RestStatusBar();
    w->refrescarTodo();
    EXPECT_EQ(combo->currentText(), QStringLiteral("MA"));
    EXPECT_TRUE(estado().isEmpty()) << estado().toStdString();
}

// "Imprimir" is offered exactly while the main window's print command is.
TEST_F(VentanaTiposFiltrados, ImprimirFollowsThePrintCommand) {
    QAction* mnu = principal->accion(QStringLiteral("mnuImprimir"));
    ASSERT_NE(mnu, nullptr);
    mnu->setEnabled(false);
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    auto* barra = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(barra, nullptr);
    QAction* boton = barra->findChild<QAction*>(QStringLiteral("Imprimir"));
    ASSERT_NE(boton, nullptr);
    EXPECT_FALSE(boton->isEnabled());
    mnu->setEnabled(true);
    EXPECT_TRUE(boton->isEnabled());
    mnu->setEnabled(false);
    EXPECT_FALSE(boton->isEnabled());
}

// Another type chosen in the combo: the tree shows it and takes the focus.
TEST_F(VentanaTiposFiltrados, ATypeChosenInTheComboGivesTheTreeTheFocus) {
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    auto* combo = w->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    w->ListView1()->setFocus();
    ASSERT_EQ(w->focusWidget(), w->ListView1());
    combo->setCurrentIndex(combo->findText(QStringLiteral("XX")));
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(glbIdTipoDiaElegido, libre);
    EXPECT_EQ(estado(), QStringLiteral("1 turnos totales con el Tipo de Turno XX"));
    EXPECT_EQ(w->focusWidget(), w->TrV());
}

// The tree taking the focus after a refill chooses no node: the list stays
// empty and its lines hidden until a node is clicked or reached with a key.
TEST_F(VentanaTiposFiltrados, TheTreeTakingTheFocusChoosesNoNode) {
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    QTreeView* arbol = w->TrV();
    QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(arbol, &foco);
    EXPECT_EQ(w->lista()->rowCount(), 0);
    EXPECT_FALSE(w->lblEmpleado()->isVisibleTo(w));
    // A click on "  TODOS" chooses it.
    const QModelIndex todos = arbol->model()->index(arbol->model()->rowCount() - 1, 0);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, Qt::NoModifier, arbol->visualRect(todos).center());
    EXPECT_EQ(w->lblEmpleado()->text(), QStringLiteral("Empleado: Todos"));
    EXPECT_EQ(w->lista()->rowCount(), 5);
    // So does a key.
    tecla(arbol, Qt::Key_Up);
    EXPECT_EQ(w->lblEmpleado()->text(), QStringLiteral("Empleado: Luis"));
}

TEST_F(VentanaTiposFiltrados, ATypeNoShiftUsesSaysSo) {
    const int zz = empresa.tipoTurno(QStringLiteral("ZZ"), {{60, 120}});
    frmTiposFiltrados* w = abrirPorMenu(zz);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Label2()->isVisibleTo(w));
    EXPECT_EQ(w->Label2()->text(), QStringLiteral("El tipo de turno \"ZZ\" no está siendo utilizado."));
    EXPECT_EQ(w->lista()->rowCount(), 0);
    EXPECT_TRUE(estado().isEmpty());
}

// A holiday dragged out of the holidays window and released over this window
// (its tree and calendar take no drops of their own, so the window gets them)
// goes back to the holidays window; other drags are refused.
TEST_F(VentanaTiposFiltrados, HolidaysDroppedOnTheWindowGoBackToTheHolidaysWindow) {
    FestivosFalsos festivos;
    ponerDiasFestivos(&festivos);
    frmTiposFiltrados* w = abrirPorMenu(manana);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->TrV()->viewport()->acceptDrops());
    EXPECT_FALSE(w->Cal1()->acceptDrops());
    for (const char* control : {"TV", "List1Fest", "CalendarioMes1"}) {
        std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QString::fromUtf8(control)));
        QDragEnterEvent entrar(QPoint(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &entrar);
        EXPECT_TRUE(entrar.isAccepted()) << control;
        QDropEvent soltar(QPointF(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &soltar);
    }
    EXPECT_EQ(festivos.llamadas, (QStringList{"TV", "ListView", "CalMes"}));
    QMimeData texto;
    texto.setText(QStringLiteral("TV"));
    QDragEnterEvent otro(QPoint(5, 5), Qt::CopyAction, &texto, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &otro);
    EXPECT_FALSE(otro.isAccepted());
    ponerDiasFestivos(nullptr);
}

} // namespace
