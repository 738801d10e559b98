// Step 1 of the wizard as the planner reaches it: opened from the main
// window's menu on a company opened by the open sequence, its rows and the
// range editor that "Nuevo" opens driven with keys and clicks.

#include "AsistenteDesdeMenu.h"
#include "core/Varios.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/PasoTipos.h"
#include "generator/RegistroGenerador.h"
#include "generator/ValidacionTipos.h"
#include "shifttypes/DlgTipo.h"
#include "generator/frmIntroTipo.h"
#include "outside/KVHor.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Paso1DesdeMenuTest : public AsistenteDesdeMenu {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(abrir({"Ana"})); }
    // Step 1's "Nuevo", with `f` acting on the range editor it opens; the
    // editor is cancelled afterwards when `f` left it open.
    void nuevo(const std::function<void(frmIntroTipo&)>& f) {
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmIntroTipo*>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            if (QTest::qWaitForWindowActive(d)) {
                f(*d);
            } else {
                ADD_FAILURE() << "the range editor is not active";
            }
            if (d->isVisible()) d->reject();
        });
        for (QPushButton* b : asistente_->paso1()->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Nuevo")) b->click();
        EXPECT_TRUE(visto) << "the range editor did not open";
    }
    // A tool-bar command; a new row is shown with the focus in its start.
    static void accion(frmIntroTipo& d, const char* texto) {
        for (QAction* a : d.findChild<QToolBar*>()->actions())
            if (a->text() == QLatin1String(texto)) {
                a->trigger();
                if (a->text() == QStringLiteral("Nuevo tramo")) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return d.inicioFila(d.numFilas() - 1)->hasFocus(); }, 2000));
                }
                return;
            }
        ADD_FAILURE() << "no action " << texto;
    }
    static QPushButton* boton(frmIntroTipo& d, const char* texto) {
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QLatin1String(texto)) return b;
        return nullptr;
    }
    // Types the digits of a start and an end into the last row.
    static void teclearFila(frmIntroTipo& d, const char* inicio, const char* fin) {
        const std::size_t i = d.numFilas() - 1;
        QTest::keyClicks(d.inicioFila(i), QLatin1String(inicio));
        QTest::keyClick(d.inicioFila(i), Qt::Key_Tab);
        ASSERT_TRUE(d.finFila(i)->hasFocus()) << "the start's Tab leads to the end box";
        QTest::keyClicks(d.finFila(i), QLatin1String(fin));
    }
};

// A typed row passes on to Aceptar. A row left half typed, by Tab,
// Shift+Tab or a click on Aceptar, or with
// Enter pressed in it, is refused: the focus stays in the box being left, the
// row shows its delete picture and nothing is accepted. Deleting it lets the
// drawn range through to the wizard's row.
TEST_F(Paso1DesdeMenuTest, ARowLeftHalfTypedKeepsTheFocus) {
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        ASSERT_EQ(d.numFilas(), 1u);
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "0800", "1500"));
        QTest::keyClick(d.finFila(0), Qt::Key_Tab);
        ASSERT_EQ(d.barraDia()->NumTramos(), 1);
        // Tab from the last row leads to Aceptar, not to Cancelar.
        EXPECT_TRUE(boton(d, "&Aceptar")->hasFocus());

        accion(d, "Nuevo tramo");
        ASSERT_EQ(d.numFilas(), 2u);
        QTest::keyClicks(d.inicioFila(1), QStringLiteral("2"));
        struct Caso {
            const char* como;
            std::function<void()> salir;
            QLineEdit* queda;
        };
        const Caso casos[] = {
            {"Shift+Tab from the start", [&] { QTest::keyClick(d.inicioFila(1), Qt::Key_Backtab); }, d.inicioFila(1)},
            {"Enter in the start", [&] { QTest::keyClick(d.inicioFila(1), Qt::Key_Return); }, d.inicioFila(1)},
            {"Tab from a half-typed end",
             [&] {
                 d.finFila(1)->setFocus();
                 QTest::keyClicks(d.finFila(1), QStringLiteral("1"));
                 QTest::keyClick(d.finFila(1), Qt::Key_Tab);
             },
             d.finFila(1)},
            {"a click on Aceptar", [&] { QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton); }, d.finFila(1)},
        };
        for (const Caso& c : casos) {
            c.salir();
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.queda->hasFocus(); }, 2000)) << c.como;
            EXPECT_TRUE(d.isVisible()) << c.como;
            EXPECT_TRUE(d.borrarFila(1)->isVisible()) << c.como;
            EXPECT_FALSE(d.borrarFila(0)->isVisible()) << c.como;
            EXPECT_EQ(d.barraDia()->NumTramos(), 1) << c.como;
        }
        QTest::mouseClick(d.borrarFila(1), Qt::LeftButton);
        ASSERT_EQ(d.numFilas(), 1u);
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    EXPECT_EQ(p->fila(0)->datos().tramos, (FilaTipoGen::Tramos{{480, 900}}));
}

