// Times the monthly grid's printout on a company built by kvbench --conservar
// RUTA: the print fill of a month of every employee, the recording of its
// preview pages with the legend, the preview through the dispatcher, turning
// through the pages, and the same month printed to a PDF file.
//   impresionhorariosbench RUTA [PDF]
#include "companyfiles/SettingsGlobales.h"
#include "core/Fechas.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ImpresionHorarios.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "Medicion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

using Medicion::kPrimerDia;
using Medicion::imprimir;
using Medicion::medir;
using Medicion::Medida;

// Gives the highest resident memory of the process so far, which Linux reports in kilobytes. The
// figure never goes down, so a later reading includes the peaks of all the earlier steps and only
// a rise can be put down to the step just run.
long picoMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace

// Opens the company, sets the global options of the grid and the printer, and builds one Horarios
// window that serves all the measures. Each step isolates a part of printing: the fill alone, fill
// plus preview, the recording alone, the drawing of the recorded pages, and fill plus PDF. The
// preview and the file dialog are answered by functions installed here, so the run needs nobody at
// the screen.
int main(int argc, char** argv) {
    Medicion::prepararSalida();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: impresionhorariosbench RUTA [PDF]\n");
        return 2;
    }
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::temp().filePath(QStringLiteral("mes.pdf"));
    try {
        glbConexion.abrir(QString::fromLocal8Bit(argv[1]));
        glbNombreEmpresa = QStringLiteral("Empresa de prueba");
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        // int(3652.5) / 2 is 1826, so the month is the one that holds the day 1826 days after
        // kPrimerDia, about the middle of a ten-year company.
        glbPrimerDia = Fechas::InicioMes(kPrimerDia + int(10 * 365.25) / 2);
        glbOrdenHorarios = 4;
        glbColorHorarios = 3;
        Imprimir::glbNotaPie() = QStringLiteral("Cuadrante de prueba");
        // The printer and its orientation are chosen before the geometry is read further down; in
        // the other order the pages would be recorded for a different sheet.
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        ImpresoraActual::setOrientation(2);

        Horarios ventana;
        ventana.resize(1400, 900);
        std::printf("Impresión del cuadrante mensual, %d empleados, mes desde %d, colores de tipos, leyenda en la última hoja:\n",
                    glbColEmpl.Count(), glbPrimerDia);
        std::printf("  memoria al empezar: %ld MB\n", picoMb());

        EleccionHorario e;
        e.periodo = 0;
        e.leyenda = 1;
        // The guard lives only for the body of the function, so each repetition makes its own fill
        // and lets go of it before the next.
        const Medida prep = medir([&] { GuardaImpresion g = ventana.prepararImpresion(e); });
        imprimir("relleno para imprimir (mes, apodos)", prep);
        e.nombreCompleto = true;
        const Medida prepNombres = medir([&] { GuardaImpresion g = ventana.prepararImpresion(e); });
        imprimir("relleno para imprimir (mes, nombres completos)", prepNombres);
        // Put back so that the preview, the recording and the PDF below all print nicknames and
        // stay comparable with the first fill.
        e.nombreCompleto = false;

        // The answering function receives the recorded pages and keeps only their number, which is
        // printed after the timing.
        int vistas = 0;
        Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
            vistas = int(p.size());
            return false;
        });
        // The guard has to outlive the call to the dispatcher, which prints what the window has
        // prepared.
        const Medida vista = medir([&] {
            GuardaImpresion g = ventana.prepararImpresion(e);
            Imprimir::ImprimirPreview(true, ventana);
        });
        imprimir("vista previa por el despachador (relleno + grabación)", vista);
        std::printf("    %d páginas; memoria pico %ld MB\n", vistas, picoMb());

        const GeometriaImpresora geo = ImpresoraActual::Geometria();
        std::vector<PaginaGrabada> paginas;
        {
            // Here the guard is outside the timed function: one fill serves every repetition and
            // only the recording is measured.
            GuardaImpresion g = ventana.prepararImpresion(e);
            const Medida grabar = medir([&] {
                // A new destination for each run, with its font set before anything is printed to
                // it. The pages of the last run stay in paginas for the drawing step below.
                DestinoPaginas d(geo);
                d.setFontName(QStringLiteral("Microsoft Sans Serif"));
                d.setFontSize(8.25);
                Horario::ImprimirHorarios(d, *ventana.cuadroImpresion());
                paginas = d.tomarPaginas();
            });
            imprimir("grabación de las páginas de la vista previa", grabar);
            std::printf("    %zu páginas\n", paginas.size());
        }

        QImage hoja(1170, 830, QImage::Format_RGB32);
        const Medida pasar = medir([&] {
            for (const PaginaGrabada& p : paginas) {
                hoja.fill(Qt::white);
                QPainter pintor(&hoja);
                // Maps the printer's page to the whole image, each axis with its own factor. The
                // painter is made anew for each page, so the scale does not build up from one page
                // to the next.
                pintor.scale(hoja.width() / geo.Width, hoja.height() / geo.Height);
                reproducirPagina(p, pintor);
            }
        });
        imprimir("dibujar cada página una vez a página completa", pasar);

        // Answers the request for a file name with the chosen path, so the dispatcher can go on to
        // print without a dialog.
        Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(pdf); });
        const Medida papel = medir([&] {
            GuardaImpresion g = ventana.prepararImpresion(e);
            Imprimir::ImprimirPreview(false, ventana);
        }, 3);
        imprimir("impresión a PDF por el despachador", papel);
        std::printf("    %s: %lld KB; memoria pico %ld MB\n", qPrintable(pdf), QFile(pdf).size() / 1024, picoMb());
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "error: %s\n", ex.what());
        return 1;
    }
    return 0;
}
