#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "annualstats/CalculoAnual.h"
#include "annualstats/CalculoAnualIncis.h"
#include "annualstats/RegistroEstadisticasAnuales.h"
#include "annualstats/TeclasMeses.h"
#include "annualstats/frmResAnual.h"
#include "annualstats/frmResAnualEmple.h"
#include "annualstats/frmResAnualIncis.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEscritura.h"
#include "database/BaseDatosTiposTurno.h"
#include "dayviews/RegistroVistasDia.h"
#include "incidences/frmIncidenciasTipos.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "platform/DiaNumero.h"
#include "platform/Mensajes.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "statistics/RegistroEstadisticas.h"
#include "statistics/ctlResumenEmple.h"
#include "statistics/frmPanelStats.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

int diaResumen(int y, int m, int d) {
    return DiaNumero::deFecha(QDate(y, m, d));
}

QString leerUtf16(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    if (!b.startsWith(QByteArray("\xFF\xFE", 2))) return QStringLiteral("<no mark>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
}

void pulsar(QWidget* w, Qt::Key tecla, const QString& texto = {}) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &e);
}

// 2024, weekends are holidays. Ana works a night (22:00-06:00) on the 1st of
// every month and has a vacation on 15 July; Bea a morning (08:00-14:00) on
// the 3rd, in Sala; Cris left at the end of 2023. The incidence type "Plus":
// Ana 4 and 6 in January, 2,9 on 29 February, 5 on Saturday 2 March; Bea 1,5
// on 31 December.
class ResumenAnualTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        Database& db = empresa.abrirComoConexion();
        glbOpciones = TipoOpciones{};
        glbOpciones.Festivo1 = 1;
        glbOpciones.Festivo2 = 7;
        glbNocheInicio = 1260;
        glbNocheFin = 360;
        glbAnchoResAnual = glbAltoResAnual = 0;
        glbUltimoDpto = QStringLiteral("Todos");
        glbNombreEmpresa = QStringLiteral("Empresa Resumen Anual");
        Fechas::FestivosAMatriz();
        Fechas::VaciarCachesFestivos();
        ana = empresa.empleado("Ana", {}, diaResumen(2020, 1, 1));
        bea = empresa.empleado("Bea", {}, diaResumen(2020, 1, 1));
        cris = empresa.empleado("Cris", {}, diaResumen(2020, 1, 1), diaResumen(2023, 12, 31));
        const int noche = empresa.tipoTurno("N", {{1320, 360}});
        const int manyana = empresa.tipoTurno("M", {{480, 840}});
        for (int m = 1; m <= 12; ++m) {
            empresa.turno(ana, diaResumen(2024, m, 1), noche);
            const int t = empresa.turno(bea, diaResumen(2024, m, 3), manyana);
            db.prepare("INSERT INTO DtosTrabajados (IdTurno, IdTramo, Departamento) "
                       "SELECT ?, IdTramo, 'Sala' FROM Tramos WHERE IdTipoDia = ?")
                .bindAll(t, manyana)
                .exec();
        }
        empresa.turno(ana, diaResumen(2024, 7, 15), 1);
        db.exec("DELETE FROM TipoIncidencia");
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (7, 'Plus')");
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        BaseDatos::ActualizaVacios();
        BaseDatos::ActualizaIncidencia(ana, diaResumen(2024, 1, 10), 7, 4);
        BaseDatos::ActualizaIncidencia(ana, diaResumen(2024, 1, 11), 7, 6);
        BaseDatos::ActualizaIncidencia(ana, diaResumen(2024, 2, 29), 7, 2.9f);
        BaseDatos::ActualizaIncidencia(ana, diaResumen(2024, 3, 2), 7, 5);
        BaseDatos::ActualizaIncidencia(bea, diaResumen(2024, 12, 31), 7, 1.5f);
        glbPrimerDia = diaResumen(2024, 3, 4);
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        ImpresoraActual::setOrientation(1);
        ImpresoraActual::setZoom(0);
        Dialogos::ponerRespondedor(
            [this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
        registrarEstadisticas();
        registrarEstadisticasAnuales();
        registrarVistasDia();
    }
    void TearDown() override {
        for (const char* c : {"frmResAnualIncis", "frmResAnualEmple", "frmResAnual", "TurnEmplMes"})
            if (IVista* v = RegistroVistas::instancia().buscar(QString::fromLatin1(c))) delete v->widget();
        Dialogos::ponerRespondedor({});
        QLocale::setDefault(QLocale::c());
    }

    frmResAnualIncis* abrirIncis() {
        frmIncidenciasTipos tipos;
        tipos.Estadisticas_Click();
        QApplication::processEvents();
        return dynamic_cast<frmResAnualIncis*>(RegistroVistas::instancia().buscar("frmResAnualIncis"));
    }
    frmResAnualEmple* abrirEmple() {
        glbPanelStatsTipo = QStringLiteral("Emples");
        glbPanelStatIntervalo = false;
        {
            frmPanelStats dlg;
            dlg.cmdOK_Click();
        }
        return dynamic_cast<frmResAnualEmple*>(RegistroVistas::instancia().buscar("frmResAnualEmple"));
    }
    QString archivo(const char* nombre) const {
        return QDir(EntornoPrueba::carpetaPrueba()).filePath(QString::fromLatin1(nombre));
    }

    EmpresaPrueba empresa;
    QString ruta;
    int ana = 0, bea = 0, cris = 0;
};

