// Step 1 of the wizard as the planner reaches it: opened from the main
// window's menu on a company opened by the open sequence, its rows and the
// range editor that "Nuevo" opens driven with keys and clicks.

#include "AsistenteDesdeMenu.h"
#include "core/Globales.h"
#include "core/Varios.h"
#include "generator/FilaTipoTurno.h"
#include "generator/GenTurnos.h"
#include "generator/PasoTipos.h"
#include "generator/RegistroGenerador.h"
#include "generator/ValidacionTipos.h"
#include "shifttypes/DlgTipo.h"
#include "generator/frmIntroTipo.h"
#include "outside/KVHor.h"
#include "shifttypes/KVmaskHor.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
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
    // A range drawn with the mouse on a bar, from one minute to another.
    static void dibujar(KVHor* b, int desde, int hasta) {
        const auto raton = [b](QEvent::Type tipo, int minuto, Qt::MouseButtons botones) {
            const QPointF en(b->xDeMinuto(minuto), b->height() / 2.0);
            QMouseEvent e(tipo, en, b->mapToGlobal(en), Qt::LeftButton, botones, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        };
        raton(QEvent::MouseButtonPress, desde, Qt::LeftButton);
        raton(QEvent::MouseMove, (desde + hasta) / 2, Qt::LeftButton);
        raton(QEvent::MouseMove, hasta, Qt::LeftButton);
        raton(QEvent::MouseButtonRelease, hasta, Qt::NoButton);
    }
    // The rows of the editor as "start-end" texts.
    static QStringList filas(frmIntroTipo& d) {
        QStringList r;
        for (std::size_t i = 0; i < d.numFilas(); ++i) r << d.inicioFila(i)->text() + u'-' + d.finFila(i)->text();
        return r;
    }
    // What "Siguiente" hands the generator for the first row.
    FilaTipoGen::Tramos tramosGenerados() {
        PasoTipos* p = asistente_->paso1();
        p->fila(0)->abrev()->setText(QStringLiteral("N"));
        EXPECT_TRUE(p->Siguiente()) << Respuestas::instancia().textos().join(u'|').toStdString();
        return p->tipos().empty() ? FilaTipoGen::Tramos{} : p->tipos()[0].tramos;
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

namespace {

// Ranges drawn one after another with the mouse all stay: each drawing
// brings back one row per range of the bar, in the bar's order, with the
// total of them all; the generator gets the three.
TEST_F(Paso1DesdeMenuTest, DrawnRangesAllReachTheGenerator) {
    glbRedondeoMin = 15;
    nuevo([&](frmIntroTipo& d) {
        KVHor* b = d.barraDia();
        struct Paso {
            int desde, hasta;
            QStringList filas;
            const char* total;
        };
        const Paso pasos[] = {
            {720, 840, {"12:00-14:00"}, "02:00"},
            {480, 600, {"08:00-10:00", "12:00-14:00"}, "04:00"},
            {960, 1080, {"08:00-10:00", "12:00-14:00", "16:00-18:00"}, "06:00"},
        };
        for (const Paso& p : pasos) {
            dibujar(b, p.desde, p.hasta);
            QCoreApplication::processEvents();
            EXPECT_EQ(filas(d), p.filas) << p.desde;
            EXPECT_EQ(b->NumTramos(), int(p.filas.size())) << p.desde;
            EXPECT_EQ(d.total()->text(), QLatin1String(p.total)) << p.desde;
            // The row of the range just drawn has the focus and its range is
            // the one marked on the bar.
            const int i = int(p.filas.indexOf(FiltrosFila::Minutos(p.desde) + u'-' + FiltrosFila::Minutos(p.hasta)));
            EXPECT_TRUE(d.inicioFila(std::size_t(i))->hasFocus()) << p.desde;
            EXPECT_TRUE(d.fila(std::size_t(i))->Selector()) << p.desde;
            EXPECT_EQ(b->TramoSeleccionado(), i) << p.desde;
        }
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(tramosGenerados(), (FilaTipoGen::Tramos{{480, 600}, {720, 840}, {960, 1080}}));
}

// Two ranges drawn, then a third typed as a new row and a fourth drawn while
// it is being typed: the typed row is checked before the drawing, and every
// range reaches the generator.
TEST_F(Paso1DesdeMenuTest, ARowBeingTypedIsCheckedBeforeADrawing) {
    glbRedondeoMin = 15;
    nuevo([&](frmIntroTipo& d) {
        KVHor* b = d.barraDia();
        dibujar(b, 480, 600);
        dibujar(b, 720, 840);
        accion(d, "Nuevo tramo");
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "1500", "1600"));
        dibujar(b, 1080, 1200);
        QCoreApplication::processEvents();
        EXPECT_EQ(filas(d), (QStringList{"08:00-10:00", "12:00-14:00", "15:00-16:00", "18:00-20:00"}));
        // "Eliminar tramo" takes the row that had the focus last.
        d.inicioFila(1)->setFocus();
        accion(d, "Eliminar tramo");
        EXPECT_EQ(filas(d), (QStringList{"08:00-10:00", "15:00-16:00", "18:00-20:00"}));
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(tramosGenerados(), (FilaTipoGen::Tramos{{480, 600}, {900, 960}, {1080, 1200}}));
}

// A typed range that the rounding collapses (08:00 to 08:07 at 15 minutes) is
// refused, never read as 24 hours; the corrected row is shown rounded and the
// generator gets the rounded range.
TEST_F(Paso1DesdeMenuTest, ARangeThatRoundingCollapsesIsRefused) {
    glbRedondeoMin = 15;
    nuevo([&](frmIntroTipo& d) {
        accion(d, "Nuevo tramo");
        ASSERT_NO_FATAL_FAILURE(teclearFila(d, "0800", "0807"));
        QTest::keyClick(d.finFila(0), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.finFila(0)->hasFocus(); }, 2000));
        EXPECT_TRUE(d.fila(0)->Borrador());
        EXPECT_TRUE(d.fila(0)->etiquetaError()->isVisible());
        EXPECT_EQ(d.fila(0)->etiquetaError()->text(), QStringLiteral("Tramo incorrecto"));
        EXPECT_EQ(d.barraDia()->NumTramos(), 0);
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        ASSERT_TRUE(d.isVisible()) << "a refused range was accepted";

        d.finFila(0)->selectAll();
        QTest::keyClicks(d.finFila(0), QStringLiteral("1207"));
        QTest::keyClick(d.finFila(0), Qt::Key_Tab);
        EXPECT_FALSE(d.fila(0)->Borrador());
        EXPECT_EQ(filas(d), QStringList{"08:00-12:00"});
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(tramosGenerados(), (FilaTipoGen::Tramos{{480, 720}}));
}

// The ranges of a row in step 1 are only shown: a drag on its bar draws
// nothing and opens the range editor as a click does.
TEST_F(Paso1DesdeMenuTest, TheRowsBarIsNotDrawnOn) {
    glbRedondeoMin = 15;
    nuevo([&](frmIntroTipo& d) {
        dibujar(d.barraDia(), 480, 600);
        dibujar(d.barraDia(), 720, 840);
        QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
    });
    PasoTipos* p = asistente_->paso1();
    ASSERT_EQ(p->numFilas(), 1);
    KVHor* barra = p->fila(0)->barra();
    ASSERT_EQ(barra->NumTramos(), 2);
    bool editor = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmIntroTipo*>(QApplication::activeModalWidget())) {
            editor = true;
            d->reject();
        }
    });
    dibujar(barra, 960, 1200);
    EXPECT_TRUE(editor) << "the drag did not open the range editor";
    EXPECT_EQ(barra->NumTramos(), 2);
    EXPECT_EQ(tramosGenerados(), (FilaTipoGen::Tramos{{480, 600}, {720, 840}}));
}

} // namespace

#include "shifttypes/clsMaskHor.h"
#include "shifttypes/clsMasksHors.h"

#include <QVBoxLayout>

namespace {

// One reading of a typed range: the range row of the shift types on its own
// and the generator's range editor opened from step 1 answer each range of
// the table alike, typed and left with Tab; refused ranges keep their texts.
TEST_F(Paso1DesdeMenuTest, OneReadingOfATypedRange) {
    glbRedondeoMin = 15;
    struct Caso {
        const char* desde; // digits as typed
        const char* hasta;
        bool valido;
        const char* texto1;
        const char* texto2;
        int inicio, fin;
    };
    const Caso casos[] = {
        {"0807", "1500", true, "08:00", "15:00", 480, 900},
        {"2200", "0600", true, "22:00", "06:00", 1320, 1800},
        {"0000", "0000", true, "00:00", "00:00", 0, 1440},
        {"0800", "2400", true, "08:00", "24:00", 480, 1440},
        {"0800", "0800", true, "08:00", "08:00", 480, 1920},
        {"2359", "0100", true, "23:45", "01:00", 1425, 1500},
        {"0800", "0807", false, "08:00", "08:07", 0, 0},
        {"0810", "0805", true, "08:00", "08:00", 480, 1920},
        {"0805", "0810", false, "08:05", "08:10", 0, 0},
        {"2400", "0800", false, "24:00", "08:00", 0, 0},
        {"08", "1500", false, "08:##", "15:00", 0, 0}, // the prompt characters are kept
        {"0860", "1500", false, "08:60", "15:00", 0, 0},
    };
    struct Respuesta {
        bool valido;
        QString texto1, texto2;
        int inicio, fin;
        bool operator==(const Respuesta&) const = default;
    };
    const auto leer = [](KVmaskHor* m) {
        return Respuesta{!m->Borrador(), m->Text1(), m->Text2(), m->Borrador() ? 0 : m->Inner1(),
                         m->Borrador() ? 0 : m->Inner2()};
    };

    // The shift types' range row, in a window with one more box to leave to.
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* fila = new KVmaskHor(&ventana);
    auto* otra = new QLineEdit(&ventana);
    capa->addWidget(fila);
    capa->addWidget(otra);
    clsMasksHors lista;
    lista.Add()->setMask(fila);
    QObject::connect(&lista, &clsMasksHors::Validate, [&](clsMaskHor*, bool& cancel) { fila->setBorrador(cancel); });
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    std::vector<Respuesta> tipos;
    for (const Caso& c : casos) {
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        for (QLineEdit* caja : {fila->cajaDesde(), fila->cajaHasta()}) {
            caja->clear();
            caja->setCursorPosition(0);
        }
        fila->cajaDesde()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fila->cajaDesde(), QLatin1String(c.desde));
        fila->cajaHasta()->setFocus(Qt::TabFocusReason);
        fila->cajaHasta()->setCursorPosition(0);
        QTest::keyClicks(fila->cajaHasta(), QLatin1String(c.hasta));
        otra->setFocus(Qt::TabFocusReason);
        tipos.push_back(leer(fila));
        QTest::qWait(0);
    }
    ventana.close();

    std::vector<Respuesta> generador;
    nuevo([&](frmIntroTipo& d) {
        for (const Caso& c : casos) {
            accion(d, "Nuevo tramo");
            ASSERT_EQ(d.numFilas(), 1u) << c.desde;
            ASSERT_NO_FATAL_FAILURE(teclearFila(d, c.desde, c.hasta));
            QTest::keyClick(d.finFila(0), Qt::Key_Tab);
            QTest::qWait(0);
            generador.push_back(leer(d.fila(0)));
            // Gone again: a refused row by its picture, a drawn one from the
            // tool bar.
            if (d.fila(0)->Borrador()) {
                QTest::mouseClick(d.borrarFila(0), Qt::LeftButton);
            } else {
                d.inicioFila(0)->setFocus();
                accion(d, "Eliminar tramo");
            }
            ASSERT_EQ(d.numFilas(), 0u) << c.desde;
            ASSERT_EQ(d.barraDia()->NumTramos(), 0) << c.desde;
        }
    });
    ASSERT_EQ(tipos.size(), std::size(casos));
    ASSERT_EQ(generador.size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        const Respuesta esperada{c.valido, QLatin1String(c.texto1), QLatin1String(c.texto2), c.inicio, c.fin};
        EXPECT_EQ(tipos[i], esperada) << tipos[i].texto1.toStdString() << " " << tipos[i].texto2.toStdString();
        EXPECT_EQ(generador[i], tipos[i]) << generador[i].texto1.toStdString() << " " << generador[i].texto2.toStdString();
    }
}

} // namespace

