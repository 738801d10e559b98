// The preview window: page buttons, page label, zoom, kept size, print-now.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "PrincipalAbierto.h"
#include "companyfiles/SettingsGlobales.h"
#include "printing/IconoImprimir.h"
#include "printing/VistaPrevia.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Records n numbered pages for the preview to show. NuevaPagina() runs only between pages, since a
// call after the last would add a blank one; Terminar() closes the recording before the pages are
// taken.
std::vector<PaginaGrabada> paginas(int n) {
    std::vector<PaginaGrabada> r;
    DestinoPaginas d(GeometriaImpresora::A4(false));
    for (int i = 0; i < n; ++i) {
        d.Print(QStringLiteral("Página %1").arg(i + 1));
        if (i + 1 < n) d.NuevaPagina();
    }
    d.Terminar();
    return d.tomarPaginas();
}

// Expected state after a step: the page shown, counted from 1, and which of the four page buttons
// are enabled.
struct Estado {
    int pagina;
    bool primero, atras, delante, ultimo;
};

// Checks number, buttons and label together, so they cannot drift apart unnoticed. The label
// starts with a space: page 2 of 5 reads " 2 de 5".
void comprobar(const VistaPrevia& v, const Estado& e) {
    EXPECT_EQ(v.navegacion().numPage, e.pagina);
    EXPECT_EQ(v.boton("primero")->isEnabled(), e.primero);
    EXPECT_EQ(v.boton("atras")->isEnabled(), e.atras);
    EXPECT_EQ(v.boton("delante")->isEnabled(), e.delante);
    EXPECT_EQ(v.boton("ultimo")->isEnabled(), e.ultimo);
    EXPECT_EQ(v.Text3()->text(), QStringLiteral(" %1 de %2").arg(e.pagina).arg(v.navegacion().TotPages));
}

TEST(VistaPreviaTest, PageButtonsFollowThePageShown) {
    VistaPrevia v(paginas(5), GeometriaImpresora::A4(false));
    EXPECT_EQ(v.navegacion().TotPages, 5);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Vista Previa"));
    comprobar(v, {1, false, false, true, true});
    // The steps build on each other: 1 to 2, 5, 4, 5, then 1. The last one presses "atras" on page
    // 1, where the button is disabled, and must leave everything as it was.
    const std::pair<const char*, Estado> pasos[] = {
        {"delante", {2, true, true, true, true}},   {"ultimo", {5, true, true, false, false}},
        {"atras", {4, true, true, true, true}},     {"delante", {5, true, true, false, false}},
        {"primero", {1, false, false, true, true}}, {"atras", {1, false, false, true, true}},
    };
    for (const auto& [clave, estado] : pasos) {
        SCOPED_TRACE(clave);
        v.pulsar(QString::fromLatin1(clave));
        comprobar(v, estado);
    }
}

TEST(VistaPreviaTest, OnePageDisablesAllFourButtons) {
    VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
    // A single page is first and last at once, so neither direction has anywhere to go; printing
    // stays possible.
    comprobar(v, {1, false, false, false, false});
    EXPECT_TRUE(v.boton("ImprimirYa")->isEnabled());
}

TEST(VistaPreviaTest, ZoomEntriesAndDoubleClickToggle) {
    VistaPrevia v(paginas(2), GeometriaImpresora::A4(false));
    EXPECT_EQ(v.Combo1()->count(), 4);
    EXPECT_EQ(v.Combo1()->itemText(0), QStringLiteral("Ajustar página"));
    // Tamanyo counts from 1 while the combo index counts from 0, so the first entry, fit to page,
    // is mode 1.
    EXPECT_EQ(v.navegacion().Tamanyo, 1);
    v.alternarZoom();
    EXPECT_EQ(v.navegacion().Tamanyo, 2);
    v.alternarZoom();
    EXPECT_EQ(v.navegacion().Tamanyo, 1);
    // Index 3 is mode 4, which is neither of the two modes that the double click switches between.
    v.Combo1()->setCurrentIndex(3);
    v.alternarZoom();
    EXPECT_EQ(v.navegacion().Tamanyo, 2); // from 50 % a double click goes to 100 %
}

TEST(VistaPreviaTest, ScaleOfEachZoomMode) {
    const QSizeF pagina(11906, 16838);
    const QSizeF ancha(30000, 8000); // a window wide and short
    // Fitting takes the smaller ratio: the width would allow 30000 / 11906, about 2.52, but the
    // height only 8000 / 16838, about 0.48.
    EXPECT_DOUBLE_EQ(NavegacionVista::escala(1, 150, ancha, pagina), 8000.0 / 16838);
    EXPECT_DOUBLE_EQ(NavegacionVista::escala(2, 150, ancha, pagina), 1.5);
    // Modes 2, 3 and 4 give the whole, three quarters and half of the second argument read as a
    // percentage. Here it is 0, and the result is that of 100: 0.75.
    EXPECT_DOUBLE_EQ(NavegacionVista::escala(3, 0, ancha, pagina), 0.75);
    EXPECT_DOUBLE_EQ(NavegacionVista::escala(4, 150, ancha, pagina), 0.75);
    // A negative percentage also gives the result of 100, so half of it is 0.5; with 150 the line
    // above gives 0.75.
    EXPECT_DOUBLE_EQ(NavegacionVista::escala(4, -5, ancha, pagina), 0.5);
}

