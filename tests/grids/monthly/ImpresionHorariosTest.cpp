// The monthly grid's printout on recorded pages: rows broken into pages,
// holiday and colour boxes, short months, the legend, a grid too wide for the
// paper.

#include "FixtureHorarios.h"
#include "core/Fechas.h"
#include "core/VariosHorario.h"
#include "core/VersionPrograma.h"
#include "grids/monthly/ImpresionHorarios.h"
#include "grids/monthly/ImpresionLeyenda.h"
#include "printing/DestinoImpresion.h"
#include "printing/IImprimibleHorario.h"
#include "printing/Imprimir.h"

#include <algorithm>

namespace {

using namespace Horario;

const QColor kRosa(255, 230, 230);

class ImpresionHorariosTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        glbNombreEmpresa = QStringLiteral("Empresa Cuadrante");
        Imprimir::glbNotaPie().clear();
        empresa.turno(ana, kPrimer, manana);
        empresa.turno(ana, kPrimer + 1, partido);
        empresa.turno(bea, kPrimer + 2, noche);
        empresa.turno(bea, kSabado, manana);
    }
    void TearDown() override { Imprimir::glbNotaPie().clear(); }

    Parametros pantalla(int primerDia = kPrimer, int colorModo = 0, int modo = 0) const {
        Parametros p;
        p.primerDia = primerDia;
        p.colorModo = colorModo;
        p.modo = modo;
        return p;
    }
    static EleccionHorario eleccion(int periodo, int leyenda, int margenY = 567) {
        EleccionHorario e;
        e.periodo = periodo;
        e.leyenda = leyenda;
        e.margenY = margenY;
        return e;
    }
    // The pages of a printout, on paper (no offsets) or on preview pages.
    static std::vector<PaginaGrabada> imprimir(const CuadroImpresion& c, bool conMargenes = true,
                                               GeometriaImpresora g = GeometriaImpresora::A4(true)) {
        DestinoPaginas d(g, conMargenes);
        d.setFontSize(8.25);
        ImprimirHorarios(d, c);
        EXPECT_TRUE(d.terminado());
        return d.tomarPaginas();
    }
    static QStringList textos(const PaginaGrabada& p) {
        QStringList r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r << t.texto;
        return r;
    }
    static int cajas(const PaginaGrabada& p, const QColor& relleno) {
        return int(std::count_if(p.begin(), p.end(), [&](const Trazo& t) {
            return t.tipo == Trazo::Caja && t.relleno == relleno;
        }));
    }
    void muchosEmpleados(int n) {
        for (int i = 0; i < n; ++i) empresa.empleado(QStringLiteral("Z%1").arg(anadidos_++, 3, 10, QLatin1Char('0')));
    }
    int anadidos_ = 0;
    // Employee rows per page: the names printed in the first column.
    static std::vector<int> filasPorPagina(const std::vector<PaginaGrabada>& paginas) {
        std::vector<int> r;
        for (const PaginaGrabada& p : paginas) {
            const QStringList t = textos(p);
            r.push_back(int(std::count_if(t.begin(), t.end(), [](const QString& s) {
                return s.startsWith(QLatin1Char('Z')) || s == QLatin1String("Ana") || s == QLatin1String("Bea") ||
                       s == QLatin1String("Cesa") || s == QLatin1String("Entra");
            })));
        }
        return r;
    }
};

