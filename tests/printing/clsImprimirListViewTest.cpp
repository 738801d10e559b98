// The list printer on the recording target: pages, numbering, footer, fit rules.

#include "EntornoPrueba.h"
#include "FixturaLista.h"
#include "core/Globales.h"
#include "core/VersionPrograma.h"
#include "printing/Imprimir.h"
#include "printing/clsImprimirListView.h"

#include <gtest/gtest.h>

namespace {

// Prints lists on a recording target, so the tests can read each text, box and line with its
// position. Options, company name and footer note are globals read while printing: SetUp fixes
// them and TearDown clears the two texts.
class ListaImpresa : public ::testing::Test {
protected:
    void SetUp() override {
        glbOpciones = TipoOpciones{};
        glbNombreEmpresa = QStringLiteral("Empresa de Prueba");
        Imprimir::glbNotaPie() = QStringLiteral("Nota final");
    }
    void TearDown() override {
        Imprimir::glbNotaPie().clear();
        glbNombreEmpresa.clear();
    }
    // Prints the list on preview pages; the pages drawn.
    std::vector<PaginaGrabada> imprimir(const ListaInforme& l, DestinoPaginas& d,
                                        const QString& titulo = QStringLiteral("Listado")) {
        // Set before printing because text widths and line heights are measured with the target's
        // font, and they decide the cuts and page breaks.
        d.setFontSize(8.25);
        clsImprimirListView p;
        p.setLView(&l);
        p.setTitulo(titulo);
        p.ImprimeLV(d);
        return d.tomarPaginas();
    }
    // Keeps the texts in the order they were drawn, so first() and last() in the tests mean first
    // and last drawn, not a place on the page.
    static QStringList textos(const PaginaGrabada& p) {
        QStringList r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r << t.texto;
        return r;
    }
    GeometriaImpresora geo = GeometriaImpresora::A4(false);
};

TEST_F(ListaImpresa, FewHundredRowsBreakIntoNumberedPagesWithFooterAndNoteOnTheLast) {
    const ListaFija l = listaDePrueba(300);
    DestinoPaginas d(geo);
    const auto paginas = imprimir(l, d);
    ASSERT_GE(paginas.size(), 5u);
    int filas = 0;
    double ultimaFila = 0;
    for (size_t p = 0; p < paginas.size(); ++p) {
        const QStringList t = textos(paginas[p]);
        EXPECT_EQ(t.first(), QStringLiteral("pág %1").arg(p + 1));
        EXPECT_EQ(t.count(glbNombreEmpresa), 1);
        EXPECT_EQ(t.count(QStringLiteral("Columna 1")), 1);
        EXPECT_EQ(t.last(), QStringLiteral("Kavrelo ") + VersionPrograma::texto());
        // The note's caption must be on the last page and on no other.
        EXPECT_EQ(t.contains(QStringLiteral("Nota: ")), p + 1 == paginas.size());
        for (const Trazo& tr : paginas[p])
            if (tr.tipo == Trazo::Texto && tr.texto.startsWith(QStringLiteral("Empleado "))) {
                ++filas;
                // Every row stays above the footer's line.
                EXPECT_LT(tr.rect.bottom(), geo.ScaleHeight - 300 + d.lngOffsetY());
                ultimaFila = tr.rect.top();
            }
    }
    // Exactly 300 over all pages: no row is lost or drawn twice at a page break.
    EXPECT_EQ(filas, 300);
    EXPECT_GT(ultimaFila, 0);
    // Rows keep their order across pages.
    EXPECT_TRUE(textos(paginas.back()).contains(QStringLiteral("Empleado 300")));
    EXPECT_TRUE(textos(paginas.front()).contains(QStringLiteral("Empleado 1")));
}

TEST_F(ListaImpresa, RowPitchIsOneLinePlusTheSpacingOption) {
    for (int il : {30, 90, 210}) {
        // The option is a distance in twips added to the height of a line, so 90 puts each row one
        // line plus 90 below the one before. It must be set before printing.
        glbOpciones.InterLinea = il;
        const ListaFija l = listaDePrueba(3);
        DestinoPaginas d(geo);
        const auto paginas = imprimir(l, d);
        std::vector<double> ys;
        for (const Trazo& t : paginas[0])
            if (t.tipo == Trazo::Texto && t.texto.startsWith(QStringLiteral("Empleado ")))
                ys.push_back(t.rect.top());
        ASSERT_EQ(ys.size(), 3u);
        const double linea = d.TextHeight(QStringLiteral("x"));
        EXPECT_NEAR(ys[1] - ys[0], linea + il, 1e-6) << il;
        EXPECT_NEAR(ys[2] - ys[1], linea + il, 1e-6) << il;
    }
}

TEST_F(ListaImpresa, EmptyListPrintsOnePageWithBandLinesNoteAndFooter) {
    // No rows, but still four columns, so the header band and the column lines have something to
    // show.
    ListaFija l = listaDePrueba(0);
    DestinoPaginas d(geo);
    const auto paginas = imprimir(l, d, QString());
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList t = textos(paginas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("pág 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nota final")));
    int cajas = 0, lineas = 0;
    for (const Trazo& tr : paginas[0]) {
        // Each comparison adds 0 or 1, so these are counts of boxes and lines.
        cajas += tr.tipo == Trazo::Caja;
        lineas += tr.tipo == Trazo::Linea;
        if (tr.tipo == Trazo::Caja) {
            EXPECT_EQ(tr.relleno, QColor(255, 230, 230));
        }
    }
    EXPECT_EQ(cajas, 1);
    EXPECT_EQ(lineas, 5); // left edge, three column lines, right edge
}

