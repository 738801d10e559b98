#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "core/VariosListas.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/EscalaHoras.h"
#include "dayviews/FilasDia.h"
#include "dayviews/RegistroVistasDia.h"
#include "dayviews/SelectorDia.h"
#include "outside/CalendarioMes.h"
#include "dayviews/TurnEmplDia.h"
#include "dayviews/TurnosDptos.h"
#include "mainwindow/RegistroVistas.h"
#include "mainwindow/VentanasColocacion.h"
#include "mainwindow/VentanasRefresco.h"
#include "platform/Database.h"
#include "platform/DiaNumero.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <memory>
#include <QTest>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

int fechaDia(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}
const int Lunes = fechaDia(2024, 3, 18);

// Monday 18 March 2024 on a small company (night 22:00-06:00): Ana a night
// shift past midnight, Bea on holiday, Cris a split shift in two departments,
// Dani left the day before, Eva joins the day after, Fede works until
// midnight without a department.
class VistasDiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        glbNocheInicio = 1320;
        glbNocheFin = 360;
        glbUltimoDpto.clear();
        glbPuestosDiarios.clear();
        Fechas::FestivosAMatriz();
        const int alta = Lunes - 300;
        ana = empresa.empleado("Ana", "Sala", alta);
        bea = empresa.empleado("Bea", "Sala", alta);
        cris = empresa.empleado("Cris", "Cocina", alta);
        dani = empresa.empleado("Dani", {}, alta, Lunes - 1);
        eva = empresa.empleado("Eva", {}, Lunes + 1);
        fede = empresa.empleado("Fede", {}, alta);
        noche = empresa.tipoTurno("N", {{1320, 360}});
        partido = empresa.tipoTurno("P", {{480, 720}, {780, 1020}});
        const int tarde = empresa.tipoTurno("T", {{1080, 0}});
        empresa.turno(ana, Lunes, noche);
        empresa.turno(bea, Lunes, 1);
        const int turnoCris = empresa.turno(cris, Lunes, partido);
        empresa.turno(dani, Lunes, partido);
        empresa.turno(eva, Lunes, partido);
        empresa.turno(fede, Lunes, tarde);
        Statement tramos = db.prepare("SELECT IdTramo FROM Tramos WHERE IdTipoDia = ? ORDER BY Desde");
        tramos.bindAll(partido);
        std::vector<int> ids;
        while (tramos.step())
            ids.push_back(tramos.getInt(0));
        for (int i = 0; i < 2; ++i)
            db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) VALUES (?, ?, ?)")
                .bindAll(turnoCris, ids[std::size_t(i)], i == 0 ? "Cocina" : "Sala")
                .exec();
        Utilidades::NuevaColEmpl();
        BaseDatos::ActualizaVacios();
        glbPrimerDia = Lunes;
    }
    void TearDown() override {
        glbPuestosDiarios.clear();
        QLocale::setDefault(QLocale::c());
    }

    static QStringList textos(const ContenidoDia& c) {
        QStringList l;
        for (const LineaDia& x : c.lineas) l << x.texto;
        return l;
    }

    EmpresaPrueba empresa;
    int ana = 0, bea = 0, cris = 0, dani = 0, eva = 0, fede = 0, noche = 0, partido = 0;
};

// The minutes of a range and where its bar ends.
TEST(TramosDia, MinutosYTooltip) {
    struct Caso {
        int desde, hasta, minutos;
        bool pasaDia;
        const char* tooltip;
    } casos[] = {
        {480, 960, 480, false, "08:00 a 16:00"},
        {1320, 360, 480, true, "22:00 a 06:00 del día posterior"},
        {0, 0, 1440, false, "00:00 a 24:00"},
        {1080, 0, 360, false, "18:00 a 24:00"},
        {480, 480, 1440, true, "08:00 a 08:00 del día posterior"},
    };
    for (const Caso& c : casos) {
        const TramoMedido t = medirTramo(c.desde, c.hasta);
        EXPECT_EQ(t.minutos, c.minutos) << c.tooltip;
        EXPECT_EQ(t.pasaDia, c.pasaDia) << c.tooltip;
        EXPECT_EQ(FilasDia::tooltipTramo(t), c.tooltip);
    }
    TotalesDia t;
    t.filas = 3;
    t.minutos = 1000;
    EXPECT_EQ(t.promedio(), 333);
    t.filas = 2;
    t.minutos = 1001;
    EXPECT_EQ(t.promedio(), 500); // halves to the even minute
}