// The year's records of a type: each month divides by its own length (29
// days in February of a leap year, 28 otherwise), the year by 365 or 366;
// the year sums the months and keeps their largest value.
TEST_F(ResumenAnualTest, PromediosDeIncidencias) {
    FilasIncidencia v;
    const auto valor = [&](int id, int y, int m, int d, float x) { v.filas.push_back({diaResumen(y, m, d), x, id}); };
    valor(1, 2024, 1, 10, 4);
    valor(1, 2024, 1, 11, 6);
    valor(1, 2024, 2, 29, 2.9f);
    valor(1, 2024, 3, 2, 5);
    valor(2, 2024, 12, 31, 1.5f);
    valor(2, 2025, 1, 1, 100); // another year: not counted
    const auto nombre = [](int id) { return QStringLiteral("E%1").arg(id); };
    const CalculoAnualIncis::Tablas t = CalculoAnualIncis::TablasDeValores(v, {2, 1, 3}, 2024, nombre);
    for (const auto& tabla : t) {
        ASSERT_EQ(tabla.size(), 3u);
        EXPECT_EQ(tabla[0].idEmpleado, 2) << "the staff's order";
        EXPECT_EQ(tabla[2].e.DiasTotales, 0) << "no value: zeros";
    }
    struct Caso {
        int tab;
        std::size_t fila;
        int dias, diasFest;
        float total, totFest, maximo, promedio;
    };
    for (const Caso& k : {Caso{0, 1, 2, 0, 10, 0, 6, 0.323f}, Caso{1, 1, 1, 0, 2.9f, 0, 2.9f, 0.1f},
                          Caso{2, 1, 1, 1, 5, 5, 5, 0.161f}, Caso{11, 0, 1, 0, 1.5f, 0, 1.5f, 0.048f},
                          Caso{12, 1, 4, 1, 17.9f, 5, 6, 0.049f}, Caso{12, 0, 1, 0, 1.5f, 0, 1.5f, 0.004f}}) {
        const FilaEstadInci& f = t[std::size_t(k.tab)][k.fila];
        EXPECT_EQ(f.e.DiasTotales, k.dias) << k.tab;
        EXPECT_EQ(f.e.DiasFestivos, k.diasFest) << k.tab;
        EXPECT_FLOAT_EQ(f.e.Totales, k.total) << k.tab;
        EXPECT_FLOAT_EQ(f.e.TotalFestivos, k.totFest) << k.tab;
        EXPECT_FLOAT_EQ(f.e.Maximo, k.maximo) << k.tab;
        EXPECT_FLOAT_EQ(f.promedio, k.promedio) << k.tab;
    }
    // A common year: February has 28 days, the year 365.
    FilasIncidencia w;
    w.filas.push_back({diaResumen(2023, 2, 28), 2.8f, 1});
    const CalculoAnualIncis::Tablas c = CalculoAnualIncis::TablasDeValores(w, {1}, 2023, nombre);
    EXPECT_FLOAT_EQ(c[1][0].promedio, 0.1f);
    EXPECT_FLOAT_EQ(c[12][0].promedio, 0.008f) << "2,8 / 365";
}

