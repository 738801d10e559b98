// Every edit of the annual grid lands on the cell the planner aims at: the
// real window opened from the main window's menu on the sample company,
// driven with clicks and keys, the company file read back.

#include "../VistasAbiertas.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ModeloAnual.h"
#include "grids/monthly/CabecerasHorarios.h"
#include "grids/weekly/ModeloSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "mainwindow/VentanasColocacion.h"
#include "platform/Mensajes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>

namespace {

// A year with no shifts in the sample company, whose February has 28 days.
constexpr int kAnyo = 2030;

QDate fecha(int mes, int dia) {
    return QDate(kAnyo, mes, dia);
}

class CeldaApuntadaAnual : public VistasAbiertas {
protected:
    // The annual grid on Álex's year, in shift mode.
    FrmAnual* abrirAnual() {
        auto* f = abrirVista<FrmAnual>("mnuAnualM", "FrmAnual");
        if (!f) return nullptr;
        Ventanas::IrAnual(idEmpleado(QStringLiteral("Álex")), DiaNumero::deFecha(fecha(1, 1)), 0);
        asentar();
        f->FlxGrdHor()->setFocus();
        asentar();
        return f;
    }
    static QModelIndex celda(FrmAnual* f, int mes, int dia) { return f->modelo()->index(mes - 1, dia - 1); }
    void clicEn(FrmAnual* f, int mes, int dia, Qt::KeyboardModifiers m = {}) {
        clic(f->FlxGrdHor(), celda(f, mes, dia), m);
    }
    static QString alex(int mes, int dia) { return turno(QStringLiteral("Álex"), fecha(mes, dia)); }
    // Esc leaves an editor that kept a refused text (Esc on the grid would close the window).
    static void dejarEditor(FrmAnual* f) {
        if (QApplication::focusWidget() != f->FlxGrdHor()) tecla(Qt::Key_Escape);
    }
};

// After a block selection one click on another cell makes that cell the
// current one: what is typed and what is pasted next land there, not on the
// corner of the old block.
TEST_F(CeldaApuntadaAnual, AClickAfterABlockMovesTheCurrentCell) {
    ponerTurno(QStringLiteral("Álex"), fecha(10, 28), QStringLiteral("M"));
    ponerTurno(QStringLiteral("Álex"), fecha(10, 29), QStringLiteral("N"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    clicEn(f, 10, 28);
    clicEn(f, 11, 30, Qt::ShiftModifier);
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 10, 28));
    tecla(Qt::Key_C, Qt::ControlModifier);

    clicEn(f, 12, 5);
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 12, 5));
    EXPECT_TRUE(f->lblDia()->text().contains(QStringLiteral("05-diciembre-2030"))) << f->lblDia()->text().toStdString();
    teclear(QStringLiteral("t"));
    tecla(Qt::Key_Return);
    captura(QStringLiteral("anual-bloque-clic-teclear"));
    EXPECT_EQ(alex(12, 5), QStringLiteral("T"));
    EXPECT_EQ(alex(10, 28), QStringLiteral("M"));

    clicEn(f, 2, 27);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(alex(2, 27), QStringLiteral("M"));
    EXPECT_EQ(alex(2, 28), QStringLiteral("N"));
    EXPECT_EQ(alex(10, 28), QStringLiteral("M"));
    EXPECT_EQ(alex(10, 29), QStringLiteral("N"));
    EXPECT_EQ(turnosDelAnyo(kAnyo).size(), 5);
}

