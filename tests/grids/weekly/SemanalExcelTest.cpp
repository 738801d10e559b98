#include "FixtureSemanal.h"
#include "grids/weekly/MenusSemanal.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "grids/weekly/TurnoSemanal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <memory>

namespace {

// The tip a tool button shows when the pointer rests on it ("" for none).
QString tipMostrado(QAction* a) {
    QToolTip::hideText();
    auto* barra = qobject_cast<QToolBar*>(a->parent());
    QWidget* w = barra ? barra->widgetForAction(a) : nullptr;
    if (!w) return QStringLiteral("<sin botón>");
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}


using Semanal::colDesde;
using Semanal::colHoras;

class SemanalExcelTest : public FixtureSemanal {
protected:
    void SetUp() override {
        FixtureSemanal::SetUp();
        temprano = empresa.tipoTurno(QStringLiteral("T"), {{300, 600}}, QStringLiteral("Temprano"));
        empresa.turno(bea, kPrimer + 3, manana);   // Thursday 07:00-15:00
        empresa.turno(bea, kPrimer + 4, temprano); // Friday 05:00-10:00
    }
    std::unique_ptr<SemanalExcel> abrir() {
        auto s = std::make_unique<SemanalExcel>();
        s->resize(1200, 700);
        s->show();
        return s;
    }
    // Makes the cell of an employee's first row and a grid column current.
    static void ir(SemanalExcel& s, int emp, int col) {
        s.situar(s.modelo()->datos().filaDe(emp), col);
    }
    static void clic(SemanalExcel& s) {
        QTableView* g = s.rejilla();
        const QRect r = g->visualRect(g->currentIndex());
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(r.center()), g->viewport()->mapToGlobal(QPointF(r.center())),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }
    int filasTurno(int emp, int dia) {
        Statement st = db->prepare("SELECT count(*) FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        st.bindAll(emp, dia);
        return st.step() ? st.getInt(0) : -1;
    }
    int temprano = 0;
};

TEST_F(SemanalExcelTest, OpensOnTheWeekOfTheSharedFirstDay) {
    glbPrimerDia = kPrimer + 3;
    auto s = abrir();
    EXPECT_EQ(s->PrimerLunes(), kPrimer);
    EXPECT_EQ(s->windowTitle(), "Semanal");
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Ana", "Bea", "Cesa"}));
    EXPECT_TRUE(s->Check1(0)->isChecked());
    EXPECT_EQ(s->ambito().desde, kPrimer);
    EXPECT_EQ(s->ambito().hasta, kPrimer + 6);
}

TEST_F(SemanalExcelTest, WeekStepsAndTheSharedFirstDay) {
    auto s = abrir();
    s->cmdFlecha_Click(1);
    EXPECT_EQ(s->PrimerLunes(), kPrimer + 7);
    EXPECT_EQ(glbPrimerDia, kPrimer + 7);
    s->Check1(1)->setChecked(true);
    EXPECT_FALSE(s->Check1(0)->isChecked());
    s->cmdFlecha_Click(1);
    EXPECT_EQ(s->PrimerLunes(), kPrimer + 35);
    s->Check1(2)->setChecked(true);
    s->cmdFlecha_Click(0);
    EXPECT_EQ(s->PrimerLunes(), kPrimer + 35 - 364);
    s->Check1(2)->setChecked(false);
    s->cmdFlecha_Click(0);
    EXPECT_EQ(s->PrimerLunes(), kPrimer + 35 - 364);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Hay que seleccionar Semanas, Meses o Años")));
}

TEST_F(SemanalExcelTest, ColourModesFromTheMenusAndTheButton) {
    auto s = abrir();
    s->comando(QStringLiteral("mnuColoresTipos"));
    EXPECT_EQ(glbColorSemanal, 3);
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuColoresTipos"))->isChecked());
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuColoresTiposDcho"))->isChecked());
    EXPECT_FALSE(s->menus()->accion(QStringLiteral("mnuSinColores"))->isChecked());
    const int f = s->modelo()->datos().filaDe(ana);
    EXPECT_EQ(s->modelo()->datos().celda(f, colDesde(0)).color, 0x00FF00);
    s->comando(QStringLiteral("Toolbar1:Colorear"));
    EXPECT_EQ(glbColorSemanal, 0);
    s->comando(QStringLiteral("Toolbar1:Colorear"));
    EXPECT_EQ(glbColorSemanal, 1);
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuColoresDpto"))->isChecked());
}

// A stored mode outside 0 to 3 is kept: the eight items stay checked as
// designed, the button's tip is empty and its press leaves the mode; a menu
// choice sets a mode of the grid's own.
TEST_F(SemanalExcelTest, AStoredOddColourModeStaysUntilChosen) {
    glbColorSemanal = 7;
    auto s = abrir();
    EXPECT_EQ(glbColorSemanal, 7);
    for (const char* n : {"mnuSinColores", "mnuColoresDpto", "mnuColoresUsuario", "mnuColoresTipos",
                          "mnuSinColoresDcho", "mnuColoresDptoDcho", "mnuColoresUsuarioDcho", "mnuColoresTiposDcho"})
        EXPECT_TRUE(s->menus()->accion(QLatin1String(n))->isChecked()) << n;
    QAction* boton = s->findChild<QAction*>(QStringLiteral("Colorear"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(tipMostrado(boton), QString());
    s->comando(QStringLiteral("Toolbar1:Colorear"));
    EXPECT_EQ(glbColorSemanal, 7);
    EXPECT_EQ(tipMostrado(boton), QString());
    s->comando(QStringLiteral("mnuColoresUsuario"));
    EXPECT_EQ(glbColorSemanal, 2);
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuColoresUsuarioDcho"))->isChecked());
    EXPECT_FALSE(s->menus()->accion(QStringLiteral("mnuSinColores"))->isChecked());
    s->comando(QStringLiteral("Toolbar1:Colorear"));
    EXPECT_EQ(glbColorSemanal, 3);
}

// The staffing check shows from a press of any mouse button over its tool
// button to the next release, wherever the pointer went meanwhile.
TEST_F(SemanalExcelTest, TheStaffingCheckLastsFromThePressToTheRelease) {
    auto s = abrir();
    auto* b = s->findChild<QToolButton*>(QStringLiteral("RevisarPuestos"));
    ASSERT_NE(b, nullptr);
    const auto col = ModeloSemanal::columnaModelo(colDesde(0));
    const auto mostrado = [&] {
        return s->modelo()->headerData(col, Qt::Horizontal, ModeloSemanal::PuestosRole).toInt() != -1;
    };
    for (const Qt::MouseButton boton : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(int(boton));
        QTest::mousePress(b, boton, {}, b->rect().center());
        EXPECT_TRUE(mostrado());
        QMouseEvent fuera(QEvent::MouseMove, QPointF(b->width() + 40, b->height() + 40),
                          b->mapToGlobal(QPointF(b->width() + 40, b->height() + 40)), Qt::NoButton, boton, {});
        QApplication::sendEvent(b, &fuera);
        EXPECT_TRUE(mostrado()) << "the check went when the pointer left the button";
        QTest::mouseRelease(b, boton, {}, b->rect().bottomRight() + QPoint(40, 40));
        EXPECT_FALSE(mostrado());
    }
}

TEST_F(SemanalExcelTest, TheCornerReversesTheOrderAndTheStaffingCheckColoursTheHeaders) {
    auto s = abrir();
    QAbstractButton* esquina = s->rejilla()->findChild<QAbstractButton*>();
    ASSERT_NE(esquina, nullptr);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), esquina->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(esquina, &e);
    EXPECT_FALSE(s->ordenAsc());
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Bea", "Ana", "Cesa"}));
    s->RevisarPuestos(true);
    const auto col = ModeloSemanal::columnaModelo(colDesde(0));
    EXPECT_EQ(s->modelo()->headerData(col, Qt::Horizontal, ModeloSemanal::PuestosRole).toInt(), 0);
    s->RevisarPuestos(false);
    EXPECT_EQ(s->modelo()->headerData(col, Qt::Horizontal, ModeloSemanal::PuestosRole).toInt(), -1);
}

// Only a left press above the corner's lowest 100 twips reverses the order;
// a right press, or one on that lowest strip, leaves it.
TEST_F(SemanalExcelTest, OnlyTheLeftButtonAboveTheCornersFootReversesTheOrder) {
    auto s = abrir();
    QAbstractButton* esquina = s->rejilla()->findChild<QAbstractButton*>();
    ASSERT_NE(esquina, nullptr);
    const auto pulsar = [&](Qt::MouseButton b, QPointF p) {
        QMouseEvent e(QEvent::MouseButtonPress, p, esquina->mapToGlobal(p), b, b, Qt::NoModifier);
        QApplication::sendEvent(esquina, &e);
        QMouseEvent r(QEvent::MouseButtonRelease, p, esquina->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(esquina, &r);
    };
    ASSERT_GT(esquina->height(), 12);
    pulsar(Qt::RightButton, QPointF(1, 1));
    EXPECT_TRUE(s->ordenAsc());
    pulsar(Qt::LeftButton, QPointF(1, esquina->height() - 2));
    EXPECT_TRUE(s->ordenAsc());
    pulsar(Qt::LeftButton, QPointF(1, esquina->height() - 9));
    EXPECT_FALSE(s->ordenAsc());
}

// The date label names the day of a day's columns; on the last separator
// column it is empty, as on the names and the weekly total.
TEST_F(SemanalExcelTest, TheDateLabelIsEmptyOnTheLastSeparatorColumn) {
    auto s = abrir();
    ir(*s, ana, 27); // Sunday's hours
    EXPECT_FALSE(s->lblFecha()->text().isEmpty());
    ir(*s, ana, 28);
    if (s->colActual() == 28) EXPECT_EQ(s->lblFecha()->text(), QString());
    else GTEST_SKIP() << "no separator column in the model";
}

TEST_F(SemanalExcelTest, CopyAndPasteAShift) {
    auto s = abrir();
    ir(*s, ana, colHoras(1)); // Tuesday, split shift
    s->comando(QStringLiteral("mnuCopiarTurnoSem"));
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuPegarTurnoSem"))->isEnabled());
    ir(*s, cesa, colDesde(1));
    s->comando(QStringLiteral("mnuPegarTurnoSem"));
    EXPECT_EQ(tipoDe(cesa, kPrimer + 1), partido);
    const Semanal::Datos& d = s->modelo()->datos();
    EXPECT_EQ(d.celda(d.filaDe(cesa) + 1, colDesde(1)).texto, "17:00");
}

TEST_F(SemanalExcelTest, AnEditLaysOutOnlyItsEmployeesBlockAgain) {
    auto s = abrir();
    const Semanal::Datos& d = s->modelo()->datos();
    int reinicios = 0, insertadas = 0;
    QObject::connect(s->modelo(), &QAbstractItemModel::modelReset, s.get(), [&] { ++reinicios; });
    QObject::connect(s->modelo(), &QAbstractItemModel::rowsInserted, s.get(), [&] { ++insertadas; });
    const int filaAna = d.filaDe(ana);
    const QString lunesAna = d.celda(filaAna, colDesde(0)).texto;
    ir(*s, ana, colDesde(1)); // the split shift, two ranges
    s->comando(QStringLiteral("mnuCopiarTurnoSem"));
    ir(*s, bea, colDesde(2)); // Bea's block had one range row
    s->comando(QStringLiteral("mnuPegarTurnoSem"));
    EXPECT_EQ(tipoDe(bea, kPrimer + 2), partido);
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(insertadas, 1);
    EXPECT_EQ(d.filaDe(ana), filaAna);
    EXPECT_EQ(d.celda(filaAna, colDesde(0)).texto, lunesAna);
    const int fb = d.filaDe(bea);
    EXPECT_EQ(d.celda(fb + 1, colDesde(2)).texto, "17:00");
    EXPECT_EQ(filaTotal(d, bea), fb + 2);
    EXPECT_EQ(d.celda(fb + 2, colHoras(2)).texto, "08:00");
    // The blue line follows the last block with shifts; the alternation holds.
    EXPECT_EQ(d.filaAzul, fb + 3);
    EXPECT_EQ(d.celda(fb + 3, 0).color, Semanal::kAzul);
    EXPECT_EQ(d.celda(fb, colDesde(2)).color, 0);
    EXPECT_EQ(d.celda(d.filaDe(ana), colDesde(0)).color, Semanal::kAlterno);
    // The panel reads the new shift.
    ir(*s, bea, colDesde(2));
    EXPECT_TRUE(s->Label2()->text().contains("PT"));
    // The same layout as a whole fill would give.
    const Semanal::Datos entero = semana();
    ASSERT_EQ(entero.numFilas(), d.numFilas());
    for (int f = 0; f < d.numFilas(); ++f)
        for (int c = 0; c < Semanal::kColumnas; ++c) {
            EXPECT_EQ(d.celda(f, c).texto, entero.celda(f, c).texto) << f << "," << c;
            EXPECT_EQ(d.celda(f, c).color, entero.celda(f, c).color) << f << "," << c;
        }
}

// A shift written by another window reaches the week as a change of one
// employee: only that block is read again, and it reads as a whole fill would.
TEST_F(SemanalExcelTest, AChangeFromAnotherWindowLaysOutOnlyThatBlock) {
    auto s = abrir();
    const Semanal::Datos& d = s->modelo()->datos();
    int reinicios = 0;
    QObject::connect(s->modelo(), &QAbstractItemModel::modelReset, s.get(), [&] { ++reinicios; });
    empresa.turno(bea, kPrimer + 5, partido);
    s->refrescarCambio(CambioBloque{{bea}, kPrimer + 5, kPrimer + 5, 0});
    EXPECT_EQ(reinicios, 0);
    const Semanal::Datos entero = semana();
    ASSERT_EQ(entero.numFilas(), d.numFilas());
    for (int f = 0; f < d.numFilas(); ++f)
        for (int c = 0; c < Semanal::kColumnas; ++c)
            EXPECT_EQ(d.celda(f, c).texto, entero.celda(f, c).texto) << f << "," << c;
    // A change of many employees lays the week out again.
    s->refrescarCambio(CambioBloque{std::vector<int>(40, ana), kPrimer, kPrimer + 6, 0});
    EXPECT_EQ(reinicios, 1);
}

TEST_F(SemanalExcelTest, PastingAnEmptyBufferDeletesAndNeverWritesTypeZero) {
    auto s = abrir();
    ir(*s, cesa, colDesde(5)); // Cesa's Saturday: nothing
    s->comando(QStringLiteral("mnuCopiarTurnoSem"));
    ir(*s, ana, colDesde(0));
    s->comando(QStringLiteral("mnuPegarTurnoSem"));
    EXPECT_EQ(filasTurno(ana, kPrimer), 0);
    EXPECT_EQ(db->valor("SELECT count(*) FROM Turnos WHERE IdTipoDia = 0 OR IdTipoDia IS NULL").toInt(), 0);
}

TEST_F(SemanalExcelTest, PasteOverlappingTheNextDayIsToldAndWritesNothing) {
    auto s = abrir();
    ir(*s, ana, colDesde(2)); // the night shift
    s->comando(QStringLiteral("mnuCopiarTurnoSem"));
    ir(*s, bea, colDesde(3)); // Thursday, before Friday's 05:00
    s->comando(QStringLiteral("mnuPegarTurnoSem"));
    EXPECT_EQ(tipoDe(bea, kPrimer + 3), manana);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("posterior.")));
}

TEST_F(SemanalExcelTest, SwapWithinTheTimeExchangesBothShifts) {
    auto s = abrir();
    ir(*s, ana, colDesde(0));
    s->comando(QStringLiteral("mnuIntercambiarTurnosSem"));
    EXPECT_TRUE(s->intercambio().activo());
    ir(*s, bea, colHoras(0));
    clic(*s);
    EXPECT_FALSE(s->intercambio().activo());
    EXPECT_EQ(tipoDe(ana, kPrimer), 1);
    EXPECT_EQ(tipoDe(bea, kPrimer), manana);
    EXPECT_EQ(s->copiado().idTipo, 1); // the buffer holds the clicked cell's shift
}

TEST_F(SemanalExcelTest, ARefusedSwapLeavesBothCellsAsTheyWere) {
    auto s = abrir();
    // Bea's Thursday takes the night shift, which runs into her Friday's 05:00.
    ir(*s, bea, colDesde(3));
    s->comando(QStringLiteral("mnuIntercambiarTurnosSem"));
    ir(*s, ana, colDesde(2));
    clic(*s);
    EXPECT_EQ(tipoDe(ana, kPrimer + 2), noche);
    EXPECT_EQ(tipoDe(bea, kPrimer + 3), manana);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("posterior.")));
    EXPECT_FALSE(s->intercambio().activo());
    // The buffer holds the clicked cell's shift: the next paste writes it.
    EXPECT_EQ(s->copiado().idTipo, noche);
    ir(*s, cesa, colDesde(0));
    s->comando(QStringLiteral("mnuPegarTurnoSem"));
    EXPECT_EQ(tipoDe(cesa, kPrimer), noche);
}

