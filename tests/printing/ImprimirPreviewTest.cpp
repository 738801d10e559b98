// The dispatcher: a list printed to a PDF file through the PDF printer, the
// preview and its "print now", the paper-width error, a failed printout.

#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "TrazaLlamadas.h"
#include "FixturaLista.h"
#include "core/VersionPrograma.h"
#include "platform/Dialogos.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Drives the dispatcher with no window on screen: one responder answers the dialogs with a path or
// a cancel, the other plays the preview window. Printer choice, options, company name and footer
// note are globals, so SetUp sets them again before each test.
class Despacho : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        glbOpciones = TipoOpciones{};
        glbNombreEmpresa = QStringLiteral("Empresa PDF");
        Imprimir::glbNotaPie() = QStringLiteral("Nota del listado");
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        ImpresoraActual::setOrientation(1);
        ImpresoraActual::setZoom(0);
        ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("listado.pdf"));
        // The lambda reads ruta when a dialog is asked, not now, so a test can clear it later to
        // play a cancelled file chooser. Each title asked is kept in pedidos.
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud& s) {
            pedidos << s.titulo;
            return ruta.isEmpty() ? Dialogos::Respuesta::cancelada()
                                  : Dialogos::Respuesta::conRuta(ruta);
        });
        // Takes the place of the preview window: it records how many pages arrived, and its return
        // value is the answer to "print now", taken from imprimirDesdeVista at that moment.
        Imprimir::ponerRespondedorVista([this](const std::vector<PaginaGrabada>& p) {
            paginasVista = static_cast<int>(p.size());
            ++vistas;
            return imprimirDesdeVista;
        });
    }
    void TearDown() override {
        // Both responders capture this, so they must be removed before the fixture object is
        // destroyed.
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
        Imprimir::glbNotaPie().clear();
    }
    // Pages the list takes on the current printer.
    static int paginasEsperadas(const ListaInforme& l) {
        DestinoPaginas d(ImpresoraActual::Geometria());
        d.setFontSize(8.25);
        clsImprimirListView p;
        p.setLView(&l);
        p.setTitulo(QStringLiteral("Listado de prueba"));
        p.ImprimeLV(d);
        return static_cast<int>(d.paginas().size());
    }
    QString ruta;
    QStringList pedidos;
    // Stays at -1 until a preview is shown, which tells "no preview" apart from a preview of zero
    // pages.
    int paginasVista = -1;
    int vistas = 0;
    bool imprimirDesdeVista = false;
};

TEST_F(Despacho, WithoutPrintServerThePdfPrinterIsListedAndCurrent) {
    const QStringList impresoras = ImpresoraActual::Printers();
    EXPECT_EQ(impresoras.last(), ImpresoraActual::NombrePdf());
    // The PDF printer is added to the installed ones and comes last; with none installed the list
    // has exactly one entry.
    EXPECT_EQ(impresoras.size(), QPrinterInfo::availablePrinterNames().size() + 1);
    EXPECT_TRUE(ImpresoraActual::esPdf());
    const GeometriaImpresora g = ImpresoraActual::Geometria();
    EXPECT_EQ(g.Orientation, 1);
    // 210 mm / 25.4 * 1440 is about 11906 twips; the tolerance of 10 absorbs rounding in the
    // driver's figures.
    EXPECT_NEAR(g.Width, 11906, 10); // A4
    EXPECT_GT(g.ScaleWidth, 0);
    // The printable width starts after the left margin, so both together must still fit on the
    // sheet.
    EXPECT_LE(g.ScaleWidth + g.MargenX, g.Width);
}

TEST_F(Despacho, ListPrintedToPdfHoldsRowsFooterAndNoteOnTheExpectedPages) {
    const ListaFija l = listaDePrueba(200);
    VentanaLista v(l);
    const int esperadas = paginasEsperadas(l);
    // More than two pages are needed so that the loop below meets a first, a middle and a last
    // page.
    ASSERT_GT(esperadas, 2);
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Impreso);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Imprimir a archivo PDF")});
    ASSERT_TRUE(QFile::exists(ruta));

    const QString info = LectoresExternos::ejecutar(QStringLiteral("pdfinfo"), {ruta});
    // The result, the dialog title and the file's existence are already checked by now; only the
    // checks that read the PDF's contents are skipped.
    if (info.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), esperadas);
    // Drawn in the font that the install step installs, whatever else the
    // machine has.
    const QString fuentes = LectoresExternos::ejecutar(QStringLiteral("pdffonts"), {ruta});
    EXPECT_TRUE(fuentes.contains(QStringLiteral("DejaVuSans"))) << fuentes.toStdString();

    const QString texto = LectoresExternos::textoPdf(ruta);
    // Pages are split at form feeds; skipping empty parts drops the piece after a closing one,
    // which would otherwise count as an extra page.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), esperadas);
    for (int i = 0; i < paginas.size(); ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("pág %1").arg(i + 1))) << i;
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Kavrelo ") + VersionPrograma::texto())) << i;
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Empresa PDF"))) << i;
        // Compares two booleans, so the note must be present on the last page and absent from the
        // others.
        EXPECT_EQ(paginas[i].contains(QStringLiteral("Nota del listado")), i + 1 == paginas.size());
    }
    // The trailing space matters: without it "Empleado 1" would also match "Empleado 10" or
    // "Empleado 100".
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Empleado 1 ")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Empleado 200")));
    for (int r = 1; r <= 200; ++r)
        EXPECT_TRUE(texto.contains(QStringLiteral("Empleado %1 ").arg(r))) << r;
}