// A message raised by the cell editor leaves the focus where it was: the
// annual window stays the active one, on the cell typed into, even when the
// message's window handed the focus to the first view opened; the next Supr
// deletes there and nowhere else.
TEST_F(CeldaApuntadaAnual, AMessageGivesTheFocusBackToTheCellThatRaisedIt) {
    struct Caso {
        const char* nombre;
        int modo;          // 0 shifts, 2 the "Plus nocturno" values
        int mes, dia;      // the cell typed into
        QString texto;
        QString mensaje;   // the start of the message shown
    };
    const Caso casos[] = {
        {"turno inexistente", 0, 3, 10, QStringLiteral("zz"),
         QStringLiteral("Está intentando teclear un Turno que no existe")},
        {"solape", 0, 3, 28, QStringLiteral("m"), QStringLiteral("Hay un solape de horarios")},
        {"valor no numérico", 2, 4, 2, QStringLiteral("abc"),
         QStringLiteral("Ha de introducir un valor numérico correcto.")},
    };
    ponerTurno(QStringLiteral("Álex"), fecha(3, 10), QStringLiteral("M"));
    ponerTurno(QStringLiteral("Álex"), fecha(3, 27), QStringLiteral("G"));
    auto* semanal = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(semanal, nullptr);
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    // A real box takes the focus; on its way back Qt gave it to the first view opened.
    Respuestas::instancia().alMostrar([&] {
        principal->mdi()->setActiveSubWindow(marcoDe(semanal));
        semanal->rejilla()->setFocus();
    });
    const int lunes = semanal->PrimerLunes();
    const auto semana = [&] {
        Statement s = glbConexion.prepare("SELECT count(*) FROM Turnos WHERE Dia BETWEEN ? AND ?");
        s.bindAll(lunes, lunes + 6);
        return s.step() ? s.getInt(0) : -1;
    };
    const int turnosSemana = semana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f->cmbIncidencias()->setCurrentIndex(f->cmbIncidencias()->findData(c.modo));
        asentar();
        ASSERT_EQ(f->lngModo(), c.modo);
        principal->mdi()->setActiveSubWindow(marcoDe(f));
        clicEn(f, c.mes, c.dia);
        const int mostrados = int(Respuestas::instancia().mostrados().size());
        teclear(c.texto);
        tecla(Qt::Key_Return);
        ASSERT_GT(int(Respuestas::instancia().mostrados().size()), mostrados);
        EXPECT_TRUE(Respuestas::instancia().mostrados().at(mostrados).texto.startsWith(c.mensaje))
            << Respuestas::instancia().mostrados().at(mostrados).texto.toStdString();

        EXPECT_EQ(principal->mdi()->activeSubWindow(), marcoDe(f));
        EXPECT_TRUE(f->FlxGrdHor()->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == f->FlxGrdHor());
        EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, c.mes, c.dia));
        // The editor may still hold the refused text: Esc leaves it, Supr deletes.
        dejarEditor(f);
        tecla(Qt::Key_Delete);
        captura(QStringLiteral("anual-rechazo-supr-") + QString::number(&c - casos));
        EXPECT_EQ(semana(), turnosSemana);
    }
    EXPECT_EQ(alex(3, 10), QString()); // the Supr of the first case
    EXPECT_EQ(alex(3, 27), QStringLiteral("G"));
    EXPECT_EQ(turnosDelAnyo(kAnyo), QStringList{QStringLiteral("Álex 27-03 G")});
}