// The tab keys of the annual windows, as one table.
TEST_F(ResumenAnualTest, TeclasDePestanyas) {
    struct Caso {
        int actual;
        int tecla;
        const char* texto;
        int nueva; // -1 none
    };
    for (const Caso& k : {Caso{0, Qt::Key_Backspace, "", 12}, Caso{12, Qt::Key_Space, " ", 0},
                          Caso{12, Qt::Key_Plus, "+", 0}, Caso{5, Qt::Key_Backspace, "", 4},
                          Caso{0, Qt::Key_M, "m", 2}, Caso{2, Qt::Key_M, "M", 4}, Caso{4, Qt::Key_M, "m", 2},
                          Caso{0, Qt::Key_A, "a", 3}, Caso{3, Qt::Key_A, "A", 7}, Caso{0, Qt::Key_J, "j", 5},
                          Caso{5, Qt::Key_J, "j", 6}, Caso{0, Qt::Key_E, "e", 0}, Caso{0, Qt::Key_F, "F", 1},
                          Caso{0, Qt::Key_S, "s", 8}, Caso{0, Qt::Key_O, "o", 9}, Caso{0, Qt::Key_N, "n", 10},
                          Caso{0, Qt::Key_D, "d", 11}, Caso{0, Qt::Key_T, "T", 12}, Caso{3, Qt::Key_X, "x", -1},
                          Caso{3, Qt::Key_1, "1", -1}}) {
        const auto p = TeclasMeses::Pestanya(k.actual, k.tecla, QString::fromLatin1(k.texto));
        EXPECT_EQ(p.value_or(-1), k.nueva) << k.actual << " " << k.texto;
    }
}