// The rows of the day: active employees only, by nickname; bars per range,
// the absence across the row, the totals tab.
TEST_F(VistasDiaTest, FilasYTotalesDelDia) {
    const ContenidoDia c = FilasDia::empleadosDia(glbConexion, Lunes);
    EXPECT_EQ(textos(c), (QStringList{"Ana", "Bea", "Cris", "Fede"}));
    ASSERT_EQ(c.barras.size(), 5u);
    EXPECT_TRUE(c.barras[0].pasaDia);
    EXPECT_EQ(c.barras[0].hasta, 1440);
    EXPECT_EQ(c.barras[1].tag, "V");
    EXPECT_EQ(c.barras[1].desde, 0);
    EXPECT_EQ(c.barras[1].hasta, 1440);
    EXPECT_EQ(c.barras[1].tooltip, glbTiposEspeciales[1].Nombre);
    EXPECT_EQ(c.barras[3].k, 1); // Cris's second range
    EXPECT_EQ(c.barras[3].linea, 2);
    EXPECT_EQ(c.lineas[0].total, "08 h:00 m");
    EXPECT_EQ(c.lineas[1].total, glbTiposEspeciales[1].Nombre);
    EXPECT_EQ(c.lineas[2].total, "08 h:00 m");
    EXPECT_EQ(c.lineas[3].total, "06 h:00 m");
    EXPECT_FALSE(c.anchoFijo);
    EXPECT_FALSE(c.puestosIncompletos);
    // 480 + 480 + 360 minutes, 480 + 120 of them at night, over four rows.
    const std::vector<QString> r = FilasDia::textosResumen(c);
    EXPECT_EQ(r[0], "4  (de un total de 4 empleados en activo)");
    EXPECT_EQ(r[1], "3");
    EXPECT_EQ(r[4], "1"); // on holiday
    EXPECT_EQ(r[6], "22 h:00 m");
    EXPECT_EQ(r[7], "12 h:00 m");
    EXPECT_EQ(r[8], "10 h:00 m");
    EXPECT_EQ(r[9], "05 h:30 m");

    // A day without shifts: one line, zeros, and the warning of a post that
    // applies on its weekday.
    TipoTurnoGen p;
    p.setId(qint16(noche));
    p.setNum(1);
    glbPuestosDiarios.push_back(p);
    const ContenidoDia v = FilasDia::empleadosDia(glbConexion, Lunes + 1);
    EXPECT_TRUE(v.vacio);
    EXPECT_EQ(textos(v), QStringList{"Sin turnos este día"});
    EXPECT_TRUE(v.puestosIncompletos);
    EXPECT_EQ(FilasDia::textosResumen(v)[0], "0     (de un total de 5 empleados en activo)");
    EXPECT_EQ(FilasDia::textosResumen(v)[9], "0");
}

