#include "mainwindow/AyudaContextual.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "companyfiles/RegistroArchivosEmpresa.h"
#include "core/UtilidadesCarpetas.h"
#include "core/VentanaAyuda.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/Principal.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// F1 did nothing anywhere, though the welcome text promises it.
TEST(AyudaContextual, F1OpensTheHelpOfTheActiveWindowOrDialog) {
    QList<int> abiertas;
    AyudaContextual filtro(nullptr, [&](int c) { abiertas << c; });
    qApp->installEventFilter(&filtro);

    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* caja = new QLineEdit(&ventana);
    capa->addWidget(caja);
    const auto f1 = [&] {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(caja, &pulsada);
    };

    f1(); // no context anywhere: the contents
    ventana.setProperty(AyudaContextual::Propiedad, 1089);
    f1(); // the window's page, from a box inside it
    caja->setProperty(AyudaContextual::Propiedad, 1033);
    f1(); // the nearest one counts
    QKeyEvent otra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(caja, &otra);

    qApp->removeEventFilter(&filtro);
    EXPECT_EQ(abiertas, (QList<int>{0, 1089, 1033}));
    EXPECT_EQ(caja->text(), QStringLiteral("a")); // other keys go on as usual
}

// F1 in a modal dialog of the program: the help window opens at that dialog's
// own page and takes keys while the dialog stays open. The keys go through
// the window system, which holds back input to windows that a modal dialog
// blocks.
TEST(AyudaContextual, HelpAskedFromTheBackupsDialogShowsItsPageAndTakesKeys) {
    Utilidades::ponerTrayectoriaApp(EmpresaPrueba::rutaDatos());
    registrarArchivosEmpresa();
    Principal principal; // the frame puts F1 to work
    modHTMLHelp::MuestraAyuda(0); // the help already open, at its contents
    ASSERT_NE(VentanaAyuda::actual(), nullptr);

    QString titulo, paginaF1, paginaTrasTeclas;
    bool dialogoAbierto = false;
    // Acts once the dialog is up; the command may run events before it opens.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo) return;
        espera.stop();
        titulo = dialogo->windowTitle();
        QTest::keyClick(dialogo->windowHandle(), Qt::Key_F1);
        VentanaAyuda* ayuda = VentanaAyuda::actual();
        paginaF1 = ayuda->paginaActual();
        // Back to the contents, typed in the help window.
        QTest::keyClick(ayuda->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        paginaTrasTeclas = ayuda->paginaActual();
        dialogoAbierto = dialogo->isVisible();
        ayuda->close();
        dialogo->close();
    });
    espera.start();
    principal.ejecutarComando(QStringLiteral("mnuCopiasSeg"));
    espera.stop();

    delete VentanaAyuda::actual();
    Utilidades::ponerTrayectoriaApp(QString());
    EXPECT_EQ(titulo, QStringLiteral("Copias de Seguridad"))
        << Respuestas::instancia().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(paginaF1.endsWith(QStringLiteral("/help/1008.html"))) << paginaF1.toStdString();
    EXPECT_TRUE(paginaTrasTeclas.endsWith(QStringLiteral("/help/index.html")))
        << paginaTrasTeclas.toStdString();
    EXPECT_TRUE(dialogoAbierto);
}

} // namespace