// Tipos de Incidencia > "Estadísticas" opens the annual incidence window on
// the year shown and the "Total" tab; tabs, keys and sorts keep the totals
// last and each employee's figures on its row; the year arrows; a double
// click opens the employee's annual summary on the tab's month.
TEST_F(ResumenAnualTest, IncidenciasDesdeTiposDeIncidencia) {
    frmResAnualIncis* w = abrirIncis();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Pestanya(), 12);
    EXPECT_EQ(w->windowTitle(), "Plus. Estadísticas anuales - Totales 2024");
    ModeloEstadInci& m = w->modelo();
    ASSERT_EQ(m.rowCount(), 4) << "Ana, Bea (not Cris), blank, TOTALES";
    const QStringList filaAna{"Ana", "4", "1", "17,9", "12,9", "5", "0,049", "6"};
    for (int c = 0; c < filaAna.size(); ++c)
        EXPECT_EQ(m.texto(0, c), filaAna[c]) << c;
    EXPECT_EQ(m.texto(3, 0), "TOTALES");
    EXPECT_EQ(m.texto(3, 3), "19,4");
    EXPECT_EQ(m.texto(3, 7), "6");

    pulsar(w->ListView1(), Qt::Key_M, "m");
    EXPECT_EQ(w->Pestanya(), 2);
    EXPECT_EQ(w->windowTitle(), "Plus.Estadísticas anuales - marzo 2024");
    EXPECT_EQ(m.texto(0, 2), "1") << "Saturday 2 March is a holiday";
    pulsar(w->ListIncis(), Qt::Key_F, "f");
    EXPECT_EQ(m.texto(0, 6), "0,1") << "2,9 / 29";
    pulsar(w->ListView1(), Qt::Key_E, "e");
    pulsar(w->ListView1(), Qt::Key_Backspace);
    EXPECT_EQ(w->Pestanya(), 12);

    // "Total" ascending: Bea first; the order holds on another tab.
    m.ordenarColumna(ModeloEstadInci::Total);
    EXPECT_EQ(m.texto(0, 0), "Bea");
    EXPECT_EQ(m.texto(3, 0), "TOTALES");
    w->mostrarPestanya(0);
    EXPECT_EQ(m.texto(0, 0), "Bea");
    EXPECT_EQ(m.texto(1, 3), "10") << "Ana's January stays on Ana's row";
    EXPECT_EQ(m.texto(3, 3), "10");

    glbOpciones.DblClickStatInd = true;
    w->abrirEmpleado(3); // TOTALES
    EXPECT_FALSE(RegistroVistas::instancia().buscar("frmResAnualEmple"));
    w->abrirEmpleado(1); // Ana, January
    auto* r = dynamic_cast<frmResAnualEmple*>(RegistroVistas::instancia().buscar("frmResAnualEmple"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->idEmple(), ana);
    EXPECT_EQ(r->anyo(), 2024);
    EXPECT_EQ(r->PestanyaMes(), 1);

    w->cambiarAnyo(1); // 2025: nobody's values, the staff still there
    EXPECT_EQ(w->lblAnio()->text(), "2025");
    ASSERT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.texto(0, 3), "0");
    w->cambiarAnyo(-6); // 2019: before anyone joined
    EXPECT_TRUE(Respuestas::instancia().contiene("No trabaja ningún empleado en este periodo"));
    EXPECT_EQ(m.rowCount(), 0);
    w->lblAnio()->setText("1000");
    w->cambiarAnyo(-1);
    EXPECT_TRUE(Respuestas::instancia().contiene("El año no es correcto y será cambiado al año actual."));
    EXPECT_EQ(w->lblAnio()->text(), QString::number(QDate::currentDate().year()));
}

// The printout (pdftotext) of the annual incidence list and its text export.
TEST_F(ResumenAnualTest, IncidenciasImpresasYExportadas) {
    frmResAnualIncis* w = abrirIncis();
    ASSERT_TRUE(w);
    w->mostrarPestanya(1);
    ruta = archivo("incis.pdf");
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Impreso);
    const QString texto = LectoresExternos::textoPdf(ruta);
    if (!texto.isEmpty()) {
        EXPECT_TRUE(texto.simplified().contains("Plus.Estadísticas anuales - febrero 2024")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression("Ana\\s+1\\s+0\\s+2,9\\s+2,9\\s+0\\s+0,1\\s+2,9")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression("TOTALES\\s+1\\s+0\\s+2,9"))) << texto.toStdString();
    }

    ruta = archivo("incis.txt");
    glbOpciones.ExportCabeceras = true;
    ASSERT_TRUE(w->exportarTexto());
    const QStringList lineas = leerUtf16(ruta).split("\r\n");
    ASSERT_GE(lineas.size(), 5);
    // Each line as the list exporter ends it, with a separator.
    EXPECT_EQ(lineas[0], "Empleado\tDias\tDias Fest\tTotal\tTot Lab\tTot Fest\tProm dia\tMax dia\t");
    EXPECT_EQ(lineas[1], "Ana\t1\t0\t2,9\t2,9\t0\t0,1\t2,9\t");
    EXPECT_EQ(lineas[2], "Bea\t0\t0\t0\t0\t0\t0\t0\t");
    EXPECT_TRUE(lineas[4].startsWith("TOTALES\t1\t0\t2,9")) << lineas[4].toStdString();
}

