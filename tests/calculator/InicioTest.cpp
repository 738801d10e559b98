/*
 * Checks what happens when the program starts and when the user moves between tools: the copying
 * of cat.abx and ud.abx from the program folder to the data folder, the file and folder lookups,
 * and the menus of the tool windows. The copy tests work on real files in a test folder and read
 * them back, so the contents written beforehand tell which copy survived. The menu test builds
 * real windows, triggers their actions by object name and looks at the windows left on screen.
 */
#include "ArchivosAbx.h"
#include "EntornoAbx.h"
#include "ImprimeQString.h"
#include "calculator/Ayuda.h"
#include "calculator/CambioHerramienta.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/Inicio.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

using namespace abx;
using ArchivosAbx::escribe;
using ArchivosAbx::lee;

TEST(Inicio, CopiaDeLosArchivosDelConvertidor) {
    // The trailing slash belongs to `programa` only; `datos` has none, so names appended to it
    // start with "/".
    const QString programa = EntornoAbx::carpetaPrueba() + QLatin1Char('/');
    const QString datos = programa + QStringLiteral("datos");
    QDir().mkpath(datos);
    // The program's cat.abx is empty and the one written later under `datos` is not, so an empty
    // file after a copy proves that it came from the program folder.
    escribe(programa + QStringLiteral("cat.abx"), "");
    escribe(programa + QStringLiteral("ud.abx"), "Metro\t201\t2\t1\r\n");

    // First start: both copied.
    EXPECT_TRUE(Inicio::PreparaDatos(programa, datos));
    EXPECT_EQ(lee(datos + QStringLiteral("/ud.abx")), QByteArray("Metro\t201\t2\t1\r\n"));
    EXPECT_TRUE(QFileInfo::exists(datos + QStringLiteral("/cat.abx")));

    // Both present, even if older: nothing copied.
    escribe(datos + QStringLiteral("/cat.abx"), "Mia\t26\tx\r\n");
    // Both files now differ from the program's, so a copy made by mistake would change what `lee`
    // returns below.
    escribe(datos + QStringLiteral("/ud.abx"), "x\t2601\t26\t1\r\n");
    EXPECT_FALSE(Inicio::PreparaDatos(programa, datos));
    EXPECT_EQ(lee(datos + QStringLiteral("/cat.abx")), QByteArray("Mia\t26\tx\r\n"));

    // Only ud.abx missing: both replaced as a pair; the user's categories are kept aside.
    QFile::remove(datos + QStringLiteral("/ud.abx"));
    EXPECT_TRUE(Inicio::PreparaDatos(programa, datos));
    // Empty content is the program's version: cat.abx was replaced although only ud.abx was
    // missing.
    EXPECT_EQ(lee(datos + QStringLiteral("/cat.abx")), QByteArray());
    EXPECT_EQ(lee(datos + QStringLiteral("/cat.abx.anterior")), QByteArray("Mia\t26\tx\r\n"));
}

TEST(Varios, Carpetas) {
    EXPECT_TRUE(Varios::TrayectoriaApp().endsWith(QLatin1Char('/')));
    const QString datos = Varios::DirLocalData();
    EXPECT_TRUE(datos.startsWith(EntornoAbx::raiz()));
    EXPECT_TRUE(datos.endsWith(QStringLiteral("/Abacorvinex")));
    // Nothing in this test creates the folder, so it must exist by the time `DirLocalData` has
    // returned its path.
    EXPECT_TRUE(Varios::ExisteCarpeta(datos));
    const QString carpeta = EntornoAbx::carpetaPrueba();
    escribe(carpeta + QStringLiteral("/a.txt"), "x");
    escribe(carpeta + QStringLiteral("/.oculto"), "x");
    EXPECT_TRUE(Varios::ExisteArchivo(carpeta + QStringLiteral("/a.txt")));
    // The name may hold a wildcard: *.txt matches a.txt, while *.doc matches nothing. A dot file
    // counts as absent although it was just written, and so do a folder and an empty path.
    EXPECT_TRUE(Varios::ExisteArchivo(carpeta + QStringLiteral("/*.txt")));
    EXPECT_FALSE(Varios::ExisteArchivo(carpeta + QStringLiteral("/*.doc")));
    EXPECT_FALSE(Varios::ExisteArchivo(carpeta + QStringLiteral("/.oculto")));
    EXPECT_FALSE(Varios::ExisteArchivo(carpeta));
    EXPECT_FALSE(Varios::ExisteCarpeta(carpeta + QStringLiteral("/a.txt")));
    EXPECT_FALSE(Varios::ExisteArchivo(QString()));
}

