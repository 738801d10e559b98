/*
 * Shows a tool's help page in a single browser window, made when mostrar finds none. A QPointer
 * holds the window and turns null once closing has deleted it, so the next mostrar builds a new
 * one and paginaActual answers with an empty text. The page name is stored apart and outlives the
 * window.
 */
#include "calculator/Ayuda.h"

#include "calculator/Varios.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace abx::Ayuda {

namespace {
QPointer<QTextBrowser>& ventana() {
    static QPointer<QTextBrowser> v;
    return v;
}
QString& ultima() {
    static QString p;
    return p;
}
} // namespace

// Nothing is put between the two parts, so TrayectoriaApp has to end in a separator.
QString carpeta() { return Varios::TrayectoriaApp() + QStringLiteral("ayuda-abacorvinex"); }

QString pagina(Herramienta h) {
    switch (h) {
    case Herramienta::Calculadora: return QStringLiteral("calculadora.html");
    case Herramienta::Convertidor: return QStringLiteral("convertidor.html");
    case Herramienta::Prestamos: return QStringLiteral("prestamos.html");
    case Herramienta::Estadisticas: return QStringLiteral("estadisticas.html");
    case Herramienta::Funciones: return QStringLiteral("funciones.html");
    }
    return QStringLiteral("index.html");
}

void mostrar(Herramienta h) {
    QPointer<QTextBrowser>& v = ventana();
    if (!v) {
        v = new QTextBrowser;
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->setObjectName(QStringLiteral("AyudaAbacorvinex"));
        v->setWindowTitle(QStringLiteral("Ayuda de Abacorvinex"));
        v->setOpenExternalLinks(true);
        v->resize(640, 520);
    }
    ultima() = pagina(h);
    const QString ruta = carpeta() + QLatin1Char('/') + pagina(h);
    if (QFileInfo::exists(ruta))
        v->setSource(QUrl::fromLocalFile(ruta));
    else
        v->setHtml(QStringLiteral("<p>No se encuentra la ayuda de Abacorvinex (%1).</p>").arg(ruta.toHtmlEscaped()));
    // The window may already be open behind others, so showing it is not enough to bring it
    // forward.
    v->show();
    v->raise();
    v->activateWindow();
}

QString paginaActual() {
    return ventana() ? ultima() : QString();
}

} // namespace abx::Ayuda
