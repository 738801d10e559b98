// kvimpresion: times the recording and the preview of a list of 20,000 rows
// (pages per second, peak memory) and, with --ventana, opens the print dialog
// on that list so the dialog and the preview can be looked at. Not a test.

#include "core/Globales.h"
#include "printing/DestinoImpresion.h"
#include "printing/IImprimible.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ListaInforme.h"
#include "printing/VistaPrevia.h"
#include "printing/clsImprimirListView.h"
#include "printing/frmImpresora.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The figure is the highest resident size since the process began, in KB on Linux. It never goes
// down, so a later reading includes all earlier stages and only a rise between two readings says
// anything about the stage between them.
long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Cells come from remainders of the row index, so each run prints the same text. Index 170 gives
// "Empleado número 171", "Dpto 0", "10.0", "15", "8" and "2". Headings, widths and cells must keep
// the same six columns in the same order.
ListaFija lista(int filas) {
    ListaFija l;
    l.cabeceras = {QStringLiteral("Empleado"), QStringLiteral("Departamento"), QStringLiteral("Horas"),
                   QStringLiteral("Días"), QStringLiteral("Festivos"), QStringLiteral("Noches")};
    l.anchos = {2200, 1800, 900, 900, 900, 900};
    for (int r = 0; r < filas; ++r)
        l.datos << QStringList{QStringLiteral("Empleado número %1").arg(r + 1),
                               QStringLiteral("Dpto %1").arg(r % 17), QString::number(r % 160, 'f', 1),
                               QString::number(r % 31), QString::number(r % 9),
                               QString::number(r % 12)};
    return l;
}

// Lets one list be printed through the same code to whatever destination is passed: the page
// recorder, the PDF printer or the print dialog.
class VentanaLista : public IImprimible {
public:
    explicit VentanaLista(const ListaInforme& l) : l_(l) {}
    void imprimir(DestinoImpresion& d) override {
        // A new printing object for each call, so the PDF run starts with nothing left over from
        // the recording.
        clsImprimirListView p;
        p.setLView(&l_);
        p.setTitulo(QStringLiteral("Estadísticas del 01-ene-24 al 31-dic-24\r\nTodos los departamentos"));
        p.ImprimeLV(d);
    }
    double tamanoFuenteImpresion() const override { return 8.25; }

private:
    // Only a reference: the list must outlive this object, as l in main does.
    const ListaInforme& l_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    glbNombreEmpresa = QStringLiteral("Ejemplo");
    Imprimir::glbNotaPie() = QStringLiteral("Listado de prueba");
    const bool ventana = app.arguments().contains(QStringLiteral("--ventana"));
    const int filas = ventana ? 300 : 20000;
    const ListaFija l = lista(filas);
    VentanaLista v(l);
    if (ventana) {
        // This mode ends here with its 300 rows; nothing is timed.
        frmImpresora::Mostrar(v, {true, false});
        return 0;
    }

    // Qt tries these families in order when the named font is not installed. Registered before the
    // destinations below ask for that font.
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"),
                               {QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    const GeometriaImpresora geo = GeometriaImpresora::A4(false);
    // Read after the list is built, so the baseline already holds its 20,000 rows.
    const long antes = picoKb();
    QElapsedTimer t;
    t.start();
    DestinoPaginas d(geo);
    d.setFontName(QStringLiteral("Microsoft Sans Serif"));
    d.setFontSize(8.25);
    v.imprimir(d);
    std::vector<PaginaGrabada> paginas = d.tomarPaginas();
    // Counted now because the pages are moved into the preview further down, while the rates are
    // printed at the end.
    const int nPaginas = static_cast<int>(paginas.size());
    const double grabar = t.nsecsElapsed() / 1e9;
    const long trasGrabar = picoKb();

    // The preview: every page drawn once at the whole-page zoom of a
    // 1000 x 1400 window, as turning through all pages does.
    t.restart();
    QImage lienzo(900, 1270, QImage::Format_ARGB32_Premultiplied);
    for (const PaginaGrabada& p : paginas) {
        // One image serves all pages; without the fill, each page would be drawn over the one
        // before.
        lienzo.fill(Qt::white);
        QPainter pintor(&lienzo);
        // Maps the page's width and height onto the 900 x 1270 pixels, each axis with its own
        // factor.
        pintor.scale(900.0 / geo.Width, 1270.0 / geo.Height);
        reproducirPagina(p, pintor);
    }
    const double mostrar = t.nsecsElapsed() / 1e9;
    const long trasMostrar = picoKb();

    // The preview window itself, turning to the last page.
    t.restart();
    {
        // Takes over the recorded pages, so paginas must not be used after this. The inner block
        // destroys the window before the clock is read, which puts its teardown in the time as
        // well.
        VistaPrevia vista(std::move(paginas), geo);
        vista.pulsar(QStringLiteral("ultimo"));
    }
    const double abrir = t.nsecsElapsed() / 1e9;

    // The same list on paper: the PDF file printer.
    t.restart();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("kvimpresion.pdf")));
        // The font is set again below because this is a new destination; name and size match the
        // recording, so both runs print the same list in the same font.
        DestinoImpresora papel(printer, 100);
        papel.setFontName(QStringLiteral("Microsoft Sans Serif"));
        papel.setFontSize(8.25);
        v.imprimir(papel);
        QFile::remove(printer.outputFileName());
    }
    const double pdf = t.nsecsElapsed() / 1e9;
    // This peak also covers the recording and the preview, which ran earlier in the same process.
    const long trasPdf = picoKb();

    std::printf("filas %d, paginas %d\n", filas, nPaginas);
    std::printf("a un archivo PDF: %.3f s (pico %ld KB)\n", pdf, trasPdf);
    std::printf("grabar: %.3f s (%.0f paginas/s)\n", grabar, nPaginas / grabar);
    std::printf("mostrar todas las paginas: %.3f s (%.0f paginas/s)\n", mostrar, nPaginas / mostrar);
    std::printf("abrir la vista y pasar a la ultima: %.3f s\n", abrir);
    std::printf("pico de memoria: antes %ld KB, tras grabar %ld KB, tras mostrar %ld KB\n", antes,
                trasGrabar, trasMostrar);
    return 0;
}
