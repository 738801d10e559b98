// Step 2 of the wizard as the planner reaches it: opened from the main
// window's menu on a company opened by the open sequence, its list and its
// restrictions panel driven with keys and clicks, the run accepted and the
// company file read back.

#include "AsistenteDesdeMenu.h"
#include "core/Globales.h"
#include "generator/GenTurnos.h"
#include "generator/FilaTipoTurno.h"
#include "generator/PasoEmpleados.h"
#include "generator/PasoPeriodo.h"
#include "generator/PasoTipos.h"
#include "generator/DialogosOpcionesGen.h"
#include "generator/RegistroGenerador.h"
#include "outside/CalendarioMes.h"
#include "platform/Statement.h"
#include "shifttypes/DlgTipo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

constexpr int Lunes = 45292; // Monday 1 January 2024

class Paso2DesdeMenuTest : public AsistenteDesdeMenu {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(abrir({"Ana", "Beto"})); }
    template <typename B>
    B* boton(QWidget* dentro, const char* texto) {
        for (B* b : dentro->findChildren<B*>())
            if (b->text() == QString::fromUtf8(texto)) return b;
        ADD_FAILURE() << "no button " << texto;
        return nullptr;
    }
    // Step 1 with the company's M, two a day, typed into its staff box.
    void paso1() {
        PasoTipos* p = asistente_->paso1();
        p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
        QLineEdit* num = p->fila(0)->num();
        QTest::mouseClick(num, Qt::LeftButton, {}, QPoint(2, num->height() / 2));
        QTest::keyClick(num, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(num, QStringLiteral("2"));
        QTest::keyClick(num, Qt::Key_Tab);
        QTest::mouseClick(boton<QPushButton>(asistente_, "&Siguiente >"), Qt::LeftButton);
        ASSERT_EQ(asistente_->paso(), 2);
    }
    // Step 3 for the first week of 2024, run and accepted.
    void generarYAceptar() {
        QTest::mouseClick(boton<QPushButton>(asistente_, "&Siguiente >"), Qt::LeftButton);
        ASSERT_EQ(asistente_->paso(), 3);
        asistente_->paso3()->desde()->setFecha(Lunes);
        asistente_->paso3()->hasta()->setFecha(Lunes + 6);
        QTest::mouseClick(boton<QPushButton>(asistente_, "&Siguiente >"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asistente_ && asistente_->paso() == 4; }, 60000))
            << Respuestas::instancia().textos().join('|').toStdString();
        Respuestas::instancia().encolar(Msg::Yes);
        QTest::mouseClick(boton<QPushButton>(asistente_, "&Finalizar"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asistente_; }, 10000));
        EXPECT_FALSE(Respuestas::instancia().contiene(QStringLiteral("excepción")));
    }
    // The shift type written for an employee on a day, 0 for none.
    static int turnoEscrito(int empleado, int dia) {
        auto s = glbConexion.prepare("SELECT IdTipoDia FROM Turnos WHERE IdEmpleado = ? AND Dia = ?");
        s.bindAll(empleado, dia);
        return s.step() ? s.getInt(0) : 0;
    }
};

