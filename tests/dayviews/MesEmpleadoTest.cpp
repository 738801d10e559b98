#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/CeldasMes.h"
#include "dayviews/EscalaHoras.h"
#include "dayviews/LienzoDia.h"
#include "dayviews/MesEmpleado.h"
#include "dayviews/RegistroVistasDia.h"
#include "dayviews/TurnEmplMes.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/ImprimirPreview.h"
#include "printing/Imprimir.h"
#include "statistics/ctlResumenEmple.h"

#include <QComboBox>
#include <QImage>
#include <algorithm>
#include <memory>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int diaMes(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

// March 2024 (begins on a Friday): Ana works a night 22:00-06:00 on the 4th
// and is on holiday on the 5th, has a split shift on the 6th and a type of
// four ranges on the 7th; Bea left in February; the 19th is a holiday.
class MesEmpleadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        db.prepare("INSERT INTO Festivos (Fecha, Concepto) VALUES (?, 'San José')").bindAll(diaMes(2024, 3, 19)).exec();
        Fechas::FestivosAMatriz();
        ana = empresa.empleado("Ana", {}, diaMes(2023, 1, 1));
        bea = empresa.empleado("Bea", {}, diaMes(2023, 1, 1), diaMes(2024, 2, 20));
        const int noche = empresa.tipoTurno("N", {{1320, 360}});
        const int partido = empresa.tipoTurno("P", {{480, 720}, {780, 1020}});
        const int cuatro = empresa.tipoTurno("C", {{0, 60}, {120, 180}, {240, 300}, {360, 420}});
        empresa.turno(ana, diaMes(2024, 3, 4), noche);
        empresa.turno(ana, diaMes(2024, 3, 5), 1);
        empresa.turno(ana, diaMes(2024, 3, 6), partido);
        empresa.turno(ana, diaMes(2024, 3, 7), cuatro);
        empresa.turno(ana, diaMes(2024, 3, 31), noche);
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        glbPrimerDia = diaMes(2024, 3, 1);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0;
};

// The cells, the bars with the next-day continuation, the absence bar that
// begins where the continuation ends, the legend, holidays; an employee who
// is not active in the month.
TEST_F(MesEmpleadoTest, RellenoDelMes) {
    const ContenidoMes c = MesEmpleado::cargar(glbConexion, ana, "Ana", 2024, 3);
    ASSERT_TRUE(c.activo);
    EXPECT_EQ(c.celdaDia1, 4); // Friday
    ASSERT_EQ(c.dias.size(), 31u);
    EXPECT_EQ(c.dias[3].rangos, QStringList{"22:00 - 06:00"});
    EXPECT_EQ(c.dias[4].ausencia, glbTiposEspeciales[1].Nombre);
    EXPECT_EQ(c.dias[5].rangos, (QStringList{"08:00 - 12:00", "13:00 - 17:00"}));
    EXPECT_TRUE(c.dias[18].festivo);
    EXPECT_FALSE(c.dias[17].festivo);

    std::vector<const BarraDia*> dia4, dia5;
    for (const BarraDia& b : c.grafico.barras) {
        if (b.linea == 3) dia4.push_back(&b);
        if (b.linea == 4) dia5.push_back(&b);
    }
    ASSERT_EQ(dia4.size(), 1u);
    EXPECT_EQ(dia4[0]->desde, 1320);
    EXPECT_EQ(dia4[0]->hasta, 1440);
    EXPECT_EQ(dia4[0]->tooltip, "22:00 a 06:00 del día posterior");
    ASSERT_EQ(dia5.size(), 2u);
    EXPECT_EQ(dia5[0]->tag, "posterior"); // the night's part after midnight
    EXPECT_EQ(dia5[0]->desde, 0);
    EXPECT_EQ(dia5[0]->hasta, 360);
    EXPECT_EQ(dia5[0]->dia, diaMes(2024, 3, 4)); // opens the night's own day
    EXPECT_EQ(dia5[0]->tooltip, "22:00 a 06:00 (turno del día anterior)");
    EXPECT_EQ(dia5[1]->tag, "Vac");
    EXPECT_EQ(dia5[1]->desde, 360); // the holiday bar begins where the night ends
    EXPECT_FALSE(dia5[1]->resalta);
    // The night of the last day goes on on the row below it.
    for (const BarraDia& b : c.grafico.barras) EXPECT_LT(b.linea, b.tag == "posterior" ? 32 : 31);
    EXPECT_EQ(c.leyenda, (std::array<bool, 5>{true, true, false, false, false}));

    const ContenidoMes b = MesEmpleado::cargar(glbConexion, bea, "Bea", 2024, 3);
    EXPECT_FALSE(b.activo);
    EXPECT_EQ(b.mensaje, "El empleado Bea no está en activo.");
    EXPECT_TRUE(b.grafico.barras.empty());

    struct Caso {
        const char* texto;
        bool valido;
    } anyos[] = {{"2024", true}, {"1000", true}, {"9999", true}, {"0999", false}, {"999", false},
                 {"20245", false}, {"20a4", false}, {"", false}, {" 2024 ", true}};
    for (const Caso& a : anyos) EXPECT_EQ(MesEmpleado::anyoValido(a.texto), a.valido) << a.texto;
}

