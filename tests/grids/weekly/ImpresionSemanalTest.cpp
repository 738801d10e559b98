#include "FixtureSemanal.h"
#include "grids/weekly/ImpresionSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "printing/DestinoImpresion.h"

#include <QRegularExpression>

namespace {

class ImpresionSemanalTest : public FixtureSemanal {
protected:
    std::vector<PaginaGrabada> imprimir(bool vertical, bool compacto = false, int empleadosExtra = 0) {
        for (int i = 0; i < empleadosExtra; ++i) {
            const int e = empresa.empleado(QStringLiteral("Extra%1").arg(i, 3, 10, QLatin1Char('0')));
            empresa.turno(e, kPrimer + i % 7, partido);
        }
        Semanal::Parametros p;
        p.lunes = kPrimer;
        const Semanal::Datos datos = Semanal::rellenar(*db, p);
        DestinoPaginas d(GeometriaImpresora::A4(!vertical));
        d.setFontSize(8.25);
        Semanal::OpcionesImpresion o;
        o.vertical = vertical;
        o.compacto = compacto;
        o.empresa = QStringLiteral("Empresa de prueba");
        Semanal::imprimir(d, datos, o);
        EXPECT_TRUE(d.terminado());
        return d.tomarPaginas();
    }
    static QStringList textos(const PaginaGrabada& p) {
        QStringList r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r << t.texto;
        return r;
    }
    static double xDe(const PaginaGrabada& p, const QString& texto, int n = 0) {
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto && t.texto == texto && n-- == 0) return t.rect.left();
        return -1;
    }
};

TEST_F(ImpresionSemanalTest, LandscapePrintsTheHeaderTheRangesAndTheTotals) {
    const auto paginas = imprimir(false);
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList t = textos(paginas[0]);
    EXPECT_TRUE(t.contains("Empresa de prueba"));
    EXPECT_TRUE(t.contains("pág 1"));
    EXPECT_TRUE(t.contains(QStringLiteral("Cuadrante Semanal del %1 al %2")
                               .arg(Semanal::textoFecha(kPrimer), Semanal::textoFecha(kPrimer + 6))));
    EXPECT_TRUE(t.contains("TOTAL"));
    EXPECT_TRUE(t.contains("hh:mm"));
    EXPECT_TRUE(t.contains("Ana"));
    EXPECT_TRUE(t.contains("22:00"));
    EXPECT_TRUE(t.contains("24:00")); // Ana's weekly total
    EXPECT_TRUE(t.contains(glbTiposEspeciales[1].TipoDia)); // Bea's absence
    // Range hours are not printed, only the day totals: three 08:00 of Ana's.
    EXPECT_EQ(t.count("08:00"), 3);
}

TEST_F(ImpresionSemanalTest, PortraitPutsEachDayTotalUnderItsToColumn) {
    const auto h = imprimir(false);
    const auto v = imprimir(true);
    ASSERT_EQ(v.size(), 1u);
    // Monday's total stands left of where landscape has it: under "to".
    const double toLunes = xDe(v[0], "15:00");
    EXPECT_NEAR(xDe(v[0], "08:00"), toLunes, 1.0);
    EXPECT_GT(xDe(h[0], "08:00"), xDe(h[0], "15:00"));
}

TEST_F(ImpresionSemanalTest, ManyEmployeesBreakIntoPagesWithTheHeaderOnEach) {
    const auto paginas = imprimir(false, false, 60);
    ASSERT_GE(paginas.size(), 2u);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        const QStringList t = textos(paginas[i]);
        EXPECT_TRUE(t.contains(QStringLiteral("pág %1").arg(i + 1)));
        EXPECT_TRUE(t.contains("TOTAL"));
    }
    // No block is split: on the later pages every block's name comes with
    // its day total and its weekly total (both 08:00).
    for (std::size_t i = 1; i < paginas.size(); ++i) {
        const QStringList t = textos(paginas[i]);
        const auto nombres = t.filter(QRegularExpression("^Extra")).size();
        EXPECT_GT(nombres, 0);
        EXPECT_EQ(t.count("08:00"), 2 * nombres) << i;
    }
}

} // namespace
