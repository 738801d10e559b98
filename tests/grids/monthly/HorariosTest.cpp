#include "FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "mainwindow/AbridoresCelda.h"
#include "grids/monthly/CabeceraMeses.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/MenusHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/OperacionesHorarios.h"
#include "grids/monthly/PanelComentario.h"
#include "grids/monthly/RejillaHorarios.h"
#include "mainwindow/RegistroVistas.h"
#include "outside/KVHor.h"
#include "platform/DiaNumero.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QHelpEvent>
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


// A key press and release sent straight to a widget.
void tecla(QWidget* w, int key, const QString& texto = {}) {
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &r);
}
void letra(QWidget* w, char c) {
    const QChar q = QLatin1Char(c);
    tecla(w, q.isLetter() ? Qt::Key_A + (q.toUpper().unicode() - 'A') : q.unicode(), QString(q));
}
void clic(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class HorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        ajustesDeVentana();
        glbPuestosDiarios.clear();
        empresa.turno(ana, kPrimer, manana);
        empresa.turno(ana, kPrimer + 1, partido);
        empresa.turno(bea, kPrimer, 1);
        extra(ana, kPrimer + 1, QStringLiteral("Cambio con Bea"), 0);
        extra(bea, kPrimer + 3, {}, 0, {{1, 2.5}});
    }
    std::unique_ptr<Horarios> abrir() {
        auto h = std::make_unique<Horarios>();
        h->resize(1200, 700);
        h->show();
        return h;
    }
    static QString celda(Horarios& h, int fila, int dia) {
        return h.rejilla()->modelo()->index(fila, dia).data().toString();
    }
    static QStringList filas(Horarios& h) {
        QStringList n;
        for (const auto& f : h.rejilla()->modelo()->datos().filas) n << f.nombre;
        return n;
    }
};

TEST_F(HorariosTest, OpensOnTheSharedFirstDayWithTheFirstCellCurrent) {
    auto h = abrir();
    EXPECT_EQ(filas(*h), (QStringList{"Ana", "Bea", "Cesa", "Entra"}));
    EXPECT_EQ(h->rejilla()->filaActual(), 0);
    EXPECT_EQ(h->rejilla()->diaActual(), 0);
    EXPECT_EQ(h->lblDia()->text(), QStringLiteral("lunes, 01-ene-2024"));
    EXPECT_EQ(h->cabeceraMeses()->mes1(), QStringLiteral("ene"));
    EXPECT_EQ(h->cabeceraMeses()->anyo(), QStringLiteral("2024"));
    EXPECT_EQ(h->cabeceraMeses()->mes2(), QString());
    EXPECT_EQ(h->cmbIncidencias()->currentText(), QStringLiteral("Turnos"));
    EXPECT_TRUE(h->Check1(0)->isChecked());
    EXPECT_EQ(h->ambito().modo, 0);
}

// The time bar names each range of the current shift, an end on the next
// day told as such.
TEST_F(HorariosTest, TheTimeBarNamesTheRanges) {
    empresa.turno(ana, kPrimer + 2, noche);
    auto h = abrir();
    const std::pair<int, QStringList> casos[] = {
        {0, {QStringLiteral("07:00 a 15:00")}},
        {2, {QStringLiteral("22:00 a 06:00 (del día siguiente)")}},
    };
    for (const auto& [dia, textos] : casos) {
        h->rejilla()->situar(0, dia);
        QStringList vistos;
        for (int i = 0; i < h->KVHor1()->NumTramos(); ++i) vistos << h->KVHor1()->TextoDeTramo(i);
        EXPECT_EQ(vistos, textos) << dia;
    }
}

TEST_F(HorariosTest, TypingInACell) {
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    QLineEdit* ed = g->editor();
    g->situar(2, 4); // Cesa, day 5
    letra(g, '-');
    letra(g, ' ');
    EXPECT_FALSE(g->editando());

    letra(g, 'm');
    ASSERT_TRUE(g->editando());
    EXPECT_EQ(ed->text(), QStringLiteral("m"));
    tecla(ed, Qt::Key_Return);
    EXPECT_FALSE(g->editando());
    EXPECT_EQ(tipoDe(cesa, kPrimer + 4), manana);
    EXPECT_EQ(celda(*h, 2, 4), QStringLiteral("M"));
    EXPECT_EQ(g->filaActual(), 2); // Enter does not move
    EXPECT_EQ(g->diaActual(), 4);

    // Escape writes nothing and keeps the cell.
    letra(g, 'v');
    tecla(ed, Qt::Key_Escape);
    EXPECT_FALSE(g->editando());
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(tipoDe(cesa, kPrimer + 4), manana);

    // An unknown abbreviation: the message, the cell unchanged.
    letra(g, 'q');
    tecla(ed, Qt::Key_Return);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Está intentando teclear un Turno que no existe")));
    EXPECT_EQ(celda(*h, 2, 4), QStringLiteral("M"));

    // Down commits and moves; the arrows never leave the day area.
    letra(g, 'l');
    tecla(ed, Qt::Key_Down);
    EXPECT_EQ(tipoDe(cesa, kPrimer + 4), 4);
    EXPECT_EQ(g->filaActual(), 3);
    g->situar(0, 0);
    letra(g, 'v');
    tecla(ed, Qt::Key_Up);
    EXPECT_EQ(g->filaActual(), 0);
    letra(g, 'v');
    tecla(ed, Qt::Key_Left);
    EXPECT_EQ(g->diaActual(), 0);
    EXPECT_EQ(tipoDe(ana, kPrimer), 1);
    g->situar(3, 30);
    letra(g, 'l');
    tecla(ed, Qt::Key_Right);
    EXPECT_EQ(g->diaActual(), 30);
    letra(g, 'l');
    tecla(ed, Qt::Key_Down);
    EXPECT_EQ(g->filaActual(), 3);
    EXPECT_EQ(tipoDe(entra, kUltimo), 4);

    // Emptying the editor deletes the day's shift.
    g->situar(0, 0);
    letra(g, 'v');
    ed->clear();
    tecla(ed, Qt::Key_Return);
    EXPECT_EQ(tipoDe(ana, kPrimer), 0);
    EXPECT_EQ(celda(*h, 0, 0), QString());
}