// Cancelar leaves a half-typed row without a word and passes nothing.
TEST_F(Paso1DesdeMenuTest, CancelarLeavesAHalfTypedRowAlone) {
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        QTest::keyClicks(d.inicioFila(0), QStringLiteral("2"));
        QTest::mouseClick(boton(d, "&Cancelar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    EXPECT_TRUE(p->fila(0)->datos().tramos.empty());
}

// Aceptar with nothing drawn gives the click sound and keeps the editor open;
// a row typed but not yet drawn is checked first and then accepted.
TEST_F(Paso1DesdeMenuTest, AceptarWithNothingDrawnClicks) {
    int sonidos = 0;
    Varios::ponerReproductor([&](const QString&) { ++sonidos; });
    nuevo([&](frmIntroTipo& d) {
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sonidos, 1);
        accion(d, "Nuevo tramo");
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "2200", "0600"));
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(sonidos, 1);
    });
    Varios::ponerReproductor({});
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    EXPECT_EQ(p->fila(0)->datos().tramos, (FilaTipoGen::Tramos{{1320, 1800}}));
}

// The boxes of a new row and of a company type's locked row, typed into:
// the abbreviation keeps up to three of A-Z, 0-9 and Ñ in upper case, the
// staff and rest boxes up to three digits, a refused key puts the last
// accepted text back; emptied boxes read 1 and 0 once left; Enter moves on.
// A locked row refuses its name and ranges with a message, its staff box
// still edits. What "Siguiente" builds is what was typed.
TEST_F(Paso1DesdeMenuTest, TheBoxesOfARowWithTheKeyboard) {
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "0900", "1400"));
        QTest::keyClick(d.finFila(0), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    FilaTipoTurno* f = p->fila(0);
    // The wizard active again, as the window system makes it once the editor
    // is gone: the new row has the focus.
    asistente_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(asistente_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->abrev()->hasFocus(); }, 2000));

    struct Caso {
        QLineEdit* caja;
        const char* teclas; // '<' empties the box
        const char* queda;
    };
    const Caso casos[] = {
        {f->abrev(), "ab1", "AB1"}, {f->abrev(), "x", "AB1"},   {f->abrev(), "<-", ""},
        {f->abrev(), "ñ", "Ñ"},     {f->num(), "12a", "12"},     {f->num(), "<1234", "123"},
        {f->num(), "<", ""},        {f->num(), "b", "123"},      {f->num(), "<", ""},
        {f->descanso(), "<2", "2"}, {f->descanso(), "<", ""},
    };
    for (const Caso& c : casos) {
        c.caja->setFocus();
        QCoreApplication::processEvents(); // the staff and rest boxes select their text
        for (const char* t = c.teclas; *t; ++t) {
            if (*t == '<') {
                QTest::keyClick(c.caja, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(c.caja, Qt::Key_Backspace);
            } else if (*t & 0x80) { // ñ, typed as the keyboard gives it
                QTest::sendKeyEvent(QTest::Click, c.caja, Qt::Key_Ntilde, QString::fromUtf8(t, 2), Qt::NoModifier);
                ++t;
            } else {
                QTest::keyClick(c.caja, *t);
            }
        }
        EXPECT_EQ(c.caja->text(), QString::fromUtf8(c.queda)) << c.teclas;
    }
    // Left empty: the rest box reads 0, the staff box 1.
    QTest::keyClick(f->descanso(), Qt::Key_Return);
    EXPECT_EQ(f->descanso()->text(), QStringLiteral("0"));
    f->num()->setFocus();
    QTest::keyClick(f->num(), Qt::Key_Tab);
    EXPECT_EQ(f->num()->text(), QStringLiteral("1"));
    // Enter in the name moves on to the staff box.
    f->nombre()->setFocus();
    QTest::keyClicks(f->nombre(), QStringLiteral("Media"));
    QTest::keyClick(f->nombre(), Qt::Key_Return);
    EXPECT_TRUE(f->num()->hasFocus());

    p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
    ASSERT_EQ(p->numFilas(), 2);
    FilaTipoTurno* bloqueada = p->fila(1);
    bloqueada->nombre()->setFocus();
    QTest::keyClicks(bloqueada->nombre(), QStringLiteral("x"));
    EXPECT_EQ(bloqueada->nombre()->text(), QStringLiteral("Mañana"));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no es posible modificar su horario")));
    Respuestas::instancia().limpiar();
    QTest::keyClick(bloqueada->nombre(), Qt::Key_Return);
    EXPECT_TRUE(bloqueada->num()->hasFocus());
    QTest::keyClicks(bloqueada->num(), QStringLiteral("3"));
    EXPECT_EQ(bloqueada->num()->text(), QStringLiteral("3"));
    // A click on its bar: the message, no editor.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<frmIntroTipo*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the range editor opened for a locked row";
            d->reject();
        }
    });
    QTest::mouseClick(bloqueada->barra(), Qt::LeftButton, {}, bloqueada->barra()->rect().center());
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("no es posible modificar su horario")));

    ASSERT_TRUE(p->Siguiente()) << Respuestas::instancia().textos().join(u'|').toStdString();
    const auto& tipos = p->tipos();
    ASSERT_EQ(tipos.size(), 2u);
    EXPECT_EQ(tipos[0].abrev, QStringLiteral("Ñ"));
    EXPECT_EQ(tipos[0].nombre, QStringLiteral("Media"));
    EXPECT_EQ(tipos[0].num, 1);
    EXPECT_EQ(tipos[0].descanso, 0);
    EXPECT_EQ(tipos[0].tramos, (FilaTipoGen::Tramos{{540, 840}}));
    EXPECT_EQ(tipos[1].abrev, QStringLiteral("M"));
    EXPECT_EQ(tipos[1].num, 3);
}

} // namespace

