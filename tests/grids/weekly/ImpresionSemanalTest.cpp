#include "FixtureSemanal.h"
#include "core/VariosHorario.h"
#include "grids/weekly/ImpresionSemanal.h"
#include "grids/weekly/SemanalExcel.h"
#include "printing/DestinoImpresion.h"

#include <QRegularExpression>

namespace {

class ImpresionSemanalTest : public FixtureSemanal {
protected:
    // The grid's measures in twips: names 1200, times 600, separators 30,
    // the total 650, rows 225.
    static Semanal::OpcionesImpresion medidas() {
        Semanal::OpcionesImpresion o;
        o.anchos[0] = 1200;
        for (int c = 1; c < Semanal::kColumnas; ++c) o.anchos[std::size_t(c)] = c % 4 == 0 ? 30 : 600;
        o.anchos[Semanal::kColTotal] = 650;
        o.altoFila = 225;
        return o;
    }
    std::vector<PaginaGrabada> imprimir(bool vertical, bool compacto = false, int empleadosExtra = 0,
                                        Semanal::OpcionesImpresion o = medidas(), int colorModo = 0) {
        for (int i = 0; i < empleadosExtra; ++i) {
            const int e = empresa.empleado(QStringLiteral("Extra%1").arg(i, 3, 10, QLatin1Char('0')));
            empresa.turno(e, kPrimer + i % 7, partido);
        }
        Semanal::Parametros p;
        p.lunes = kPrimer;
        p.colorModo = colorModo;
        const Semanal::Datos datos = Semanal::rellenar(*db, p);
        DestinoPaginas d(GeometriaImpresora::A4(!vertical));
        d.setFontSize(8.25);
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

// The table takes the grid's column widths and row height: Monday's "to"
// stands one "from" column right of its "from"; a day total's grey box is a
// grid row high.
TEST_F(ImpresionSemanalTest, ColumnsAndRowsTakeTheGridsMeasures) {
    for (const double desde : {600.0, 900.0}) {
        Semanal::OpcionesImpresion o = medidas();
        o.anchos[1] = desde;
        o.altoFila = 300;
        const auto p = imprimir(false, false, 0, o);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(xDe(p[0], "15:00") - xDe(p[0], "07:00"), desde, 0.5) << desde;
        int grises = 0;
        for (const Trazo& t : p[0])
            if (t.tipo == Trazo::Caja && t.relleno == QColor(0xC8, 0xC8, 0xC8)) {
                ++grises;
                EXPECT_NEAR(t.rect.height(), 300, 0.5);
            }
        EXPECT_GT(grises, 0);
    }
}

// A name exactly 30 twips narrower than the name column prints whole; one
// character wider, it is cut until it is narrower than that.
TEST_F(ImpresionSemanalTest, ANameIsCutOnlyWhenItIsWiderThanItsColumn) {
    DestinoPaginas medida(GeometriaImpresora::A4(true));
    medida.setFontSize(8.25);
    medida.setFontBold(true);
    const double ana = medida.TextWidth(QStringLiteral("Ana"));
    Semanal::OpcionesImpresion o = medidas();
    o.anchos[0] = ana + 30;
    EXPECT_TRUE(textos(imprimir(false, false, 0, o)[0]).contains("Ana"));
    o.anchos[0] = ana + 29;
    const QStringList t = textos(imprimir(false, false, 0, o)[0]);
    EXPECT_FALSE(t.contains("Ana"));
    EXPECT_TRUE(t.contains("An"));
}

// Colour mode 1 in compact mode: the department boxes of a block's last
// range row are a grid row high, matching the grey totals on that line; on
// the other range rows one text line.
TEST_F(ImpresionSemanalTest, DepartmentBoxesOnTheLastRangeRowAreARowHighInCompactMode) {
    db->exec("INSERT INTO Departamentos (Departamento, Color) VALUES ('Sala', 255)");
    db->exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
             "SELECT t.IdTurno, r.IdTramo, 'Sala' FROM Turnos t JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia");
    Semanal::OpcionesImpresion o = medidas();
    o.altoFila = 400;
    const auto p = imprimir(false, true, 0, o, 1);
    ASSERT_EQ(p.size(), 1u);
    QList<double> altos;
    for (const Trazo& t : p[0])
        if (t.tipo == Trazo::Caja && t.relleno == QColor(255, 0, 0) && !altos.contains(std::round(t.rect.height())))
            altos << std::round(t.rect.height());
    // Ana's Tuesday has two ranges: a line-high box on the first, a row-high one on the last.
    EXPECT_TRUE(altos.contains(400)) << altos.size();
    EXPECT_EQ(altos.size(), 2);
}

// A colour a mode lays is printed whatever its value, also one equal to the
// grid's own grey of the day totals or its pale yellow of every other block;
// those backgrounds of the grid itself are never printed.
TEST_F(ImpresionSemanalTest, AColourModesBoxesArePrintedEvenInTheGridsOwnColours) {
    struct Caso {
        const char* nombre;
        int colorModo;
        int color;
        bool impreso;
    };
    const Caso casos[] = {
        {"tipo gris", 3, 0xC0C0C0, true},
        {"tipo amarillo", 3, 0xC0FFFF, true},
        {"usuario gris", 2, 0xC0C0C0, true},
        {"departamento amarillo", 1, 0xC0FFFF, true},
        {"sin colores: el amarillo alterno", 0, 0xC0FFFF, false},
        {"sin colores: el gris de los totales", 0, 0xC0C0C0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db->exec("DELETE FROM DtosTrabajados");
        db->exec("DELETE FROM Departamentos");
        db->exec("DELETE FROM DiaEmple");
        db->prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?").bindAll(0x00FF00, manana).exec();
        if (c.colorModo == 3)
            db->prepare("UPDATE TiposDia SET Color = ? WHERE IdTipoDia = ?").bindAll(c.color, manana).exec();
        if (c.colorModo == 2) extra(ana, kPrimer, {}, c.color);
        if (c.colorModo == 1) {
            db->prepare("INSERT INTO Departamentos (Departamento, Color) VALUES ('Sala', ?)").bindAll(c.color).exec();
            db->exec("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                     "SELECT t.IdTurno, r.IdTramo, 'Sala' FROM Turnos t JOIN Tramos r ON r.IdTipoDia = t.IdTipoDia");
        }
        for (const bool vertical : {false, true}) {
            const auto p = imprimir(vertical, false, 0, medidas(), c.colorModo);
            ASSERT_EQ(p.size(), 1u);
            int cajas = 0;
            for (const Trazo& t : p[0])
                if (t.tipo == Trazo::Caja && t.relleno == Varios::ColorAQColor(c.color)) ++cajas;
            EXPECT_EQ(cajas > 0, c.impreso) << (vertical ? "vertical" : "horizontal") << " " << cajas;
        }
    }
}

// The title and the date header give the dates in the medium form.
TEST_F(ImpresionSemanalTest, TheTitleAndTheHeaderGiveTheMediumDate) {
    const QStringList t = textos(imprimir(false)[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Cuadrante Semanal del 01-ene-24 al 07-ene-24"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("03-ene-24")));
    EXPECT_EQ(Semanal::textoFecha(kPrimer + 6), QStringLiteral("07-ene-24")); // the screen's header row
}

// A table too wide for the paper takes the excess off the name column; an
// excess as wide as the column or wider leaves it as it is.
TEST_F(ImpresionSemanalTest, TheNameColumnNarrowsOnlyByLessThanItsWidth) {
    const double ancho = DestinoPaginas(GeometriaImpresora::A4(true)).impresora().ScaleWidth;
    for (const double exceso : {300.0, 600.0, 1200.0, 3000.0}) {
        Semanal::OpcionesImpresion o = medidas();
        // Monday's "to" column takes the rest: the table is the paper less 500 twips, plus the excess.
        double resto = 0;
        for (int c = 0; c < Semanal::kColumnas; ++c) resto += c == 2 ? 0 : o.anchos[std::size_t(c)];
        o.anchos[2] = ancho - 500 + exceso - resto;
        const auto p = imprimir(false, false, 0, o);
        ASSERT_EQ(p.size(), 1u);
        const double nombre = xDe(p[0], "07:00") - 50 - xDe(p[0], "Ana");
        EXPECT_NEAR(nombre, exceso < 1200 ? 1200 - exceso : 1200, 0.5) << exceso;
    }
}

} // namespace