// The summary of one employee from the statistics chooser ("Individual" and
// "Anual"): the first employee, the year shown, the whole year. Its twelve
// months add up to the year, and the year is what the annual statistics
// count for that employee.
TEST_F(ResumenAnualTest, ResumenDeUnEmpleadoSumaLosMeses) {
    frmResAnualEmple* w = abrirEmple();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->idEmple(), ana);
    EXPECT_EQ(w->anyo(), 2024);
    EXPECT_EQ(w->PestanyaMes(), 13);
    EXPECT_EQ(w->inicio(), diaResumen(2024, 1, 1));
    EXPECT_EQ(w->fin(), diaResumen(2024, 12, 31));
    EXPECT_EQ(w->windowTitle(), "Estadísticas 2024- Ana");
    const clsEstadistica anyo = w->ctlRes()->ResultTurnos();
    EXPECT_EQ(anyo.DiasTot, 12);
    EXPECT_EQ(anyo.Vacs, 1);

    const CalculoAnual::Resultado motor = CalculoAnual::PorEmpleados(
        glbConexion, 2024, false, [](int id) { return QString::number(id); });
    ASSERT_EQ(motor.estado, CalculoAnual::Resultado::Lleno);
    const clsEstadistica& cuenta = motor.tablas[CalculoAnual::TablaAnyo].at(0).e;

    clsEstadistica suma;
    for (int mes = 1; mes <= 12; ++mes) {
        w->setPestanyaMes(mes);
        EXPECT_EQ(w->fin() - w->inicio() + 1, QDate(2024, mes, 1).daysInMonth()) << mes;
        suma.sumar(w->ctlRes()->ResultTurnos());
    }
    for (const clsEstadistica* e : {&anyo, &cuenta}) {
        EXPECT_EQ(suma.DiasTot, e->DiasTot);
        EXPECT_EQ(suma.DiasFest, e->DiasFest);
        EXPECT_EQ(suma.HsTotales, e->HsTotales);
        EXPECT_EQ(suma.HsNocturnas, e->HsNocturnas);
        EXPECT_EQ(suma.HsFestivas, e->HsFestivas);
        EXPECT_EQ(suma.HsFestNoct, e->HsFestNoct);
        EXPECT_EQ(suma.Vacs, e->Vacs);
    }

    // Keys move along the tabs from any control; the year arrows; the employee list.
    pulsar(w->ListEmples(), Qt::Key_M, "m");
    EXPECT_EQ(w->PestanyaMes(), 3);
    pulsar(w->ListEmples(), Qt::Key_M, "m");
    EXPECT_EQ(w->PestanyaMes(), 5);
    w->setPestanyaMes(14);
    w->setPestanyaMes(0);
    EXPECT_EQ(w->PestanyaMes(), 5) << "out of range: ignored";
    w->cambiarAnyo(1);
    EXPECT_EQ(w->lblAnio()->text(), "2025");
    EXPECT_EQ(w->ctlRes()->ResultTurnos().DiasTot, 0);
    w->cambiarAnyo(-1);
    w->ListEmples()->setCurrentRow(1);
    EXPECT_EQ(w->idEmple(), bea);
    EXPECT_EQ(w->ctlRes()->ResultTurnos().HsTotales, 360) << "3 May";
    w->CmbDptos()->setCurrentText("Sala");
    EXPECT_EQ(w->windowTitle(), "Estadísticas 2024- Bea - Dpto= Sala");
}

