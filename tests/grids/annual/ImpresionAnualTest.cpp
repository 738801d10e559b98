#include "../monthly/FixtureHorarios.h"
#include "companyfiles/SettingsGlobales.h"
#include "grids/annual/FrmAnual.h"
#include "grids/annual/ImpresionAnual.h"
#include "platform/DiaNumero.h"
#include "printing/DestinoImpresion.h"

#include <QDate>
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

// One employee, or every employee active in the year as one job whose pages
// are numbered on; the legend under the table or on pages of its own.
TEST_F(ImpresionAnualTest, PrintsOneOrEveryEmployeeWithContinuousPageNumbers) {
    FrmAnual f;
    ASSERT_EQ(f.lngEmpleado(), ana);
    struct Caso { int periodo, leyenda, paginas; };
    // Active in 2024: Ana, Bea, Cesa (leaves on 1 January), Entra, Futuro
    // (joins in February); Ido left in 2023.
    const Caso casos[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {1, 0, 5}, {1, 2, 10}};
    for (const Caso& c : casos) {
        const auto paginas = imprimir(f, c.periodo, c.leyenda);
        ASSERT_EQ(int(paginas.size()), c.paginas) << c.periodo << "/" << c.leyenda;
        for (int i = 0; i < c.paginas; ++i)
            EXPECT_TRUE(todo(paginas[std::size_t(i)]).contains(QStringLiteral("pág %1|").arg(i + 1))) << i;
        const QString primera = todo(paginas[0]);
        EXPECT_TRUE(primera.contains(QStringLiteral("Cuadrante anual 2024 de Ana|")));
        EXPECT_TRUE(primera.contains(QStringLiteral("|M|")));
        if (c.leyenda == 1) {
            EXPECT_TRUE(primera.contains(QStringLiteral("M (Mañana)")));
        }
        if (c.leyenda == 2) {
            EXPECT_TRUE(todo(paginas[1]).contains(QStringLiteral("Tipos de Turno de Ana en 2024")));
        }
        if (c.periodo == 1) {
            EXPECT_TRUE(todo(paginas[std::size_t(c.leyenda == 2 ? 2 : 1)])
                            .contains(QStringLiteral("Cuadrante anual 2024 de Bea|")));
        }
    }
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

} // namespace