TEST_F(ImpresionHorariosTest, RowsBreakIntoPagesOfEqualLengthWithHeaderAndFooterOnEach) {
    muchosEmpleados(80);
    Imprimir::glbNotaPie() = QStringLiteral("Nota del cuadrante");
    const CuadroImpresion c = cuadroImpresion(*db, pantalla(), eleccion(-1, 0));
    const auto paginas = imprimir(c);
    ASSERT_GE(paginas.size(), 3u);
    const std::vector<int> filas = filasPorPagina(paginas);
    EXPECT_EQ(std::accumulate(filas.begin(), filas.end(), 0), 84);
    for (std::size_t i = 0; i + 1 < filas.size(); ++i) EXPECT_EQ(filas[i], filas[0]) << "page " << i + 1;
    EXPECT_LE(filas.back(), filas[0]);
    const QString pie = QStringLiteral("Kavrelo ") + VersionPrograma::texto();
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        const QStringList t = textos(paginas[i]);
        EXPECT_TRUE(t.contains(QStringLiteral("pág %1").arg(i + 1))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Empresa Cuadrante"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Cuadrante mensual del 01-ene-24 al 31-ene-24"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral(" X"))) << i; // the day headings on every page
        EXPECT_TRUE(t.contains(pie)) << i;
        EXPECT_EQ(t.contains(QStringLiteral("Nota del cuadrante")), i + 1 == paginas.size()) << i;
    }
    // Paper and preview break alike; the preview only moves by the printer's margins.
    const auto papel = imprimir(c, false);
    ASSERT_EQ(papel.size(), paginas.size());
    for (std::size_t i = 0; i < papel.size(); ++i) EXPECT_EQ(textos(papel[i]), textos(paginas[i]));
    const GeometriaImpresora g = GeometriaImpresora::A4(true);
    const auto enPagina = [](const PaginaGrabada& p, const QString& s) {
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto && t.texto == s) return t.rect.topLeft();
        return QPointF(-1, -1);
    };
    // A name on the second page (which one depends on the font's height).
    const QStringList segunda = textos(paginas[1]);
    const auto nombre = std::find_if(segunda.begin(), segunda.end(),
                                     [](const QString& t) { return t.startsWith(QLatin1Char('Z')); });
    ASSERT_NE(nombre, segunda.end());
    EXPECT_EQ(enPagina(paginas[1], *nombre) - enPagina(papel[1], *nombre), QPointF(g.MargenX, g.MargenY));

    // A larger top margin moves the header down and keeps as much at the foot.
    const auto bajas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(-1, 0, 2268)));
    EXPECT_LT(filasPorPagina(bajas)[0], filas[0] - 4);
}

TEST_F(ImpresionHorariosTest, HolidaysAreBoxedPinkAndColoursPrintOverThem) {
    extra(ana, kSabado, {}, 0x0000FF);       // a user colour on a rest day
    extra(bea, kPrimer + 3, {}, 0xFF0000);   // and on a working day
    struct Caso {
        int colorModo;
        int rojas, azules, verdes;
    };
    // Ana red on the Saturday, Bea blue on the 4th; M (green) on Ana's 1st and Bea's Saturday.
    for (const Caso& k : {Caso{0, 0, 0, 0}, Caso{2, 1, 1, 0}, Caso{3, 0, 0, 2}}) {
        const CuadroImpresion c = cuadroImpresion(*db, pantalla(kPrimer, k.colorModo), eleccion(-1, 0));
        int festivos = 0;
        for (const Dia& d : c.datos.dias) festivos += d.festivo ? 1 : 0;
        EXPECT_EQ(festivos, 9); // eight weekend days and the 10th
        const auto paginas = imprimir(c);
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_EQ(cajas(paginas[0], kRosa), festivos * c.datos.numFilas()) << k.colorModo;
        EXPECT_EQ(cajas(paginas[0], QColor(255, 0, 0)), k.rojas) << k.colorModo;
        EXPECT_EQ(cajas(paginas[0], QColor(0, 0, 255)), k.azules) << k.colorModo;
        EXPECT_EQ(cajas(paginas[0], QColor(0, 255, 0)), k.verdes) << k.colorModo;
        if (k.colorModo == 2) {
            // On the rest day the user colour is drawn after, over the pink mark.
            const PaginaGrabada& p = paginas[0];
            const auto roja = std::find_if(p.begin(), p.end(), [](const Trazo& t) {
                return t.tipo == Trazo::Caja && t.relleno == QColor(255, 0, 0);
            });
            ASSERT_NE(roja, p.end());
            const auto rosa = std::find_if(p.begin(), p.end(), [&](const Trazo& t) {
                return t.tipo == Trazo::Caja && t.relleno == kRosa && t.rect == roja->rect;
            });
            ASSERT_NE(rosa, p.end());
            EXPECT_LT(rosa - p.begin(), roja - p.begin());
        }
    }
}