TEST_F(HorariosTest, TypingAnIncidenceValueWithTheUsersSeparator) {
    auto h = abrir();
    h->setLngModo(1);
    RejillaHorarios* g = h->rejilla();
    g->situar(1, 3);
    EXPECT_EQ(celda(*h, 1, 3), QStringLiteral("2,5"));
    letra(g, '1');
    letra(g->editor(), '.');
    letra(g->editor(), '5');
    EXPECT_EQ(g->editor()->text(), QStringLiteral("1,5"));
    tecla(g->editor(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 3, 1), 1.5);
    EXPECT_EQ(celda(*h, 1, 3), QStringLiteral("1,5"));
}

// A value typed into a cell shows as it was written, two decimals for hours
// and minutes, in the cell and in the details under the grid.
TEST_F(HorariosTest, ATypedIncidenceValueShowsAsWritten) {
    auto h = abrir();
    h->cmbIncidencias()->setCurrentIndex(1); // Hs Extra
    ASSERT_EQ(h->lngModo(), 1);
    RejillaHorarios* g = h->rejilla();
    const struct {
        const char* tecleo;
        double valor;
        const char* visto;
    } casos[] = {{"1:30", 1.5, "1,50"}, {"2:05", 2.08, "2,08"}, {".5", 0.5, "0,5"}, {"3", 3, "3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleo);
        g->situar(2, 6); // Cesa, day 7
        const QString t = QString::fromLatin1(c.tecleo);
        letra(g, c.tecleo[0]);
        for (qsizetype i = 1; i < t.size(); ++i) tecla(g->editor(), t[i].unicode(), t.mid(i, 1));
        tecla(g->editor(), Qt::Key_Return);
        EXPECT_NEAR(valorDe(cesa, kPrimer + 6, 1), c.valor, 1e-3);
        EXPECT_EQ(celda(*h, 2, 6), QString::fromLatin1(c.visto));
        EXPECT_TRUE(h->Label4()->text().endsWith(QStringLiteral("\n") + QString::fromLatin1(c.visto)))
            << h->Label4()->text().toStdString();
    }
}

// A click on the comment panel's free area opens the comment editor of the
// current cell; panel and box turn light grey while either holds the focus.
TEST_F(HorariosTest, TheCommentPanelOpensTheEditorAndShowsTheFocus) {
    QStringList llamadas;
    AbridoresCelda::ponerAbridorComentario(
        [&](int e, int d) { llamadas << QStringLiteral("comentario %1 %2").arg(e).arg(d - kPrimer); });
    auto h = abrir();
    auto* panel = h->findChild<PanelComentario*>(QStringLiteral("picTxtComent"));
    ASSERT_NE(panel, nullptr);
    // A point of the panel that no control of it covers.
    QPoint libre(-1, -1);
    for (int x = panel->width() / 2; x > 0 && libre.x() < 0; x -= 4)
        for (int y = 1; y < panel->height() && libre.x() < 0; y += 2)
            if (!panel->childAt(x, y)) libre = QPoint(x, y);
    ASSERT_GE(libre.x(), 0);
    const auto fondos = [&] {
        return std::make_pair(panel->grab().toImage().pixelColor(libre).name(),
                              h->Coment()->viewport()->grab().toImage().pixelColor(2, 2).name());
    };
    const auto reposo = std::make_pair(QStringLiteral("#e5ecf2"), QStringLiteral("#e5ecf2"));
    const auto foco = std::make_pair(QStringLiteral("#eeeeee"), QStringLiteral("#eeeeee"));
    h->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.get()));
    h->rejilla()->situar(0, 1);
    h->rejilla()->setFocus();
    EXPECT_EQ(fondos(), reposo);

    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, libre);
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("comentario %1 1").arg(ana)});
    EXPECT_TRUE(panel->hasFocus());
    EXPECT_EQ(fondos(), foco);
    h->rejilla()->setFocus();
    EXPECT_EQ(fondos(), reposo);
    h->Coment()->setFocus();
    EXPECT_EQ(fondos(), foco);
    h->rejilla()->setFocus();
    EXPECT_EQ(fondos(), reposo);
    AbridoresCelda::ponerAbridorComentario({});
}