// The restrictions panel follows the list's current row, however the planner
// reaches it: a click on Ana, then the arrow down to Beto, shows Beto, and
// unticking Monday there forbids Monday to Beto, not to Ana. Sorting the list
// by a heading, and moving a row down, keep the current row on the employee
// the panel shows.
TEST_F(Paso2DesdeMenuTest, ThePanelFollowsTheRowReachedWithTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(paso1());
    PasoEmpleados* p2 = asistente_->paso2();
    QTableView* tabla = p2->tabla();
    QTest::mouseClick(boton<QPushButton>(p2, "Todos"), Qt::LeftButton);
    const auto clicFila = [&](int fila) {
        const QRect r = tabla->visualRect(p2->modelo()->index(fila, 1));
        QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, r.center());
    };
    clicFila(0);
    QLabel* apodo = nullptr;
    for (QLabel* l : p2->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Ana")) apodo = l;
    ASSERT_NE(apodo, nullptr) << "the panel shows the clicked employee";
    QTest::keyClick(tabla, Qt::Key_Down);
    EXPECT_EQ(tabla->currentIndex().row(), 1);
    EXPECT_EQ(apodo->text(), QStringLiteral("Beto"));
    QCheckBox* lunes = boton<QCheckBox>(p2, "&Lun");
    ASSERT_TRUE(lunes->isVisible());
    QTest::mouseClick(lunes, Qt::LeftButton, {}, QPoint(4, lunes->height() / 2));
    EXPECT_FALSE(lunes->isChecked());

    // A heading click reorders the list; the current row stays on Beto.
    tabla->horizontalHeader()->sectionClicked(0);
    const int filaBeto = p2->lista()[0].apodo == QStringLiteral("Beto") ? 0 : 1;
    EXPECT_EQ(tabla->currentIndex().row(), filaBeto);
    EXPECT_EQ(apodo->text(), QStringLiteral("Beto"));

    // "Bajar" on the first row moves its employee down with the current row
    // and the panel.
    clicFila(0);
    const QString primero = p2->lista()[0].apodo;
    QTest::mouseClick(boton<QPushButton>(p2, "Bajar"), Qt::LeftButton);
    EXPECT_EQ(p2->lista()[1].apodo, primero);
    EXPECT_EQ(tabla->currentIndex().row(), 1);
    EXPECT_EQ(apodo->text(), primero);

    ASSERT_NO_FATAL_FAILURE(generarYAceptar());
    EXPECT_EQ(turnoEscrito(ids_[1], Lunes), 0) << "Beto may not work on Monday";
    EXPECT_EQ(turnoEscrito(ids_[0], Lunes), m_) << "Ana may";
    EXPECT_EQ(turnoEscrito(ids_[1], Lunes + 1), m_);
    EXPECT_TRUE(abierto_->principal().isVisible()) << "the main window comes back";
}

// Space ticks the current row's employee whichever column the keyboard
// stands on, and unticks it again; the other row stays as it was. The row
// ticked is selected, the row unticked is not.
TEST_F(Paso2DesdeMenuTest, SpaceTicksTheCurrentRowFromAnyColumn) {
    ASSERT_NO_FATAL_FAILURE(paso1());
    PasoEmpleados* p2 = asistente_->paso2();
    QTableView* tabla = p2->tabla();
    QTest::mouseClick(boton<QPushButton>(p2, "Ninguno"), Qt::LeftButton);
    tabla->setFocus();
    const int beto = p2->lista()[0].apodo == QStringLiteral("Beto") ? 0 : 1;
    struct Caso {
        int columna;
        bool marcado;
    };
    for (const Caso c : {Caso{2, true}, Caso{1, false}, Caso{0, true}, Caso{3, false}, Caso{1, true}}) {
        SCOPED_TRACE(c.columna);
        tabla->setCurrentIndex(p2->modelo()->index(beto, c.columna));
        QTest::keyClick(tabla, Qt::Key_Space);
        EXPECT_EQ(p2->lista()[std::size_t(beto)].sel, c.marcado);
        EXPECT_FALSE(p2->lista()[std::size_t(1 - beto)].sel) << "the other row changed";
        EXPECT_EQ(tabla->currentIndex().row(), beto);
        EXPECT_EQ(tabla->selectionModel()->isRowSelected(beto), c.marcado)
            << "a ticked row is selected, an unticked one is not";
    }
}

} // namespace