// Keys typed on a day its month lacks do nothing: no keyboard search moves
// the current cell to a cell starting with them, so Enter writes nothing.
TEST_F(CeldaApuntadaAnual, KeysOnADayThatDoesNotExistDoNothing) {
    ponerTurno(QStringLiteral("Álex"), fecha(12, 30), QStringLiteral("M"));
    ponerTurno(QStringLiteral("Álex"), fecha(1, 30), QStringLiteral("MT"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    const QStringList antes = turnosDelAnyo(kAnyo);
    clicEn(f, 2, 30);
    teclear(QStringLiteral("mt"));
    tecla(Qt::Key_Return);
    teclear(QStringLiteral("t"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 2, 30));
    EXPECT_EQ(turnosDelAnyo(kAnyo), antes);
}

// No grid or list of the weekly and annual windows moves its current item
// by what is typed.
TEST_F(CeldaApuntadaAnual, NoViewMovesByTypedText) {
    auto* semanal = abrirVista<SemanalExcel>("mnuSemanal", "SemanalExcel");
    ASSERT_NE(semanal, nullptr);
    FrmAnual* anual = abrirAnual();
    ASSERT_NE(anual, nullptr);
    QListWidget* dptos = semanal->ListDptos();
    ASSERT_GT(dptos->count(), 2);
    struct Caso {
        const char* nombre;
        QMdiSubWindow* marco;
        QAbstractItemView* vista;
        QModelIndex desde;
        QString texto;
    };
    const Caso casos[] = {
        {"semanal", marcoDe(semanal), semanal->rejilla(), semanal->modelo()->index(0, 0), QStringLiteral("tmn")},
        {"departamentos", marcoDe(semanal), dptos, dptos->model()->index(0, 0), QStringLiteral("cs")},
        {"anual", marcoDe(anual), anual->FlxGrdHor(), celda(anual, 2, 29), QStringLiteral("m")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        principal->mdi()->setActiveSubWindow(c.marco);
        c.vista->setCurrentIndex(c.desde);
        c.vista->setFocus();
        asentar();
        teclear(c.texto);
        EXPECT_EQ(c.vista->currentIndex(), c.desde);
    }
}

// A paste goes through the checks a typed shift gets, all or nothing: a
// block whose first shift overlaps the day before is refused, and so is a
// paste anchored on a day that does not exist; nothing is written.
TEST_F(CeldaApuntadaAnual, APasteIsRefusedWholeByTheChecksOfTyping) {
    struct Caso {
        const char* nombre;
        int mes, dia; // the anchor
        QString mensaje;
    };
    const Caso casos[] = {
        {"solape con el día anterior", 3, 28, QStringLiteral("Hay un solape de horarios respecto al día anterior al ")},
        {"día inexistente", 2, 30, QStringLiteral("No es posible pegar el rango desde ese día.")},
        {"31 de abril", 4, 31, QStringLiteral("No es posible pegar el rango desde ese día.")},
    };
    ponerTurno(QStringLiteral("Álex"), fecha(1, 10), QStringLiteral("M"));
    ponerTurno(QStringLiteral("Álex"), fecha(1, 11), QStringLiteral("T"));
    ponerTurno(QStringLiteral("Álex"), fecha(2, 10), QStringLiteral("M"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    // G (08:00 to 08:00 the next day) typed on 27 March.
    clicEn(f, 3, 27);
    teclear(QStringLiteral("g"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(alex(3, 27), QStringLiteral("G"));
    clicEn(f, 1, 10);
    clicEn(f, 2, 11, Qt::ShiftModifier);
    tecla(Qt::Key_C, Qt::ControlModifier);
    const QStringList antes = turnosDelAnyo(kAnyo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Respuestas::instancia().limpiar();
        clicEn(f, c.mes, c.dia);
        tecla(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_TRUE(Respuestas::instancia().mostrados().front().texto.startsWith(c.mensaje))
            << Respuestas::instancia().mostrados().front().texto.toStdString();
        EXPECT_EQ(turnosDelAnyo(kAnyo), antes);
    }
    // Typing M there is refused alike.
    clicEn(f, 3, 28);
    teclear(QStringLiteral("m"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(alex(3, 28), QString());
    // The same block fits on 28 April and 28 May, away from G.
    dejarEditor(f);
    clicEn(f, 4, 28);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(alex(4, 28), QStringLiteral("M"));
    EXPECT_EQ(alex(4, 29), QStringLiteral("T"));
    EXPECT_EQ(alex(5, 28), QStringLiteral("M"));
}

// In the cell editor Left and Right commit and move the current cell, as Up
// and Down do.
TEST_F(CeldaApuntadaAnual, LeftAndRightCommitTheEditorAndMove) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    struct Caso {
        QString texto;
        int tecla;
        int mes, dia;           // where it is typed
        int mesDespues, diaDespues;
    };
    clicEn(f, 5, 10);
    const Caso casos[] = {
        {QStringLiteral("m"), Qt::Key_Left, 5, 10, 5, 9},
        {QStringLiteral("t"), Qt::Key_Right, 5, 9, 5, 10},
        {QStringLiteral("n"), Qt::Key_Down, 5, 10, 6, 10},
        {QStringLiteral("pt"), Qt::Key_Up, 6, 10, 5, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        ASSERT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, c.mes, c.dia)) << "start";
        teclear(c.texto);
        tecla(c.tecla);
        EXPECT_EQ(alex(c.mes, c.dia), c.texto.toUpper());
        EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, c.mesDespues, c.diaDespues));
    }
    EXPECT_EQ(f->FlxGrdHor()->findChild<QLineEdit*>(QStringLiteral("txtCellEditor")), nullptr);
}

// Only letters, digits, Ñ, ñ, "," and "." open the cell editor: "-", the space
// bar and F2 leave the grid as it is. The editor takes a text of any length.
TEST_F(CeldaApuntadaAnual, OnlyTheCharactersOfAValueOpenTheEditor) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    clicEn(f, 3, 10);
    const auto editor = [&] { return f->FlxGrdHor()->findChild<QLineEdit*>(QStringLiteral("txtCellEditor")); };
    teclear(QStringLiteral("-"));
    teclear(QStringLiteral(" "));
    tecla(Qt::Key_F2);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f->FlxGrdHor());
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 3, 10));
    const QString largo = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    teclear(largo);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), largo);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(alex(3, 10), QString());
}

