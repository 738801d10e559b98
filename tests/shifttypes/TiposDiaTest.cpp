#include "shifttypes/TiposDia.h"
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "core/Globales.h"
#include "core/VariosFestivos.h"
#include "database/BaseDatosTiposTurno.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "shifttypes/RegistroTiposTurno.h"
#include "shifttypes/frmModificarTiposDia.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QTest>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>
#include <memory>

namespace {

class TiposDiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa.abrirComoConexion();
        partido = empresa.tipoTurno(QStringLiteral("PA"), {{h(8), h(12)}, {h(14), h(18)}}, QStringLiteral("Partido"));
        BaseDatos::ActualizaVacios();
        glbModificado = false;
        Respuestas::instancia().limpiar();
        registrarTiposTurno();
    }
    void TearDown() override {
        ponerDiasFestivos(nullptr);
        RegistroVistas::instancia().vaciar();
    }
    // The list as the menu command opens it in the main window.
    TiposDia* abrir() {
        principal.show();
        IVista* v = Ventanas::AbrirVista(QStringLiteral("TiposDia"));
        return v ? static_cast<TiposDia*>(v) : nullptr;
    }
    EmpresaPrueba empresa;
    Principal principal;
    int partido = 0;
};

// "Imprimir" is offered exactly while the main window's print command is.
TEST_F(TiposDiaTest, ImprimirSigueAlMenuDeImpresion) {
    QAction* mnu = principal.accion(QStringLiteral("mnuImprimir"));
    ASSERT_NE(mnu, nullptr);
    mnu->setEnabled(false);
    TiposDia* t = abrir();
    ASSERT_NE(t, nullptr);
    QAction* boton = t->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->findChild<QAction*>(QStringLiteral("Imprimir"));
    ASSERT_NE(boton, nullptr);
    EXPECT_FALSE(boton->isEnabled());
    mnu->setEnabled(true);
    EXPECT_TRUE(boton->isEnabled());
    mnu->setEnabled(false);
    EXPECT_FALSE(boton->isEnabled());
}

// A holiday dragged out of the holidays window goes back to it when dropped
// on the grid or on the window; other drags are not taken.
TEST_F(TiposDiaTest, UnFestivoSoltadoVuelveASuVentana) {
    FestivosFalsos festivos;
    ponerDiasFestivos(&festivos);
    TiposDia* t = abrir();
    ASSERT_NE(t, nullptr);
    struct Caso {
        QWidget* destino;
        const char* control;
    };
    const Caso casos[] = {{t->Flex1()->viewport(), "TV"}, {t, "CalendarioMes1"}, {t->Flex1()->viewport(), "List1Fest"}};
    for (const Caso& c : casos) {
        std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QString::fromLatin1(c.control)));
        QDragEnterEvent entrar(QPoint(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.destino, &entrar);
        EXPECT_TRUE(entrar.isAccepted()) << c.control;
        QDropEvent soltar(QPointF(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.destino, &soltar);
    }
    EXPECT_EQ(festivos.llamadas, (QStringList{"TV", "CalMes", "ListView"}));

    QMimeData texto;
    texto.setText(QStringLiteral("TV"));
    QDragEnterEvent otro(QPoint(5, 5), Qt::MoveAction, &texto, Qt::LeftButton, Qt::NoModifier);
    otro.setAccepted(false);
    QApplication::sendEvent(t->Flex1()->viewport(), &otro);
    EXPECT_FALSE(otro.isAccepted());
}

// The modify dialog, opened from the list, is minimised with it and comes
// back with it.
TEST_F(TiposDiaTest, ElDialogoSigueElEstadoDeLaVentana) {
    TiposDia* t = abrir();
    ASSERT_NE(t, nullptr);
    auto* marco = qobject_cast<QMdiSubWindow*>(t->parentWidget());
    ASSERT_NE(marco, nullptr);
    bool visto = false, minimizado = false, normal = false;
    QTimer::singleShot(0, [&] {
        frmModificarTiposDia* dlg = frmModificarTiposDia::abierto();
        if (!dlg) return;
        visto = true;
        marco->showMinimized();
        minimizado = dlg->isMinimized();
        marco->showNormal();
        normal = !dlg->isMinimized();
        dlg->reject();
    });
    t->Modificar(); // the first row: a type
    ASSERT_TRUE(visto);
    EXPECT_TRUE(minimizado);
    EXPECT_TRUE(normal);
    EXPECT_EQ(frmModificarTiposDia::abierto(), nullptr);
}