// A value whose write fails is told, and the editor keeps it on its cell
// (an arrow key does not move away) until it is written.
TEST_F(HorariosTest, AFailedWriteIsToldAndTheEditorKeepsTheValue) {
    auto h = abrir();
    h->setLngModo(1);
    RejillaHorarios* g = h->rejilla();
    db->exec("CREATE TRIGGER falla BEFORE UPDATE ON Incidencias BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    g->situar(1, 3);
    letra(g, '7');
    for (const int k : {int(Qt::Key_Return), int(Qt::Key_Down)}) {
        Respuestas::instancia().limpiar();
        tecla(g->editor(), k);
        EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("disco lleno"))) << k;
        EXPECT_TRUE(g->editando()) << k;
        EXPECT_EQ(g->editor()->text(), QStringLiteral("7")) << k;
        EXPECT_EQ(g->filaActual(), 1) << k;
        EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 3, 1), 2.5) << k;
    }
    db->exec("DROP TRIGGER falla");
    tecla(g->editor(), Qt::Key_Return);
    EXPECT_FALSE(g->editando());
    EXPECT_DOUBLE_EQ(valorDe(bea, kPrimer + 3, 1), 7);
    EXPECT_EQ(celda(*h, 1, 3), QStringLiteral("7"));
}

TEST_F(HorariosTest, ModeComboAndItsArrows) {
    auto h = abrir();
    ASSERT_EQ(h->cmbIncidencias()->count(), 3); // Turnos, Hs Extra, Dietas
    h->cmdCombo_Click(0);                        // previous from Turnos: the last type
    EXPECT_EQ(h->lngModo(), 2);
    EXPECT_EQ(h->menus()->accion(QStringLiteral("mnuEliminarTurno"))->text(), QStringLiteral("&Eliminar"));
    h->cmdCombo_Click(1); // next from the last: Turnos
    EXPECT_EQ(h->lngModo(), 0);
    EXPECT_EQ(h->menus()->accion(QStringLiteral("mnuEliminarTurno"))->text(), QStringLiteral("&Eliminar turnos"));
    h->cmdCombo_Click(1);
    EXPECT_EQ(h->lngModo(), 1);
    EXPECT_EQ(celda(*h, 1, 3), QStringLiteral("2,5"));
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("Ana\n\nHs Extra\n"));
}

TEST_F(HorariosTest, PeriodArrowsAndUnitBoxes) {
    auto h = abrir();
    h->Check1(1)->setChecked(true);
    EXPECT_FALSE(h->Check1(0)->isChecked());
    h->cmdFlecha_Click(1);
    EXPECT_EQ(glbPrimerDia, kPrimer + 31); // 1 February
    EXPECT_EQ(h->cabeceraMeses()->mes1(), QStringLiteral("feb"));
    EXPECT_EQ(h->rejilla()->modelo()->datos().dias[0].dia, kPrimer + 31);
    h->Check1(1)->setChecked(false); // no unit: a warning, nothing moves
    h->cmdFlecha_Click(0);
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Hay que seleccionar Días, Meses o Años")));
    EXPECT_EQ(glbPrimerDia, kPrimer + 31);
    h->Check1(0)->setChecked(true);
    h->cmdFlecha_Click(0);
    EXPECT_EQ(glbPrimerDia, kPrimer + 30);
}

TEST_F(HorariosTest, OrderFieldAndTheSortColumn) {
    glbOrdenHorarios = 16; // a stored field that is not offered
    auto h = abrir();
    EXPECT_EQ(glbOrdenHorarios, 4);
    EXPECT_FALSE(h->menus()->accion(QStringLiteral("mnuMostrarColOrden"))->isEnabled());

    h->OrdenarPor(7);
    EXPECT_EQ(h->cmbOrdenar()->currentData().toInt(), 7);
    EXPECT_TRUE(h->MostrarColOrden());
    EXPECT_TRUE(h->menus()->accion(QStringLiteral("mnuMostrarColOrden"))->isEnabled());
    EXPECT_EQ(filas(*h), (QStringList{"Ana", "Bea", "Entra", "Cesa"}));
    h->invertirOrden();
    EXPECT_EQ(filas(*h), (QStringList{"Cesa", "Ana", "Bea", "Entra"}));
    h->OrdenarPor(7); // the field in force: nothing changes, the order stays descending
    EXPECT_EQ(filas(*h), (QStringList{"Cesa", "Ana", "Bea", "Entra"}));
    h->comando(QStringLiteral("mnuMostrarColOrden"));
    EXPECT_FALSE(h->MostrarColOrden());
    EXPECT_EQ(h->menus()->accion(QStringLiteral("mnuMostrarColOrden"))->text(),
              QStringLiteral("Mostra&r columna ordenamiento"));
    h->comando(QStringLiteral("mnuOrdApodo")); // the pop-up item
    EXPECT_EQ(glbOrdenHorarios, 4);
    EXPECT_EQ(filas(*h), (QStringList{"Ana", "Bea", "Cesa", "Entra"}));
    EXPECT_FALSE(h->menus()->accion(QStringLiteral("mnuMostrarColOrdenDer"))->isEnabled());
}