TEST_F(Despacho, PreviewCountsItsPagesAndPrintNowPrintsAfterItClosed) {
    const ListaFija l = listaDePrueba(120);
    VentanaLista v(l);
    const int esperadas = paginasEsperadas(l);
    EXPECT_EQ(Imprimir::ImprimirPreview(true, v), Imprimir::Resultado::Vista);
    EXPECT_EQ(paginasVista, esperadas);
    // The first round answers "no" to printing, so the window was drawn once, for the preview, and
    // no file may appear.
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(v.llamadas, 1);

    imprimirDesdeVista = true;
    EXPECT_EQ(Imprimir::ImprimirPreview(true, v), Imprimir::Resultado::Impreso);
    // One call from the first round plus two from this one: the pages are drawn again for the
    // printer instead of being reused from the preview.
    EXPECT_EQ(v.llamadas, 3); // preview, then the printer
    EXPECT_TRUE(QFile::exists(ruta));
    // The global target must be released once the printout ends.
    EXPECT_EQ(Imprimir::glbImpresion(), nullptr);
}

TEST_F(Despacho, ListWiderThanThePaperIsReportedOnceWithoutPreviewOrFile) {
    const GeometriaImpresora g = ImpresoraActual::Geometria();
    // Three columns of half the printable width make a table 1.5 times as wide as the paper
    // allows.
    const ListaFija l = listaDePrueba(10, 3, g.ScaleWidth / 2);
    VentanaLista v(l);
    for (bool preview : {true, false}) {
        // Clearing inside the loop makes the count of 1 below hold for each attempt on its own,
        // with and without preview.
        Respuestas::instancia().limpiar();
        EXPECT_EQ(Imprimir::ImprimirPreview(preview, v), Imprimir::Resultado::AnchoPapel);
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        EXPECT_EQ(Respuestas::instancia().mostrados()[0].texto,
                  QString::fromUtf8(Imprimir::MsgAnchoPapel));
    }
    EXPECT_EQ(vistas, 0);
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(Despacho, FailedPrintoutDropsTheDocumentAndIsReturned) {
    // Finishes one page and fails in the middle of the second, so there is already completed
    // output to discard when the error is thrown.
    struct Falla : IImprimible {
        void imprimir(DestinoImpresion& d) override {
            d.Print(QStringLiteral("página uno"));
            Imprimir::FinPagina(d);
            d.Print(QStringLiteral("página dos"));
            throw KvError(5, QStringLiteral("Prueba"), QStringLiteral("fallo a mitad"));
        }
    } f;
    EXPECT_EQ(Imprimir::ImprimirPreview(false, f), Imprimir::Resultado::Fallo);
    EXPECT_FALSE(QFile::exists(ruta));
    // The next printout is a document of its own.
    const ListaFija l = listaDePrueba(3);
    VentanaLista v(l);
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Impreso);
    const QString texto = LectoresExternos::textoPdf(ruta, false);
    if (!texto.isEmpty()) {
        // Looks for text of the failed printout in the new file; the check runs only when text
        // could be read from the PDF.
        EXPECT_FALSE(texto.contains(QStringLiteral("página uno")));
    }
}

// A PDF printed over an older one, read from the system calls: written
// aside, flushed, renamed over it, then its folder flushed.
TEST_F(Despacho, PdfPrintedOverAnOlderOneReachesTheDiskBeforeItTakesItsPlace) {
    if (!TrazaLlamadas::disponible()) GTEST_SKIP() << "strace is not installed";
    const ListaFija l = listaDePrueba(3);
    VentanaLista v(l);
    // Creates the older file before tracing starts, so the trace holds only the printout that
    // replaces it.
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Impreso);
    ASSERT_TRUE(QFile::exists(ruta));
    TrazaLlamadas traza;
    ASSERT_TRUE(traza.empezar());
    // The answer must be queued before the call, because the question comes up while
    // ImprimirPreview is running.
    Respuestas::instancia().encolar(Msg::Yes); // yes to replacing it
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Impreso);
    // The returned text tells which step of the replacement is missing; empty means that all were
    // found in order for this path.
    const QString falta = TrazaLlamadas::faltaEnReemplazo(traza.terminar(), ruta);
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString();
    // The final name must be the only file left: the one written aside may not stay behind.
    EXPECT_EQ(QDir(QFileInfo(ruta).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("listado.pdf")});
}

TEST_F(Despacho, LandscapeOnlyPrintoutsPrintNothingInPortraitAndCancelledFileNothing) {
    const ListaFija l = listaDePrueba(3);
    VentanaLista v(l);
    v.horizontal = true;
    // SetUp left the orientation at 1, so a window that is landscape-only is turned away before
    // its imprimir() is called.
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Nada);
    EXPECT_EQ(v.llamadas, 0);
    ImpresoraActual::setOrientation(2);
    ruta.clear(); // the file chooser is cancelled
    EXPECT_EQ(Imprimir::ImprimirPreview(false, v), Imprimir::Resultado::Nada);
    // The orientation now fits, but the cancelled chooser ends the printout before anything is
    // drawn, so the count is still 0.
    EXPECT_EQ(v.llamadas, 0);
    // The preview needs no file, so the empty path does not stop it.
    EXPECT_EQ(Imprimir::ImprimirPreview(true, v), Imprimir::Resultado::Vista);
    EXPECT_EQ(v.llamadas, 1);
    // Orientation is shared state that TearDown does not put back.
    ImpresoraActual::setOrientation(1);
}

} // namespace