// Tab and Shift+Tab in the cell editor commit the value typed and close the
// editor: the grid keeps the keyboard on the same day, and no editor opens on
// the next day with its stored shift as if typed.
TEST_F(CeldaApuntadaAnual, TabCommitsTheEditorAndOpensNoOther) {
    ponerTurno(QStringLiteral("Álex"), fecha(4, 11), QStringLiteral("L"));
    ponerTurno(QStringLiteral("Álex"), fecha(4, 13), QStringLiteral("L"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    const auto editor = [&] { return f->FlxGrdHor()->findChild<QLineEdit*>(QStringLiteral("txtCellEditor")); };
    const struct {
        int dia;
        Qt::KeyboardModifiers mod;
    } casos[] = {{10, {}}, {14, Qt::ShiftModifier}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia);
        clicEn(f, 4, c.dia);
        teclear(QStringLiteral("v"));
        tecla(Qt::Key_Tab, c.mod);
        EXPECT_EQ(alex(4, c.dia), QStringLiteral("V"));
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), f->FlxGrdHor());
        EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 4, c.dia));
        // The next letter types into that day, not after a neighbour's "L".
        teclear(QStringLiteral("e"));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QStringLiteral("e"));
        tecla(Qt::Key_Escape);
        dejarEditor(f);
    }
    EXPECT_EQ(alex(4, 11), QStringLiteral("L"));
    EXPECT_EQ(alex(4, 13), QStringLiteral("L"));
}

// An arrow at the grid's edge commits the editor as it does inside the grid;
// the current cell stays where it is.
TEST_F(CeldaApuntadaAnual, AnArrowAtTheGridsEdgeCommitsTheEditor) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    struct Caso {
        int tecla;
        int mes, dia;
    };
    const Caso casos[] = {
        {Qt::Key_Right, 1, 31}, {Qt::Key_Left, 3, 1}, {Qt::Key_Up, 1, 5}, {Qt::Key_Down, 12, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        clicEn(f, c.mes, c.dia);
        teclear(QStringLiteral("v"));
        tecla(c.tecla);
        EXPECT_EQ(alex(c.mes, c.dia), QStringLiteral("V"));
        EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, c.mes, c.dia));
        EXPECT_EQ(f->FlxGrdHor()->findChild<QLineEdit*>(QStringLiteral("txtCellEditor")), nullptr);
        dejarEditor(f);
    }
}