namespace {

// After "Bajar" the keys go through the rows in the order they are shown:
// Tab from the last box of the first row leads into the second row, Shift+Tab
// from the first box of the second row back into the first.
TEST_F(Paso1DesdeMenuTest, TabFollowsTheRowsAsShownAfterMovingOne) {
    PasoTipos* p = asistente_->paso1();
    p->FillTipExist(DlgTipo::PasaTiposAGenTurnos({m_}));
    p->NuevoTipo();
    ASSERT_EQ(p->numFilas(), 2);
    FilaTipoTurno* empresa = p->fila(0);
    FilaTipoTurno* nueva = p->fila(1);
    QTest::mouseClick(empresa->num(), Qt::LeftButton, {}, QPoint(2, empresa->num()->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return empresa->num()->hasFocus(); }, 2000));
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Bajar")) QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(p->fila(0), nueva);
    ASSERT_EQ(p->fila(1), empresa);

    struct Caso {
        const char* como;
        QWidget* desde;
        Qt::Key tecla;
        FilaTipoTurno* llega;
    };
    const Caso casos[] = {
        {"Tab from the first row's last box", nueva->findChildren<QCheckBox*>().constLast(), Qt::Key_Tab, empresa},
        {"Shift+Tab from the second row's first box", empresa->abrev(), Qt::Key_Backtab, nueva},
    };
    for (const Caso& c : casos) {
        c.desde->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.desde->hasFocus(); }, 2000)) << c.como;
        QTest::keyClick(c.desde, c.tecla);
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && c.llega->isAncestorOf(foco)) << c.como << ": " << (foco ? foco->metaObject()->className() : "none");
    }
}

} // namespace
