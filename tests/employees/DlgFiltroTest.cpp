/*
 * Exercises the employee filter dialog at two levels. The static functions `Construir` and
 * `ComprobarCaja` are called with plain texts and need no window: one turns a field, an operator
 * and the box texts into a filter, the other judges a date box as it is left. The remaining tests
 * build a real dialog, drive its widgets by object name and read the outcome from `resultado()`.
 * Messages go to the shared `Respuestas` instance, which outlives a test, so tests that look at it
 * clear it first.
 */
#include "employees/DlgFiltro.h"
#include "EntornoPrueba.h"
#include "core/clsErrores.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using F = FiltroEmpleado;
using Op = OperadorFiltro;

const QString Vacio = QStringLiteral("No puede dejar el campo vacío.");
const QString EntreSinFecha =
    QStringLiteral("Excepción. Se utiliza el operador <ENTRE> sin ser un campo de fecha.");
const QString NoFecha = QStringLiteral("Introduzca valores de fecha en este campo");

} // namespace

// Checks `Construir` alone, with no dialog built. A blank box, a wrong operator for the field and
// an unreadable date must each give a different kind of outcome.
TEST(DlgFiltro, WhatAceptarMakesOfTheBoxes) {
    // In `v` the first two texts are the ends of Entre, the third serves IgualA and the fourth
    // Contiene. `esperado` holds a filter, a message to show, or the mark of an unreadable date.
    // Dates become day numbers: 1/3/2024 is 45352 and 5/3/2024, four days later, is 45356. Texts
    // are trimmed before use, so "  O'Hara " gives "O'Hara" and three blanks count as empty. Only
    // the chosen operator's boxes matter: "x" in the third box does not save Contiene from the
    // empty-box message.
    const struct {
        int campo;
        Op op;
        DlgFiltro::Valores v;
        std::variant<F, QString, DlgFiltro::FechaIlegible> esperado;
    } casos[] = {
        {kvApodo,
         Op::IgualA,
         {{}, {}, QStringLiteral("  O'Hara "), {}},
         F::igualA(kvApodo, QStringLiteral("O'Hara"))},
        {kvNombre,
         Op::Contiene,
         {{}, {}, {}, QStringLiteral("50%")},
         F::contiene(kvNombre, QStringLiteral("50%"))},
        {kvCese,
         Op::IgualA,
         {{}, {}, QStringLiteral("5 de marzo de 2024"), {}},
         F::igualAFecha(kvCese, 45356)},
        {kvFechaNac,
         Op::Entre,
         {QStringLiteral("1/3/2024"), QStringLiteral("5-mar-2024"), {}, {}},
         F::entre(kvFechaNac, 45352, 45356)},
        {kvFechaNac,
         Op::Entre,
         {QStringLiteral("5/3/2024"), QStringLiteral("5.3.2024"), {}, {}},
         F::entre(kvFechaNac, 45356, 45356)},
        {kvApodo, Op::IgualA, {{}, {}, QStringLiteral("   "), {}}, Vacio},
        {kvNombre, Op::Contiene, {{}, {}, QStringLiteral("x"), {}}, Vacio},
        {kvFechaNac, Op::Entre, {QStringLiteral("1/3/2024"), {}, {}, {}}, Vacio},
        {kvApodo,
         Op::Entre,
         {QStringLiteral("1/3/2024"), QStringLiteral("2/3/2024"), {}, {}},
         EntreSinFecha},
        // A date that cannot be read: no message box (the value checks speak
        // only in the message line); Aceptar closes without a filter.
        {kvCese,
         Op::IgualA,
         {{}, {}, QStringLiteral("31/02/2024"), {}},
         DlgFiltro::FechaIlegible{}},
        {kvFechaNac,
         Op::Entre,
         {QStringLiteral("x"), QStringLiteral("4/3/2024"), {}, {}},
         DlgFiltro::FechaIlegible{}},
        // The order of the two dates is the value check's, not Aceptar's.
        {kvFechaAntig,
         Op::Entre,
         {QStringLiteral("5/3/2024"), QStringLiteral("4/3/2024"), {}, {}},
         F::entre(kvFechaAntig, 45356, 45355)},
    };
    for (const auto& c : casos) {
        // Comparing whole variants checks the kind of outcome as well as its value, so a message
        // in place of a `FechaIlegible` fails too.
        const auto r = DlgFiltro::Construir(c.campo, c.op, c.v);
        EXPECT_EQ(r, c.esperado) << c.campo << " " << int(c.op);
    }
}

