// Times the HTML site export (all three pages, with their script data) of a
// company built by kvbench --conservar RUTA, through the menu's command.
//   htmlbench RUTA [CARPETA]   (the site goes to CARPETA/<company>, /tmp by default)
#include "Medicion.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "exchange/ExportarHTML.h"
#include "platform/Database.h"
#include "platform/Mensajes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: htmlbench RUTA [CARPETA] (una empresa de kvbench --conservar)\n");
        return 2;
    }
    const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp");
    // The closing question ("open the page?") is answered No; any other
    // message stops the benchmark.
    ponerRespondedorMensajes([](const MensajeSolicitud& m) -> int {
        if (m.texto.startsWith(QStringLiteral("Los datos han sido exportados"))) return Msg::No;
        std::fprintf(stderr, "error: mensaje inesperado: %s\n", qPrintable(m.texto));
        std::exit(1);
    });
    try {
        const QString ruta = QString::fromLocal8Bit(argv[1]);
        glbConexion.abrir(ruta, Database::SoloLectura);
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = QFileInfo(ruta).completeBaseName();
        Utilidades::NuevaColEmpl();
        Fechas::FestivosAMatriz();
        glbOpciones.PagsHTML = 7;
        glbOpciones.GuardarHTML = carpeta;
        const Medicion::Medida m = Medicion::medir([] { ExportarHTML::HTMLGlobal(); }, 3);
        const QString sitio = carpeta + QLatin1Char('/') + ExportarHTML::nombreCarpeta(glbNombreEmpresa);
        const qint64 turnos = glbConexion.valor("SELECT count(*) FROM Turnos").toLongLong();
        std::printf("Exportación a HTML, %d empleados, todas las páginas:\n", glbColEmpl.Count());
        Medicion::imprimir("sitio completo (3 páginas, detemples.js, datos.js)", m, turnos);
        qint64 total = 0;
        for (const QFileInfo& f : QDir(sitio).entryInfoList(QDir::Files)) total += f.size();
        std::printf("  datos.js: %.1f MB; sitio: %.1f MB\n", double(QFileInfo(sitio + QStringLiteral("/datos.js")).size()) / 1e6,
                    double(total) / 1e6);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