TEST_F(SemanalExcelTest, ASwapRunsOutAfterFifteenSecondsAndAKeyCancelsIt) {
    auto s = abrir();
    ir(*s, ana, colDesde(0));
    s->comando(QStringLiteral("mnuIntercambiarTurnosSem"));
    // As if started 15 s ago on the monotonic clock.
    s->intercambio().iniciar(s->filaActual(), s->colActual(), ana, kPrimer,
                             Semanal::Intercambio::Reloj::now() - Semanal::Intercambio::kPlazo);
    s->Timer1_Timer();
    EXPECT_FALSE(s->intercambio().activo());
    ir(*s, bea, colDesde(0));
    clic(*s);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);

    ir(*s, ana, colDesde(0));
    s->comando(QStringLiteral("mnuIntercambiarTurnosSem"));
    const QModelIndex primera = s->rejilla()->currentIndex();
    const QColor propio = primera.data(Qt::BackgroundRole).value<QColor>();
    s->Timer1_Timer(); // the first cell blinks red, then its own colour
    EXPECT_EQ(primera.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    s->Timer1_Timer();
    EXPECT_EQ(primera.data(Qt::BackgroundRole).value<QColor>(), propio);
    EXPECT_TRUE(s->intercambio().activo());
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(s->rejilla(), &k);
    EXPECT_FALSE(s->intercambio().activo());
    ir(*s, bea, colDesde(0));
    clic(*s);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);
    EXPECT_EQ(tipoDe(bea, kPrimer), 1);
}

