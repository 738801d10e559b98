// The employee-month and day views opened by their menu commands in the real
// main window: their print pictures, the status text, the opening size, and
// holidays dragged out of the holidays window.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "FestivosFalsos.h"
#include "core/Globales.h"
#include "core/InfoSistemaInforme.h"
#include "core/UtilidadesColecciones.h"
#include "core/UtilidadesVentanas.h"
#include "core/VentanaAyuda.h"
#include "dayviews/CeldasMes.h"
#include "dayviews/LienzoDia.h"
#include "dayviews/RegistroVistasDia.h"
#include "dayviews/TurnEmplMes.h"
#include "dayviews/SelectorDia.h"
#include "dayviews/VistaDia.h"
#include "mainwindow/DespachoExportacion.h"
#include "mainwindow/ArrastreFestivos.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/DiaNumero.h"
#include "platform/Statement.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class VistasDiaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        Respuestas::instancia().limpiar();
        empresa.abrirComoConexion();
        const int dia = DiaNumero::deFecha(QDate(2024, 3, 18));
        const int ana = empresa.empleado(QStringLiteral("Ana"), {}, dia - 100);
        empresa.turno(ana, dia, empresa.tipoTurno(QStringLiteral("M"), {{480, 900}}));
        Utilidades::NuevaColEmpl();
        glbPrimerDia = dia;
        registrarVistasDia();
        principal = std::make_unique<Principal>();
        principal->show();
        ponerDiasFestivos(&festivos);
    }
    void TearDown() override {
        ponerDiasFestivos(nullptr);
        RegistroVistas::instancia().vaciar();
        principal.reset();
    }
    QWidget* abrir(const char* menu, const char* clase) {
        principal->ejecutarComando(QLatin1String(menu));
        IVista* v = RegistroVistas::instancia().buscar(QLatin1String(clase));
        return v ? v->widget() : nullptr;
    }

    EmpresaPrueba empresa;
    std::unique_ptr<Principal> principal;
    FestivosFalsos festivos;
};

struct Vista {
    const char* menu;
    const char* clase;
    const char* imagen; // the print picture
};
const Vista Vistas[] = {
    {"mnuTurnEmplDia", "TurnEmplDia", "Image1"},
    {"mnuTurnDptos", "TurnosDptos", "Image1"},
    {"mnuMensual", "TurnEmplMes", "Image2"},
};

// Each print picture is offered while the main window's print command is,
// and follows it while the view is open.
TEST_F(VistasDiaPrincipal, ThePrintPictureFollowsThePrintCommand) {
    QAction* imprimir = principal->accion(QStringLiteral("mnuImprimir"));
    ASSERT_NE(imprimir, nullptr);
    for (const Vista& v : Vistas) {
        imprimir->setEnabled(false);
        QWidget* w = abrir(v.menu, v.clase);
        ASSERT_NE(w, nullptr) << v.clase;
        auto* imagen = w->findChild<QToolButton*>(QLatin1String(v.imagen));
        ASSERT_NE(imagen, nullptr) << v.clase;
        EXPECT_FALSE(imagen->isEnabled()) << v.clase;
        imprimir->setEnabled(true);
        EXPECT_TRUE(imagen->isEnabled()) << v.clase;
        imprimir->setEnabled(false);
        EXPECT_FALSE(imagen->isEnabled()) << v.clase;
    }
}

// The width message of a day view goes when another window becomes active.
TEST_F(VistasDiaPrincipal, TheStatusTextGoesWhenTheDayViewIsLeft) {
    ASSERT_NE(abrir("mnuTurnEmplDia", "TurnEmplDia"), nullptr);
    Utilidades::PonerTextoStatusBar(QStringLiteral("No es posible cambiar la anchura de este formulario."));
    ASSERT_FALSE(principal->StatusBar1()->currentMessage().isEmpty());
    ASSERT_NE(abrir("mnuMensual", "TurnEmplMes"), nullptr);
    EXPECT_TRUE(principal->StatusBar1()->currentMessage().isEmpty());
}

// While the day shown has more than 60 rows a day view keeps its width:
// every resize says why in the status bar, a change of height alone too, and
// a wider frame springs back.
TEST_F(VistasDiaPrincipal, TheLockedWidthSaysWhyOnEveryResize) {
    const int dia = glbPrimerDia;
    const int partido = empresa.tipoTurno(QStringLiteral("P"), {{480, 720}, {900, 1200}});
    for (int i = 0; i < 31; ++i)
        empresa.turno(empresa.empleado(QStringLiteral("Z%1").arg(i), {}, dia - 100), dia, partido);
    Utilidades::NuevaColEmpl();
    struct Caso {
        const char* menu;
        const char* clase;
        const char* texto;
    };
    const Caso casos[] = {
        {"mnuTurnEmplDia", "TurnEmplDia", "No es posible cambiar la anchura de este formulario."},
        {"mnuTurnDptos", "TurnosDptos",
         "No es posible cambiar la anchura de este formulario debido al número de empleados."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        auto* vista = dynamic_cast<VistaDia*>(abrir(c.menu, c.clase));
        ASSERT_NE(vista, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vista->anchoFijo(); })); // the view's refill timer
        QWidget* marco = vista->parentWidget();
        const int ancho = marco->width();
        Utilidades::RestStatusBar();
        marco->resize(ancho, marco->height() + 40);
        QApplication::processEvents();
        EXPECT_EQ(principal->StatusBar1()->currentMessage(), QString::fromUtf8(c.texto));
        Utilidades::RestStatusBar();
        marco->resize(ancho + 80, marco->height());
        QApplication::processEvents();
        EXPECT_EQ(marco->width(), ancho);
        EXPECT_EQ(principal->StatusBar1()->currentMessage(), QString::fromUtf8(c.texto));
    }
}