namespace {

// "Eliminar" gives the focus, and with it the selection, to the row that
// takes the deleted row's place, or to the row before it at the end.
TEST_F(Paso1DesdeMenuTest, DeletingARowFocusesTheNextOne) {
    PasoTipos* p = asistente_->paso1();
    for (int i = 0; i < 3; ++i) p->NuevoTipo();
    ASSERT_EQ(p->numFilas(), 3);
    FilaTipoTurno* segunda = p->fila(1);
    FilaTipoTurno* tercera = p->fila(2);
    QPushButton* eliminar = nullptr;
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Eliminar")) eliminar = b;
    ASSERT_NE(eliminar, nullptr);
    struct Caso {
        FilaTipoTurno* borrar;
        FilaTipoTurno* recibe;
    };
    const Caso casos[] = {{segunda, tercera}, {tercera, p->fila(0)}};
    for (const Caso& c : casos) {
        c.borrar->num()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.borrar->num()->hasFocus(); }, 2000));
        QTest::mouseClick(eliminar, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() && c.recibe->isAncestorOf(QApplication::focusWidget()); }, 2000));
        EXPECT_TRUE(c.recibe->selector());
    }
    EXPECT_EQ(p->numFilas(), 1);
}

// A refused key in the staff or rest box puts the last accepted number back
// with the caret where it stood after that number was typed.
TEST_F(Paso1DesdeMenuTest, ARefusedKeyKeepsTheCaretOfTheLastNumber) {
    PasoTipos* p = asistente_->paso1();
    p->NuevoTipo();
    FilaTipoTurno* f = p->fila(0);
    for (QLineEdit* caja : {f->num(), f->descanso()}) {
        caja->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return caja->hasFocus(); }, 2000));
        QCoreApplication::processEvents();
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, QStringLiteral("12"));
        QTest::keyClick(caja, Qt::Key_Left); // the caret between 1 and 2
        QTest::keyClick(caja, Qt::Key_Home);
        QTest::keyClick(caja, Qt::Key_X);
        EXPECT_EQ(caja->text(), QStringLiteral("12"));
        EXPECT_EQ(caja->cursorPosition(), 2) << "the caret of the last accepted text";
    }
}

} // namespace