// The month name and the day number of the current cell are darkened; they
// follow the current cell, by click and by key.
TEST_F(CeldaApuntadaAnual, TheCurrentCellsHeadersAreDarkened) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    auto* dias = qobject_cast<CabeceraActual*>(f->FlxGrdHor()->horizontalHeader());
    auto* meses = qobject_cast<CabeceraActual*>(f->FlxGrdHor()->verticalHeader());
    ASSERT_NE(dias, nullptr);
    ASSERT_NE(meses, nullptr);
    const QColor plano = colorFijo(dias);
    const QColor oscuro(std::max(plano.red() - 20, 0), std::max(plano.green() - 20, 0),
                        std::max(plano.blue() - 20, 0));
    struct Paso { int tecla; int mes, dia; };
    clicEn(f, 12, 5);
    for (const Paso p : {Paso{0, 12, 5}, Paso{Qt::Key_Left, 12, 4}, Paso{Qt::Key_Up, 11, 4}}) {
        if (p.tecla) tecla(p.tecla);
        for (int d = 1; d <= 31; ++d) EXPECT_EQ(dias->fondo(d - 1), d == p.dia ? oscuro : plano) << d;
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(meses->fondo(m - 1), m == p.mes ? oscuro : plano) << m;
    }
}

// A day picked up with the right button and dropped on another day copies
// it there; with Ctrl held at the pick-up it moves it. (The drag itself,
// which needs a real display, runs on the X11 layer; here its drop.)
TEST_F(CeldaApuntadaAnual, TheRightButtonDragsADayOntoAnother) {
    ponerTurno(QStringLiteral("Álex"), fecha(6, 3), QStringLiteral("M"));
    ponerTurno(QStringLiteral("Álex"), fecha(6, 10), QStringLiteral("T"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    struct Caso { const char* nombre; int desde, hasta; Qt::KeyboardModifiers mod; QString origen, destino; };
    const Caso casos[] = {
        {"copiar", 3, 5, {}, QStringLiteral("M"), QStringLiteral("M")},
        {"mover", 10, 12, Qt::ControlModifier, QString(), QStringLiteral("T")},
    };
    QWidget* vp = f->FlxGrdHor()->viewport();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QPoint a = f->FlxGrdHor()->visualRect(celda(f, 6, c.desde)).center();
        QTest::mousePress(vp, Qt::RightButton, c.mod, a);
        f->soltarEnDia(6, c.hasta);
        asentar();
        EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 6, c.desde)); // the press moved it
        EXPECT_EQ(alex(6, c.desde), c.origen);
        EXPECT_EQ(alex(6, c.hasta), c.destino);
    }
    EXPECT_EQ(turnosDelAnyo(kAnyo).size(), 3);
}

