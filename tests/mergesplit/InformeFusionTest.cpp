#include "mergesplit/RegistroFusion.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/Globales.h"
#include "core/UtilidadesCarpetas.h"
#include "core/ContextosAyuda.h"
#include "core/clsErrores.h"
#include "core/modHTMLHelp.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "mergesplit/InformeTexto.h"
#include "mergesplit/frmInformeFusion.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImprimirPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// The report window the last command opened in the main window, if any.
frmInformeFusion* informeAbierto() {
    return dynamic_cast<frmInformeFusion*>(
        RegistroVistas::instancia().buscar(QString::fromLatin1(frmInformeFusion::Clase)));
}

QStringList textosPagina(const PaginaGrabada& p) {
    QStringList r;
    for (const Trazo& t : p)
        if (t.tipo == Trazo::Texto) r << t.texto;
    return r;
}

class InformeFusionTest : public ::testing::Test {
protected:
    void SetUp() override {
        glbErrores.setDestination(EntornoPrueba::carpetaPrueba() + QStringLiteral("/Errores.log"));
        Respuestas::instancia().limpiar();
        QDir(Utilidades::DirPersonal() + QStringLiteral("/Divisiones")).removeRecursively();
        empresa.emplace();
        const int m = empresa->tipoTurno(QStringLiteral("M"), {{480, 840}});
        const int ana = empresa->empleado(QStringLiteral("Ana"));
        empresa->turno(ana, DiaNumero::deFecha(QDate(2021, 5, 1)), m);
        empresa->turno(ana, DiaNumero::deFecha(QDate(2022, 5, 1)), m);
        empresa->abrirComoConexion();
        glbNombreEmpresa = QStringLiteral("Hotel Sol");
        glbPwdEmpresa.clear();
        registrarFusion();
        principal.emplace();
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
    }
    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
};

TEST_F(InformeFusionTest, ElInformeDeLaDivisionSeExportaComoTextoYSeImprime) {
    const QString txt = QFileInfo(empresa->ruta()).path() + QStringLiteral("/informe.txt");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(txt); });
    std::vector<PaginaGrabada> paginas;
    Respuestas::instancia().encolar(Msg::Yes); // the report button of the end window
    principal->ejecutarComando(QStringLiteral("mnuDivAnual"));
    frmInformeFusion* w = informeAbierto();
    ASSERT_NE(w, nullptr) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    // A child window of the main window, not a modal one; a split shows no section labels.
    EXPECT_TRUE(principal->mdi()->isAncestorOf(w));
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("LblEmpl"))->isVisibleTo(w));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("División de empresas"));
    {
        // A bar of picture buttons 360 twips high; the text box 300 twips
        // under the title with 300 of margin (15 twips to the pixel).
        auto* titulo = w->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* rtb = w->findChild<QWidget*>(QStringLiteral("RTB"));
        auto* barra = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        EXPECT_EQ(barra->height(), 24);
        EXPECT_EQ(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(rtb->y(), titulo->geometry().bottom() + 1 + 20);
        EXPECT_EQ(rtb->x(), 20);
        EXPECT_EQ(rtb->width(), w->width() - 40);
    }
    const QString mostrado = w->texto();
    w->exportarInforme();
    Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
        paginas = p;
        return false;
    });
    Imprimir::ImprimirPreview(true, *w);

    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString escrito = QString::fromUtf8(f.readAll());
    EXPECT_EQ(escrito, QString(mostrado).replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QStringLiteral("\r\n"));
    // The summary, then the three empty sections of a split, each after an
    // empty line: six line ends, and the file's own.
    EXPECT_TRUE(escrito.endsWith(QStringLiteral("tipos de turno)") + QStringLiteral("\r\n").repeated(7)))
        << escrito.right(80).toStdString();
    const QStringList lineas = escrito.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.first(), QStringLiteral("RESUMEN"));
    EXPECT_TRUE(lineas.contains(QStringLiteral("Empresa inicial:  Hotel Sol"))) << escrito.toStdString();
    EXPECT_TRUE(lineas.contains(QStringLiteral("Modo:  División por años")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("    \u2022 HotelSol_2021 (1 turnos y 5 tipos de turno)"))) << escrito.toStdString();
    EXPECT_TRUE(lineas.contains(QStringLiteral("    \u2022 HotelSol_2022 (1 turnos y 5 tipos de turno)")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("Duración del proceso:  0 minutos  ")));

    ASSERT_EQ(paginas.size(), 1u);
    const QStringList impresos = textosPagina(paginas[0]);
    ASSERT_GE(impresos.size(), 4);
    EXPECT_EQ(impresos[0], QStringLiteral("pág 1"));
    EXPECT_EQ(impresos[1], QStringLiteral("Hotel Sol"));
    // The same printed title as a merge's.
    EXPECT_TRUE(impresos[2].startsWith(QStringLiteral("Informe de Combinación  (")));
    EXPECT_EQ(impresos[3], QStringLiteral("RESUMEN"));
    EXPECT_TRUE(impresos.contains(QStringLiteral("    \u2022 HotelSol_2021 (1 turnos y 5 tipos de turno)")));
}