TEST_F(ListaImpresa, WidthTestOnThePaperRaisesBeforeDrawing) {
    // Table width against the printable width: equal and one twip narrower
    // round to X0 = 0 (halves to even) and are refused; two narrower print at 1.
    struct Caso {
        double ancho;
        bool error;
        double x0;
    };
    // The left edge is half of the free width, rounded: 1 twip free gives 0.5, which goes to 0,
    // and 2 twips give 1. A table 500 twips too wide would start at -250.
    const Caso casos[] = {{geo.ScaleWidth, true, 0}, {geo.ScaleWidth - 1, true, 0},
                          {geo.ScaleWidth - 2, false, 1}, {geo.ScaleWidth + 500, true, 0}};
    for (const Caso& c : casos) {
        for (bool preview : {false, true}) {
            // Two columns of half the width each, so the table is exactly c.ancho wide.
            ListaFija l = listaDePrueba(2, 2, c.ancho / 2);
            DestinoPaginas d(geo, preview);
            clsImprimirListView p;
            p.setLView(&l);
            // Gives the number of the error raised by the call, or 0 when it ends normally.
            const int n = numeroDeError([&] { p.ImprimeLV(d); });
            EXPECT_EQ(n, c.error ? Imprimir::ErrAnchoPapel : 0) << c.ancho << " " << preview;
            if (c.error) {
                // The width is tested before the first stroke, so a refused list leaves no text on
                // the page.
                EXPECT_TRUE(d.textos(0).isEmpty());
            } else {
                const Trazo* fila = d.buscarTexto(0, QStringLiteral("Empleado 1"));
                ASSERT_NE(fila, nullptr);
                // The recorded position includes the target's horizontal offset, so it is added to
                // the expected edge.
                EXPECT_DOUBLE_EQ(fila->rect.left(), c.x0 + d.lngOffsetX());
            }
        }
    }
}

TEST_F(ListaImpresa, CellAndCaptionFitRules) {
    DestinoPaginas d(geo);
    const QString t = QStringLiteral("Texto bastante largo para una columna");
    const double w = d.TextWidth(t);
    // A cell within 30 twips of its column is cut; a caption is cut only when wider.
    EXPECT_EQ(clsImprimirListView::ajustaCelda(d, t, w + 31), t);
    // The text needs its width plus 30 twips; with only 20 to spare it has to be shortened.
    EXPECT_NE(clsImprimirListView::ajustaCelda(d, t, w + 20), t);
    // What is left after the cut must itself keep the 30 twips of room.
    EXPECT_LT(d.TextWidth(clsImprimirListView::ajustaCelda(d, t, w / 2)) + 30, w / 2);
    EXPECT_EQ(clsImprimirListView::ajustaCabecera(d, t, w + 10), t);
    const QString c = clsImprimirListView::ajustaCabecera(d, t, w - 1);
    // A caption may fill its column while it fits, but once cut it keeps the same 30 twips as a
    // cell.
    EXPECT_LT(d.TextWidth(c) + 30, w - 1);
    // A column narrower than those 30 twips has no room even for one character, so the text ends
    // up empty instead of the cutting going on.
    EXPECT_TRUE(clsImprimirListView::ajustaCelda(d, t, 20).isEmpty());
    EXPECT_TRUE(clsImprimirListView::ajustaCabecera(d, t, 10).isEmpty());
}

TEST_F(ListaImpresa, SubItemBreaksBecomeSlashesAndMissingSubItemsStayEmpty) {
    ListaFija l;
    l.cabeceras = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    l.anchos = {2000, 3000, 2000};
    // The first row has a line break inside its second cell and no third one; the second row has
    // only its first cell.
    l.datos = {{QStringLiteral("uno"), QStringLiteral("x\r\ny")}, {QStringLiteral("dos")}};
    DestinoPaginas d(geo);
    const auto p = imprimir(l, d, QStringLiteral("Primera\r\nSegunda\r\nTercera"));
    const QStringList t = textos(p[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("x / y")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tercera")));
    const Trazo* t1 = nullptr;
    const Trazo* t3 = nullptr;
    for (const Trazo& tr : p[0]) {
        if (tr.texto == QLatin1String("Primera")) t1 = &tr;
        if (tr.texto == QLatin1String("Tercera")) t3 = &tr;
    }
    ASSERT_TRUE(t1 && t3);
    EXPECT_TRUE(t1->fuente.bold());
    EXPECT_DOUBLE_EQ(t1->rect.left(), t3->rect.left());
    // Title lines are stacked one text height apart, so the third starts two heights below the
    // first; all share the same left edge.
    EXPECT_NEAR(t3->rect.top() - t1->rect.top(), 2 * d.TextHeight("x"), 1e-6);
}

} // namespace
