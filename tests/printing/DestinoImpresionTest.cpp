// The print target, the footer line, the footer note and the incidence block.

#include "EntornoPrueba.h"
#include "core/Globales.h"
#include "core/VersionPrograma.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class Pie : public ::testing::Test {
protected:
    void SetUp() override {
        glbOpciones = TipoOpciones{};
        Imprimir::glbNotaPie().clear();
    }
    void TearDown() override {
        glbOpciones = TipoOpciones{};
        Imprimir::glbNotaPie().clear();
    }
    GeometriaImpresora geo = GeometriaImpresora::A4(false);
};

const QString version() {
    return QStringLiteral("Kavrelo ") + VersionPrograma::texto();
}

TEST_F(Pie, FooterLineIsCentredAboveTheFootAndKeepsBold) {
    for (bool preview : {false, true}) {
        DestinoPaginas d(geo, preview);
        d.setFontBold(true);
        Imprimir::ImprimeRegistrado(d);
        EXPECT_TRUE(d.FontBold());
        const Trazo* t = d.buscarTexto(0, version());
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->fuente.bold());
        EXPECT_DOUBLE_EQ(t->rect.top(), geo.ScaleHeight - 300 + d.lngOffsetY());
        const double centro = t->rect.left() + t->rect.width() / 2 - d.lngOffsetX();
        EXPECT_NEAR(centro, geo.ScaleWidth / 2, 0.5);
        EXPECT_EQ(d.textos(0).size(), 1); // no date without the option
    }
}

TEST_F(Pie, DateAtTheRightOnlyWithTheOption) {
    glbOpciones.PrintFecha = true;
    DestinoPaginas d(geo);
    Imprimir::ImprimeRegistrado(d);
    const QString hoy = QLocale().toString(QDate::currentDate(), QStringLiteral("dd-MMM-yy"));
    const Trazo* t = d.buscarTexto(0, hoy);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->rect.right(), geo.ScaleWidth - 250 + d.lngOffsetX(), 0.5);
    EXPECT_DOUBLE_EQ(t->rect.top(), d.buscarTexto(0, version())->rect.top());
}

TEST_F(Pie, FooterNoteCases) {
    struct Caso {
        const char* nombre;
        QString nota;
        double x;
        bool impresa;
        bool cortada;
    };
    const QString larga = QString(400, QLatin1Char('x'));
    const Caso casos[] = {
        {"blank note prints nothing", QStringLiteral("   "), 500, false, false},
        {"short note whole", QStringLiteral("Revisar turnos de noche"), 500, true, false},
        {"long note cut at its end", larga, 500, true, true},
        {"wide left edge keeps 300 twips", QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
         geo.ScaleWidth / 2, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        DestinoPaginas d(geo, false);
        Imprimir::glbNotaPie() = c.nota;
        d.CurrentY = 1000;
        Imprimir::ImprimePie(d, c.x);
        const QStringList t = d.textos(0);
        if (!c.impresa) {
            EXPECT_TRUE(t.isEmpty());
            continue;
        }
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0], QStringLiteral("Nota: "));
        EXPECT_TRUE(d.buscarTexto(0, QStringLiteral("Nota: "))->fuente.bold());
        EXPECT_FALSE(d.FontBold());
        const QString impresa = t[1];
        EXPECT_EQ(impresa, Imprimir::glbNotaPie()); // the cut note is kept
        EXPECT_EQ(impresa != c.nota, c.cortada);
        const Trazo* nota = d.buscarTexto(0, impresa);
        EXPECT_DOUBLE_EQ(nota->rect.top(), 1200);
        EXPECT_NEAR(nota->rect.left(), c.x + d.TextWidth(QStringLiteral("Nota: ")) + 60, 0.01);
        const double limite =
            std::max(300.0, std::round(geo.ScaleWidth - 2 * c.x - d.TextWidth("Nota: ") + 60));
        if (c.cortada) {
            EXPECT_LT(d.TextWidth(impresa), limite);
        }
        EXPECT_DOUBLE_EQ(d.CurrentY, 1200 + d.TextHeight(impresa));
    }
}

TEST_F(Pie, PreviewDrawsWherePaperDrawsShiftedByTheMargins) {
    const QString nota = QStringLiteral("Nota de pie larga para probar el corte ") +
                         QString(200, QLatin1Char('z'));
    DestinoPaginas papel(geo, false);
    DestinoPaginas vista(geo, true);
    for (DestinoPaginas* d : {&papel, &vista}) {
        Imprimir::glbNotaPie() = nota;
        d->CurrentY = 2000 + d->lngOffsetY();
        Imprimir::ImprimePie(*d, 700 + d->lngOffsetX());
        Imprimir::FinPagina(*d);
        Imprimir::ImprimeRegistrado(*d);
        d->Terminar();
    }
    ASSERT_EQ(papel.paginas().size(), 2u);
    ASSERT_EQ(vista.paginas().size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        ASSERT_EQ(papel.paginas()[p].size(), vista.paginas()[p].size());
        for (size_t i = 0; i < papel.paginas()[p].size(); ++i) {
            const Trazo& a = papel.paginas()[p][i];
            const Trazo& b = vista.paginas()[p][i];
            EXPECT_EQ(a.texto, b.texto);
            EXPECT_NEAR(b.rect.left() - a.rect.left(), geo.MargenX, 1e-6);
            EXPECT_NEAR(b.rect.top() - a.rect.top(), geo.MargenY, 1e-6);
        }
    }
}