// The window takes at its load its size (9000 x 7000 twips), its help topic
// and whether "Imprimir" is offered (as the main window's print command is);
// a later report shown in it leaves both as they were.
TEST_F(InformeFusionTest, AlCargarseTomaTamanoAyudaEImpresionYLosConservaAlReusarse) {
    QAction* mnu = principal->findChild<QAction*>(QStringLiteral("mnuImprimir"));
    ASSERT_NE(mnu, nullptr);
    mnu->setEnabled(false); // no printer
    Respuestas::instancia().encolar(Msg::Yes); // the report button of the end window
    principal->ejecutarComando(QStringLiteral("mnuDivAnual"));
    frmInformeFusion* w = informeAbierto();
    ASSERT_NE(w, nullptr) << Respuestas::instancia().textos().join(QLatin1Char('\n')).toStdString();
    QAction* imprimir = w->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(0);
    ASSERT_EQ(imprimir->objectName(), QStringLiteral("Imprimir"));
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_EQ(w->property(modHTMLHelp::PropiedadContexto).toInt(), ContextosAyuda::DividirEmpresa);
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    EXPECT_EQ(w->parentWidget()->size(), QSize(600, 467));

    mnu->setEnabled(true);
    SeccionesInforme fusion;
    fusion.resumen = QStringLiteral("<p>RESUMEN</p>");
    EXPECT_EQ(frmInformeFusion::Mostrar(frmInformeFusion::Modo::Fusion, fusion), w);
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_EQ(w->property(modHTMLHelp::PropiedadContexto).toInt(), ContextosAyuda::DividirEmpresa);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Combinación de empresas"));

    // A new window takes them afresh.
    RegistroVistas::instancia().vaciar();
    frmInformeFusion* otra = frmInformeFusion::Mostrar(frmInformeFusion::Modo::Fusion, fusion);
    ASSERT_NE(otra, nullptr);
    EXPECT_TRUE(otra->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(0)->isEnabled());
    EXPECT_EQ(otra->property(modHTMLHelp::PropiedadContexto).toInt(), ContextosAyuda::CombinarEmpresas);
}