namespace {

// Step 3's weekend dialog, reached by a click on its caption: its two boxes
// take no typing and change only by their arrows, one from 1 to 10, the
// other from 2 to 20. A refused pair names the values and leaves the dialog
// open with them; the option keeps its earlier value.
TEST_F(Paso2DesdeMenuTest, TheWeekendBoxesChangeOnlyByTheirArrows) {
    ASSERT_NO_FATAL_FAILURE(paso1());
    QTest::mouseClick(boton<QPushButton>(asistente_->paso2(), "Todos"), Qt::LeftButton);
    QTest::mouseClick(boton<QPushButton>(asistente_, "&Siguiente >"), Qt::LeftButton);
    ASSERT_EQ(asistente_->paso(), 3);
    PasoPeriodo* p3 = asistente_->paso3();
    struct Caso {
        int n;
        int m;
        const char* mensaje; // none: accepted
    };
    const Caso casos[] = {
        {5, 4, "No es posible omitir 5 de cada 4 fines de semana."},
        {4, 4, "No es posible omitir 4 de cada 4 fines de semana."},
        {3, 20, nullptr},
        {10, 11, nullptr},
    };
    // Down to the least with the arrow keys, then up by `pasos` clicks of the
    // up arrow.
    const auto poner = [](QSpinBox* caja, int pasos) {
        caja->setFocus();
        for (int i = 0; i < 25; ++i) QTest::keyClick(caja, Qt::Key_Down);
        QStyleOptionSpinBox op;
        op.initFrom(caja);
        op.subControls = QStyle::SC_SpinBoxUp;
        op.frame = caja->hasFrame();
        op.buttonSymbols = caja->buttonSymbols();
        op.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect arriba = caja->style()->subControlRect(QStyle::CC_SpinBox, &op, QStyle::SC_SpinBoxUp, caja);
        for (int i = 0; i < pasos; ++i) QTest::mouseClick(caja, Qt::LeftButton, {}, arriba.center());
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.n) + " de cada " + std::to_string(c.m));
        Respuestas::instancia().limpiar();
        const OpcionesGen antes = p3->opciones();
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<DlgOpcionGen*>(QApplication::activeModalWidget());
            if (!dlg) return;
            visto = true;
            if (!dlg->alternar()->isChecked()) QTest::mouseClick(dlg->alternar(), Qt::LeftButton, {}, QPoint(4, 4));
            // Typing changes nothing.
            for (QSpinBox* caja : {dlg->n(), dlg->m()}) {
                const QString era = caja->text();
                caja->setFocus();
                QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(caja, Qt::Key_Backspace);
                QTest::keyClicks(caja, QStringLiteral("7"));
                EXPECT_EQ(caja->text(), era);
            }
            poner(dlg->n(), 30);
            EXPECT_EQ(dlg->n()->text(), QStringLiteral("10")) << "1 to 10";
            poner(dlg->m(), 30);
            EXPECT_EQ(dlg->m()->text(), QStringLiteral("20")) << "2 to 20";
            poner(dlg->n(), 0);
            EXPECT_EQ(dlg->n()->text(), QStringLiteral("1"));
            poner(dlg->m(), 0);
            EXPECT_EQ(dlg->m()->text(), QStringLiteral("2"));
            poner(dlg->n(), c.n - 1);
            poner(dlg->m(), c.m - 2);
            QTest::mouseClick(boton<QPushButton>(dlg, "&Aceptar"), Qt::LeftButton);
            if (c.mensaje) {
                EXPECT_TRUE(dlg->isVisible()) << "the dialog stays open";
                EXPECT_EQ(dlg->n()->value(), c.n);
                EXPECT_EQ(dlg->m()->value(), c.m);
                dlg->reject();
            } else {
                EXPECT_FALSE(dlg->isVisible());
            }
        });
        QTest::mouseClick(p3->valor(0), Qt::LeftButton, {}, QPoint(3, p3->valor(0)->height() / 2));
        ASSERT_TRUE(visto) << "the value opens the weekend dialog";
        EXPECT_EQ(Respuestas::instancia().textos(),
                  c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        const OpcionesGen o = p3->opciones();
        if (c.mensaje) {
            EXPECT_EQ(o.FinDeSaltar, antes.FinDeSaltar);
            EXPECT_EQ(o.FinDeNum, antes.FinDeNum);
            EXPECT_EQ(o.FinDeTot, antes.FinDeTot);
        } else {
            EXPECT_NE(o.FinDeSaltar, 0);
            EXPECT_EQ(o.FinDeNum, c.n);
            EXPECT_EQ(o.FinDeTot, c.m);
        }
    }
}

} // namespace