// The view from its menu command: the first employee and glbPrimerDia's
// month, one redraw for a burst of changes, a held redraw, the arrows, the
// year box, the cell arrows, the double clicks and the summary's period.
TEST_F(MesEmpleadoTest, VistaDelMes) {
    registrarVistasDia();
    auto* v = dynamic_cast<TurnEmplMes*>(Ventanas::AbrirVista(QStringLiteral("TurnEmplMes")));
    ASSERT_TRUE(v);
    v->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->redibujoPendiente(); }));
    EXPECT_EQ(v->windowTitle(), "Ana: marzo-2024");
    EXPECT_EQ(v->contenido().mes, 3);
    EXPECT_EQ(v->ctlRes()->inicio(), diaMes(2024, 3, 1));
    EXPECT_EQ(v->ctlRes()->fin(), diaMes(2024, 3, 31));
    EXPECT_EQ(v->leyendaVisible(), (std::array<bool, 5>{true, true, false, false, false}));

    // Four ranges: the cell scrolls one range at a time.
    CeldasMes* cel = v->celdas();
    const int celda7 = 4 + 6;
    EXPECT_EQ(cel->lineas(celda7), (QStringList{"00:00 - 01:00", "02:00 - 03:00", "04:00 - 05:00"}));
    EXPECT_FALSE(cel->desplazar(celda7, -1));
    EXPECT_TRUE(cel->desplazar(celda7, 1));
    EXPECT_EQ(cel->lineas(celda7).last(), "06:00 - 07:00");
    EXPECT_FALSE(cel->desplazar(celda7, 1));

    int abierto = 0;
    cel->abrirTurno = [&](int, int d) { abierto = d; };
    v->pestanyas()->setCurrentIndex(0);
    QTest::mouseDClick(cel, Qt::LeftButton, {}, cel->rectCelda(celda7).center());
    EXPECT_EQ(abierto, diaMes(2024, 3, 7));
    abierto = 0;
    QTest::mouseDClick(cel, Qt::LeftButton, {}, cel->rectCelda(0).center()); // before day 1
    EXPECT_EQ(abierto, 0);

    // A burst of changes, held until the caller lets go, gives one redraw of the last.
    v->bolActualizar = false;
    v->moverMes(-1);
    v->moverMes(-1);
    v->moverMes(-1); // December of the same year
    QTest::qWait(120);
    EXPECT_EQ(v->contenido().mes, 3);
    v->bolActualizar = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->redibujoPendiente(); }));
    EXPECT_EQ(v->contenido().mes, 12);
    EXPECT_EQ(v->contenido().anyo, 2024);
    EXPECT_EQ(v->windowTitle(), "Ana: diciembre-2024");

    // The year box keeps 1000 to 9999.
    v->TxtAnyo()->setText("0999");
    EXPECT_EQ(v->TxtAnyo()->text(), "2024");
    v->TxtAnyo()->setText("9999");
    v->moverAnyo(1);
    EXPECT_EQ(v->TxtAnyo()->text(), "9999");
    v->TxtAnyo()->setText("2024");
    v->moverMes(1); // January, same year
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->redibujoPendiente(); }));
    EXPECT_EQ(v->contenido().mes, 1);
    EXPECT_EQ(v->contenido().anyo, 2024);

    // Bea left in February: the message instead of the panel.
    v->moverMes(2);
    v->moverEmpleado(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->redibujoPendiente(); }));
    EXPECT_EQ(v->ComboEmpl()->currentText(), "Bea");
    EXPECT_TRUE(v->pestanyas()->isHidden());
    EXPECT_EQ(v->lblCesado()->text(), "El empleado Bea no está en activo.");

    // An edit of Ana's March refreshes this view only when it shows her March.
    EXPECT_FALSE(Refresco::afectaDia("TurnEmplMes", v->ambito(), CambioDia{ana, diaMes(2024, 3, 4), 0}, 0));
    v->moverEmpleado(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->redibujoPendiente(); }));
    EXPECT_TRUE(Refresco::afectaDia("TurnEmplMes", v->ambito(), CambioDia{ana, diaMes(2024, 3, 4), 0}, 0));

    // A double click on the continuation opens the night's own day.
    LienzoDia* g = v->grafico();
    v->pestanyas()->setCurrentIndex(1);
    QApplication::processEvents();
    int dia = 0;
    g->abrirTurno = [&](int, int d) { dia = d; };
    const ContenidoDia* gc = g->contenido();
    ASSERT_TRUE(gc);
    for (const BarraDia& b : gc->barras)
        if (b.tag == "posterior") {
            QTest::mouseDClick(g, Qt::LeftButton, {}, g->rectBarra(b).center());
            break;
        }
    EXPECT_EQ(dia, diaMes(2024, 3, 4));
    v->close();
    EXPECT_FALSE(RegistroVistas::instancia().abierta("TurnEmplMes"));
}