// The panel under the grid: a shift type with up to four ranges shows them
// all, a fifth adds "etc..." to the fourth line; in incidence mode the
// incidence type and the cell's value, and nothing of the employee; the
// long date shows whole.
TEST_F(CeldaApuntadaAnual, ThePanelShowsFourRangesOrTheIncidenceAndItsValue) {
    const auto tipo = [](const QString& abrev, int tramos) {
        Statement t = glbConexion.prepare("INSERT INTO TiposDia (TipoDia, Nombre, Color) VALUES (?, ?, 0)");
        t.bindAll(abrev, abrev).exec();
        const qint64 id = glbConexion.lastInsertId();
        for (int i = 0; i < tramos; ++i) {
            Statement r = glbConexion.prepare("INSERT INTO Tramos (IdTipoDia, Desde, Hasta) VALUES (?, ?, ?)");
            r.bindAll(id, i * 120, i * 120 + 60).exec();
        }
    };
    tipo(QStringLiteral("C4"), 4);
    tipo(QStringLiteral("C5"), 5);
    ponerTurno(QStringLiteral("Álex"), fecha(3, 4), QStringLiteral("C4"));
    ponerTurno(QStringLiteral("Álex"), fecha(3, 5), QStringLiteral("C5"));
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    const QString cuatro = QStringLiteral("\n00:00 a 01:00\n02:00 a 03:00\n04:00 a 05:00\n06:00 a 07:00");
    clicEn(f, 3, 4);
    EXPECT_EQ(f->Label4()->text().toStdString(), (QStringLiteral("C4  (c4)") + cuatro).toStdString());
    clicEn(f, 3, 5);
    EXPECT_EQ(f->Label4()->text().toStdString(),
              (QStringLiteral("C5  (c5)") + cuatro + QStringLiteral("  etc...")).toStdString());

    // The long date shows whole, beside the type's label.
    clicEn(f, 9, 18);
    EXPECT_EQ(f->lblDia()->text(), QStringLiteral("miércoles, 18-septiembre-2030"));
    EXPECT_GE(f->lblDia()->width(), f->lblDia()->fontMetrics().horizontalAdvance(f->lblDia()->text()));
    EXPECT_LT(f->lblDia()->geometry().right(), f->Label4()->geometry().left());

    const int incidencia = f->cmbIncidencias()->itemData(1).toInt();
    ASSERT_GT(incidencia, 0);
    f->cmbIncidencias()->setCurrentIndex(1);
    asentar();
    clicEn(f, 3, 6);
    teclear(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    clicEn(f, 3, 6);
    const QString nombre = f->cmbIncidencias()->itemText(1);
    EXPECT_EQ(f->Label4()->text().toStdString(),
              (nombre + QLatin1Char('\n') + celda(f, 3, 6).data().toString()).toStdString());
    clicEn(f, 3, 7); // empty: the type and an empty second line
    EXPECT_EQ(f->Label4()->text().toStdString(), (nombre + QLatin1Char('\n')).toStdString());
}

// An incidence value typed as hours and minutes shows as it was written,
// two decimals, in the cell and in the details under the grid.
TEST_F(CeldaApuntadaAnual, ATypedIncidenceValueShowsAsWritten) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    const int tipo = f->cmbIncidencias()->itemData(1).toInt();
    ASSERT_GT(tipo, 0);
    f->cmbIncidencias()->setCurrentIndex(1);
    asentar();
    ASSERT_EQ(f->lngModo(), tipo);
    clicEn(f, 3, 4);
    teclear(QStringLiteral("1:30"));
    tecla(Qt::Key_Return);
    Statement s = glbConexion.prepare("SELECT Valor FROM Incidencias JOIN DiaEmple USING (IdDiaEmple) "
                                      "WHERE IdEmpleado = ? AND Dia = ? AND IdIncidencia = ?");
    s.bindAll(idEmpleado(QStringLiteral("Álex")), DiaNumero::deFecha(fecha(3, 4)), tipo);
    ASSERT_TRUE(s.step());
    EXPECT_DOUBLE_EQ(s.getDouble(0), 1.5);
    EXPECT_EQ(celda(f, 3, 4).data().toString(), QStringLiteral("1,50"));
    EXPECT_TRUE(f->Label4()->text().endsWith(QStringLiteral("1,50"))) << f->Label4()->text().toStdString();
}