namespace {

// Of step 3's titles only "Omitir festivos:" opens a dialog, and it opens as
// designed: "No omitir" shown with no entry chosen, not preset with the
// setting its value shows. Accepted so, it writes -1 and the value is empty.
TEST_F(Paso2DesdeMenuTest, OnlyTheOmitTitleOpensItsDialogUnpreset) {
    ASSERT_NO_FATAL_FAILURE(paso1());
    QTest::mouseClick(boton<QPushButton>(asistente_->paso2(), "Todos"), Qt::LeftButton);
    QTest::mouseClick(boton<QPushButton>(asistente_, "&Siguiente >"), Qt::LeftButton);
    ASSERT_EQ(asistente_->paso(), 3);
    PasoPeriodo* p3 = asistente_->paso3();
    struct Visto {
        bool abierto = false;
        int entrada = -2;
        QString texto;
    };
    // Opens the dialog with `abrir`; what it showed; `poner` chosen and
    // accepted, or nothing chosen and accepted (-1), or cancelled (-2).
    const auto dialogo = [&](const std::function<void()>& abrir, int poner) {
        Visto v;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<DlgOpcionGen*>(QApplication::activeModalWidget());
            if (!dlg) return;
            v.abierto = true;
            if (!dlg->lista()) return dlg->reject();
            v.entrada = dlg->lista()->currentIndex();
            v.texto = dlg->lista()->currentText();
            if (poner == -2) return dlg->reject();
            if (poner >= 0) dlg->lista()->setCurrentIndex(poner);
            QTest::mouseClick(boton<QPushButton>(dlg, "&Aceptar"), Qt::LeftButton);
        });
        abrir();
        QCoreApplication::processEvents();
        return v;
    };
    const auto clicValor = [&] { QTest::mouseClick(p3->valor(1), Qt::LeftButton, {}, QPoint(3, p3->valor(1)->height() / 2)); };
    for (int fila : {0, 2, 3, 4})
        EXPECT_FALSE(dialogo([&] { QTest::mouseClick(p3->titulo(fila), Qt::LeftButton); }, -2).abierto) << fila;
    EXPECT_EQ(dialogo(clicValor, 2).entrada, 0);
    ASSERT_EQ(p3->opciones().OmitFest, 2);
    EXPECT_EQ(dialogo(clicValor, -2).entrada, 2);
    Visto v = dialogo([&] { QTest::mouseClick(p3->titulo(1), Qt::LeftButton); }, -2);
    EXPECT_EQ(v.entrada, -1);
    EXPECT_EQ(v.texto, QStringLiteral("No omitir"));
    EXPECT_EQ(p3->opciones().OmitFest, 2) << "cancelled";
    v = dialogo([&] { QTest::mouseClick(p3->titulo(1), Qt::LeftButton); }, -1);
    EXPECT_EQ(v.entrada, -1);
    EXPECT_EQ(p3->opciones().OmitFest, -1) << "accepted with no entry chosen";
    EXPECT_EQ(p3->valor(1)->text().contains(QStringLiteral("omitir"), Qt::CaseInsensitive), false);
    dialogo([&] { QTest::mouseClick(p3->titulo(1), Qt::LeftButton); }, 1);
    EXPECT_EQ(p3->opciones().OmitFest, 1);
}

} // namespace

namespace {

// Step 2: the grey hint under the list, and the shift types' title bold
// while their list has the focus.
TEST_F(Paso2DesdeMenuTest, TheTypesTitleIsBoldWhileTheListHasTheFocus) {
    ASSERT_NO_FATAL_FAILURE(paso1());
    PasoEmpleados* p2 = asistente_->paso2();
    QLabel* pista = nullptr;
    for (QLabel* l : p2->findChildren<QLabel*>())
        if (l->text().startsWith(QStringLiteral("Marque los empleados que formarán parte"))) pista = l;
    ASSERT_NE(pista, nullptr);
    EXPECT_TRUE(pista->isVisible());
    QTest::mouseClick(boton<QPushButton>(p2, "Todos"), Qt::LeftButton);
    QTableView* tabla = p2->tabla();
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, tabla->visualRect(tabla->model()->index(0, 1)).center());
    ASSERT_TRUE(p2->listaTipos()->isVisible());
    for (bool enLista : {true, false, true}) {
        QWidget* w = enLista ? static_cast<QWidget*>(p2->listaTipos()) : static_cast<QWidget*>(p2->tabla());
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
        EXPECT_EQ(p2->tituloTipos()->font().bold(), enLista);
    }
}

// The commands under the lists of steps 1 and 2 read as buttons: each with
// its picture, drawn with a frame that stands out from the window, also
// where no pointer rests on it.
TEST_F(Paso2DesdeMenuTest, TheListCommandsLookLikeButtons) {
    const auto revisar = [&](QWidget* paso, std::initializer_list<const char*> textos) {
        for (const char* t : textos) {
            SCOPED_TRACE(t);
            QPushButton* b = boton<QPushButton>(paso, t);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            EXPECT_FALSE(b->icon().isNull());
            const QImage imagen = b->grab().toImage();
            const QColor fondo = paso->palette().color(QPalette::Window);
            int distintos = 0; // pixels of the left edge that differ from the window
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < 2; ++x) distintos += imagen.pixelColor(x, y) != fondo;
            EXPECT_GT(distintos, imagen.height() / 2);
        }
    };
    revisar(asistente_->paso1(), {"Nuevo", "Buscar", "Eliminar", "Subir", "Bajar"});
    ASSERT_NO_FATAL_FAILURE(paso1());
    revisar(asistente_->paso2(), {"Subir", "Bajar", "Todos", "Ninguno", "Invertir"});
}

} // namespace