// The printout through the dispatcher (pdftotext): header with the period,
// the seven rows of the shifts, a block per incidence type; and the text
// export (UTF-16 with its mark; "Período:" with the month as the locale
// writes it).
TEST_F(ResumenAnualTest, ResumenImpresoYExportado) {
    frmResAnualEmple* w = abrirEmple();
    ASSERT_TRUE(w);
    w->setPestanyaMes(3);
    ruta = archivo("resumen.pdf");
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *w), Imprimir::Resultado::Impreso);
    const QString texto = LectoresExternos::textoPdf(ruta);
    if (!texto.isEmpty()) {
        const QString plano = texto.simplified();
        for (const char* s : {"Empresa Resumen Anual", "pág 1", "Resumen Individual", "Empleado: Ana",
                              "Periodo: Marzo-2024", "TURNOS", "Días trabajados: 1", "Horas Totales: 8 h",
                              "Festivos: 0", "Festivas: 6 h", "Nocturnas: 8 h", "Diurnas: 0 h",
                              "Festivas-nocturnas: 6 h", "Vacaciones: 0",
                              "Plus", "Maximo en un día: 5"})
            EXPECT_TRUE(plano.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
        EXPECT_FALSE(plano.contains("Dpto =")) << "all departments: no department line";
        // Days at the left, hours at the right of the same line.
        EXPECT_TRUE(texto.contains(QRegularExpression("Días trabajados: 1 +Horas Totales: 8 h")))
            << texto.toStdString();
    }

    ruta = archivo("resumen.txt");
    ASSERT_TRUE(w->ExportaTexto());
    const QString t = leerUtf16(ruta);
    EXPECT_TRUE(t.startsWith("Estadisticas Generales\r\nEmpleado: Ana\r\nPeríodo: marzo-2024\r\n\r\nTURNOS"))
        << t.left(120).toStdString();
    EXPECT_TRUE(t.endsWith(w->ctlRes()->ATexto()));
    w->setPestanyaMes(13);
    ruta = archivo("anyo.txt");
    ASSERT_TRUE(w->ExportaTexto());
    EXPECT_TRUE(leerUtf16(ruta).startsWith("Estadisticas Generales\r\nEmpleado: Ana\r\nPeríodo: 2024\r\n\r\n"));

    // Cancelled: nothing written, the reasons told.
    Dialogos::ponerRespondedor([](const Dialogos::Solicitud&) { return Dialogos::Respuesta::cancelada(); });
    Respuestas::instancia().limpiar();
    EXPECT_FALSE(w->ExportaTexto());
    EXPECT_TRUE(Respuestas::instancia().contiene("No se han podido exportar los datos."));
}

// A double click in the annual statistics: with the option off, a month tab
// opens the employee's month view on that month and year; with it on, the
// annual summary on the tab's month.
TEST_F(ResumenAnualTest, DobleClicAbreElMesDelEmpleado) {
    glbPanelStatsTipo = QStringLiteral("Normal");
    glbPanelStatIntervalo = false;
    {
        frmPanelStats dlg;
        dlg.cmdOK_Click();
    }
    auto* w = dynamic_cast<frmResAnual*>(RegistroVistas::instancia().buscar("frmResAnual"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    ASSERT_EQ(w->modelo(2).texto(1, 0), "Bea");
    w->abrirEmpleado(2, 1);
    IVista* mes = RegistroVistas::instancia().buscar("TurnEmplMes");
    ASSERT_TRUE(mes);
    const AmbitoVista a = mes->ambito();
    EXPECT_EQ(a.empleado, bea);
    EXPECT_EQ(a.mes, 3);
    EXPECT_EQ(a.textoAnyo, "2024");
    EXPECT_FALSE(RegistroVistas::instancia().buscar("frmResAnualEmple"));

    glbOpciones.DblClickStatInd = true;
    w->abrirEmpleado(2, 1);
    auto* r = dynamic_cast<frmResAnualEmple*>(RegistroVistas::instancia().buscar("frmResAnualEmple"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->idEmple(), bea);
    EXPECT_EQ(r->PestanyaMes(), 3);
    EXPECT_EQ(r->ctlRes()->ResultTurnos().HsTotales, 360);
}

} // namespace