namespace {

// 00:00 to 24:00 continued on the next day to 03:00, 27 hours in all: the
// continued row reads "00:00 - 03:00", and neither Aceptar nor Enter in that
// row takes it for three hours. The over-24-hours message comes up and the
// dialog stays with both bars as drawn; the wizard's row gets nothing.
TEST_F(Paso1DesdeMenuTest, MoreThanADayContinuedIsRefusedWithItsRangesKept) {
    glbRedondeoMin = 15;
    const QString mensaje = QStringLiteral("No es posible introducir tramos horarios que sumen más de 24 horas.\n\n"
                                           "Suprima o cambie alguno de los tramos erróneos.");
    for (const bool conEnter : {false, true}) {
        SCOPED_TRACE(conEnter ? "Enter" : "Aceptar");
        Respuestas::instancia().limpiar();
        nuevo([&](frmIntroTipo& d) {
            accion(d, "Nuevo tramo");
            ASSERT_NO_FATAL_FAILURE(teclearFila(d, "0000", "2400"));
            QTest::keyClick(d.finFila(0), Qt::Key_Tab);
            QPushButton* sig = d.findChild<QPushButton*>(QStringLiteral("cmdSig")); // "Continuar tramo"
            ASSERT_TRUE(sig && sig->isVisible()) << "a range up to 24:00 may continue";
            QTest::mouseClick(sig, Qt::LeftButton);
            ASSERT_TRUE(d.barraSiguiente()->isVisible());
            dibujar(d.barraSiguiente(), 0, 180);
            QCoreApplication::processEvents();
            ASSERT_EQ(filas(d), QStringList{QStringLiteral("00:00-03:00")});
            ASSERT_EQ(d.total()->text(), QStringLiteral("27:00"));
            ASSERT_TRUE(d.error24()->isVisible());
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.inicioFila(0)->hasFocus(); }, 2000));
            if (conEnter) QTest::keyClick(d.inicioFila(0), Qt::Key_Return);
            else QTest::mouseClick(boton(d, "&Aceptar"), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(Respuestas::instancia().textos(), QStringList{mensaje});
            EXPECT_TRUE(d.isVisible()) << "the dialog stays";
            EXPECT_EQ(d.barraDia()->NumTramos(), 1);
            EXPECT_EQ(d.barraDia()->FinTramo(0), 1440);
            ASSERT_EQ(d.barraSiguiente()->NumTramos(), 1);
            EXPECT_EQ(d.barraSiguiente()->FinTramo(0), 180);
            EXPECT_EQ(d.total()->text(), QStringLiteral("27:00"));
            EXPECT_EQ(filas(d), QStringList{QStringLiteral("00:00-03:00")});
        });
        PasoTipos* p = asistente_->paso1();
        ASSERT_GE(p->numFilas(), 1);
        EXPECT_TRUE(p->fila(p->numFilas() - 1)->datos().tramos.empty()) << "the row gets no range";
    }
}

} // namespace