// A sort or a change of direction keeps the same employee and day current,
// wherever the employee's row goes.
TEST_F(HorariosTest, SortingKeepsTheCurrentEmployeeAndDay) {
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    ASSERT_EQ(filas(*h), (QStringList{"Ana", "Bea", "Cesa", "Entra"}));
    g->situar(2, 5); // Cesa, the sixth day
    h->OrdenarPor(7);
    ASSERT_EQ(filas(*h), (QStringList{"Ana", "Bea", "Entra", "Cesa"}));
    EXPECT_EQ(g->filaActual(), 3);
    EXPECT_EQ(g->diaActual(), 5);
    h->invertirOrden();
    ASSERT_EQ(filas(*h), (QStringList{"Cesa", "Ana", "Bea", "Entra"}));
    EXPECT_EQ(g->filaActual(), 0);
    EXPECT_EQ(g->diaActual(), 5);
    EXPECT_TRUE(g->bloque().unaCelda());
}

TEST_F(HorariosTest, TheDepartmentFilterSurvivesARebuildOfItsList) {
    auto h = abrir();
    QListWidget* l = h->ListDptos();
    ASSERT_EQ(l->count(), 3); // TODOS, Cocina (COCINA folded in), Sala
    EXPECT_EQ(l->item(1)->text(), QStringLiteral("Cocina"));
    h->ListDptos_Click(2);
    EXPECT_EQ(h->filtroDpto(), QStringLiteral("Sala"));
    EXPECT_EQ(filas(*h), QStringList{QStringLiteral("Ana")});
    EXPECT_FALSE(h->lblFiltro()->isHidden());

    // A department that sorts before it appears: the filter follows the name.
    empresa.empleado(QStringLiteral("Alma"), QStringLiteral("Almacén"));
    Utilidades::NuevaColEmpl();
    h->refrescarTodo();
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("Sala"));
    EXPECT_EQ(filas(*h), QStringList{QStringLiteral("Ana")});
    h->ListDptos_Click(2); // now "Cocina", at the index of the old filter
    EXPECT_EQ(filas(*h), (QStringList{"Bea", "Cesa"}));
    h->ListDptos_Click(3);
    h->close();
    EXPECT_EQ(glbUltimoFiltroDpto, QStringLiteral("Sala"));

    // Clicking "Filtrado" shows everybody again.
    auto otra = abrir();
    EXPECT_EQ(otra->filtroDpto(), QStringLiteral("Sala"));
    clic(otra->lblFiltro());
    EXPECT_EQ(otra->filtroDpto(), QString());
    EXPECT_TRUE(otra->lblFiltro()->isHidden());
    EXPECT_EQ(filas(*otra).size(), 5);
}

// The right button on the filter label, the department list and the time
// bar: the filter stays as it is, the list keeps its chosen entry and no entry
// window opens. The left button still acts.
// The department list moved by the keys filters the grid at each entry it
// stops on: the list never shows an entry the grid does not follow.
TEST_F(HorariosTest, TheDepartmentListFiltersFromTheKeys) {
    auto h = abrir();
    QListWidget* l = h->ListDptos();
    ASSERT_GE(l->count(), 3);
    ASSERT_EQ(l->currentRow(), 0);
    for (int fila = 1; fila < l->count(); ++fila) {
        QTest::keyClick(l, Qt::Key_Down);
        ASSERT_EQ(l->currentRow(), fila);
        EXPECT_EQ(h->filtroDpto(), l->item(fila)->text());
        EXPECT_FALSE(h->lblFiltro()->isHidden());
    }
    QTest::keyClick(l, Qt::Key_Home);
    EXPECT_EQ(h->filtroDpto(), QString());
    EXPECT_TRUE(h->lblFiltro()->isHidden());
}