TEST_F(ImpresionHorariosTest, DaysAfterAShortMonthStayBlankAndOutOfTheLegend) {
    const int febrero = kPrimer + 31; // 1 February 2024, a leap year
    const int abril = febrero + 29 + 31;
    struct Caso {
        int enElMes;
        int dias;
        const char* titulo;
    };
    for (const Caso& k : {Caso{febrero + 14, 29, "Cuadrante mensual de febrero de 2024"},
                          Caso{abril + 3, 30, "Cuadrante mensual de abril de 2024"},
                          Caso{kPrimer + 20, 31, "Cuadrante mensual de enero de 2024"}}) {
        const int inicio = Fechas::InicioMes(k.enElMes);
        const int siguiente = inicio + k.dias;
        empresa.turno(entra, inicio, manana);
        empresa.turno(ana, siguiente, noche); // the next month's first day, in the 31 columns
        empresa.turno(ana, inicio + k.dias - 1, partido);
        const CuadroImpresion c = cuadroImpresion(*db, pantalla(k.enElMes), eleccion(0, 1));
        EXPECT_EQ(c.intIntervalo, 1);
        EXPECT_EQ(c.datos.parametros.primerDia, inicio);
        const auto paginas = imprimir(c);
        ASSERT_EQ(paginas.size(), 1u);
        const QStringList t = textos(paginas[0]);
        EXPECT_TRUE(t.contains(QString::fromUtf8(k.titulo))) << k.titulo;
        EXPECT_TRUE(t.contains(QString::number(k.dias))) << k.titulo;
        EXPECT_EQ(t.contains(QStringLiteral(" 1")), true); // the first day's heading
        EXPECT_EQ(t.count(QStringLiteral(" 1")), 1) << k.titulo; // the next month's 1st is not printed
        EXPECT_EQ(t.contains(QStringLiteral("PT")), true);
        // N lies only on the blank days of the short months.
        EXPECT_EQ(t.contains(QStringLiteral("N")), k.dias == 31) << k.titulo;
        EXPECT_EQ(t.contains(QStringLiteral("N (Noche)")), k.dias == 31) << k.titulo;
        // The table ends at the last day's column: no rule, box or text beyond it.
        const Trazo* ultimo = nullptr;
        for (const Trazo& x : paginas[0])
            if (x.tipo == Trazo::Texto && x.texto == QString::number(k.dias)) ultimo = &x;
        ASSERT_NE(ultimo, nullptr);
        double derecha = 0;
        for (const Trazo& x : paginas[0])
            if (x.tipo == Trazo::Linea && x.rect.top() == x.rect.bottom() && x.rect.width() > 5000)
                derecha = std::max(derecha, x.rect.right());
        EXPECT_GT(derecha, ultimo->rect.right());
        EXPECT_LT(derecha, ultimo->rect.left() + 700) << k.titulo;
    }
}