// The system report lists the open views by their own names, in the order
// they were opened, never by the frames the main window keeps them in.
TEST_F(VistasDiaPrincipal, TheSystemReportNamesTheOpenViews) {
    for (const Vista& v : Vistas) ASSERT_NE(abrir(v.menu, v.clase), nullptr) << v.clase;
    const QString informe = InfoSistema::InformeSistema();
    const qsizetype lista = informe.indexOf(QStringLiteral("Formularios cargados"));
    ASSERT_GE(lista, 0);
    const QStringList lineas = informe.mid(lista).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lineas.mid(2, 4), (QStringList{principal->objectName(), QStringLiteral("TurnEmplDia"),
                                             QStringLiteral("TurnosDptos"), QStringLiteral("TurnEmplMes")}));
    EXPECT_FALSE(informe.contains(QStringLiteral("QMdiSubWindow")));
}

// Only the program's windows are listed, in the order they were loaded: a
// window of its own opened between two views stands between them, and the
// frames' buttons of a maximized view are no window of the program.
TEST_F(VistasDiaPrincipal, TheSystemReportListsTheProgramsWindowsInLoadOrder) {
    ASSERT_NE(abrir("mnuTurnEmplDia", "TurnEmplDia"), nullptr);
    VentanaAyuda::mostrar(QStringLiteral("no-existe.html"), false);
    ASSERT_NE(VentanaAyuda::actual(), nullptr);
    ASSERT_NE(abrir("mnuTurnDptos", "TurnosDptos"), nullptr);
    principal->mdi()->activeSubWindow()->showMaximized();
    ASSERT_NE(abrir("mnuMensual", "TurnEmplMes"), nullptr);
    QApplication::processEvents();
    const QString informe = InfoSistema::InformeSistema();
    VentanaAyuda::actual()->close();
    const qsizetype lista = informe.indexOf(QStringLiteral("Formularios cargados"));
    ASSERT_GE(lista, 0);
    const QStringList lineas = informe.mid(lista).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lineas.mid(2).join(QLatin1Char(',')).toStdString(),
              (principal->objectName() + QStringLiteral(",TurnEmplDia,VentanaAyuda,TurnosDptos,TurnEmplMes"))
                  .toStdString());
}

// The month view opens at its own size, not at the area's default.
TEST_F(VistasDiaPrincipal, TheMonthViewOpensAtItsSize) {
    QWidget* w = abrir("mnuMensual", "TurnEmplMes");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(10200 / 15, 8265 / 15));
}

// Holidays dragged onto the views or their bars go back to the holidays
// window; onto a calendar cell of the month view they are refused.
TEST_F(VistasDiaPrincipal, HolidaysDroppedOnTheViewsGoBackButNotFromACalendarCell) {
    QWidget* dia = abrir("mnuTurnEmplDia", "TurnEmplDia");
    QWidget* dptos = abrir("mnuTurnDptos", "TurnosDptos");
    QWidget* mes = abrir("mnuMensual", "TurnEmplMes");
    ASSERT_TRUE(dia && dptos && mes);
    const std::unique_ptr<QMimeData> arbol(ArrastreFestivos::datos(QStringLiteral("TV")));
    QMimeData texto;
    texto.setText(QStringLiteral("Navidad"));
    const std::pair<const char*, QWidget*> destinos[] = {
        {"day view", dia},
        {"day view bars", dia->findChild<LienzoDia*>()},
        {"department view", dptos},
        {"department view bars", dptos->findChild<LienzoDia*>()},
        {"month view", mes},
        {"month view chart", mes->findChild<LienzoDia*>()},
    };
    for (const auto& [nombre, w] : destinos) {
        ASSERT_NE(w, nullptr) << nombre;
        festivos.llamadas.clear();
        EXPECT_TRUE(soltarSobre(w, arbol.get())) << nombre;
        EXPECT_FALSE(soltarSobre(w, &texto)) << nombre;
        EXPECT_EQ(festivos.llamadas, QStringList{"TV"}) << nombre;
    }
    auto* celdas = mes->findChild<CeldasMes*>();
    ASSERT_NE(celdas, nullptr);
    festivos.llamadas.clear();
    EXPECT_FALSE(soltarSobre(celdas, arbol.get()));
    EXPECT_TRUE(festivos.llamadas.isEmpty());
}