// A company without employees: the view warns and closes.
TEST(MesEmpleadoVacio, SinEmpleadosAvisaYCierra) {
    Respuestas::instancia().limpiar();
    EmpresaPrueba vacia;
    vacia.abrirComoConexion();
    Utilidades::NuevaColEmpl();
    registrarVistasDia();
    IVista* v = Ventanas::AbrirVista(QStringLiteral("TurnEmplMes"));
    ASSERT_TRUE(v);
    v->widget()->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return !RegistroVistas::instancia().abierta("TurnEmplMes"); }));
    EXPECT_TRUE(Respuestas::instancia().contiene("No hay datos suficientes para cargar este formulario"));
}

// The printout follows the page shown: the calendar with its texts and the
// shift totals, the chart with its hour marks and the totals on a page of
// their own, the summary; each ends its document.
TEST_F(MesEmpleadoTest, Impresion) {
    glbNombreEmpresa = "Empresa Mes";
    TurnEmplMes v;
    v.show();
    v.Actualizar();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const auto imprimir = [&](int pagina) {
        v.pestanyas()->setCurrentIndex(pagina);
        auto d = std::make_unique<DestinoPaginas>(GeometriaImpresora::A4(false));
        Imprimir::ponerImpresion(d.get());
        v.imprimir(*d);
        Imprimir::ponerImpresion(nullptr);
        return d;
    };
    {
        const auto d = imprimir(0);
        EXPECT_TRUE(d->terminado());
        const QStringList t = d->textos(0);
        for (const char* x : {"Empresa Mes", "pág 1", "Turnos Mensuales", "Empleado: Ana", "Mes: marzo", "Año: 2024",
                              "Marzo-2024", "22:00 - 06:00", "- - etc - -", "Días trabajados: 4", "Festivos: 1", "Horas Totales: 28 h"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << " in " << t.join('|').toStdString();
        EXPECT_TRUE(t.contains(glbTiposEspeciales[1].Nombre)); // the absence's name in its cell
    }
    {
        const auto d = imprimir(1);
        EXPECT_TRUE(d->terminado());
        ASSERT_GE(d->paginas().size(), 2u);
        const QStringList t = d->textos(0);
        for (const char* x : {"00", "12", "24", "31"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;
        EXPECT_TRUE(d->textos(1).contains("RESUMEN"));
        EXPECT_TRUE(d->textos(1).contains("pág 2"));
    }
    {
        const auto d = imprimir(2);
        EXPECT_TRUE(d->terminado());
        EXPECT_TRUE(d->textos(0).contains("TURNOS"));
    }
    v.close();
}

// The chart's day numbers: red on holidays, on screen and on paper; bold on
// screen on days with worked ranges, regular weight on paper.
TEST_F(MesEmpleadoTest, ChartDayNumbersShowHolidaysAndWorkedDays) {
    TurnEmplMes v;
    v.show();
    v.Actualizar();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    v.pestanyas()->setCurrentIndex(1);
    auto papel = std::make_unique<DestinoPaginas>(GeometriaImpresora::A4(false));
    Imprimir::ponerImpresion(papel.get());
    v.imprimir(*papel);
    Imprimir::ponerImpresion(nullptr);
    const ContenidoMes c = MesEmpleado::cargar(glbConexion, ana, "Ana", 2024, 3);
    struct Caso {
        int dia;
        bool rojo, negrita;
    };
    const Caso casos[] = {{4, false, true},  // a night worked
                          {5, false, false}, // on holiday: an absence, not worked
                          {6, false, true},  {18, false, false},
                          {19, true, false}}; // San José
    for (const Caso& k : casos) {
        const LineaDia& l = c.grafico.lineas[std::size_t(k.dia - 1)];
        EXPECT_EQ(l.texto, QString::number(k.dia));
        EXPECT_EQ(l.rojo, k.rojo) << k.dia;
        EXPECT_EQ(l.negrita, k.negrita) << k.dia;
        bool impreso = false;
        for (const Trazo& t : papel->paginas().front()) {
            if (t.tipo != Trazo::Texto || t.texto != l.texto) continue;
            impreso = true;
            EXPECT_EQ(t.color == QColor(255, 0, 0), k.rojo) << k.dia << " on paper";
            EXPECT_FALSE(t.fuente.bold()) << k.dia << " on paper"; // regular weight on paper
        }
        EXPECT_TRUE(impreso) << k.dia;
    }
    v.close();
}

// The chart's hour scale reads "00:00", "12:00", "24:00"; a double click on
// the empty part of a day's row opens that day's shift entry, also on a day
// without a shift.
TEST_F(MesEmpleadoTest, ChartScaleAndADoubleClickOnAnEmptyRow) {
    TurnEmplMes v;
    v.show();
    v.Actualizar();
    v.pestanyas()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* escala = dynamic_cast<EscalaHoras*>(v.findChild<QWidget*>(QStringLiteral("Label3")));
    ASSERT_TRUE(escala);
    EXPECT_EQ(escala->textos(), (QStringList{"00:00", "12:00", "24:00"}));

    LienzoDia* g = v.grafico();
    int dia = 0;
    g->abrirTurno = [&](int, int d) { dia = d; };
    const int paso = LienzoDia::Paso / LienzoDia::Twips;
    for (const int d : {18, 7}) { // no shift; a shift, off its bars (late in the day)
        SCOPED_TRACE(d);
        dia = 0;
        const QPoint p(g->izqMarco() + g->anchoMarco() * 23 / 24, (d - 1 - g->primeraLinea()) * paso + 3);
        ASSERT_LT(g->barraEn(p), 0);
        QTest::mouseDClick(g, Qt::LeftButton, {}, p);
        EXPECT_EQ(dia, diaMes(2024, 3, d));
    }
    // Left of the frame (the day number) opens nothing.
    dia = 0;
    QTest::mouseDClick(g, Qt::LeftButton, {}, QPoint(g->izqMarco() / 2, 17 * paso + 3));
    EXPECT_EQ(dia, 0);
    v.close();
}

// The printout is in the size of the range lines, and a cell scrolled on
// screen prints the lines it shows.
TEST_F(MesEmpleadoTest, PrintoutUsesTheRangeLinesSizeAndTheScrolledLines) {
    TurnEmplMes v;
    v.show();
    v.Actualizar();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    v.pestanyas()->setCurrentIndex(0);
    const int celda7 = v.contenido().celdaDia1 + 6;
    ASSERT_TRUE(v.celdas()->desplazar(celda7, 1));
    std::vector<PaginaGrabada> paginas;
    Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
        paginas = p;
        return false;
    });
    EXPECT_EQ(Imprimir::ImprimirPreview(true, v), Imprimir::Resultado::Vista);
    Imprimir::ponerRespondedorVista({});
    ASSERT_FALSE(paginas.empty());
    QStringList textos;
    double tamano = 0;
    for (const Trazo& t : paginas.front()) {
        if (t.tipo != Trazo::Texto) continue;
        textos << t.texto;
        if (t.texto == QStringLiteral("02:00 - 03:00")) tamano = t.fuente.pixelSize();
    }
    for (const char* x : {"02:00 - 03:00", "04:00 - 05:00", "06:00 - 07:00"})
        EXPECT_TRUE(textos.contains(QLatin1String(x))) << x;
    EXPECT_FALSE(textos.contains(QStringLiteral("00:00 - 01:00")));
    EXPECT_EQ(tamano, 7.5 * 20); // points in twips
    v.close();
}

// In the calendar's printout "- - etc - -" goes with the cell's down arrow:
// a cell scrolled to its last ranges prints none; an absence's name is
// printed in black.
TEST_F(MesEmpleadoTest, CalendarPrintoutEtcFollowsTheDownArrowAndAbsenceNamesAreBlack) {
    TurnEmplMes v;
    v.show();
    v.Actualizar();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    v.pestanyas()->setCurrentIndex(0);
    auto imprimir = [&] {
        std::vector<PaginaGrabada> paginas;
        Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
            paginas = p;
            return false;
        });
        EXPECT_EQ(Imprimir::ImprimirPreview(true, v), Imprimir::Resultado::Vista);
        Imprimir::ponerRespondedorVista({});
        return paginas.empty() ? PaginaGrabada{} : paginas.front();
    };
    auto cuentaEtc = [](const PaginaGrabada& p) {
        return std::count_if(p.begin(), p.end(), [](const Trazo& t) {
            return t.tipo == Trazo::Texto && t.texto == QStringLiteral("- - etc - -");
        });
    };
    const int celda7 = v.contenido().celdaDia1 + 6;
    ASSERT_TRUE(v.celdas()->puedeBajar(celda7));
    const PaginaGrabada antes = imprimir();
    EXPECT_EQ(cuentaEtc(antes), 1);
    bool ausencia = false;
    for (const Trazo& t : antes)
        if (t.tipo == Trazo::Texto && t.texto == glbTiposEspeciales[1].Nombre) {
            ausencia = true;
            EXPECT_EQ(t.color, QColor(Qt::black));
        }
    EXPECT_TRUE(ausencia);
    ASSERT_TRUE(v.celdas()->desplazar(celda7, 1));
    ASSERT_FALSE(v.celdas()->puedeBajar(celda7));
    EXPECT_EQ(cuentaEtc(imprimir()), 0);
    v.close();
}