TEST_F(HorariosTest, TheRightButtonChangesNoFilterAndOpensNoEntry) {
    QStringList llamadas;
    AbridoresCelda::ponerAbridorHorario([&](int e, int d) { llamadas << QStringLiteral("%1 %2").arg(e).arg(d); });
    auto h = abrir();
    h->rejilla()->situar(0, 1); // Ana's split shift: the time bar shows it
    ASSERT_FALSE(h->KVHor1()->isHidden());
    h->ListDptos_Click(2);
    ASSERT_EQ(h->filtroDpto(), QStringLiteral("Sala"));
    QListWidget* l = h->ListDptos();
    const auto pulsar = [](QWidget* w, const QPoint& p, Qt::MouseButton b) {
        QTest::mousePress(w, b, {}, p);
        QTest::mouseRelease(w, b, {}, p);
    };
    pulsar(h->lblFiltro(), QPoint(2, 2), Qt::RightButton);
    pulsar(l->viewport(), l->visualItemRect(l->item(1)).center(), Qt::RightButton);
    pulsar(h->KVHor1(), h->KVHor1()->rect().center(), Qt::RightButton);
    EXPECT_EQ(h->filtroDpto(), QStringLiteral("Sala"));
    EXPECT_EQ(l->currentRow(), 2);
    EXPECT_EQ(l->selectedItems().size(), 1);
    EXPECT_EQ(l->selectedItems().value(0)->text(), QStringLiteral("Sala"));
    EXPECT_FALSE(h->lblFiltro()->isHidden());
    EXPECT_TRUE(llamadas.isEmpty()) << llamadas.join(QLatin1Char(',')).toStdString();

    pulsar(h->KVHor1(), h->KVHor1()->rect().center(), Qt::LeftButton);
    EXPECT_EQ(llamadas.size(), 1);
    pulsar(l->viewport(), l->visualItemRect(l->item(1)).center(), Qt::LeftButton);
    EXPECT_EQ(h->filtroDpto(), QStringLiteral("Cocina"));
    pulsar(h->lblFiltro(), QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(h->filtroDpto(), QString());
    AbridoresCelda::ponerAbridorHorario({});
}

// Another sort field at the window's normal size: the names and the new sort
// column take their width, and the day headers stay above their days.
TEST_F(HorariosTest, ANewSortColumnKeepsTheDayHeadersOverTheirDays) {
    db->prepare("UPDATE Empleados SET Ciudad = ? WHERE IdEmpleado = ?")
        .bindAll(QStringLiteral("Villanueva de la Serena"), ana)
        .exec();
    Utilidades::NuevaColEmpl();
    auto h = abrir();
    QApplication::processEvents();
    RejillaHorarios* g = h->rejilla();
    h->OrdenarPor(9);
    QApplication::processEvents();
    EXPECT_GT(g->verticalHeader()->width(), 0);
    EXPECT_EQ(g->viewport()->geometry().left(), g->verticalHeader()->geometry().right() + 1);
    EXPECT_EQ(g->horizontalHeader()->geometry().left(), g->viewport()->geometry().left());
    EXPECT_EQ(g->verticalHeader()->width(), g->verticalHeader()->sizeHint().width());
    // The first day's header over the first day.
    EXPECT_EQ(g->horizontalHeader()->sectionViewportPosition(0), g->columnViewportPosition(0));
}

TEST_F(HorariosTest, DetailsOfTheCurrentCellComeFromTheFill) {
    const int cuatro = empresa.tipoTurno(QStringLiteral("C4"), {{0, 60}, {120, 180}, {240, 300}, {360, 420}},
                                         QStringLiteral("Cuatro"));
    empresa.turno(bea, kPrimer + 2, cuatro);
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    g->situar(0, 1); // Ana's split shift, with a comment
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("PT  (pt)\n10:00 a 14:00\n17:00 a 21:00"));
    EXPECT_FALSE(h->KVHor1()->isHidden());
    EXPECT_EQ(h->KVHor1()->NumTramos(), 2);
    EXPECT_EQ(h->Coment()->toPlainText(), QStringLiteral("Cambio con Bea"));
    g->situar(0, 0);
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("M  (mañana)\n07:00 a 15:00"));
    EXPECT_EQ(h->Coment()->toPlainText(), QString());
    g->situar(1, 0); // an absence: its name, no bar
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("Vacaciones"));
    EXPECT_TRUE(h->KVHor1()->isHidden());
    g->situar(1, 2);
    EXPECT_EQ(h->Label4()->text(),
              QStringLiteral("C4  (cuatro)\n00:00 a 01:00\n02:00 a 03:00\n04:00 a 05:00 etc..."));
    g->situar(2, 2); // empty
    EXPECT_EQ(h->Label4()->text(), QString());
    EXPECT_TRUE(h->KVHor1()->isHidden());

    // The comment count of a selection enables the deletion of comments.
    EXPECT_FALSE(h->menus()->accion(QStringLiteral("mnuEliminarComents"))->isEnabled());
    g->seleccionarBloque({0, 1, 0, 2});
    EXPECT_TRUE(h->menus()->accion(QStringLiteral("mnuEliminarComents"))->isEnabled());
    EXPECT_TRUE(h->menus()->accion(QStringLiteral("mnuEliminarComentsDcho"))->isEnabled());
    h->EditarTurno();
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Se ha seleccionado más de un turno.")));

    // Deleting the current cell's comment keeps the rest of the day record.
    db->exec("UPDATE DiaEmple SET Color = 255");
    g->situar(0, 1);
    h->imgDelComent_Click();
    EXPECT_EQ(h->Coment()->toPlainText(), QString());
    Statement resto = db->prepare("SELECT Notas IS NULL, Color FROM DiaEmple WHERE IdEmpleado = ?");
    resto.bindAll(ana);
    ASSERT_TRUE(resto.step());
    EXPECT_EQ(resto.getInt(0), 1);
    EXPECT_EQ(resto.getInt(1), 255);
    EXPECT_FALSE(g->modelo()->index(0, 1).data(ModeloHorarios::ComentarioRole).toBool());
}