// The view opened by its menu command: it fills on its timer, shows the
// totals, follows the arrows, refreshes on an edit of its day only, and a
// double click on a bar opens that employee's day.
TEST_F(VistasDiaTest, VistaDelDia) {
    registrarVistasDia();
    IVista* iv = Ventanas::AbrirVista(QStringLiteral("TurnEmplDia"));
    auto* v = dynamic_cast<TurnEmplDia*>(iv);
    ASSERT_TRUE(v);
    v->resize(10980 / 15, 5445 / 15);
    v->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado(); }));
    EXPECT_EQ(v->windowTitle(), "Turnos del día 18-mar-24");
    EXPECT_EQ(v->contenido().lineas.size(), 4u);
    EXPECT_EQ(v->valoresResumen()[1], "3");
    EXPECT_EQ(v->titulosResumen()[4], glbTiposEspeciales[1].Nombre + ":");
    EXPECT_EQ(v->escala()->horas(), (QList<int>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
    v->resize(9600 / 15, 5445 / 15);
    EXPECT_EQ(v->escala()->horas(), (QList<int>{0, 6, 12, 18, 24}));

    // Refresh requests are served by the timer, not at once.
    v->refrescarTodo();
    v->refrescarCambio(CambioBloque{});
    EXPECT_TRUE(v->bolModificado());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado(); }));

    // A change of another day leaves it alone; one of its day refreshes it.
    EXPECT_FALSE(Refresco::afectaDia("TurnEmplDia", v->ambito(), CambioDia{ana, Lunes + 1, 0}, 0));
    EXPECT_TRUE(Refresco::afectaDia("TurnEmplDia", v->ambito(), CambioDia{ana, Lunes, 0}, 0));

    // The next-day arrow: an empty day, no hour labels.
    v->selector()->moverDia(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado(); }));
    EXPECT_TRUE(v->contenido().vacio);
    EXPECT_TRUE(v->escala()->horas().isEmpty());
    v->selector()->moverDia(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado(); }));

    // Hover lights a bar until the pointer reaches the background.
    LienzoDia* l = v->lienzo();
    int abiertoEmple = 0, abiertoDia = 0;
    l->abrirTurno = [&](int e, int d) {
        abiertoEmple = e;
        abiertoDia = d;
    };
    const QPoint enBarra = l->rectBarra(v->contenido().barras[2]).center();
    QTest::mouseMove(l, enBarra);
    EXPECT_TRUE(l->iluminada(2));
    QTest::mouseMove(l, QPoint(2, 2));
    EXPECT_FALSE(l->bol());
    QTest::mouseDClick(l, Qt::LeftButton, {}, enBarra);
    EXPECT_EQ(abiertoEmple, cris);
    EXPECT_EQ(abiertoDia, Lunes);
    QTest::mouseDClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(abiertoEmple, cris); // the background opens nothing
    iv->widget()->close();
    EXPECT_FALSE(RegistroVistas::instancia().abierta("TurnEmplDia"));
}

// More than 60 records keep the window's width; 60 leave it free.
TEST_F(VistasDiaTest, AnchoFijoConMuchosRegistros) {
    // The 5 records of the setting and 28 split shifts: 61.
    for (int i = 0; i < 28; ++i)
        empresa.turno(empresa.empleado(QStringLiteral("Z%1").arg(i), {}, Lunes - 5), Lunes, partido);
    Utilidades::NuevaColEmpl();
    TurnEmplDia v;
    v.resize(700, 400);
    v.show();
    v.Rellenar();
    EXPECT_TRUE(v.anchoFijo());
    EXPECT_GT(v.VScroll1()->maximum(), 0);
    const int ancho = v.width();
    v.resize(ancho + 100, 500);
    QApplication::processEvents();
    EXPECT_EQ(v.width(), ancho);
    EXPECT_EQ(v.height(), 500);

    // One split shift less and one night more: exactly 60.
    glbConexion.exec("DELETE FROM Turnos WHERE IdEmpleado = (SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Z0')");
    empresa.turno(empresa.empleado("Zz", {}, Lunes - 5), Lunes, noche);
    v.Rellenar();
    EXPECT_EQ(v.contenido().registros, 60);
    EXPECT_FALSE(v.anchoFijo());
    v.resize(ancho + 100, 500);
    QApplication::processEvents();
    EXPECT_EQ(v.width(), ancho + 100);
    v.close();
}

// The department view: headers by department worked, ranges without one
// first; one department; the remembered choice.
TEST_F(VistasDiaTest, AgrupadoPorDepartamentos) {
    const ContenidoDia c = FilasDia::departamentosDia(glbConexion, Lunes, {});
    EXPECT_EQ(textos(c), (QStringList{"Sin departamento:", "Ana", "Fede", "Cocina:", "Cris", "Sala:", "Cris"}));
    ASSERT_EQ(c.barras.size(), 4u);
    EXPECT_EQ(c.barras[2].linea, 4);
    EXPECT_EQ(c.barras[2].desde, 480);
    EXPECT_EQ(c.barras[3].linea, 6);
    EXPECT_EQ(c.barras[3].desde, 780);

    const ContenidoDia sala = FilasDia::departamentosDia(glbConexion, Lunes, "Sala");
    EXPECT_EQ(textos(sala), (QStringList{"Sala:", "Cris"}));
    // The department chosen matches a range stored in other capitals, as
    // department names match everywhere else.
    EXPECT_EQ(textos(FilasDia::departamentosDia(glbConexion, Lunes, "sala")), (QStringList{"Sala:", "Cris"}));
    EXPECT_EQ(textos(FilasDia::departamentosDia(glbConexion, Lunes, "COCINA")), (QStringList{"Cocina:", "Cris"}));
    const ContenidoDia nada = FilasDia::departamentosDia(glbConexion, Lunes, "Recepción'");
    EXPECT_EQ(textos(nada), QStringList{"Sin turnos en el departamento Recepción'"});
    EXPECT_EQ(textos(FilasDia::departamentosDia(glbConexion, Lunes + 1, {})), QStringList{"Sin turnos"});
}