// The date label follows the cell entered: a refill (the next employee, the
// next year) leaves it empty until the planner enters a cell again.
TEST_F(CeldaApuntadaAnual, ARefillEmptiesTheDateLabelUntilACellIsEntered) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    clicEn(f, 9, 18);
    EXPECT_EQ(f->lblDia()->text(), QStringLiteral("miércoles, 18-septiembre-2030"));
    f->cmdSiguiente_Click(1);
    asentar();
    EXPECT_EQ(f->intAnyo(), kAnyo + 1);
    EXPECT_EQ(f->lblDia()->text(), QString());
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 9, 18));
    clicEn(f, 3, 4);
    EXPECT_EQ(f->lblDia()->text(), QStringLiteral("martes, 04-marzo-2031"));
    f->cmdSiguiente_Click(0);
    asentar();
    EXPECT_EQ(f->lblDia()->text(), QString());
    clicEn(f, 2, 29); // no date: the label stays empty
    EXPECT_EQ(f->lblDia()->text(), QString());
    clicEn(f, 2, 28);
    EXPECT_EQ(f->lblDia()->text(), QStringLiteral("viernes, 28-febrero-2031"));
}

// A pasted shift keeps the departments it was copied with, range by range,
// whatever the option for dragged shifts says; in shift mode the paste shows
// the main window's progress bar, one step per cell, and takes it away after.
TEST_F(CeldaApuntadaAnual, APasteKeepsTheCopiedDepartmentsAndShowsTheProgressBar) {
    for (const bool copiarDptos : {false, true}) {
        SCOPED_TRACE(copiarDptos);
        glbOpciones.CopyDptos = copiarDptos;
        glbConexion.exec("DELETE FROM DtosTrabajados");
        glbConexion.exec("DELETE FROM Turnos");
        const QStringList tipos = {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("T")};
        for (int k = 0; k < 3; ++k) {
            ponerTurno(QStringLiteral("Álex"), fecha(10, 3 + k), tipos[k]);
            glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
                             " SELECT IdTurno, IdTramo, 'Terraza' FROM Turnos JOIN Tramos USING (IdTipoDia)"
                             " WHERE IdTurno = (SELECT max(IdTurno) FROM Turnos)");
        }
        FrmAnual* f = abrirAnual();
        ASSERT_NE(f, nullptr);
        clicEn(f, 10, 3);
        clicEn(f, 10, 5, Qt::ShiftModifier);
        tecla(Qt::Key_C, Qt::ControlModifier);

        Ventanas::IrAnual(idEmpleado(QStringLiteral("Laura")), DiaNumero::deFecha(fecha(1, 1)), 0);
        asentar();
        clicEn(f, 10, 3);
        QProgressBar* barra = principal->ProgressBar1();
        QList<int> valores;
        QList<bool> visible;
        const auto c = QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
            valores << v;
            visible << barra->isVisible();
        });
        barra->setValue(50); // a value of its own before: every step shows as a change
        valores.clear();
        visible.clear();
        tecla(Qt::Key_V, Qt::ControlModifier);
        QObject::disconnect(c);
        EXPECT_EQ(valores, (QList<int>{0, 33, 67}));
        EXPECT_EQ(visible, (QList<bool>{true, true, true}));
        EXPECT_FALSE(barra->isVisible());

        Statement s = glbConexion.prepare(
            "SELECT group_concat(TipoDia || ':' || Departamento, ' ') FROM (SELECT TipoDia, Departamento"
            " FROM Turnos JOIN TiposDia USING (IdTipoDia) JOIN DtosTrabajados USING (IdTurno)"
            " WHERE IdEmpleado = ? ORDER BY Dia, IdTramo)");
        s.bindAll(idEmpleado(QStringLiteral("Laura")));
        ASSERT_TRUE(s.step());
        QStringList esperado;
        for (const QString& t : tipos) {
            Statement n = glbConexion.prepare(
                "SELECT count(*) FROM Tramos JOIN TiposDia USING (IdTipoDia) WHERE TipoDia = ?");
            n.bindAll(t);
            ASSERT_TRUE(n.step());
            for (int k = 0; k < n.getInt(0); ++k) esperado << t + QStringLiteral(":Terraza");
        }
        EXPECT_EQ(s.getText(0), esperado.join(QLatin1Char(' ')));
        f->close();
        asentar();
    }
}