// The main window's calendar command takes the employees of the rows and
// the day shown by the day views, and the employee and month of the month
// view; a day view without employees has nothing to export.
TEST_F(VistasDiaPrincipal, TheCalendarCommandTakesWhatTheViewShows) {
    const int dia = glbPrimerDia;
    const int bea = empresa.empleado(QStringLiteral("Bea"), QStringLiteral("Sala"), dia - 100);
    empresa.turno(bea, dia, empresa.tipoTurno(QStringLiteral("T"), {{900, 1380}}));
    Utilidades::NuevaColEmpl();
    Statement s = glbConexion.prepare("SELECT IdEmpleado FROM Empleados WHERE Apodo = 'Ana'");
    ASSERT_TRUE(s.step());
    const int ana = s.getInt(0);
    struct Entrega {
        QString empleados;
        int desde = 0, hasta = 0;
    };
    std::vector<Entrega> entregas;
    DespachoExportacion::ponerDialogoCalendario(
        [&](const QString& e, int desde, int hasta) { entregas.push_back({e, desde, hasta}); });
    const auto exportar = [&](const char* menu, const char* clase) {
        auto* w = abrir(menu, clase);
        if (auto* v = dynamic_cast<VistaDia*>(w)) v->Rellenar();
        entregas.clear();
        Respuestas::instancia().limpiar();
        principal->ejecutarComando(QStringLiteral("mnuExpICal"));
        return w;
    };
    const QString ambos = QStringLiteral("%1,%2").arg(ana).arg(bea);
    const QString alReves = QStringLiteral("%1,%2").arg(bea).arg(ana);
    for (const char* clase : {"TurnEmplDia", "TurnosDptos"}) {
        QWidget* w = exportar(clase == QLatin1String("TurnEmplDia") ? "mnuTurnEmplDia" : "mnuTurnDptos", clase);
        ASSERT_EQ(entregas.size(), 1u) << clase << Respuestas::instancia().textos().join('|').toStdString();
        EXPECT_TRUE(entregas[0].empleados == ambos || entregas[0].empleados == alReves)
            << clase << " " << entregas[0].empleados.toStdString();
        EXPECT_EQ(entregas[0].desde, dia) << clase;
        EXPECT_EQ(entregas[0].hasta, dia) << clase;
        // A day without shifts.
        auto* v = dynamic_cast<VistaDia*>(w);
        v->selector()->ponerDia(dia + 1);
        v->Rellenar();
        entregas.clear();
        principal->ejecutarComando(QStringLiteral("mnuExpICal"));
        EXPECT_TRUE(entregas.empty()) << clase;
        EXPECT_EQ(Respuestas::instancia().textos(), QStringList{QStringLiteral("No hay datos para exportar")}) << clase;
    }
    auto* mes = dynamic_cast<TurnEmplMes*>(exportar("mnuMensual", "TurnEmplMes"));
    ASSERT_NE(mes, nullptr);
    ASSERT_EQ(entregas.size(), 1u) << Respuestas::instancia().textos().join('|').toStdString();
    EXPECT_EQ(entregas[0].empleados, QString::number(mes->ComboEmpl()->currentData().toInt()));
    EXPECT_EQ(entregas[0].desde, DiaNumero::deFecha(QDate(2024, 3, 1)));
    EXPECT_EQ(entregas[0].hasta, DiaNumero::deFecha(QDate(2024, 3, 31)));
    DespachoExportacion::ponerDialogoCalendario({});
}

// The day and month views open centred in the main window's area.
TEST_F(VistasDiaPrincipal, TheViewsOpenCentred) {
    principal->resize(1600, 1200);
    QApplication::processEvents();
    for (const Vista& v : Vistas) {
        QWidget* w = abrir(v.menu, v.clase);
        ASSERT_NE(w, nullptr) << v.clase;
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr) << v.clase;
        const QSize area = sub->mdiArea()->viewport()->size();
        const QSize marco = sub->frameGeometry().size();
        ASSERT_LT(marco.width(), area.width()) << v.clase;
        ASSERT_LT(marco.height(), area.height()) << v.clase;
        EXPECT_LE(std::abs(sub->x() - (area.width() - marco.width()) / 2), 1) << v.clase;
        EXPECT_LE(std::abs(sub->y() - (area.height() - marco.height()) / 2), 1) << v.clase;
    }
}

// A calendar line wider than its cell less 50 twips keeps its first ten
// characters; a narrower one, or one of ten characters at most, stays whole.
TEST(CeldasMesTexto, AWideLineIsCutToTenCharacters) {
    const QFontMetrics fm(QApplication::font());
    const QString largo = QStringLiteral("08:00 a 16:00 Mañana");
    const int ancho = fm.horizontalAdvance(largo);
    EXPECT_EQ(CeldasMes::ajustada(largo, ancho + 10, fm), largo);
    EXPECT_EQ(CeldasMes::ajustada(largo, ancho, fm), QStringLiteral("08:00 a 16"));
    EXPECT_EQ(CeldasMes::ajustada(QStringLiteral("0123456789"), 1, fm), QStringLiteral("0123456789"));
}

} // namespace