TEST_F(ImpresionHorariosTest, LegendUnderTheGridOrOnItsOwnPages) {
    // Under the grid, on its only page: title, pink panel, each type once in order.
    auto paginas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(0, 1)));
    ASSERT_EQ(paginas.size(), 1u);
    QStringList t = textos(paginas[0]);
    const int titulo = int(t.indexOf(QStringLiteral("Tipos de Turno en enero de 2024")));
    ASSERT_GE(titulo, 0);
    EXPECT_EQ(t.mid(titulo + 1, 6),
              (QStringList{"M (Mañana)", "07:00 a 15:00", "N (Noche)", "22:00 a 06:00", "PT (PT)", "10:00 a 14:00"}));
    EXPECT_EQ(t.count(QStringLiteral("M (Mañana)")), 1);
    EXPECT_EQ(cajas(paginas[0], kRosa), 9 * 4 + 1); // the holiday marks and the panel
    EXPECT_EQ(t.count(QStringLiteral("pág 1")), 1);

    // On a page of its own, with its page header; the shown interval in its title.
    paginas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(2, 2)));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_FALSE(textos(paginas[0]).contains(QStringLiteral("M (Mañana)")));
    t = textos(paginas[1]);
    EXPECT_TRUE(t.contains(QStringLiteral("pág 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Empresa Cuadrante")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipos de Turno del 01-ene-24 al 31-ene-24")));
    EXPECT_TRUE(t.contains(QStringLiteral("Kavrelo ") + VersionPrograma::texto()));

    // A period without shifts says so.
    t = textos(imprimir(cuadroImpresion(*db, pantalla(kPrimer + 62), eleccion(-1, 1)))[0]);
    EXPECT_TRUE(t.contains(QString::fromUtf8(MsgSinTurnos)));

    // Incidence values: the type's name under the title, the values, no legend.
    extra(cesa, kPrimer + 4, {}, 0, {{2, 3.5}});
    const CuadroImpresion inci = cuadroImpresion(*db, pantalla(kPrimer, 0, 2), eleccion(-1, 2));
    EXPECT_EQ(inci.leyenda, 0);
    paginas = imprimir(inci);
    ASSERT_EQ(paginas.size(), 1u);
    t = textos(paginas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("(Dietas)")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,5")));
    EXPECT_FALSE(t.contains(QStringLiteral("M")));
}

TEST_F(ImpresionHorariosTest, LongLegendFillsColumnsThenPagesAndMovesOffAFullGridPage) {
    // Forty types of three ranges each, in the day cells of two employees.
    QStringList lineas{QStringLiteral("M (Mañana)"), QStringLiteral("N (Noche)"), QStringLiteral("PT (PT)")};
    for (int i = 0; i < 40; ++i) {
        const QString abrev = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        const int id = empresa.tipoTurno(abrev, {{60, 120}, {180, 240}, {300, 360}}, QStringLiteral("Tipo %1").arg(i));
        empresa.turno(i < 31 ? cesa : entra, kPrimer + i % 31, id);
        lineas << abrev + QStringLiteral(" (Tipo %1)").arg(i);
    }
    const auto leyendas = [](const std::vector<PaginaGrabada>& paginas, std::size_t desde) {
        QStringList r;
        for (std::size_t i = desde; i < paginas.size(); ++i)
            for (const QString& s : textos(paginas[i]))
                if (s.contains(QStringLiteral(" (")) && !s.startsWith(QLatin1String("Cuadrante"))) r << s;
        return r;
    };

    // A 40 mm margin leaves room for five blocks a column, seven columns a page:
    // the legend goes on over two pages of its own, each with header, title and panel.
    auto paginas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(-1, 2, 2268)));
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(leyendas(paginas, 1), lineas);
    for (std::size_t i = 1; i < 3; ++i) {
        const QStringList t = textos(paginas[i]);
        EXPECT_TRUE(t.contains(QStringLiteral("pág %1").arg(i + 1))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Empresa Cuadrante"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Tipos de Turno del 01-ene-24 al 31-ene-24"))) << i;
        EXPECT_EQ(cajas(paginas[i], kRosa), 1) << i; // the panel
    }
    QList<double> xs;
    for (const Trazo& x : paginas[1])
        if (x.tipo == Trazo::Texto && lineas.contains(x.texto) && !xs.contains(x.rect.left())) xs << x.rect.left();
    // Columns 2000 apart, as many as start 100 or more inside the panel.
    QRectF panel;
    for (const Trazo& x : paginas[1])
        if (x.tipo == Trazo::Caja && x.relleno == kRosa) panel = x.rect;
    ASSERT_FALSE(xs.isEmpty());
    ASSERT_EQ(xs.size(), int((panel.right() - 100 - xs.first()) / 2000) + 1);
    ASSERT_GE(xs.size(), 6);
    for (qsizetype k = 1; k < xs.size(); ++k) EXPECT_DOUBLE_EQ(xs[k] - xs[k - 1], 2000);

    // A grid whose last page is full: "on the last page" starts the legend on a
    // page of its own all the same.
    muchosEmpleados(40);
    const int porPagina = filasPorPagina(imprimir(cuadroImpresion(*db, pantalla(), eleccion(-1, 0))))[0];
    ASSERT_GE(2 * porPagina, 44);
    muchosEmpleados(2 * porPagina - 44);
    paginas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(-1, 1)));
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(filasPorPagina(paginas), (std::vector<int>{porPagina, porPagina, 0}));
    EXPECT_TRUE(textos(paginas[2]).contains(QStringLiteral("pág 3")));
    EXPECT_EQ(leyendas(paginas, 2), lineas);
}

