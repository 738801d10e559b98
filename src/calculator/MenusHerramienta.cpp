#include "calculator/MenusHerramienta.h"

#include "calculator/Ayuda.h"
#include "calculator/CambioHerramienta.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace abx::MenusHerramienta {

namespace {

struct Elemento {
    Herramienta destino;
    const char* texto;
    const char* nombre;
};

// The items of "&Utilidades" of each window, in its order.
std::vector<Elemento> elementos(Herramienta propia) {
    const Elemento calc{Herramienta::Calculadora, "&Calculadora", "mnuCalculadora"};
    const Elemento func{Herramienta::Funciones, "&Funciones", "mnuFunciones"};
    const Elemento conv{Herramienta::Convertidor, "Convertir &unidades", "mnuConvertir"};
    const Elemento esta{Herramienta::Estadisticas, "&Estadísticas", "mnuEstadisticas"};
    const Elemento pres{Herramienta::Prestamos, "&Préstamos", "mnuPrestamos"};
    switch (propia) {
    case Herramienta::Calculadora: return {func, conv, esta, pres};
    case Herramienta::Convertidor:
        return {calc, func, {Herramienta::Estadisticas, "&Estadisticas", "mnuEstadisticas"}, pres};
    case Herramienta::Estadisticas: return {calc, func, conv, pres};
    case Herramienta::Funciones: return {calc, conv, pres, esta};
    case Herramienta::Prestamos: return {calc, func, conv, esta};
    }
    return {};
}

} // namespace

QMenu* montar(QMainWindow* ventana, Herramienta propia, AntesDeCambiar antes) {
    QMenuBar* barra = ventana->menuBar();

    QMenu* archivo = barra->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    QAction* salir = archivo->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("mnuSalir"));
    QObject::connect(salir, &QAction::triggered, ventana, &QWidget::close);

    QMenu* utilidades = barra->addMenu(QStringLiteral("&Utilidades"));
    utilidades->setObjectName(propia == Herramienta::Calculadora ? QStringLiteral("MnuOpciones")
                                                                  : QStringLiteral("mnuUtilidades"));
    for (const Elemento& e : elementos(propia)) {
        QAction* a = utilidades->addAction(QString::fromUtf8(e.texto));
        a->setObjectName(QString::fromLatin1(e.nombre));
        if (e.destino == Herramienta::Calculadora) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        const Herramienta destino = e.destino;
        QObject::connect(a, &QAction::triggered, ventana, [ventana, propia, destino, antes] {
            if (antes) antes(destino);
            CambioHerramienta::cambiar(ventana, propia, destino);
        });
    }

    QAction* ayuda = nullptr;
    if (propia == Herramienta::Calculadora) {
        QMenu* interrogacion = barra->addMenu(QStringLiteral("&?"));
        interrogacion->setObjectName(QStringLiteral("mnuRegAyuda"));
        ayuda = interrogacion->addAction(QStringLiteral("Ayu&da"));
    } else {
        ayuda = barra->addAction(QStringLiteral("Ayu&da"));
    }
    ayuda->setObjectName(QStringLiteral("mnuAyuda"));
    ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    ayuda->setShortcutContext(Qt::WindowShortcut);
    // The menu bar's own actions fire their shortcuts only when added to the window too.
    ventana->addAction(ayuda);
    QObject::connect(ayuda, &QAction::triggered, ventana, [propia] { Ayuda::mostrar(propia); });
    return utilidades;
}

} // namespace abx::MenusHerramienta
