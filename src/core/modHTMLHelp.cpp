/*
 * Turns a topic or a context number into a help page and shows it in the help window. A topic goes
 * through ContextoDeTema to a context, then PaginaAyuda picks the file, falling back to the index;
 * topic 4, for instance, gives 1078.html when that page exists. Errors raised while showing the
 * page are logged and go no further.
 */
#include "core/modHTMLHelp.h"

#include "core/UtilidadesCarpetas.h"
#include "core/VentanaAyuda.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QFileInfo>
#include <QWidget>

namespace {

struct Tema {
    int tema;
    int contexto;
};
constexpr Tema Temas[] = {
    {1, 1108}, {2, 1114},  {3, 1116},  {4, 1078},  {7, 1048},  {8, 1072},
    {9, 1156}, {10, 1084}, {11, 1220}, {12, 1222}, {13, 1224}, {14, 1230},
};

void mostrar(int contexto, bool primerosPasos) {
    VentanaAyuda::mostrar(modHTMLHelp::PaginaAyuda(contexto), primerosPasos);
}

} // namespace

namespace modHTMLHelp {

int ContextoDeTema(int tema) {
    for (const Tema& t : Temas)
        if (t.tema == tema) return t.contexto;
    return 0;
}

QString PaginaAyuda(int contexto) {
    const QString carpeta = Utilidades::TrayectoriaApp() + QStringLiteral("/help/");
    if (contexto > 0) {
        const QString pagina = carpeta + QString::number(contexto) + QStringLiteral(".html");
        if (QFileInfo::exists(pagina)) return pagina;
    }
    return carpeta + QStringLiteral("index.html");
}

void MuestraAyuda(int tema) {
    ErrorScope scope("modHTMLHelp \\ MuestraAyuda");
    try {
        // The flag is taken from the topic, because the context does not carry it; MuestraContexto
        // passes false even for 1084.
        mostrar(ContextoDeTema(tema), tema == TemaPrimerosPasos);
    } catch (...) {
        manejarYSeguir();
    }
}

void MuestraContexto(int contexto) {
    ErrorScope scope("modHTMLHelp \\ MuestraContexto");
    try {
        mostrar(contexto, false);
    } catch (...) {
        manejarYSeguir();
    }
}

void PonerContexto(QWidget* ventana, int contexto) {
    ventana->setProperty(PropiedadContexto, contexto);
}

void RegistrarAyudaMensajes() {
    ponerAbridorAyuda([](int contexto) { MuestraContexto(contexto); });
}

} // namespace modHTMLHelp
