#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ImpresionAnual.h"
#include "platform/DiaNumero.h"
#include "printing/DestinoImpresion.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/ImpresoraActual.h"
#include "platform/Dialogos.h"
#include "LectoresExternos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

class ImpresionAnualTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbColorAnual = 0;
        empresa.turno(ana, DiaNumero::deFecha(QDate(2024, 3, 5)), manana);
        empresa.turno(bea, DiaNumero::deFecha(QDate(2024, 7, 9)), noche);
    }
    static QString todo(const PaginaGrabada& p) {
        QString r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r += t.texto + QLatin1Char('|');
        return r;
    }
    std::vector<PaginaGrabada> imprimir(FrmAnual& f, int periodo, int leyenda) {
        EleccionHorario e;
        e.periodo = periodo;
        e.leyenda = leyenda;
        const GuardaImpresion guarda = f.prepararImpresion(e);
        DestinoPaginas d(GeometriaImpresora::A4(true));
        d.setFontSize(8.25);
        f.imprimir(d);
        EXPECT_TRUE(d.terminado());
        return d.tomarPaginas();
    }
};

// One employee, or every employee active in the year as one job in which
// each employee's pages are numbered from 1; the legend under the table or
// on pages of its own.
TEST_F(ImpresionAnualTest, PrintsOneOrEveryEmployeeEachNumberedFromPageOne) {
    FrmAnual f;
    ASSERT_EQ(f.lngEmpleado(), ana);
    struct Caso { int periodo, leyenda, paginas; };
    // Active in 2024: Ana, Bea, Cesa (leaves on 1 January), Entra, Futuro
    // (joins in February); Ido left in 2023.
    const Caso casos[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {1, 0, 5}, {1, 2, 10}};
    for (const Caso& c : casos) {
        const auto paginas = imprimir(f, c.periodo, c.leyenda);
        ASSERT_EQ(int(paginas.size()), c.paginas) << c.periodo << "/" << c.leyenda;
        const int porEmpleado = c.leyenda == 2 ? 2 : 1;
        for (int i = 0; i < c.paginas; ++i)
            EXPECT_TRUE(todo(paginas[std::size_t(i)]).contains(QStringLiteral("pág %1|").arg(i % porEmpleado + 1)))
                << i;
        const QString primera = todo(paginas[0]);
        EXPECT_TRUE(primera.contains(QStringLiteral("|Cuadrante anual de 2024|Empleado: Ana|")));
        EXPECT_TRUE(primera.contains(QStringLiteral("|M|")));
        if (c.leyenda == 1) {
            EXPECT_TRUE(primera.contains(QStringLiteral("M (Mañana)")));
        }
        if (c.leyenda == 2) {
            EXPECT_TRUE(todo(paginas[1]).contains(QStringLiteral("Tipos de Turno en Ana en el año 2024")));
        }
        if (c.periodo == 1) {
            EXPECT_TRUE(todo(paginas[std::size_t(c.leyenda == 2 ? 2 : 1)])
                            .contains(QStringLiteral("Empleado: Bea|")));
        }
    }
}