void teclear(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsar);
    }
}

class ModificarDialogoTest : public TiposDiaTest {
protected:
    void SetUp() override {
        TiposDiaTest::SetUp();
        glbIdTipoDiaElegido = partido;
    }
};

// Blanks typed in the name stay while typing ("Comida y cena"); the name is
// trimmed when accepted.
TEST_F(ModificarDialogoTest, ElNombreConservaSusEspaciosHastaAceptar) {
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    dlg.Text2()->clear();
    teclear(dlg.Text2(), QStringLiteral(" Comida y cena "));
    EXPECT_EQ(dlg.Text2()->text(), QStringLiteral(" Comida y cena "));
    ASSERT_TRUE(dlg.Aceptar());
    EXPECT_EQ(BaseDatos::BuscaNombreTipoDia(partido), QStringLiteral("Comida y cena"));
}

// An automatic type with "Auto" unticked and no colour chosen stores the
// colour box's own colour: the reference to the window background.
TEST_F(ModificarDialogoTest, AutoDesmarcadoSinElegirGuardaLaReferenciaAlFondoDeVentana) {
    ASSERT_EQ(BaseDatos::BuscaColorTipoDia(partido), 0);
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    auto* automatico = dlg.findChild<QCheckBox*>();
    ASSERT_NE(automatico, nullptr);
    ASSERT_TRUE(automatico->isChecked());
    automatico->setChecked(false);
    ASSERT_TRUE(dlg.Aceptar());
    EXPECT_EQ(BaseDatos::BuscaColorTipoDia(partido), -2147483643);
    EXPECT_TRUE(glbModificado);
}

// With both marks set, the message line and the status bar show the mark set
// last; clearing it brings back the other's message.
TEST_F(ModificarDialogoTest, TheMessageIsThatOfTheLatestMark) {
    empresa.tipoTurno(QStringLiteral("M"), {{h(7), h(15)}}, QStringLiteral("Noche"));
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    auto* label3 = dlg.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(label3, nullptr);
    dlg.Text1()->setText(QStringLiteral("m"));
    EXPECT_EQ(label3->text(), QStringLiteral("Abreviatura ya asignada."));
    dlg.Text2()->setText(QStringLiteral("Noche"));
    EXPECT_EQ(label3->text(), QStringLiteral("Nombre ya asignado."));
    EXPECT_EQ(principal.StatusBar1()->currentMessage(), QStringLiteral("Nombre ya asignado."));
    dlg.Text2()->setText(QStringLiteral("Partido"));
    EXPECT_EQ(label3->text(), QStringLiteral("Abreviatura ya asignada."));
    EXPECT_EQ(principal.StatusBar1()->currentMessage(), QStringLiteral("Abreviatura ya asignada."));
    dlg.Text1()->setText(QStringLiteral("PA"));
    EXPECT_TRUE(label3->text().isEmpty());
    EXPECT_TRUE(principal.StatusBar1()->currentMessage().isEmpty());
}