TEST(VistaPreviaTest, PrintNowClosesWithItsResultAndEscapeCloses) {
    {
        VistaPrevia v(paginas(2), GeometriaImpresora::A4(false));
        v.show();
        v.pulsar(QStringLiteral("ImprimirYa"));
        EXPECT_EQ(v.result(), VistaPrevia::ImprimirYa);
        EXPECT_FALSE(v.isVisible());
    }
    VistaPrevia v(paginas(2), GeometriaImpresora::A4(false));
    v.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the zoom combo, not to the window, so Escape must close the preview even
    // when a child control receives it.
    QApplication::sendEvent(v.Combo1(), &esc);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
}

TEST(VistaPreviaTest, SizeIsKeptOnlyFromTheNormalState) {
    // Starts with no stored size, so the values checked below can only come from closing the first
    // window.
    glbAnchoVistaPrevia = 0;
    glbAltoVistaPrevia = 0;
    {
        VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
        v.show();
        v.resize(700, 500);
        v.reject();
    }
    EXPECT_GT(glbAnchoVistaPrevia, 0);
    EXPECT_GT(glbAltoVistaPrevia, 0);
    const qint32 ancho = glbAnchoVistaPrevia;
    VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
    // The stored size is in twips, so the pixels are converted first. The allowed difference is 30
    // pixels, which is 450 twips at 96 dpi.
    EXPECT_NEAR(v.frameGeometry().width() * 1440.0 / v.logicalDpiX(), ancho, 1440.0 / v.logicalDpiX() * 30);
    v.showMaximized();
    v.resize(300, 300);
    // Sets the state again after the resize, so that the window counts as maximized when it
    // closes, whatever the resize did to it. The stored width must then stay that of the first
    // window.
    v.setWindowState(Qt::WindowMaximized);
    v.reject();
    EXPECT_EQ(glbAnchoVistaPrevia, ancho);
}

TEST(VistaPreviaTest, DoubleClickOnTheBackgroundOrTheToolBarTogglesTheZoom) {
    VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
    v.resize(900, 700);
    v.show();
    // Positions and sizes are reliable only once the window is on screen, and the points clicked
    // below depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // Beside the page, on the background of its viewport.
    QWidget* fondo = v.findChild<QScrollArea*>()->viewport();
    const QPoint esquina(3, 3);
    // Makes sure that the point lies on bare background; over a child widget the double click
    // would test something else.
    ASSERT_EQ(fondo->childAt(esquina), nullptr);
    QTest::mouseDClick(fondo, Qt::LeftButton, {}, esquina);
    EXPECT_EQ(v.navegacion().Tamanyo, 2);
    // The combo has to follow the zoom changed with the mouse: mode 2 is index 1.
    EXPECT_EQ(v.Combo1()->currentIndex(), 1);
    // On the tool bar, right of its last control.
    auto* barra = v.findChild<QToolBar*>();
    const QPoint libre(barra->width() - 4, barra->height() / 2);
    ASSERT_EQ(barra->childAt(libre), nullptr);
    QTest::mouseDClick(barra, Qt::LeftButton, {}, libre);
    EXPECT_EQ(v.navegacion().Tamanyo, 1);
    v.Combo1()->setCurrentIndex(2); // 75 %
    QTest::mouseDClick(barra, Qt::LeftButton, {}, libre);
    // From 75 % the double click goes to 100 %, not to fit; only from 100 % does it go back to
    // fit.
    EXPECT_EQ(v.navegacion().Tamanyo, 2);
}

TEST(VistaPreviaTest, PrintNowShowsAPrinterAndFollowsTheMainWindowsPrintCommand) {
    // Opens a sample company, since the button's state is taken from the main window's mnuImprimir
    // action.
    PrincipalAbierto abierto(EmpresaPrueba::crearEjemplo());
    auto* imprimir = abierto.principal().findChild<QAction*>(QStringLiteral("mnuImprimir"));
    ASSERT_NE(imprimir, nullptr);
    ASSERT_TRUE(imprimir->isEnabled());
    {
        VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
        QAction* ya = v.boton(QStringLiteral("ImprimirYa"));
        EXPECT_TRUE(ya->isEnabled());
        // QIcon has no equality operator, so both icons are drawn at 16 x 16 and their images
        // compared.
        EXPECT_EQ(ya->icon().pixmap(16, 16).toImage(), IconoImprimir().pixmap(16, 16).toImage());
        EXPECT_NE(ya->icon().pixmap(16, 16).toImage(),
                  v.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage());
    }
    // As the open sequence leaves it on a computer without a printer.
    imprimir->setEnabled(false);
    VistaPrevia v(paginas(1), GeometriaImpresora::A4(false));
    EXPECT_FALSE(v.boton(QStringLiteral("ImprimirYa"))->isEnabled());
    // Changed while the preview is open: the button must follow the action live and not just copy
    // its state on creation.
    imprimir->setEnabled(true);
    EXPECT_TRUE(v.boton(QStringLiteral("ImprimirYa"))->isEnabled());
}

} // namespace