// On paper "Todos los empleados" prints one document per employee active in
// the year, in nickname order: with the PDF printer the file chosen and one
// file beside it for each further employee, each of its employee alone.
TEST_F(ImpresionAnualTest, OnPaperEveryEmployeeIsADocumentOfItsOwn) {
    FrmAnual f;
    const QString ruta = QFileInfo(empresa.ruta()).dir().filePath(QStringLiteral("Anual.pdf"));
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(2);
    EleccionHorario e;
    e.periodo = 1;
    {
        const GuardaImpresion guarda = f.prepararImpresion(e);
        EXPECT_EQ(Imprimir::ImprimirPreview(false, f), Imprimir::Resultado::Impreso);
    }
    Dialogos::ponerRespondedor({});
    ImpresoraActual::setOrientation(1);
    const QStringList archivos = {ruta, QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-2.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-3.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-4.pdf")),
                                  QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-5.pdf"))};
    for (const QString& a : archivos) EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
    EXPECT_FALSE(QFile::exists(QFileInfo(ruta).dir().filePath(QStringLiteral("Anual-6.pdf"))));
    const QString primero = LectoresExternos::textoPdf(ruta);
    if (primero.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const QString segundo = LectoresExternos::textoPdf(archivos[1]);
    EXPECT_TRUE(primero.contains(QStringLiteral("Empleado: Ana")));
    EXPECT_FALSE(primero.contains(QStringLiteral("Empleado: Bea")));
    EXPECT_TRUE(segundo.contains(QStringLiteral("Empleado: Bea")));
    EXPECT_FALSE(segundo.contains(QStringLiteral("Empleado: Ana")));
}

// A stop after the first employee drops the job: nothing is finished.
TEST_F(ImpresionAnualTest, AStoppedJobIsDropped) {
    Anual::TrabajoImpresion t;
    t.empleados = {ana, bea};
    t.anyo = 2024;
    DestinoPaginas d(GeometriaImpresora::A4(true));
    EXPECT_FALSE(Anual::ImprimirAnual(d, *db, t, [](int hechos, int) { return hechos < 1; }));
    EXPECT_TRUE(d.terminado());
    EXPECT_LE(d.tomarPaginas().size(), 1u);
}

// On paper a cell is filled with the holiday shade, the colour mode's colour
// over it, and the grey of a date that does not exist; an incidence of
// another type darkens nothing.
TEST_F(ImpresionAnualTest, CellFillsFollowTheHolidaysTheColourModeAndMissingDates) {
    extra(ana, kFestivo, {}, 0x0000FF, {{1, 2.0}}); // red on the dated holiday, with an incidence
    struct Caso { int colorModo, rosas, rojas; };
    // 2024: 104 Saturdays and Sundays and the holiday on 10 January.
    for (const Caso c : {Caso{0, 105, 0}, Caso{2, 104, 1}}) {
        Anual::TrabajoImpresion t;
        t.empleados = {ana};
        t.anyo = 2024;
        t.colorModo = c.colorModo;
        DestinoPaginas d(GeometriaImpresora::A4(true));
        d.setFontSize(8.25);
        ASSERT_TRUE(Anual::ImprimirAnual(d, *db, t));
        const auto paginas = d.tomarPaginas();
        ASSERT_EQ(paginas.size(), 1u);
        const auto cuenta = [&](const QColor& relleno) {
            return std::count_if(paginas[0].begin(), paginas[0].end(),
                                 [&](const Trazo& r) { return r.tipo == Trazo::Caja && r.relleno == relleno; });
        };
        EXPECT_EQ(cuenta(QColor(255, 230, 230)), c.rosas) << c.colorModo;
        EXPECT_EQ(cuenta(QColor(255, 0, 0)), c.rojas) << c.colorModo;
        EXPECT_EQ(cuenta(QColor(150, 150, 150)), 6) << c.colorModo; // 30-31 Feb, the 31st of four months
        EXPECT_EQ(std::count_if(paginas[0].begin(), paginas[0].end(),
                                [](const Trazo& r) { return r.tipo == Trazo::Caja && r.relleno.isValid(); }),
                  c.rosas + c.rojas + 6);
    }
}

// The footer note goes right under the grid, before the legend, whether the
// legend follows on the grid's page or on a page of its own.
TEST_F(ImpresionAnualTest, TheFooterNoteIsPrintedUnderTheGridBeforeTheLegend) {
    Imprimir::glbNotaPie() = QStringLiteral("Revisar en enero");
    FrmAnual f;
    for (const int leyenda : {0, 1, 2}) {
        SCOPED_TRACE(leyenda);
        const auto paginas = imprimir(f, 0, leyenda);
        ASSERT_EQ(int(paginas.size()), leyenda == 2 ? 2 : 1);
        const QString primera = todo(paginas[0]);
        EXPECT_EQ(primera.count(QStringLiteral("Nota: |Revisar en enero|")), 1) << primera.toStdString();
        if (leyenda == 2) {
            EXPECT_FALSE(todo(paginas[1]).contains(QStringLiteral("Revisar en enero")));
        }
        if (leyenda != 1) continue;
        // On the grid's page: the note under December's row, the legend's title under the note.
        double yNota = -1, yTitulo = -1, yDiciembre = -1;
        for (const Trazo& t : paginas[0]) {
            if (t.tipo != Trazo::Texto) continue;
            if (t.texto == QStringLiteral("Nota: ")) yNota = t.rect.top();
            if (t.texto.startsWith(QStringLiteral("Tipos de Turno en"))) yTitulo = t.rect.top();
            if (t.texto.startsWith(QStringLiteral("Dic")) || t.texto.startsWith(QStringLiteral("dic"))) yDiciembre = t.rect.top();
        }
        EXPECT_GT(yDiciembre, 0);
        EXPECT_GT(yNota, yDiciembre);
        EXPECT_GT(yTitulo, yNota);
        EXPECT_LT(primera.indexOf(QStringLiteral("Revisar en enero")), primera.indexOf(QStringLiteral("Tipos de Turno en")));
    }
    Imprimir::glbNotaPie().clear();
}

} // namespace