// Releasing a mouse button over the ranges, on a range or below the last
// one, tells that they cannot be changed here.
TEST_F(ModificarDialogoTest, AReleaseOverTheRangesTellsTheyStay) {
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    dlg.show();
    QApplication::processEvents();
    auto* lista = dlg.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 2);
    const QString aviso = QStringLiteral("No es posible modificar el horario de un tipo de turno existente.");
    const QPoint sobreRango = lista->visualItemRect(lista->item(0)).center();
    const QPoint vacio(lista->viewport()->width() / 2, lista->viewport()->height() - 3);
    ASSERT_EQ(lista->itemAt(vacio), nullptr);
    for (const QPoint& p : {sobreRango, vacio}) {
        Respuestas::instancia().limpiar();
        QTest::mousePress(lista->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_FALSE(Respuestas::instancia().contiene(aviso)) << "on the press";
        QTest::mouseRelease(lista->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_TRUE(Respuestas::instancia().contiene(aviso)) << p.x() << "," << p.y();
    }
}

// A bad character in the abbreviation is told when the focus moves on to
// another box, and the focus goes back to it; a click on Cancelar cancels
// without a word.
TEST_F(ModificarDialogoTest, CancelarSiempreCancela) {
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    dlg.show();
    dlg.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(dlg.isActiveWindow());
    dlg.Text1()->setFocus();
    dlg.Text1()->clear();
    teclear(dlg.Text1(), QStringLiteral("a-"));
    EXPECT_EQ(dlg.Text1()->text(), QStringLiteral("A-"));

    const QString aviso = QStringLiteral("'-' no es un carácter válido");
    dlg.Text2()->setFocus();
    EXPECT_TRUE(Respuestas::instancia().contiene(aviso));
    EXPECT_TRUE(dlg.Text1()->hasFocus());

    Respuestas::instancia().limpiar();
    teclear(dlg.Text1(), QStringLiteral("B"));
    auto* cancelar = dlg.findChild<QPushButton*>(QStringLiteral("cmdBtn1"));
    ASSERT_NE(cancelar, nullptr);
    const QPointF centro = QPointF(cancelar->rect().center());
    QMouseEvent pulsar(QEvent::MouseButtonPress, centro, cancelar->mapToGlobal(centro), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cancelar, &pulsar);
    QMouseEvent soltar(QEvent::MouseButtonRelease, centro, cancelar->mapToGlobal(centro), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cancelar, &soltar);
    EXPECT_FALSE(Respuestas::instancia().contiene(aviso));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(BaseDatos::BuscaStrTipoDia(partido), QStringLiteral("PA"));
}

} // namespace

namespace {

// The first click on "Abreviatura" sorts up, the next down; a double click
// on a type opens the modify dialog and leaves its ranges unfolded.
TEST_F(TiposDiaTest, AbreviaturaSortsUpFirstAndADoubleClickKeepsTheType) {
    empresa.tipoTurno(QStringLiteral("AA"), {{h(7), h(9)}}, QStringLiteral("Alba"));
    empresa.tipoTurno(QStringLiteral("ZZ"), {{h(20), h(22)}}, QStringLiteral("Zeta"));
    TiposDia* t = abrir();
    ASSERT_NE(t, nullptr);
    QTreeView* arbol = t->Flex1();
    const auto primeraYUltima = [&] {
        const int n = arbol->model()->rowCount();
        return std::make_pair(arbol->model()->index(0, 0).data().toString(),
                              arbol->model()->index(n - 1, 0).data().toString());
    };
    QHeaderView* cabecera = arbol->header();
    const QPoint enAbrev(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, enAbrev);
    EXPECT_EQ(primeraYUltima().second, QStringLiteral("ZZ")) << "the first click sorts up";
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, enAbrev);
    EXPECT_EQ(primeraYUltima().first, QStringLiteral("ZZ"));

    const QModelIndex zz = arbol->model()->index(0, 0);
    ASSERT_TRUE(arbol->isExpanded(zz));
    bool visto = false;
    QTimer::singleShot(0, [&] {
        if (frmModificarTiposDia* dlg = frmModificarTiposDia::abierto()) {
            visto = true;
            dlg->reject();
        }
    });
    const QPoint en = arbol->visualRect(zz).center();
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, en);
    QTest::mouseDClick(arbol->viewport(), Qt::LeftButton, {}, en);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(arbol->isExpanded(arbol->model()->index(0, 0)));
}

// A type gone from the company by the time the modify dialog is activated
// is told, and the dialog closes.
TEST_F(ModificarDialogoTest, ATypeNoLongerThereIsToldOnActivation) {
    frmModificarTiposDia dlg;
    ASSERT_TRUE(dlg.cargado());
    glbConexion.exec(QStringLiteral("DELETE FROM Tramos WHERE IdTipoDia = %1").arg(partido));
    glbConexion.exec(QStringLiteral("DELETE FROM TiposDia WHERE IdTipoDia = %1").arg(partido));
    QTimer::singleShot(0, [&] { dlg.activateWindow(); });
    QTimer::singleShot(5000, &dlg, [&] { dlg.done(99); }); // never left waiting
    const int r = dlg.exec();
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QStringLiteral("No existe el Tipo de Turno seleccionado")});
}

} // namespace
