// The general print dialog: first use, note, remembered settings, print and preview.

#include "EntornoPrueba.h"
#include "FixturaLista.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Globales.h"
#include "platform/Dialogos.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/MuestraZoom.h"
#include "printing/frmImpresora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The answering functions installed here are static and capture the fixture, so they must come off
// again in TearDown, before `ruta` and `vistas` go away. Tests may change `ruta` or `imprimirYa`
// midway, since the lambdas read them at each call.
class Dialogo : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        glbOpciones = TipoOpciones{};
        glbImpVertical = false;
        glbImpNombreCompleto = false;
        glbUltimoPie.clear();
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("d.pdf"));
        // Answers the request for a file name with `ruta`, so that printing to the PDF printer
        // never waits for a user.
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) {
            return Dialogos::Respuesta::conRuta(ruta);
        });
        // Stands in for the preview window: it counts the call, and its result says whether the
        // user chose to print from the preview.
        Imprimir::ponerRespondedorVista([this](const std::vector<PaginaGrabada>&) {
            ++vistas;
            return imprimirYa;
        });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
    }
    QString ruta;
    int vistas = 0;
    bool imprimirYa = false;
    ListaFija lista = listaDePrueba(5);
};

TEST_F(Dialogo, FirstUseDefaultsAndThePdfPrinterInTheList) {
    VentanaLista v(lista);
    frmImpresora d(v, {});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir - Configuración"));
    EXPECT_TRUE(d.Option1(1)->isChecked()); // "&Horizontal"
    EXPECT_TRUE(d.Option2(0)->isChecked()); // "Apo&do"
    EXPECT_EQ(d.Text1()->value(), 1);
    EXPECT_TRUE(d.Option5(2)->isChecked()); // "Normal"
    EXPECT_EQ(d.Text2()->value(), 100);
    EXPECT_TRUE(d.txtNotaFinal()->toPlainText().isEmpty());
    EXPECT_GE(d.Combo1()->findText(ImpresoraActual::NombrePdf()), 0);
    EXPECT_EQ(d.Combo1()->currentText(), ImpresoraActual::DeviceName());
    EXPECT_FALSE(d.ChkDuplex()->isEnabled()); // the PDF printer prints one side
}

TEST_F(Dialogo, RememberedNoteAndHiddenFrames) {
    glbOpciones.MemorizaPie = true;
    glbUltimoPie = QStringLiteral("Turnos\nde verano");
    VentanaLista v(lista);
    // The two flags hide Frame3 and Frame2. The dialog is never shown here, so isHidden() is
    // tested: isVisible() would be false for every control.
    frmImpresora d(v, {true, true});
    EXPECT_EQ(d.txtNotaFinal()->toPlainText(), glbUltimoPie);
    EXPECT_TRUE(d.Frame3()->isHidden());
    EXPECT_TRUE(d.Frame2()->isHidden());
    EXPECT_TRUE(d.Option1(1)->isChecked());
}

TEST_F(Dialogo, NoteIsPrintedOnOneLineWhileTheTypedNoteKeepsItsBreak) {
    // "\r\n" counts as one break, so "a\r\nb\nc" has two breaks and gets two ". " separators, not
    // three.
    EXPECT_EQ(frmImpresora::notaEnUnaLinea(QStringLiteral("a\r\nb\nc")), QStringLiteral("a. b. c"));
    VentanaLista v(lista);
    frmImpresora d(v, {});
    d.txtNotaFinal()->setPlainText(QStringLiteral("Primera\nSegunda"));
    // Both choices differ from the first-use ones, so the globals checked after the click can only
    // have been set by it.
    d.Option1(0)->setChecked(true);
    d.Option2(1)->setChecked(true);
    d.VistaPrv(0)->click();
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(Imprimir::glbNotaPie(), QStringLiteral("Primera. Segunda"));
    EXPECT_EQ(glbUltimoPie, QStringLiteral("Primera\nSegunda"));
    EXPECT_TRUE(glbImpVertical);
    EXPECT_TRUE(glbImpNombreCompleto);
    EXPECT_EQ(ImpresoraActual::Orientation(), 1);
    EXPECT_EQ(d.result(), 0); // a preview keeps the dialog open
}

TEST_F(Dialogo, EmployeeListKeepsTheRememberedSettings) {
    struct Empleados : VentanaLista {
        using VentanaLista::VentanaLista;
        // With false here, asignarValores() must leave the remembered orientation alone, although
        // portrait is chosen in the dialog.
        bool guardaAjustes() const override { return false; }
    } v(lista);
    frmImpresora d(v, {});
    d.Option1(0)->setChecked(true);
    d.asignarValores();
    EXPECT_FALSE(glbImpVertical);
}

TEST_F(Dialogo, PrintClosesTheDialogAndPrintNowFromThePreviewToo) {
    VentanaLista v(lista);
    {
        frmImpresora d(v, {});
        d.Aceptar(1)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(ruta));
    }
    // Without the old file gone, the last exists() check would prove nothing about the second
    // printout.
    QFile::remove(ruta);
    imprimirYa = true;
    frmImpresora d(v, {});
    d.VistaPrv(1)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(ruta));
    // One call for the plain print and two for the second dialog: one to build the preview, one to
    // print from it.
    EXPECT_EQ(v.llamadas, 3);
}