// `ComprobarCaja` changes the text it is given and returns a message only when it refuses it. One
// variable is reused, and each step sets it again because the previous call may have rewritten or
// emptied it.
TEST(DlgFiltro, ABoxLeftWithABadDateIsEmptiedAndSaysWhy) {
    QString t = QStringLiteral("5 mar 24");
    EXPECT_FALSE(DlgFiltro::ComprobarCaja(kvCese, t, {}, false));
    // An accepted date is rewritten in full, so "5 mar 24" comes back as 05/03/2024.
    EXPECT_EQ(t, QStringLiteral("05/03/2024"));
    t = QStringLiteral("30/2/2024");
    EXPECT_EQ(DlgFiltro::ComprobarCaja(kvCese, t, {}, false), NoFecha);
    EXPECT_TRUE(t.isEmpty());
    // The right-hand date may not be before the left-hand one; equal is fine.
    t = QStringLiteral("4/3/2024");
    // The last argument marks the right-hand box, and the third is the left-hand text it is
    // compared with. 4 March falls before 5 March, so the box is refused and emptied.
    EXPECT_TRUE(DlgFiltro::ComprobarCaja(kvCese, t, QStringLiteral("05/03/2024"), true));
    EXPECT_TRUE(t.isEmpty());
    t = QStringLiteral("5/3/2024");
    EXPECT_FALSE(DlgFiltro::ComprobarCaja(kvCese, t, QStringLiteral("05/03/2024"), true));
    // Text fields take anything.
    t = QStringLiteral("30/2/2024");
    // The same impossible date passes untouched here because kvApodo is not a date field.
    EXPECT_FALSE(DlgFiltro::ComprobarCaja(kvApodo, t, {}, false));
    EXPECT_EQ(t, QStringLiteral("30/2/2024"));
}

// Follows one dialog from its opening state through a change of field, a refused Aceptar and an
// accepted one. The steps build on each other, so their order matters.
TEST(DlgFiltro, TheWindowOffersTheOperatorsOfTheFieldAndStaysOpenOnARefusal) {
    Respuestas::instancia().limpiar();
    DlgFiltro dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Filtrar Empleados"));
    EXPECT_EQ(dlg.campo(), int(kvApodo));
    auto* entre = dlg.findChild<QRadioButton*>(QStringLiteral("Option2_0"));
    auto* contiene = dlg.findChild<QRadioButton*>(QStringLiteral("Option2_2"));
    auto* cajaContiene = dlg.findChild<QLineEdit*>(QStringLiteral("Text1_3"));
    // The pointers are used from here on, so a renamed widget must stop the test rather than crash
    // it.
    ASSERT_TRUE(entre && contiene && cajaContiene);
    // `isVisibleTo` tells whether the button would show once the dialog does, so it works before
    // `show()`.
    EXPECT_FALSE(entre->isVisibleTo(&dlg));
    EXPECT_TRUE(contiene->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.operador(), Op::IgualA);
    // Typing in a box chooses its operator.
    cajaContiene->setText(QStringLiteral("ana"));
    EXPECT_EQ(dlg.operador(), Op::Contiene);

    EXPECT_TRUE(dlg.elegirCampo(kvCese));
    // Observaciones cannot be filtered on. The refused call must leave kvCese chosen, which the
    // following checks on the buttons rely on.
    EXPECT_FALSE(dlg.elegirCampo(kvObservaciones));
    EXPECT_TRUE(entre->isVisibleTo(&dlg));
    EXPECT_FALSE(contiene->isVisibleTo(&dlg));
    // Contiene was chosen by the typing above but is not offered for a date field, so the choice
    // falls back to IgualA.
    EXPECT_EQ(dlg.operador(), Op::IgualA);

    dlg.show();
    dlg.ponerOperador(Op::Entre);
    dlg.ponerValores({QStringLiteral("1/1/2024"), {}, {}, {}});
    // Text put in a box can choose that box's operator, so Entre is set again after the values.
    dlg.ponerOperador(Op::Entre);
    dlg.aceptar();
    // The right-hand box is empty. The refusal must show its message, keep the window open and
    // leave no result, so the user can go on.
    EXPECT_TRUE(Respuestas::instancia().contiene(Vacio));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.resultado());

    dlg.ponerValores({QStringLiteral("1/1/2024"), QStringLiteral("31 de enero de 2024"), {}, {}});
    dlg.ponerOperador(Op::Entre);
    dlg.aceptar();
    EXPECT_FALSE(dlg.isVisible());
    ASSERT_TRUE(dlg.resultado());
    // The two ends are 1 January 2024, day 45292, and 31 January, thirty days later, 45322. The
    // field is still kvCese from the earlier choice.
    EXPECT_EQ(*dlg.resultado(), F::entre(kvCese, 45292, 45322));
}

// Nacido, "Igual a" 31/02/1970 and Aceptar: no message box; the dialog
// closes with no filter and the error is logged.
TEST(DlgFiltro, AceptarWithADateThatCannotBeReadClosesWithNoFilter) {
    Respuestas::instancia().limpiar();
    DlgFiltro dlg;
    ASSERT_TRUE(dlg.elegirCampo(kvFechaNac));
    dlg.show();
    dlg.ponerValores({{}, {}, QStringLiteral("31/02/1970"), {}});
    // Set after the values for the same reason as in the previous test: filling a box can move the
    // operator.
    dlg.ponerOperador(Op::IgualA);
    dlg.aceptar();
    EXPECT_FALSE(Respuestas::instancia().contiene(NoFecha));
    EXPECT_FALSE(dlg.isVisible());
    // A closed dialog does not imply a filter, so callers have to look at `resultado()` before
    // using it.
    EXPECT_FALSE(dlg.resultado());
    EXPECT_EQ(glbErrores.ErrorNumber(), 13);
}