TEST_F(SemanalExcelTest, TheCountdownText) {
    EXPECT_EQ(Semanal::Intercambio::textoCuenta(14999),
              "Operación de intercambio en curso. Si en el lapso de 14 segundos hace clic en otra "
              "celda se intercambiarán los turnos.");
    Semanal::Intercambio i;
    const auto t0 = Semanal::Intercambio::Reloj::now();
    i.iniciar(0, 1, ana, kPrimer, t0);
    EXPECT_TRUE(i.vigente(t0 + std::chrono::milliseconds(14999)));
    EXPECT_FALSE(i.vigente(t0 + std::chrono::milliseconds(15000)));
}

TEST_F(SemanalExcelTest, DeleteAllOfTheWeekTouchesOnlyTheEmployeesShown) {
    empresa.turno(ana, kPrimer - 1, manana);
    empresa.turno(ana, kPrimer + 7, manana);
    glbUltimoFiltroDpto = QStringLiteral("Sala");
    auto s = abrir();
    EXPECT_EQ(nombres(s->modelo()->datos()), QStringList{"Ana"});
    EXPECT_TRUE(s->lblFiltro()->isVisibleTo(s.get()));
    Respuestas::instancia().encolar(Msg::No);
    s->comando(QStringLiteral("mnuBorraTodo"));
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);
    EXPECT_FALSE(glbCompactar);
    Respuestas::instancia().encolar(Msg::Yes);
    s->comando(QStringLiteral("mnuBorraTodo"));
    EXPECT_TRUE(glbCompactar);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(filasTurno(ana, kPrimer + d), 0);
    EXPECT_EQ(tipoDe(ana, kPrimer - 1), manana);
    EXPECT_EQ(tipoDe(ana, kPrimer + 7), manana);
    EXPECT_EQ(tipoDe(bea, kPrimer), 1);
    EXPECT_EQ(tipoDe(bea, kPrimer + 3), manana);
}