// Typing the code already in the cell writes the shift again: its ranges go
// back to the employee's own department, as in the monthly grid.
TEST_F(CeldaApuntadaAnual, TheSameCodeTypedAgainResetsTheDepartments) {
    ponerTurno(QStringLiteral("Álex"), fecha(5, 12), QStringLiteral("M"));
    glbConexion.exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento)"
                     " SELECT IdTurno, IdTramo, 'Terraza' FROM Turnos JOIN Tramos USING (IdTipoDia)"
                     " WHERE IdTurno = (SELECT max(IdTurno) FROM Turnos)");
    const auto departamentos = [&] {
        Statement s = glbConexion.prepare(
            "SELECT group_concat(Departamento, ' ') FROM (SELECT Departamento FROM Turnos"
            " JOIN DtosTrabajados USING (IdTurno) WHERE IdEmpleado = ? AND Dia = ? ORDER BY IdTramo)");
        s.bindAll(idEmpleado(QStringLiteral("Álex")), DiaNumero::deFecha(fecha(5, 12)));
        return s.step() ? s.getText(0) : QString();
    };
    Statement propio = glbConexion.prepare("SELECT Dpto FROM Empleados WHERE IdEmpleado = ?");
    propio.bindAll(idEmpleado(QStringLiteral("Álex")));
    ASSERT_TRUE(propio.step());
    const QString dpto = propio.getText(0);
    ASSERT_FALSE(dpto.isEmpty());
    ASSERT_NE(dpto, QStringLiteral("Terraza"));
    ASSERT_TRUE(departamentos().startsWith(QStringLiteral("Terraza")));

    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    clicEn(f, 5, 12);
    teclear(QStringLiteral("M")); // the very text of the cell
    tecla(Qt::Key_Return);
    EXPECT_EQ(alex(5, 12), QStringLiteral("M"));
    const QStringList escritos = departamentos().split(QLatin1Char(' '));
    ASSERT_FALSE(escritos.isEmpty());
    for (const QString& d : escritos) EXPECT_EQ(d, dpto);
    EXPECT_EQ(f->FlxGrdHor()->currentIndex(), celda(f, 5, 12));
}

// A right press on the window's bare background opens the pop-up menu; with
// a key held it opens nothing.
TEST_F(CeldaApuntadaAnual, TheRightButtonOnTheBareBackgroundOpensThePopUp) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    QMenu* menu = principal->accion(QLatin1String("mnuFrmAnualDcho"))->menu();
    ASSERT_NE(menu, nullptr);
    QPoint libre(-1, -1);
    for (int y = 2; y < f->height() && libre.x() < 0; y += 3)
        for (int x = 2; x < f->width(); x += 3)
            if (!f->childAt(x, y)) {
                libre = {x, y};
                break;
            }
    ASSERT_GE(libre.x(), 0) << "no bare background";
    QTest::mouseClick(f, Qt::RightButton, Qt::ShiftModifier, libre);
    asentar();
    EXPECT_FALSE(menu->isVisible());
    QTest::mousePress(f, Qt::RightButton, {}, libre);
    asentar();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QTest::mouseRelease(f, Qt::RightButton, {}, libre);
    asentar();
}

// The narrow month names keep the locale's case ("ene"); the dates that do
// not exist have the colour of the area beyond the cells.
TEST_F(CeldaApuntadaAnual, NarrowMonthsInLowerCaseAndMissingDatesLikeTheAreaBeyond) {
    FrmAnual* f = abrirAnual();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ModeloAnual::nombreMes(1, true), QStringLiteral("ene"));
    EXPECT_EQ(ModeloAnual::nombreMes(1, false), QStringLiteral("Enero"));
    f->RellenarGrid(true);
    EXPECT_EQ(f->modelo()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("ene"));
    f->RellenarGrid(false);
    EXPECT_EQ(f->modelo()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Enero"));
    const QColor falso = celda(f, 2, 30).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(f->FlxGrdHor()->viewport()->palette().color(QPalette::Base), falso);
}

} // namespace