// A stored mode the grid does not know is kept: no check mark, an empty tool
// tip, a tool button that leaves it, no cell colours; a menu item brings the
// grid back to a mode of its own, from which the button cycles.
TEST_F(HorariosTest, ColourModesCycleAndAStoredOddModeStaysUntilChosen) {
    glbColorHorarios = 1;
    auto h = abrir();
    EXPECT_EQ(glbColorHorarios, 1);
    QAction* boton = h->findChild<QAction*>(QStringLiteral("AlternarColores"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(tipMostrado(boton), QString());
    for (const char* n : {"mnuSinColores", "mnuColoresUsuario", "mnuColoresTipos", "mnuSinColoresDcho"})
        EXPECT_FALSE(h->menus()->accion(QLatin1String(n))->isChecked()) << n;
    h->comando(QStringLiteral("Toolbar1:AlternarColores"));
    EXPECT_EQ(glbColorHorarios, 1);
    EXPECT_EQ(tipMostrado(boton), QString());
    const QVariant sinColor = h->rejilla()->modelo()->index(0, 0).data(ModeloHorarios::ColorFondoRole);

    h->comando(QStringLiteral("mnuSinColores"));
    EXPECT_EQ(glbColorHorarios, 0);
    EXPECT_EQ(h->rejilla()->modelo()->index(0, 0).data(ModeloHorarios::ColorFondoRole), sinColor);
    EXPECT_EQ(tipMostrado(boton), QStringLiteral("Mostrar colores de usuario"));
    const char* tips[] = {"Mostrar colores de tipo de turno", "Ocultar colores", "Mostrar colores de usuario"};
    const int modos[] = {2, 3, 0};
    for (int i = 0; i < 3; ++i) {
        h->comando(QStringLiteral("Toolbar1:AlternarColores"));
        EXPECT_EQ(glbColorHorarios, modos[i]);
        EXPECT_EQ(boton->toolTip(), QString::fromUtf8(tips[i]));
        EXPECT_TRUE(h->menus()->accion(i == 0 ? QStringLiteral("mnuColoresUsuarioDcho")
                                        : i == 1 ? QStringLiteral("mnuColoresTipos")
                                                 : QStringLiteral("mnuSinColores"))
                        ->isChecked());
    }
    h->comando(QStringLiteral("mnuColoresTiposDcho"));
    EXPECT_EQ(glbColorHorarios, 3);
    EXPECT_EQ(h->rejilla()->modelo()->index(0, 0).data(ModeloHorarios::ColorFondoRole).toInt(), 0x00FF00);
}

TEST_F(HorariosTest, StaffingCheckWhileTheButtonIsHeld) {
    auto h = abrir();
    h->RevisarPuestos(true);
    std::vector<int> p = h->rejilla()->modelo()->puestos();
    ASSERT_EQ(p.size(), 31u);
    EXPECT_EQ(std::count(p.begin(), p.end(), 1), 0); // no posts: every day met
    h->RevisarPuestos(false);
    EXPECT_TRUE(h->rejilla()->modelo()->puestos().empty());

    TipoTurnoGen puesto;
    puesto.setId(qint16(manana));
    puesto.setNum(1);
    glbPuestosDiarios = {puesto};
    h->RevisarPuestos(true);
    p = h->rejilla()->modelo()->puestos();
    EXPECT_EQ(p[0], 0); // Ana works M on the 1st
    EXPECT_EQ(p[1], 1);
    h->RevisarPuestos(false);
    glbPuestosDiarios.clear();
}

// The check shows from the press over the button, with any mouse button,
// to the next release: leaving the button while it is held keeps it.
TEST_F(HorariosTest, TheStaffingCheckLastsFromThePressToTheRelease) {
    auto h = abrir();
    QToolButton* b = h->botonPuestos();
    ASSERT_NE(b, nullptr);
    const auto mostrado = [&] { return !h->rejilla()->modelo()->puestos().empty(); };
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

TEST_F(HorariosTest, AFailedFillSaysSoInTheStatusBar) {
    auto h = abrir();
    db->exec("ALTER TABLE Turnos RENAME TO TurnosRoto");
    h->RellenarFlxGrdHor();
    EXPECT_FALSE(h->textoEstado().isEmpty());
    db->exec("ALTER TABLE TurnosRoto RENAME TO Turnos");
    h->RellenarFlxGrdHor();
    EXPECT_TRUE(h->textoEstado().isEmpty());
}

} // namespace

namespace {

TEST_F(HorariosTest, AWriteRepaintsOneCellWithoutRefillingOrScrolling) {
    for (int i = 0; i < 80; ++i) empresa.empleado(QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')));
    Utilidades::NuevaColEmpl();
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    const int ultima = g->modelo()->rowCount() - 1;
    g->situar(ultima, 12);
    g->scrollTo(g->currentIndex());
    const int desplazamiento = g->verticalScrollBar()->value();
    ASSERT_GT(desplazamiento, 0);
    RegistroVistas::instancia().registrar(h.get()); // as the frame has it: the refresh skips it
    h->activateWindow(); // the editor really holds the focus and loses it when closed
    QApplication::processEvents();
    int reinicios = 0;
    QObject::connect(g->modelo(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    letra(g, 'n');
    EXPECT_TRUE(g->editor()->hasFocus());
    tecla(g->editor(), Qt::Key_Return);
    EXPECT_EQ(celda(*h, ultima, 12), QStringLiteral("N"));
    EXPECT_EQ(g->diaActual(), 12);
    EXPECT_TRUE(g->hasFocus());
    // At the last cell, closing the editor does not wrap round to the first.
    g->situar(ultima, 30);
    letra(g, 'l');
    tecla(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->filaActual(), ultima);
    EXPECT_EQ(g->diaActual(), 30);
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(g->verticalScrollBar()->value(), desplazamiento);
    g->situar(ultima, 12);
    // A refill keeps the place too.
    h->RellenarFlxGrdHor();
    EXPECT_EQ(g->verticalScrollBar()->value(), desplazamiento);
    EXPECT_EQ(g->filaActual(), ultima);

    // Leaving the editor for another control commits it, trimmed.
    g->situar(ultima, 5);
    letra(g, 'm');
    g->editor()->insert(QStringLiteral("  "));
    h->Coment()->setFocus();
    EXPECT_FALSE(g->editando());
    EXPECT_EQ(tipoDe(g->modelo()->datos().filas[std::size_t(ultima)].idEmpleado, kPrimer + 5), manana);
    RegistroVistas::instancia().quitar(h.get());
}

} // namespace

namespace {

TEST_F(HorariosTest, DropsWriteOnlyThisGridsOwnPickUp) {
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    h->recogerCelda(0, 0, true); // Ana's M, picked up to move
    // A drag from anywhere else carries no pick-up of this grid: nothing is written.
    QMimeData datos;
    datos.setData(QString::fromLatin1(RejillaHorarios::kTipoMime), "FlxGrdHor");
    const QPoint destino = g->visualRect(g->modelo()->index(1, 5)).center();
    QDropEvent ajeno(destino, Qt::CopyAction, &datos, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &ajeno);
    EXPECT_EQ(tipoDe(bea, kSabado), 0);
    EXPECT_EQ(tipoDe(ana, kPrimer), manana);

    // Its own drop writes the target, empties the source and repaints both.
    h->soltarEn(1, 5);
    EXPECT_EQ(tipoDe(bea, kSabado), manana);
    EXPECT_EQ(tipoDe(ana, kPrimer), 0);
    EXPECT_EQ(celda(*h, 1, 5), QStringLiteral("M"));
    EXPECT_EQ(celda(*h, 0, 0), QString());
}

} // namespace

namespace {

TEST_F(HorariosTest, EntryWindowsOpenThroughTheirRegisteredOpeners) {
    QStringList llamadas;
    AbridoresCelda::ponerAbridorHorario(
        [&](int e, int d) { llamadas << QStringLiteral("turno %1 %2").arg(e).arg(d - kPrimer); });
    AbridoresCelda::ponerAbridorIncidencia([&](int t, int e, int d) {
        llamadas << QStringLiteral("incidencia %1 %2 %3").arg(e).arg(d - kPrimer).arg(t);
    });
    AbridoresCelda::ponerAbridorComentario(
        [&](int e, int d) { llamadas << QStringLiteral("comentario %1 %2").arg(e).arg(d - kPrimer); });
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    g->situar(1, 4);
    tecla(g, Qt::Key_Return); // Enter on the grid opens the entry window
    h->comando(QStringLiteral("mnuComent"));
    letra(h->Coment(), '7'); // a digit in the comment box does nothing
    letra(h->Coment(), 'a'); // a letter opens the comment editor
    h->setLngModo(2);
    h->comando(QStringLiteral("Toolbar1:Turno"));
    const QString b = QString::number(bea);
    EXPECT_EQ(llamadas, (QStringList{"turno " + b + " 4", "comentario " + b + " 4", "comentario " + b + " 4",
                                     "incidencia " + b + " 4 2"}));
    AbridoresCelda::ponerAbridorHorario({});
    AbridoresCelda::ponerAbridorIncidencia({});
    AbridoresCelda::ponerAbridorComentario({});
    // Without them nothing happens.
    h->EditarTurno();
    EXPECT_EQ(llamadas.size(), 4);
}

TEST_F(HorariosTest, TheSortHeaderInvertsTheOrderAndEscClosesTheWindow) {
    auto h = abrir();
    RejillaHorarios* g = h->rejilla();
    auto* esquina = g->findChild<QAbstractButton*>();
    ASSERT_NE(esquina, nullptr);
    // The nickname header, above its lowest part.
    QMouseEvent p(QEvent::MouseButtonPress, QPointF(5, 3), esquina->mapToGlobal(QPointF(5, 3)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(esquina, &p);
    EXPECT_EQ(filas(*h), (QStringList{"Entra", "Cesa", "Bea", "Ana"}));
    QMouseEvent bajo(QEvent::MouseButtonPress, QPointF(5, esquina->height() - 1),
                     esquina->mapToGlobal(QPointF(5, esquina->height() - 1)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(esquina, &bajo);
    EXPECT_EQ(filas(*h), (QStringList{"Entra", "Cesa", "Bea", "Ana"}));

    letra(g, 'm');
    tecla(g->editor(), Qt::Key_Escape); // Esc in the editor only cancels it
    EXPECT_TRUE(h->isVisible());
    tecla(h.get(), Qt::Key_Escape);
    EXPECT_FALSE(h->isVisible());
}

} // namespace

namespace {

TEST_F(HorariosTest, AFailingToolButtonSaysSoAndAMenuItemOnlyLogs) {
    OperacionesHorarios::poner(QStringLiteral("CopiarSel"), [](Horarios&) {
        throw KvError(5, QStringLiteral("Prueba"), QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    });
    auto h = abrir();
    h->comando(QStringLiteral("mnuCopiar"));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
    h->comando(QStringLiteral("Toolbar1:Copiar"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("Excepción nº 5")));
    OperacionesHorarios::poner(QStringLiteral("CopiarSel"), {});
    // The window goes on working.
    h->comando(QStringLiteral("Toolbar1:AlternarColores"));
    EXPECT_EQ(glbColorHorarios, 2);
}

} // namespace

namespace {

TEST_F(HorariosTest, TheMonthHeaderShowsTheNextMonthAndYear) {
    glbPrimerDia = DiaNumero::deFecha(QDate(2026, 12, 14));
    auto h = abrir();
    EXPECT_EQ(h->cabeceraMeses()->mes1(), QStringLiteral("dic"));
    EXPECT_EQ(h->cabeceraMeses()->anyo(), QStringLiteral("2026"));
    EXPECT_EQ(h->cabeceraMeses()->mes2(), QStringLiteral("ene"));
    EXPECT_EQ(h->cabeceraMeses()->anyo2(), QStringLiteral("2027"));
    glbPrimerDia = DiaNumero::deFecha(QDate(2027, 2, 1));
    h->RellenarFlxGrdHor();
    EXPECT_EQ(h->cabeceraMeses()->mes2(), QStringLiteral("mar"));
    EXPECT_EQ(h->cabeceraMeses()->anyo2(), QString());
    glbPrimerDia = kPrimer; // the 1st of a 31-day month: one month only
    h->RellenarFlxGrdHor();
    EXPECT_EQ(h->cabeceraMeses()->mes2(), QString());
}

} // namespace

namespace {

// A block dragged out with the mouse from Ana's 1 to 2 January, or grown
// from 1 January with Shift+Right: the details describe its top left cell,
// where the current cell is, not the corner that moved.
TEST_F(HorariosTest, TheDetailsDescribeTheBlocksTopLeftCell) {
    auto h = abrir();
    h->show();
    RejillaHorarios* g = h->rejilla();
    const QPoint uno = g->visualRect(g->modelo()->index(0, 0)).center();
    const QPoint dos = g->visualRect(g->modelo()->index(0, 1)).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, uno);
    for (int paso = 1; paso <= 4; ++paso) {
        QMouseEvent m(QEvent::MouseMove, uno + (dos - uno) * paso / 4, g->viewport()->mapToGlobal(uno + (dos - uno) * paso / 4),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &m);
    }
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, dos);
    EXPECT_EQ(g->diaActual(), 0);
    EXPECT_EQ(g->bloque().dia2, 1);
    EXPECT_EQ(h->lblDia()->text(), QStringLiteral("lunes, 01-ene-2024"));
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("M  (mañana)\n07:00 a 15:00"));

    g->situar(0, 0);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(g->diaActual(), 0);
    EXPECT_EQ(g->bloque().dia2, 2);
    EXPECT_EQ(h->lblDia()->text(), QStringLiteral("lunes, 01-ene-2024"));
    EXPECT_EQ(h->Label4()->text(), QStringLiteral("M  (mañana)\n07:00 a 15:00"));
}

} // namespace