TEST_F(SemanalExcelTest, DeletingACommentClearsItsMarkAndThePanel) {
    extra(ana, kPrimer + 1, QStringLiteral("Cambio con Bea"), 0);
    auto s = abrir();
    ir(*s, ana, colDesde(1));
    EXPECT_EQ(s->Coment()->toPlainText(), "Cambio con Bea");
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuEliminarComent"))->isEnabled());
    const Semanal::Datos& d = s->modelo()->datos();
    const int t = filaTotal(d, ana);
    EXPECT_TRUE(d.celda(t, colHoras(1)).comentario);
    s->comando(QStringLiteral("mnuEliminarComent"));
    EXPECT_TRUE(s->Coment()->toPlainText().isEmpty());
    EXPECT_FALSE(s->modelo()->datos().celda(t, colHoras(1)).comentario);
    Statement notas =
        db->prepare("SELECT count(*) FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ? AND length(Notas) > 0");
    notas.bindAll(ana, kPrimer + 1);
    ASSERT_TRUE(notas.step());
    EXPECT_EQ(notas.getInt(0), 0);
    // The day's row stays, with no comment.
    Statement fila = db->prepare("SELECT count(*) FROM DiaEmple WHERE IdEmpleado = ? AND Dia = ? AND Notas IS NULL");
    fila.bindAll(ana, kPrimer + 1);
    ASSERT_TRUE(fila.step());
    EXPECT_EQ(fila.getInt(0), 1);
    ir(*s, ana, colDesde(2));
    ir(*s, ana, colDesde(1));
    EXPECT_TRUE(s->Coment()->toPlainText().isEmpty());
}