TEST_F(Dialogo, FailedPrintoutIsReportedAndTheDialogStaysOpen) {
    struct Falla : IImprimible {
        void imprimir(DestinoImpresion&) override {
            // The dialog has to catch this itself; the test has no handler around the click.
            throw KvError(5, QStringLiteral("Prueba"), QStringLiteral("fallo"));
        }
    } f;
    frmImpresora d(f, {});
    d.Aceptar(0)->click();
    EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(Imprimir::MsgFallo)));
    // 0 is also the value of QDialog::Rejected and of a dialog not yet closed, so this shows that
    // the printout was not accepted.
    EXPECT_EQ(d.result(), 0);
}

TEST_F(Dialogo, WeeklyGridChoicesFollowTheOrientationAndAreRemembered) {
    struct Semanal : VentanaLista {
        using VentanaLista::VentanaLista;
        bool opcionesSemanales() const override { return true; }
        void ponerLineasSecundarias(bool l) override { lineas = l; }
        bool lineas = false;
    } v(lista);
    // Set before the dialog is built, because Check1 and Check2 take their first state from these
    // globals.
    glbImpLineasSecundarias = true;
    glbImpCompacto = false;
    frmImpresora d(v, {});
    EXPECT_FALSE(d.Check2()->isHidden());
    EXPECT_TRUE(d.Check2()->isChecked());
    EXPECT_FALSE(d.Check1()->isHidden()); // landscape
    d.Option1(0)->setChecked(true);
    EXPECT_TRUE(d.Check1()->isHidden()); // compact mode only in landscape
    d.Option1(1)->setChecked(true);
    d.Check1()->setChecked(true);
    d.VistaPrv(0)->click();
    EXPECT_TRUE(v.lineas);
    EXPECT_TRUE(glbImpCompacto);
    // A plain list does not offer the weekly choices, so both boxes stay hidden even in landscape
    // and with the globals set.
    VentanaLista otra(lista);
    frmImpresora e(otra, {});
    EXPECT_TRUE(e.Check1()->isHidden());
    EXPECT_TRUE(e.Check2()->isHidden());
    // SetUp does not reset this global, so it is put back here for the tests that follow.
    glbImpCompacto = false;
}

TEST_F(Dialogo, ZoomRuleAppliedToThePrinter) {
    VentanaLista v(lista);
    frmImpresora d(v, {});
    ImpresoraActual::setZoom(0);
    d.asignarValores(); // 100 with a printer at 0 keeps 0
    EXPECT_EQ(ImpresoraActual::Zoom(), 0);
    d.Text2()->setValue(150);
    d.asignarValores();
    EXPECT_EQ(ImpresoraActual::Zoom(), 150);
    // The same 100 that left a printer at 0 untouched is now written, because the printer stands
    // at 150: 0 stays 0, then 150, then 100.
    d.Text2()->setValue(100);
    d.asignarValores();
    EXPECT_EQ(ImpresoraActual::Zoom(), 100);
    ImpresoraActual::setZoom(0);
}

TEST_F(Dialogo, CopiesAndZoomTakeNoTypingAndTheSampleGrowsWithTheZoom) {
    VentanaLista v(lista);
    frmImpresora d(v, {});
    // Visibility and keyboard focus need a dialog that is really shown.
    d.show();
    auto* pestanyas = d.findChild<QTabWidget*>();
    ASSERT_NE(pestanyas, nullptr);
    pestanyas->setCurrentIndex(1); // "&Avanzado"
    MuestraZoom* muestra = d.Picture1();
    ASSERT_NE(muestra, nullptr);
    EXPECT_TRUE(muestra->isVisible());
    EXPECT_TRUE(pestanyas->widget(1)->isAncestorOf(muestra));

    // Typed digits, a deletion and leaving the box change nothing.
    for (QSpinBox* caja : {d.Text1(), d.Text2()}) {
        const int antes = caja->value();
        // A box on a hidden tab cannot take the focus, so its own tab is brought to the front
        // first.
        pestanyas->setCurrentIndex(caja == d.Text1() ? 0 : 1);
        caja->setFocus();
        // With the cursor at the end, Backspace would delete the last digit and "57" would be
        // appended, were typing accepted.
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, QStringLiteral("57"));
        // Leaving the box is tried too, since a spin box commits its typed text when it loses the
        // focus.
        QTest::keyClick(caja, Qt::Key_Tab);
        EXPECT_EQ(caja->value(), antes);
    }
    // The arrows step them; the page picture follows the zoom: as many units
    // across as the zoom, 1.2 times as many down, in a box 9.6 by 10 units.
    QTest::keyClick(d.Text2(), Qt::Key_Up);
    // One step is 10, from 100 to 110.
    EXPECT_EQ(d.Text2()->value(), 110);
    const QRect caja = muestra->contentsRect();
    // For a box of 96 by 100 pixels, a zoom of 110 gives a picture 110 * 96 / 9.6 = 1100 wide and
    // 1.2 * 110 * 100 / 10 = 1320 high.
    EXPECT_NEAR(muestra->tamanoImagen().width(), 110 * caja.width() / 9.6, 0.01);
    EXPECT_NEAR(muestra->tamanoImagen().height(), 1.2 * 110 * caja.height() / 10.0, 0.01);
    d.Text2()->setValue(30);
    const double pequena = muestra->tamanoImagen().width();
    d.Text2()->setValue(200);
    EXPECT_NEAR(muestra->tamanoImagen().width(), pequena * 200 / 30, 0.01);
    QTest::keyClick(d.Text1(), Qt::Key_Up);
    EXPECT_EQ(d.Text1()->value(), 2);
}

} // namespace