// Each tool's "&Utilidades" lists the other tools in its own order; "&Salir"
// closes the window and "Ayu&da" opens the tool's help page.
TEST(MenusHerramienta, ElementosPorVentana) {
    // The comparison is exact, with order, "&" and accents: the Convertidor row expects
    // "&Estadisticas", the Funciones and Prestamos rows "&Estadísticas".
    const std::pair<Herramienta, QStringList> casos[] = {
        {Herramienta::Convertidor, {"&Calculadora", "&Funciones", "&Estadisticas", "&Préstamos"}},
        {Herramienta::Estadisticas, {"&Calculadora", "&Funciones", "Convertir &unidades", "&Préstamos"}},
        {Herramienta::Funciones, {"&Calculadora", "Convertir &unidades", "&Préstamos", "&Estadísticas"}},
        {Herramienta::Prestamos, {"&Calculadora", "&Funciones", "Convertir &unidades", "&Estadísticas"}},
    };
    for (const auto& [h, esperado] : casos) {
        QMainWindow v;
        QMenu* u = MenusHerramienta::montar(&v, h);
        QStringList textos;
        for (QAction* a : u->actions()) textos.append(a->text());
        EXPECT_EQ(textos, esperado);
        // Ctrl+O is checked on the first entry, which is "&Calculadora" in all four rows.
        EXPECT_EQ(u->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    }

    // Triggering mnuPrestamos below needs a factory for that tool; this one supplies a plain
    // window.
    CambioHerramienta::registrar(Herramienta::Prestamos, [] { return new QMainWindow; });
    auto* v = new QMainWindow;
    // Closing will delete the window, so it must live on the heap, and `vigila` turns null once it
    // is gone.
    v->setAttribute(Qt::WA_DeleteOnClose);
    bool avisado = false;
    MenusHerramienta::montar(v, Herramienta::Estadisticas, [&avisado](Herramienta d) { avisado = d == Herramienta::Prestamos; });
    v->move(30, 40);
    v->show();
    QPointer<QMainWindow> vigila(v);
    v->findChild<QAction*>(QStringLiteral("mnuPrestamos"))->trigger();
    EXPECT_TRUE(avisado);
    // No event loop runs here, so the deferred deletion has to be delivered by hand before
    // `vigila` is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigila.isNull());
    int nuevas = 0;
    // Only visible main windows count. The list is returned by value, so closing a window inside
    // the loop does not disturb the iteration. The new window must stand where the old one was, at
    // (30, 40).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
            ++nuevas;
            EXPECT_EQ(w->pos(), QPoint(30, 40));
            w->close();
        }
    EXPECT_EQ(nuevas, 1);

    QMainWindow conAyuda;
    MenusHerramienta::montar(&conAyuda, Herramienta::Convertidor);
    conAyuda.findChild<QAction*>(QStringLiteral("mnuAyuda"))->trigger();
    EXPECT_EQ(Ayuda::paginaActual(), QStringLiteral("convertidor.html"));
}

// Only ud.abx missing while cat.abx cannot be read: the pair is not copied,
// so the user's categories are not written over.
TEST(Inicio, NoSobrescribeUnArchivoIlegible) {
    const QString programa = EntornoAbx::carpetaPrueba() + QLatin1Char('/');
    const QString datos = programa + QStringLiteral("datos");
    QDir().mkpath(datos);
    escribe(programa + QStringLiteral("cat.abx"), "");
    escribe(programa + QStringLiteral("ud.abx"), "Metro\t201\t2\t1\r\n");
    escribe(datos + QStringLiteral("/cat.abx"), "Mia\t26\tx\r\n");
    {
        // The file is unreadable only while this object lives; the block ends before `lee` has to
        // read the file again.
        ArchivosAbx::Ilegible ilegible(datos + QStringLiteral("/cat.abx"));
        EXPECT_FALSE(Inicio::PreparaDatos(programa, datos));
    }
    EXPECT_EQ(lee(datos + QStringLiteral("/cat.abx")), QByteArray("Mia\t26\tx\r\n"));
    EXPECT_FALSE(QFileInfo::exists(datos + QStringLiteral("/ud.abx")));
}
