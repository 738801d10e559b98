#include "OpcionesPrueba.h"
#include "DiasPrueba.h"
#include "mainwindow/PuestosDiarios.h"
#include "options/ModeloPuestos.h"
#include "options/PuestosOpciones.h"
#include "shifttypes/DlgTipo.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>

namespace {

class PuestosDiariosTest : public OpcionesPrueba {
protected:
    void SetUp() override {
        OpcionesPrueba::SetUp();
        m = empresa->tipoTurno(QStringLiteral("M"), {{h(8), h(15)}}, QStringLiteral("Mañana"));
        t = empresa->tipoTurno(QStringLiteral("T"), {{h(15), h(22)}});
    }
    // The chooser opened by the add button, with the type at `fila` chosen.
    void elegirEnDlgTipo(int fila) {
        QTimer::singleShot(0, [fila] {
            auto* dlg = qobject_cast<DlgTipo*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            if (fila >= 0) dlg->LB()->setCurrentRow(fila);
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("&Aceptar")) b->click();
            if (dlg->isVisible()) dlg->reject();
        });
    }
    // The number editor open in the posts list (an editor closed earlier may
    // still wait for its deletion), or null.
    static QLineEdit* editorNumero(QTableView* v) {
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden()) return e;
        return nullptr;
    }
    // Puts the current cell on row `fila`'s number and gives the list the
    // focus, as a click there would.
    static void alNumero(frmOpciones& d, int fila) {
        QTableView* v = d.listaPuestos();
        v->setCurrentIndex(d.modeloPuestos()->index(fila, ModeloPuestos::ColNum));
        v->setFocus();
    }
    int m = 0, t = 0;
};

// Rows of type M with 2 posts Monday to Friday and of type T with 1 post on
// the weekend are stored as "M;2;31/T;1;96", read back at company open, and
// shown again as the same rows, the last one selected.
TEST_F(PuestosDiariosTest, LasFilasSeGuardanYVuelven) {
    conOpciones([&](frmOpciones& d) {
        elegirEnDlgTipo(0); // M
        d.ImgNuevoPuestos_Click();
        elegirEnDlgTipo(1); // T
        d.ImgNuevoPuestos_Click();
        ModeloPuestos* mp = d.modeloPuestos();
        ASSERT_EQ(mp->rowCount(), 2);
        EXPECT_EQ(mp->filas()[0], (FilaPuesto{m, QStringLiteral("M (Mañana)"), QStringLiteral("1"), 127}));
        EXPECT_EQ(d.listaPuestos()->currentIndex().row(), 1);
        mp->setData(mp->index(0, ModeloPuestos::ColNum), QStringLiteral("2"), Qt::EditRole);
        for (int c = ModeloPuestos::ColLunes + 5; c < ModeloPuestos::NumColumnas; ++c)
            mp->setData(mp->index(0, c), Qt::Unchecked, Qt::CheckStateRole);
        for (int c = ModeloPuestos::ColLunes; c < ModeloPuestos::ColLunes + 5; ++c)
            mp->setData(mp->index(1, c), Qt::Unchecked, Qt::CheckStateRole);
        aceptar(d);
    });
    const QString texto = QStringLiteral("%1;2;31/%2;1;96").arg(m).arg(t);
    EXPECT_EQ(valorOpcion(6), texto); // the template has no row 6: created
    ASSERT_EQ(glbPuestosDiarios.size(), 2u);
    EXPECT_EQ(PuestosOpciones::Texto(PuestosDiarios::CargaPuestosDiarios(glbConexion, texto)), texto);
    conOpciones([&](frmOpciones& d) {
        ASSERT_EQ(d.modeloPuestos()->rowCount(), 2);
        EXPECT_EQ(d.modeloPuestos()->filas()[1].dias, 96);
        EXPECT_EQ(d.listaPuestos()->currentIndex().row(), 1);
        // An edit inside a row alone reaches the company.
        d.modeloPuestos()->setData(d.modeloPuestos()->index(1, ModeloPuestos::ColNum), QStringLiteral("3"),
                                   Qt::EditRole);
        aceptar(d);
    });
    EXPECT_EQ(valorOpcion(6), QStringLiteral("%1;2;31/%2;3;96").arg(m).arg(t));
}