// In the department view a lit bar stays lit while the pointer crosses a
// name, a department header or a day's frame; the background puts it out.
TEST_F(VistasDiaTest, LaBarraDeDepartamentoSigueEncendidaSobreLosRotulos) {
    registrarVistasDia();
    glbUltimoDpto.clear();
    auto* v = dynamic_cast<TurnosDptos*>(Ventanas::AbrirVista(QStringLiteral("TurnosDptos")));
    ASSERT_TRUE(v);
    v->resize(10800 / 15, 4080 / 15);
    v->show();
    v->selector()->ponerDia(Lunes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado() && !v->contenido().barras.empty(); }));
    LienzoDia* l = v->lienzo();
    const ContenidoDia& c = v->contenido();
    int n = 0;
    while (n < int(c.barras.size()) && !c.barras[std::size_t(n)].resalta) ++n;
    ASSERT_LT(n, int(c.barras.size()));
    int cabecera = 0;
    while (cabecera < int(c.lineas.size()) && c.lineas[std::size_t(cabecera)].tipo != LineaDia::Cabecera) ++cabecera;
    ASSERT_LT(cabecera, int(c.lineas.size()));
    const QRect barra = l->rectBarra(c.barras[std::size_t(n)]);
    const int paso = LienzoDia::Paso / LienzoDia::Twips;
    const int y = barra.center().y();
    const QPoint sitios[] = {{l->estilo().izqNombre / LienzoDia::Twips + 4, y},
                             {l->izqMarco() + 1, y},
                             {l->estilo().izqCabecera / LienzoDia::Twips + 4,
                              (cabecera - l->primeraLinea()) * paso + paso / 2}};
    for (const QPoint& sitio : sitios) {
        QTest::mouseMove(l, barra.center());
        ASSERT_TRUE(l->iluminada(n));
        QTest::mouseMove(l, sitio);
        EXPECT_TRUE(l->iluminada(n)) << sitio.x() << "," << sitio.y();
    }
    QTest::mouseMove(l, QPoint(l->izqMarco() + l->anchoMarco() + 10, y));
    EXPECT_FALSE(l->bol()) << "the background puts it out";
    v->close();
}

TEST_F(VistasDiaTest, DepartamentoRecordado) {
    registrarVistasDia();
    // "Todos" is what all departments are remembered as, so a department of
    // that very name is not chosen again at the next opening.
    empresa.empleado("Gil", "Todos", Lunes - 5);
    struct Caso {
        QString recordado;
        QString elegido; // the combo's text
    } casos[] = {
        {"", "Todos los departamentos"},
        {"Sala", "Sala"},
        {"Todos", "Todos los departamentos"},
        {"Desaparecido", "Todos los departamentos"},
    };
    for (const Caso& caso : casos) {
        glbUltimoDpto = caso.recordado;
        auto* v = dynamic_cast<TurnosDptos*>(Ventanas::AbrirVista(QStringLiteral("TurnosDptos")));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Combo1()->currentText(), caso.elegido) << caso.recordado.toStdString();
        v->close();
        EXPECT_EQ(glbUltimoDpto, caso.elegido == "Todos los departamentos" ? QStringLiteral("Todos") : caso.elegido);
    }
    {
        auto* v = dynamic_cast<TurnosDptos*>(Ventanas::AbrirVista(QStringLiteral("TurnosDptos")));
        ASSERT_TRUE(v);
        v->Combo1()->setCurrentIndex(v->Combo1()->findText("Todos"));
        v->close();
        EXPECT_EQ(glbUltimoDpto, "Todos");
        v = dynamic_cast<TurnosDptos*>(Ventanas::AbrirVista(QStringLiteral("TurnosDptos")));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Combo1()->currentIndex(), 0);
        v->close();
    }
    auto* v = dynamic_cast<TurnosDptos*>(Ventanas::AbrirVista(QStringLiteral("TurnosDptos")));
    ASSERT_TRUE(v);
    // The department list taking the focus puts the dropped calendar away.
    v->selector()->alternarCalendario();
    ASSERT_FALSE(v->selector()->calendario()->isHidden());
    QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(v->Combo1(), &foco);
    EXPECT_TRUE(v->selector()->calendario()->isHidden());
    v->Combo1()->setCurrentIndex(0);
    v->moverDpto(-1);
    EXPECT_EQ(v->Combo1()->currentIndex(), v->Combo1()->count() - 1);
    v->moverDpto(1);
    EXPECT_EQ(v->Combo1()->currentIndex(), 0);
    v->Combo1()->setCurrentText("Sala");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v->bolModificado(); }));
    EXPECT_EQ(v->windowTitle(), "Turnos por Departamento (día 18-mar-24)");
    EXPECT_EQ(v->contenido().lineas.size(), 2u);
    v->close();
}

