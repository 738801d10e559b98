#pragma once

// Shared procedures the loan calculator, the statistics window, the plotter
// and the database viewer use: the number test, the user's decimal separator,
// the click sound, the maker's web page and the tool windows' menus.
//
// Interim forms, kept in this one header so that they can be pointed at the
// program-wide procedures (Varios, ConfigPuntoDecimal, FuncionesAPI,
// MenusHerramienta) by changing this file alone.

#include "calculator/CambioHerramienta.h"
#include "calculator/Herramienta.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QUrl>

namespace abx::analisis {

// The number test of typed text: digits anywhere, a sign only first, and with
// `decimal` at most one "." or ",". The empty text, a lone sign and a lone
// separator pass; nothing is converted.
inline bool EsNumero(const QString& texto, bool decimal) {
    bool separador = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0) continue;
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && decimal && !separador) {
            separador = true;
            continue;
        }
        return false;
    }
    return true;
}

// The decimal separator of the user's locale, read anew at every call.
inline QString SeparadorDecimal() { return QLocale().decimalPoint(); }

// The click sound of rejected input and error messages.
inline void Sonido() { QApplication::beep(); }

inline QString DireccionWeb() { return QStringLiteral("www.abacorvinex.es"); }

// Opens the maker's web page; a failure is silent.
inline void IrWeb() { QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + DireccionWeb())); }

// "&Archivo" with "&Salir", "&Utilidades" with one item per other tool (in the
// window's own order) and "Ayu&da". Returns "&Utilidades".
inline QMenu* montarMenus(QMainWindow* ventana, Herramienta propia) {
    struct Item {
        Herramienta h;
        const char* texto;
    };
    const Item calculadora{Herramienta::Calculadora, "&Calculadora"};
    const Item funciones{Herramienta::Funciones, "&Funciones"};
    const Item unidades{Herramienta::Convertidor, "Convertir &unidades"};
    const Item estadisticas{Herramienta::Estadisticas, "&Estadísticas"};
    const Item prestamos{Herramienta::Prestamos, "&Préstamos"};
    QList<Item> items;
    switch (propia) {
    case Herramienta::Estadisticas: items = {calculadora, funciones, unidades, prestamos}; break;
    case Herramienta::Funciones: items = {calculadora, unidades, prestamos, estadisticas}; break;
    case Herramienta::Prestamos: items = {calculadora, funciones, unidades, estadisticas}; break;
    default: items = {calculadora, funciones, unidades, estadisticas, prestamos}; break;
    }
    QMenu* archivo = ventana->menuBar()->addMenu(QStringLiteral("&Archivo"));
    QObject::connect(archivo->addAction(QStringLiteral("&Salir")), &QAction::triggered, ventana, &QWidget::close);
    QMenu* utilidades = ventana->menuBar()->addMenu(QStringLiteral("&Utilidades"));
    for (const Item& it : items) {
        if (it.h == propia) continue;
        QAction* a = utilidades->addAction(QString::fromUtf8(it.texto));
        if (it.h == Herramienta::Calculadora) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        const Herramienta destino = it.h;
        QObject::connect(a, &QAction::triggered, ventana,
                         [ventana, propia, destino] { CambioHerramienta::cambiar(ventana, propia, destino); });
    }
    ventana->menuBar()->addAction(QStringLiteral("Ayu&da"));
    return utilidades;
}

} // namespace abx::analisis

#include <cmath>
#include <cstdio>

namespace abx::analisis {

// The general text form of a double: at most 15 significant digits, the
// user's decimal separator, the scientific form from the exponent 15 or below -4.
inline QString TextoGeneral(double v) {
    if (v == 0) v = 0; // no "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), SeparadorDecimal());
    return s;
}

} // namespace abx::analisis