// The number takes digits only, at most three; an empty number is 1; a
// refused text leaves the row as it was.
TEST_F(PuestosDiariosTest, ElNumeroDePuestos) {
    ModeloPuestos mp;
    mp.ponerFilas({FilaPuesto{m, QStringLiteral("M"), QStringLiteral("4"), 127}});
    struct Caso {
        const char* tecleado;
        bool aceptado;
        const char* queda;
    };
    const Caso casos[] = {{"12", true, "12"}, {"", true, "1"}, {"1234", false, "1"}, {"-3", false, "1"},
                          {"2a", false, "1"}, {"007", true, "7"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(mp.setData(mp.index(0, ModeloPuestos::ColNum), QString::fromLatin1(c.tecleado), Qt::EditRole),
                  c.aceptado)
            << c.tecleado;
        EXPECT_EQ(mp.filas()[0].num, QString::fromLatin1(c.queda)) << c.tecleado;
    }
}

// The number with the keyboard, in the dialog opened from its menu: F2 opens
// it with its text selected; letters and a fourth digit are refused, leaving
// the text and the caret as they were; Enter moves on to the next cell as Tab
// does, editing or not, and never closes the dialog; an emptied number left
// reads 1; Esc closes the editor only. What is typed is what is stored.
TEST_F(PuestosDiariosTest, ElNumeroConElTeclado) {
    const bool abierto = conOpciones([&](frmOpciones& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        elegirEnDlgTipo(0); // M
        clic(d, "ImgNuevoPuestos");
        elegirEnDlgTipo(1); // T
        clic(d, "ImgNuevoPuestos");
        QTableView* v = d.listaPuestos();
        ModeloPuestos* mp = d.modeloPuestos();
        ASSERT_EQ(mp->rowCount(), 2);

        alNumero(d, 0);
        QTest::keyClick(v, Qt::Key_F2);
        QLineEdit* e = editorNumero(v);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(e, QStringLiteral("12a"));
        EXPECT_EQ(e->text(), QStringLiteral("12"));
        EXPECT_EQ(e->cursorPosition(), 2);
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("3"));
        EXPECT_EQ(e->text(), QStringLiteral("312"));
        QTest::keyClicks(e, QStringLiteral("4"));
        EXPECT_EQ(e->text(), QStringLiteral("312"));
        EXPECT_EQ(e->cursorPosition(), 1);
        QTest::keyClick(e, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible()) << "Enter in the number closed the dialog";
        EXPECT_EQ(mp->filas()[0].num, QStringLiteral("312"));
        EXPECT_EQ(v->currentIndex(), mp->index(0, ModeloPuestos::ColLunes));

        // Enter on a number not being edited moves on too.
        alNumero(d, 1);
        QTest::keyClick(v, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible()) << "Enter on the number closed the dialog";
        EXPECT_EQ(v->currentIndex(), mp->index(1, ModeloPuestos::ColLunes));

        // Emptied and left with Tab: 1.
        alNumero(d, 1);
        QTest::keyClick(v, Qt::Key_F2);
        e = editorNumero(v);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QString());
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(mp->filas()[1].num, QStringLiteral("1"));

        // Esc drops what the editor holds and closes only the editor.
        alNumero(d, 1);
        QTest::keyClick(v, Qt::Key_F2);
        e = editorNumero(v);
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, QStringLiteral("9"));
        QTest::keyClick(e, Qt::Key_Escape);
        ASSERT_TRUE(d.isVisible()) << "Esc in the number closed the dialog";
        EXPECT_EQ(editorNumero(v), nullptr);
        EXPECT_EQ(mp->filas()[1].num, QStringLiteral("1"));
        aceptar(d);
    });
    EXPECT_FALSE(abierto);
    EXPECT_EQ(valorOpcion(6), QStringLiteral("%1;312;127/%2;1;127").arg(m).arg(t));
}

// Tab runs through the cells of the list and leaves it from the last one;
// Shift+Tab leaves it from the first.
TEST_F(PuestosDiariosTest, TabSaleDeLaLista) {
    glbTabOpciones = 1; // the page of the list
    glbPuestosDiarios = PuestosDiarios::CargaPuestosDiarios(glbConexion, QStringLiteral("%1;2;31/%2;1;96").arg(m).arg(t));
    conOpciones([&](frmOpciones& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTableView* v = d.listaPuestos();
        ModeloPuestos* mp = d.modeloPuestos();
        ASSERT_EQ(mp->rowCount(), 2);
        struct Caso {
            int fila, columna;
            Qt::Key tecla;
            int filaLuego, columnaLuego; // -1: the list has lost the focus
        };
        const int ultima = ModeloPuestos::NumColumnas - 1;
        const Caso casos[] = {{0, ModeloPuestos::ColNum, Qt::Key_Tab, 0, ModeloPuestos::ColLunes},
                              {0, ultima, Qt::Key_Tab, 1, 0},
                              {1, ultima, Qt::Key_Tab, -1, -1},
                              {1, 0, Qt::Key_Backtab, 0, ultima},
                              {0, 0, Qt::Key_Backtab, -1, -1}};
        for (const Caso& c : casos) {
            v->setCurrentIndex(mp->index(c.fila, c.columna));
            v->setFocus();
            ASSERT_TRUE(v->hasFocus());
            QTest::keyClick(v, c.tecla);
            if (c.filaLuego < 0) {
                EXPECT_FALSE(v->hasFocus()) << c.fila << "," << c.columna;
                EXPECT_TRUE(d.isAncestorOf(QApplication::focusWidget())) << c.fila << "," << c.columna;
            } else {
                EXPECT_TRUE(v->hasFocus()) << c.fila << "," << c.columna;
                EXPECT_EQ(v->currentIndex(), mp->index(c.filaLuego, c.columnaLuego)) << c.fila << "," << c.columna;
            }
        }
    });
}