// The printouts: the header lines, each row with its total and bars, the
// totals block; a day without shifts prints its one line and no hour scale;
// full names on request; a window wider than the paper says so and prints.
TEST_F(VistasDiaTest, Impresion) {
    glbNombreEmpresa = "Empresa Dia";
    empresa.abrirComoConexion().prepare("UPDATE Empleados SET Nombre = 'Ana María', Apellidos = 'Pérez' WHERE IdEmpleado = ?")
        .bindAll(ana)
        .exec();
    Utilidades::NuevaColEmpl();
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const auto imprimir = [](VistaDia& v, bool completo) {
        auto d = std::make_unique<DestinoPaginas>(GeometriaImpresora::A4(false));
        Imprimir::ponerImpresion(d.get());
        v.ponerNombreCompleto(completo);
        v.imprimir(*d);
        Imprimir::ponerImpresion(nullptr);
        return d;
    };
    TurnEmplDia v;
    v.resize(9600 / 15, 6400 / 15);
    v.show();
    v.Rellenar();
    v.SSTab1()->setCurrentIndex(1);
    {
        const auto d = imprimir(v, false);
        EXPECT_TRUE(d->terminado());
        EXPECT_EQ(v.SSTab1()->currentIndex(), 0);
        const QStringList t = d->textos(0);
        for (const char* x : {"Empresa Dia", "pág 1", "Turnos Diarios", "Día: 18-mar-2024  (lunes)", "00", "24",
                              "Ana", "Bea", "Cris", "Fede", "08 h:00 m", "Nº de Empleados: 4 ",
                              "Horas Totales: 22 h:00 m", "   trabajando: 3", "Promedio de Horas: 05 h:30 m"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << " in " << t.join('|').toStdString();
        int cajas = 0;
        for (const Trazo& tr : d->paginas().front())
            if (tr.tipo == Trazo::Caja) ++cajas;
        EXPECT_EQ(cajas, 4 + 5); // frames and bars
    }
    EXPECT_TRUE(imprimir(v, true)->textos(0).contains("Ana María Pérez"));
    v.selector()->moverDia(1);
    v.Rellenar();
    {
        const QStringList t = imprimir(v, true)->textos(0);
        EXPECT_TRUE(t.contains("Sin turnos este día"));
        EXPECT_FALSE(t.contains("00"));
        EXPECT_TRUE(t.contains("Nº de Empleados: 0 "));
    }
    v.close();

    TurnosDptos dp;
    dp.resize(2000, 400); // wider than A4 upright
    dp.show();
    dp.Rellenar();
    Respuestas::instancia().limpiar();
    const auto d = imprimir(dp, false);
    EXPECT_TRUE(Respuestas::instancia().contiene("La impresión es más ancha que el papel."));
    EXPECT_TRUE(d->terminado());
    const QStringList t = d->textos(0);
    for (const char* x : {"Turnos Diarios", "Departamento: Todos los departamentos", "Sin departamento:", "Cocina:",
                          "Sala:", "Cris", "Fede"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x << " in " << t.join('|').toStdString();
    dp.close();
}

} // namespace