// A long report: pages break before the foot, each page starts with its
// number, the company and the title; only the section headings are bold.
TEST_F(InformeFusionTest, UnInformeLargoOcupaVariasPaginasConSuCabecera) {
    SeccionesInforme s;
    s.resumen = QStringLiteral("<p>RESUMEN</p><p>texto</p>");
    s.turnos = QStringLiteral("<p>TURNOS</p>");
    for (int i = 0; i < 150; ++i) s.turnos += QStringLiteral("<p>&nbsp;&nbsp;Ana  01/01/2024  línea %1 TURNOS</p>").arg(i);
    s.turnos += QStringLiteral("<p>turnos</p>");
    frmInformeFusion w;
    w.cargar(frmInformeFusion::Modo::Fusion, s);
    std::vector<PaginaGrabada> paginas;
    Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
        paginas = p;
        return false;
    });
    EXPECT_EQ(Imprimir::ImprimirPreview(true, w), Imprimir::Resultado::Vista);
    ASSERT_GE(paginas.size(), 2u);
    int cuerpo = 0;
    for (size_t i = 0; i < paginas.size(); ++i) {
        const QStringList t = textosPagina(paginas[i]);
        ASSERT_GE(t.size(), 3);
        EXPECT_EQ(t[0], QStringLiteral("pág %1").arg(i + 1));
        EXPECT_EQ(t[1], QStringLiteral("Hotel Sol"));
        EXPECT_TRUE(t[2].startsWith(QStringLiteral("Informe de Combinación  (")));
        for (const Trazo& tr : paginas[i]) {
            if (tr.tipo != Trazo::Texto || !tr.texto.contains(QStringLiteral("línea"))) continue;
            ++cuerpo;
            EXPECT_FALSE(tr.fuente.bold());
        }
    }
    EXPECT_EQ(cuerpo, 150);
    // The first page takes every line that starts no lower than the printable
    // height less 600, counted from twice the page's top offset.
    {
        const GeometriaImpresora geo = GeometriaImpresora::A4(false);
        DestinoPaginas d(geo, true);
        w.imprimir(d);
        const std::vector<PaginaGrabada> hojas = d.tomarPaginas();
        ASSERT_GE(hojas.size(), 2u);
        std::vector<double> arriba;
        for (const Trazo& tr : hojas[0])
            if (tr.tipo == Trazo::Texto && tr.texto.contains(QStringLiteral("línea"))) arriba.push_back(tr.rect.top());
        ASSERT_GE(arriba.size(), 2u);
        const double paso = arriba[1] - arriba[0];
        const double limite = geo.ScaleHeight - 600 + 2 * d.lngOffsetY();
        EXPECT_LE(arriba.back(), limite);
        EXPECT_GT(arriba.back() + paso, limite) << "the page ends " << limite - arriba.back() << " twips early";
    }
    for (const Trazo& tr : paginas[0]) {
        if (tr.texto == QStringLiteral("TURNOS") || tr.texto == QStringLiteral("turnos")) {
            EXPECT_EQ(tr.fuente.bold(), tr.texto == QStringLiteral("TURNOS"));
        }
    }

    // On paper (a PDF without a printer) the second page reads the same.
    const QString pdf = QFileInfo(empresa->ruta()).path() + QStringLiteral("/informe.pdf");
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(pdf); });
    EXPECT_EQ(Imprimir::ImprimirPreview(false, w), Imprimir::Resultado::Impreso);
    const QString leido = LectoresExternos::textoPdf(pdf, false);
    if (leido.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const QStringList hojas = leido.split(QLatin1Char('\f'));
    ASSERT_GE(hojas.size(), 2);
    EXPECT_TRUE(hojas[1].contains(QStringLiteral("pág 2")));
    EXPECT_TRUE(hojas[1].contains(QStringLiteral("Informe de Combinación")));
    EXPECT_TRUE(leido.contains(QStringLiteral("línea 149 TURNOS")));
}

} // namespace

namespace {

QString textoPlano(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// The shifts left unmerged: up to 50 listed under "Los siguientes", more
// under "Hay" with the first 50 and an "etc" line; no reason after a shift.
// The duration leaves whole hours out.
TEST(InformeTextoTest, LosTurnosNoFundidosYLaDuracion) {
    struct Caso {
        int rechazados;
        const char* cabecera; // empty: none
        int lineas;
        bool etc;
    };
    for (const Caso& c : {Caso{0, "", 0, false},
                          Caso{50, "Los siguientes 50 Turnos no han podido fusionarse (se asignaron los turnos de A.kvn):",
                               50, false},
                          Caso{51, "Hay  51 turnos que no han podido fusionarse. Solamente se relacionan los 50 primeros:",
                               50, true}}) {
        DatosInformeFusion d;
        d.rutaPrioritaria = QStringLiteral("/x/A.kvn");
        d.rutaOtra = QStringLiteral("/x/B.kvn");
        d.duracion = (3600 + 2 * 60 + 5) * 1000;
        for (int i = 0; i < c.rechazados; ++i)
            d.informe.rechazados.push_back({QStringLiteral("Ana"), 45000 + i, QStringLiteral("motivo")});
        const QString turnos = textoPlano(informeFusion(d).turnos);
        if (*c.cabecera) {
            EXPECT_TRUE(turnos.contains(QString::fromUtf8(c.cabecera))) << turnos.toStdString();
        } else {
            EXPECT_FALSE(turnos.contains(QStringLiteral("no han podido fusionarse")));
        }
        EXPECT_EQ(turnos.count(QStringLiteral("El turno de Ana del día ")), c.lineas) << c.rechazados;
        EXPECT_EQ(turnos.contains(QStringLiteral("etc   etc   etc")), c.etc) << turnos.toStdString();
        EXPECT_FALSE(turnos.contains(QStringLiteral("motivo")));
        EXPECT_FALSE(turnos.contains(QStringLiteral("Todos los turnos")));
        EXPECT_TRUE(textoPlano(informeFusion(d).resumen)
                        .contains(QStringLiteral("Duración del proceso:  2 minutos  5 segundos.")));
    }
}

} // namespace