// The note's room is the target's own width less twice its left edge: on a
// preview page the whole sheet, so a sheet whose right margin is wider than
// its left one leaves the preview more of the note than the paper.
TEST_F(Pie, TheNotesRoomIsTheTargetsOwnWidth) {
    GeometriaImpresora desigual = geo;
    desigual.Width = geo.ScaleWidth + geo.MargenX + 2000;
    const QString nota = QString(600, QLatin1Char('n'));
    QString cortada[2];
    double limite[2] = {};
    for (int vista = 0; vista < 2; ++vista) {
        DestinoPaginas d(desigual, vista == 1);
        Imprimir::glbNotaPie() = nota;
        d.CurrentY = 2000 + d.lngOffsetY();
        const double x = 700 + d.lngOffsetX();
        Imprimir::ImprimePie(d, x);
        cortada[vista] = Imprimir::glbNotaPie();
        limite[vista] = std::round(d.ScaleWidth() - 2 * x - d.TextWidth(QStringLiteral("Nota: ")) + 60);
        EXPECT_LT(d.TextWidth(cortada[vista]), limite[vista]);
        EXPECT_GE(d.TextWidth(cortada[vista] + QLatin1Char('n')), limite[vista]);
    }
    EXPECT_NEAR(limite[1] - limite[0], 2000 - geo.MargenX, 1); // the sheet's wider right margin
    EXPECT_GT(cortada[1].size(), cortada[0].size());
}

TEST(DestinoImpresionTest, PrintMovesToTheNextLineAndPagesAreCounted) {
    DestinoPaginas d(GeometriaImpresora::A4(true));
    d.setFontSize(10);
    d.CurrentX = 400;
    d.CurrentY = 600;
    d.Print(QStringLiteral("uno\r\ndos"));
    const double linea = d.TextHeight(QStringLiteral("x"));
    EXPECT_NEAR(linea, 10 * 20 * 1.1, 10 * 20 * 0.3); // about one em and its leading
    EXPECT_DOUBLE_EQ(d.TextHeight(QStringLiteral("a\r\nb")), 2 * linea);
    EXPECT_DOUBLE_EQ(d.CurrentX, 0);
    EXPECT_DOUBLE_EQ(d.CurrentY, 600 + 2 * linea);
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, QStringLiteral("dos"))->rect.left(), 400);
    EXPECT_EQ(d.Pagina(), 0);
    d.NuevaPagina();
    d.Print(QStringLiteral("tres"));
    EXPECT_EQ(d.Paginas(), 2);
    d.Terminar();
    EXPECT_EQ(d.paginas().size(), 2u);
    EXPECT_EQ(d.textos(1), QStringList{QStringLiteral("tres")});
    // Widths scale with the size; the font's size is measured in twips.
    d.setFontSize(20);
    const double w20 = d.TextWidth(QStringLiteral("Kavrelo"));
    d.setFontSize(10);
    EXPECT_NEAR(w20, 2 * d.TextWidth(QStringLiteral("Kavrelo")), w20 * 0.05);
}

TEST(ImprimeEstadInciTest, FourRowsWithLabelsAndRegionalNumbers) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const GeometriaImpresora geo = GeometriaImpresora::A4(false);
    DestinoPaginas d(geo, false);
    d.CurrentY = 1000;
    Imprimir::EstadisticaInci e;
    e.Id = 999; // no such type: an empty name
    e.DiasTotales = 3;
    e.Totales = 7.5;
    e.DiasFestivos = 1;
    e.TotalFestivos = 2;
    e.DiasLaborables = 2;
    e.TotalLaborables = 5.5;
    e.Maximo = 4;
    Imprimir::ImprimeEstadInci(d, e, 300);
    EXPECT_EQ(d.textos(0), (QStringList{"Días: 3", "Total : 7,5", "Festivos: 1", "Festivos: 2",
                                        "Laborables: 2", "Laborables: 5,5",
                                        "Maximo en un día: 4"}));
    const double x2 = geo.ScaleWidth - 300 - 2800;
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, "Total : 7,5")->rect.left(), x2);
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, "Laborables: 5,5")->rect.left(), x2 + 240);
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, "Festivos: 1")->rect.left(), 940);
    const double l = d.TextHeight("x");
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, "Festivos: 1")->rect.top(), 1000 + l + 40);
    EXPECT_DOUBLE_EQ(d.buscarTexto(0, "Maximo en un día: 4")->rect.top(), 1000 + 3 * l + 120);
    EXPECT_TRUE(d.buscarTexto(0, "Maximo en un día: 4")->fuente.bold());
    EXPECT_FALSE(d.FontBold());
    QLocale::setDefault(QLocale::c());
}

} // namespace