// Tab out of a refused date box: the box is emptied and gets the focus back,
// and the message shows and blinks, as when the box is left by a click.
TEST(DlgFiltro, TabOutOfARefusedDateTellsWhyAndBlinks) {
    Respuestas::instancia().limpiar();
    DlgFiltro dlg;
    ASSERT_TRUE(dlg.elegirCampo(kvFechaAntig));
    dlg.show();
    // Focus and key events depend on an active window, so the dialog is made active before any key
    // is sent.
    QApplication::setActiveWindow(&dlg);
    dlg.ponerOperador(Op::Entre);
    auto* desde = dlg.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    auto* hasta = dlg.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    auto* mensaje = dlg.findChild<QLabel*>(QStringLiteral("Label6"));
    ASSERT_TRUE(desde && hasta && mensaje);
    // The two texts are refused for different reasons: 1/3/2020 is a valid date before the
    // left-hand 31/3/2020, and "xyz" is no date at all. Both must end in the same way.
    for (const QString& malo : {QStringLiteral("1/3/2020"), QStringLiteral("xyz")}) {
        desde->setFocus();
        QApplication::processEvents();
        desde->setText(QStringLiteral("31/3/2020"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        // Also proves that the valid left-hand date was let go and that Tab leads straight to the
        // right-hand box.
        ASSERT_EQ(QApplication::focusWidget(), hasta);
        hasta->setText(malo);
        QTest::keyClick(hasta, Qt::Key_Tab);
        // Several rounds, because handling one event can post others, such as the return of the
        // focus.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), hasta) << malo.toStdString();
        EXPECT_TRUE(hasta->text().isEmpty()) << malo.toStdString();
        EXPECT_FALSE(mensaje->text().isEmpty()) << malo.toStdString();
        // The box turns red within a blink.
        bool rojo = false;
        // Looks every 50 ms, at most 20 times, so the wait ends after about a second if red never
        // comes. Polling is needed because a blinking box is red only part of the time.
        for (int i = 0; i < 20 && !rojo; ++i) {
            QTest::qWait(50);
            rojo = hasta->styleSheet().contains(QStringLiteral("255,0,0"));
        }
        EXPECT_TRUE(rojo) << malo.toStdString();
    }
}

// A fixed dialog at its own size: choosing a date field or showing a message
// neither grows it nor moves it.
TEST(DlgFiltro, AFixedDialogThatKeepsItsSizeAndPlace) {
    Respuestas::instancia().limpiar();
    DlgFiltro dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QApplication::processEvents();
    // The frame includes position and title bar, so the later comparisons catch a move as well as
    // a change of size.
    const QRect antes = dlg.frameGeometry();
    EXPECT_EQ(dlg.size(), QSize(434, 221));
    // Every control inside the dialog, with room for its text.
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        // Skips hidden controls and widgets whose names start with "qt_", which Qt makes for its
        // own use.
        if (!w->isVisibleTo(&dlg) || w->parentWidget() == nullptr ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A control may sit inside another container, so its corner is translated to dialog
        // coordinates before the comparison.
        const QRect r(w->mapTo(&dlg, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dlg.rect().contains(r)) << w->objectName().toStdString();
        const bool conTexto =
            qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) ||
            qobject_cast<QComboBox*>(w) ||
            (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty());
        if (conTexto) {
            // A control narrower than its minimum hint would cut its text.
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
    }
    ASSERT_TRUE(dlg.elegirCampo(kvFechaNac));
    QApplication::processEvents();
    EXPECT_EQ(dlg.frameGeometry(), antes);
    auto* desde = dlg.findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    auto* hasta = dlg.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    ASSERT_TRUE(desde && hasta);
    desde->setFocus();
    desde->setText(QStringLiteral("31/3/2020"));
    hasta->setFocus();
    hasta->setText(QStringLiteral("1/3/2020"));
    // Leaving the right-hand box triggers its check: 1/3/2020 is before 31/3/2020, so the message
    // appears.
    desde->setFocus();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    auto* mensaje = dlg.findChild<QLabel*>(QStringLiteral("Label6"));
    ASSERT_FALSE(mensaje->text().isEmpty());
    EXPECT_EQ(dlg.frameGeometry(), antes);
    // The longest message fits its line.
    const QRect texto = mensaje->fontMetrics().boundingRect(QRect(QPoint(), mensaje->size()),
                                                            Qt::TextWordWrap, mensaje->text());
    // The text is wrapped at the label's own width. If it needed more lines than fit, its height
    // would exceed the label's.
    EXPECT_LE(texto.height(), mensaje->height());
    // Its small picture in the corner.
    auto* image1 = dlg.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image1, nullptr);
    EXPECT_EQ(image1->pixmap().size(), QSize(14, 14));
}