TEST_F(SemanalExcelTest, SortFilterAndShowAll) {
    auto s = abrir();
    s->comando(QStringLiteral("mnuDpto")); // with shifts: Cocina, Sala; then Cesa without
    EXPECT_EQ(glbOrdenSemanal, 1);
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Bea", "Ana", "Cesa"}));
    s->invertirOrden();
    EXPECT_FALSE(s->ordenAsc());
    s->comando(QStringLiteral("mnuApodo"));
    EXPECT_TRUE(s->ordenAsc());
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Ana", "Bea", "Cesa"}));
    s->comando(QStringLiteral("mnuTodos"));
    EXPECT_FALSE(s->Check2()->isChecked());
    EXPECT_FALSE(s->menus()->accion(QStringLiteral("mnuTodos"))->isChecked());
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Ana", "Bea"}));
    s->Check2()->setChecked(true);
    EXPECT_TRUE(s->menus()->accion(QStringLiteral("mnuTodos"))->isChecked());
    const QStringList lista = [&] {
        QStringList l;
        for (int i = 0; i < s->ListDptos()->count(); ++i) l << s->ListDptos()->item(i)->text();
        return l;
    }();
    EXPECT_EQ(lista.first(), "TODOS");
    s->ListDptos()->setCurrentRow(lista.indexOf(QStringLiteral("Cocina")));
    EXPECT_EQ(nombres(s->modelo()->datos()), (QStringList{"Bea", "Cesa"}));
    EXPECT_TRUE(s->lblFiltro()->isVisibleTo(s.get()));
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(s->lblFiltro(), &e);
    EXPECT_EQ(nombres(s->modelo()->datos()).size(), 3);
    EXPECT_FALSE(s->lblFiltro()->isVisibleTo(s.get()));
}

} // namespace