// A type's line wider than its column prints whole, as do its ranges.
TEST_F(ImpresionHorariosTest, LegendLinesPrintWholeWhateverTheirWidth) {
    const QString nombre = QStringLiteral("Turno de mañana con un nombre muy largo para la columna");
    const int id = empresa.tipoTurno(QStringLiteral("LL"), {{60, 120}}, nombre);
    empresa.turno(ana, kPrimer + 5, id);
    const auto paginas = imprimir(cuadroImpresion(*db, pantalla(), eleccion(-1, 2)));
    QStringList t;
    for (const PaginaGrabada& p : paginas) t << textos(p);
    EXPECT_TRUE(t.contains(QStringLiteral("LL (") + nombre + QLatin1Char(')'))) << t.join(QLatin1String(" / ")).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01:00 a 02:00")));
    for (const QString& s : t) EXPECT_FALSE(s.contains(QStringLiteral("…"))) << s.toStdString();
}

TEST_F(ImpresionHorariosTest, SortColumnPrintsWhileThereIsRoomAndGoesFirstWhenThereIsNot) {
    Parametros p = pantalla();
    p.campoOrden = kvDpto;
    CuadroImpresion c = cuadroImpresion(*db, p, eleccion(-1, 0));
    c.cabeceraOrden = QStringLiteral("Dpto");
    c.mostrarColOrden = true;
    QStringList t = textos(imprimir(c)[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Dpto")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cocina")));
    // Less paper: the sort column is the first to go, the names stay as they are.
    GeometriaImpresora g = GeometriaImpresora::A4(true);
    g.ScaleWidth = 10000;
    g.Width = g.ScaleWidth + 2 * g.MargenX;
    t = textos(imprimir(c, true, g)[0]);
    EXPECT_FALSE(t.contains(QStringLiteral("Dpto")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cocina")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ana")));

    // No employee in the period: header, headings, rules and footer all the same.
    p.filtroDpto = QStringLiteral("Nadie");
    const auto vacio = imprimir(cuadroImpresion(*db, p, eleccion(-1, 1)));
    ASSERT_EQ(vacio.size(), 1u);
    t = textos(vacio[0]);
    for (const QString& s : {QStringLiteral("pág 1"), QStringLiteral("Empresa Cuadrante"), QStringLiteral(" X"),
                             QString::fromUtf8(MsgSinTurnos), QStringLiteral("Kavrelo ") + VersionPrograma::texto()})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
}

TEST_F(ImpresionHorariosTest, GridWiderThanThePaperIsScaledToFitOrRefused) {
    const int largo = empresa.empleado(QStringLiteral("Nombre muy largo de empleada para probar"));
    empresa.turno(largo, kPrimer, manana);
    const CuadroImpresion c = cuadroImpresion(*db, pantalla(), eleccion(-1, 0));
    GeometriaImpresora estrecha = GeometriaImpresora::A4(true);
    estrecha.ScaleWidth = 9000;
    estrecha.Width = estrecha.ScaleWidth + 2 * estrecha.MargenX;
    const auto paginas = imprimir(c, true, estrecha);
    ASSERT_EQ(paginas.size(), 1u);
    // Everything lies on the printable area, in a smaller font; the days are all there.
    double izquierda = 1e9, derecha = 0, tamano = 1e9;
    for (const Trazo& t : paginas[0]) {
        izquierda = std::min(izquierda, t.rect.left());
        derecha = std::max(derecha, t.rect.right());
        if (t.tipo == Trazo::Texto && t.texto == QLatin1String("M")) tamano = t.fuente.pixelSize();
    }
    EXPECT_GE(izquierda, estrecha.MargenX);
    EXPECT_LE(derecha, estrecha.MargenX + estrecha.ScaleWidth);
    EXPECT_LT(tamano, 165); // 8.25 points are 165 twips
    EXPECT_TRUE(textos(paginas[0]).contains(QStringLiteral("31")));

    // Paper too narrow to read the grid on it: refused with the paper-width error.
    estrecha.ScaleWidth = 5000;
    estrecha.Width = estrecha.ScaleWidth + 2 * estrecha.MargenX;
    DestinoPaginas d(estrecha);
    EXPECT_EQ(numeroDeError([&] { ImprimirHorarios(d, c); }), Imprimir::ErrAnchoPapel);
    EXPECT_TRUE(d.paginaActual().empty());
}

} // namespace