// A stored weekday mask with a bit above Sunday (200: Thursday, Sunday and
// that bit) shows Thursday and Sunday only and is stored back as 72.
TEST_F(PuestosDiariosTest, LosBitsDeMasDeLaMascaraSeIgnoran) {
    glbPuestosDiarios = PuestosDiarios::CargaPuestosDiarios(glbConexion, QStringLiteral("%1;2;200").arg(m));
    ASSERT_EQ(glbPuestosDiarios.size(), 1u);
    conOpciones([&](frmOpciones& d) {
        ModeloPuestos* mp = d.modeloPuestos();
        ASSERT_EQ(mp->rowCount(), 1);
        QString marcados;
        for (int c = ModeloPuestos::ColLunes; c < ModeloPuestos::NumColumnas; ++c)
            marcados += mp->data(mp->index(0, c), Qt::CheckStateRole).toInt() == Qt::Checked ? u'x' : u'.';
        EXPECT_EQ(marcados, QStringLiteral("...x..x"));
        mp->setData(mp->index(0, ModeloPuestos::ColNum), QStringLiteral("3"), Qt::EditRole);
        aceptar(d);
    });
    EXPECT_EQ(valorOpcion(6), QStringLiteral("%1;3;72").arg(m));
}

// Choosing nothing or cancelling adds no row; a type already listed can be
// added again; deleting moves the selection to the row that takes the place,
// or the one above; the empty list stores the empty text.
TEST_F(PuestosDiariosTest, AnadirYQuitarFilas) {
    conOpciones([&](frmOpciones& d) {
        QTimer::singleShot(0, [] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dlg->reject();
        });
        d.ImgNuevoPuestos_Click();
        EXPECT_EQ(d.modeloPuestos()->rowCount(), 0);
        EXPECT_TRUE(d.marcas().puestos);
        for (int i = 0; i < 3; ++i) {
            elegirEnDlgTipo(0);
            d.ImgNuevoPuestos_Click();
        }
        ASSERT_EQ(d.modeloPuestos()->rowCount(), 3);
        d.modeloPuestos()->setData(d.modeloPuestos()->index(1, ModeloPuestos::ColNum), QStringLiteral("9"),
                                   Qt::EditRole);
        d.listaPuestos()->selectRow(0);
        d.ImgEliminarPuestos_Click();
        EXPECT_EQ(d.listaPuestos()->currentIndex().row(), 0);
        EXPECT_EQ(d.modeloPuestos()->filas()[0].num, QStringLiteral("9"));
        d.listaPuestos()->selectRow(1);
        d.ImgEliminarPuestos_Click();
        EXPECT_EQ(d.listaPuestos()->currentIndex().row(), 0);
        d.ImgEliminarPuestos_Click();
        EXPECT_EQ(d.modeloPuestos()->rowCount(), 0);
        d.ImgEliminarPuestos_Click(); // nothing selected: nothing happens
        aceptar(d);
    });
    EXPECT_EQ(valorOpcion(6), QString()) << Respuestas::instancia().textos().join(u'|').toStdString();
    EXPECT_TRUE(glbPuestosDiarios.empty());
}

// A stored entry whose shift type is gone shows an empty label and keeps
// its id, number and weekdays.
TEST_F(PuestosDiariosTest, TipoDesaparecido) {
    TipoTurnoGen p;
    p.setId(999);
    p.setNum(4);
    p.DiasProhib().setMascara(96);
    p.DiasProhib().Invertir();
    glbPuestosDiarios = {p};
    conOpciones([&](frmOpciones& d) {
        ASSERT_EQ(d.modeloPuestos()->rowCount(), 1);
        EXPECT_EQ(d.modeloPuestos()->filas()[0], (FilaPuesto{999, QString(), QStringLiteral("4"), 96}));
    });
}

} // namespace

namespace {

// Rows 375 twips apart in a window of 1575 (15 twips to the pixel): four rows
// fit and show no scroll bar; a fifth shows it, scrolled to the bottom.
TEST_F(PuestosDiariosTest, CuatroFilasCabenYUnaQuintaTraeLaBarra) {
    conOpciones([&](frmOpciones& d) {
        d.resize(d.sizeHint());
        d.pestanas()->setCurrentIndex(1);
        QTableView* v = d.listaPuestos();
        for (int i = 0; i < 4; ++i) {
            elegirEnDlgTipo(0);
            d.ImgNuevoPuestos_Click();
        }
        QApplication::processEvents();
        ASSERT_EQ(d.modeloPuestos()->rowCount(), 4);
        EXPECT_EQ(v->rowHeight(0), 25);
        EXPECT_EQ(v->viewport()->height(), 105);
        EXPECT_FALSE(v->verticalScrollBar()->isVisible());
        elegirEnDlgTipo(1);
        d.ImgNuevoPuestos_Click();
        QApplication::processEvents();
        EXPECT_TRUE(v->verticalScrollBar()->isVisible());
        EXPECT_EQ(v->verticalScrollBar()->value(), v->verticalScrollBar()->maximum());
        EXPECT_TRUE(v->viewport()->rect().contains(v->visualRect(d.modeloPuestos()->index(4, 0))));
    });
}

} // namespace
