/*
 * Checks which drops of a holiday reach the holidays window, with a fake handler standing in for
 * it. The fixture registers the fake through ponerDiasFestivos, and a drop that gets through
 * leaves a call name in festivos.llamadas, which the tests compare with the expected one. The
 * tests go from direct calls of MDIForm_DragDrop with plain widgets, through MDI wrappers, to drag
 * events sent to a real main window. The last test covers only the mime data that carries the
 * control's name.
 */
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "core/VariosFestivos.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"

#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ArrastreFestivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        festivosVentana.setObjectName(QStringLiteral("DiasFestivos"));
        otraVentana.setObjectName(QStringLiteral("Horarios"));
        // The registration holds the address of a fixture member, so TearDown has to withdraw it
        // before the fixture is destroyed.
        ponerDiasFestivos(&festivos);
    }
    void TearDown() override { ponerDiasFestivos(nullptr); }
    FestivosFalsos festivos;
    QWidget festivosVentana;
    QWidget otraVentana;
};

TEST_F(ArrastreFestivosTest, OnlyTheTreeAndTheYearlyListOfTheActiveHolidaysWindowCount) {
    struct Caso {
        QWidget* activa;
        const char* control;
        const char* esperado; // the call on the holidays window, "" for none
    };
    const Caso casos[] = {
        {&festivosVentana, "TV", "TV"},
        {&festivosVentana, "List1Fest", "ListView"},
        {&festivosVentana, "CalendarioMes1", ""}, // a calendar drop is the window's own business
        {&festivosVentana, "Otro", ""},
        {&otraVentana, "TV", ""},
        {nullptr, "List1Fest", ""},
    };
    for (const auto& c : casos) {
        // The log accumulates over the cases. Joining it with commas also catches repeats: two
        // calls would read "ListView,ListView" and not match "ListView".
        festivos.llamadas.clear();
        ArrastreFestivos::MDIForm_DragDrop(c.activa, QString::fromUtf8(c.control));
        EXPECT_EQ(festivos.llamadas.join(QLatin1Char(',')), QString::fromUtf8(c.esperado))
            << c.control;
    }
}

TEST_F(ArrastreFestivosTest, DropWithoutAHolidaysWindowDoesNothing) {
    // Withdraws what SetUp registered; the fake itself stays alive, so its log can still show that
    // no call arrived.
    ponerDiasFestivos(nullptr);
    ArrastreFestivos::MDIForm_DragDrop(&festivosVentana, QStringLiteral("TV"));
    EXPECT_TRUE(festivos.llamadas.isEmpty());
}

// A view known only to the registry: its window carries no name and belongs
// to the MDI area once shown there.
class VistaFalsa : public IVista {
public:
    explicit VistaFalsa(QString clase) : clase_(std::move(clase)), ventana_(new QWidget) {}
    QString nombreClase() const override { return clase_; }
    QWidget* widget() override { return ventana_; }

private:
    QString clase_;
    // Adding the widget to an MDI area passes its ownership to the subwindow there, so this class
    // never deletes it; the QPointer turns null once the area has destroyed it.
    QPointer<QWidget> ventana_;
};

// The main window hands in its active child window: the MDI wrapper, whose own
// name is empty. The holidays window is found through the window it holds.
TEST_F(ArrastreFestivosTest, TheActiveMdiWrapperIsLookedThroughToItsWindow) {
    QMdiArea mdi;
    auto* conNombre = new QWidget;
    conNombre->setObjectName(QStringLiteral("DiasFestivos"));
    auto* otra = new QWidget;
    otra->setObjectName(QStringLiteral("Horarios"));
    // Written in lower case on purpose of the case below that expects "TV": the class name has to
    // match DiasFestivos whatever its capitals, since this widget has no object name.
    VistaFalsa registrada(QStringLiteral("diasfestivos"));
    VistaFalsa otraRegistrada(QStringLiteral("TiposDia"));
    RegistroVistas::instancia().registrar(&registrada);
    RegistroVistas::instancia().registrar(&otraRegistrada);
    struct Caso {
        QMdiSubWindow* marco;
        const char* esperado;
    };
    const Caso casos[] = {
        {mdi.addSubWindow(conNombre), "TV"},
        {mdi.addSubWindow(otra), ""},
        {mdi.addSubWindow(registrada.widget()), "TV"},
        {mdi.addSubWindow(otraRegistrada.widget()), ""},
        {mdi.addSubWindow(new QWidget), ""},
    };
    for (const auto& c : casos) {
        // A wrapper with a name of its own could be recognised directly, and the case would no
        // longer prove that the inner window is looked at.
        ASSERT_TRUE(c.marco->objectName().isEmpty());
        festivos.llamadas.clear();
        ArrastreFestivos::MDIForm_DragDrop(c.marco, QStringLiteral("TV"));
        EXPECT_EQ(festivos.llamadas.join(QLatin1Char(',')), QString::fromUtf8(c.esperado))
            << c.marco->widget()->objectName().toStdString();
    }
    // The registry outlives this test and was given pointers to two local views, so it is emptied
    // before they go out of scope.
    RegistroVistas::instancia().vaciar();
}

// The whole way: a holiday dropped on the bare area of the main window while
// the holidays window is its active child window.
TEST_F(ArrastreFestivosTest, DropOnTheMainWindowsBareAreaReachesTheHolidaysWindow) {
    Principal principal;
    principal.show();
    auto* ventana = new QWidget;
    ventana->setObjectName(QStringLiteral("DiasFestivos"));
    QMdiSubWindow* marco = principal.mdi()->addSubWindow(ventana);
    marco->show();
    principal.mdi()->setActiveSubWindow(marco);
    // currentSubWindow, unlike activeSubWindow, does not depend on the application itself being
    // active.
    ASSERT_EQ(principal.mdi()->currentSubWindow(), marco);

    std::unique_ptr<QMimeData> datos(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    // QMdiArea is a scroll area, so drag events over its bare surface arrive at the viewport.
    QWidget* area = principal.mdi()->viewport();
    QDragEnterEvent entrar(QPoint(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(area, &entrar);
    // Qt sends no drop to a widget that refused the enter, but sendEvent would deliver it
    // regardless; this check keeps the real order.
    ASSERT_TRUE(entrar.isAccepted());
    QDropEvent soltar(QPointF(5, 5), Qt::MoveAction, datos.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &soltar);

    EXPECT_TRUE(soltar.isAccepted());
    EXPECT_EQ(festivos.llamadas, QStringList{QStringLiteral("ListView")});
}

TEST(ArrastreFestivosDatos, TheDragNamesItsControl) {
    std::unique_ptr<QMimeData> d(ArrastreFestivos::datos(QStringLiteral("List1Fest")));
    EXPECT_EQ(ArrastreFestivos::controlDe(d.get()), QStringLiteral("List1Fest"));
    // Plain text that happens to equal a control name must not pass for a holiday drag.
    QMimeData texto;
    texto.setText(QStringLiteral("TV"));
    EXPECT_EQ(ArrastreFestivos::controlDe(&texto), QString());
    EXPECT_EQ(ArrastreFestivos::controlDe(nullptr), QString());
}

} // namespace