// A night on the month's last day goes on, after midnight, on the row below
// that day (Lucía, November 2026, the 30th 22:00-06:00); an absence bar after
// a continuation reaches 10 twips past the row's end.
TEST_F(MesEmpleadoTest, TheLastDaysNightGoesOnOnTheRowBelow) {
    const int lucia = empresa.empleado("Lucía", {}, diaMes(2023, 1, 1));
    const int noche = BaseDatos::BuscaIdTipoDia(QStringLiteral("N"));
    empresa.turno(lucia, diaMes(2026, 11, 30), noche);
    const ContenidoMes c = MesEmpleado::cargar(glbConexion, lucia, "Lucía", 2026, 11);
    ASSERT_EQ(c.dias.size(), 30u);
    const BarraDia* continuacion = nullptr;
    for (const BarraDia& b : c.grafico.barras)
        if (b.tag == QStringLiteral("posterior")) continuacion = &b;
    ASSERT_NE(continuacion, nullptr);
    EXPECT_EQ(continuacion->linea, 30);
    EXPECT_EQ(continuacion->desde, 0);
    EXPECT_EQ(continuacion->hasta, 360);
    EXPECT_EQ(continuacion->dia, diaMes(2026, 11, 30));

    // The chart draws it below the last day's row.
    LienzoDia lienzo(EstiloLienzo{});
    lienzo.resize(600, 40 * LienzoDia::Paso / LienzoDia::Twips);
    lienzo.mostrar(&c.grafico);
    const QImage imagen = lienzo.grab().toImage();
    const QRect r = lienzo.rectBarra(*continuacion);
    EXPECT_EQ(imagen.pixelColor(r.center()), LienzoDia::colorTrabajo());

    // Ana's holiday on 5 March 2024 follows her night of the 4th.
    const ContenidoMes marzo = MesEmpleado::cargar(glbConexion, ana, "Ana", 2024, 3);
    for (const BarraDia& b : marzo.grafico.barras)
        if (b.linea == 4 && b.tag == QStringLiteral("Vac")) {
            LienzoDia l(EstiloLienzo{});
            l.resize(600, 200);
            l.mostrar(&marzo.grafico);
            BarraDia entera = b;
            entera.pasaFin = 0;
            EXPECT_EQ(l.rectBarra(b).right(), l.rectBarra(entera).right() + 1); // 10 twips: one pixel
        }
}

} // namespace
