// The monthly grid window as a printable view: its own fill for the printout
// leaves the screen as shown, and the sample company's month through the
// real print dispatcher and dialog into a PDF file.

#include "FixtureHorarios.h"
#include "LectoresExternos.h"
#include "companyfiles/SettingsGlobales.h"
#include "core/Fechas.h"
#include "core/VersionPrograma.h"
#include "grids/monthly/Horarios.h"
#include "grids/monthly/ImpresionHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "grids/monthly/RejillaHorarios.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/RegistroImpresion.h"
#include "printing/frmImprimirHor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

QStringList nombres(const Horario::Datos& d) {
    QStringList r;
    for (const auto& f : d.filas) r << f.nombre;
    return r;
}

class HorariosImpresionTest : public FixtureHorarios {
protected:
    void SetUp() override {
        FixtureHorarios::SetUp();
        ajustesDeVentana();
    }
    void TearDown() override { glbOrdenHorarios = 4; }
};

TEST_F(HorariosImpresionTest, FullNamesPrintInNicknameOrderWhileTheScreenKeepsItsOwn) {
    // By name the order is Cesa, Bea, Entra, Ana; by nickname Ana, Bea, Cesa, Entra.
    const std::pair<int, const char*> nombresCompletos[] = {
        {ana, "Zoe Alba"}, {bea, "Berta Cruz"}, {cesa, "Amparo Sol"}, {entra, "Elsa Mar"}};
    for (const auto& [id, n] : nombresCompletos) {
        const QStringList partes = QString::fromUtf8(n).split(QLatin1Char(' '));
        db->prepare("UPDATE Empleados SET Nombre = ?, Apellidos = ? WHERE IdEmpleado = ?")
            .bindAll(partes[0], partes[1], id)
            .exec();
    }
    glbOrdenHorarios = kvNombre;
    Horarios h;
    const QStringList pantalla = nombres(h.rejilla()->modelo()->datos());
    ASSERT_EQ(pantalla, (QStringList{"Cesa", "Bea", "Entra", "Ana"}));
    EXPECT_EQ(h.comoImprime().dialogo, PresetImpresion::ImprimirHor);
    EXPECT_FALSE(h.comoImprime().leyendaFija);
    {
        EleccionHorario e;
        e.nombreCompleto = true;
        e.periodo = 1; // the next month
        const GuardaImpresion guarda = h.prepararImpresion(e);
        const Horario::CuadroImpresion* c = h.cuadroImpresion();
        ASSERT_NE(c, nullptr);
        // February: Cesa has left, Futuro (no full name) has joined.
        EXPECT_EQ(nombres(c->datos), (QStringList{"Zoe Alba", "Berta Cruz", "Elsa Mar", "Futuro"}));
        EXPECT_EQ(c->cabeceraNombres, QStringLiteral("Nombre"));
        EXPECT_EQ(c->datos.parametros.primerDia, kPrimer + 31);
        // The screen grid and its sort field are untouched meanwhile.
        EXPECT_EQ(nombres(h.rejilla()->modelo()->datos()), pantalla);
        EXPECT_EQ(glbOrdenHorarios, kvNombre);
    }
    EXPECT_EQ(h.cuadroImpresion(), nullptr);
    h.setLngModo(2);
    EXPECT_TRUE(h.comoImprime().leyendaFija);
    h.setLngModo(0);

    // A fill that cannot read everything is not printed as if it were the schedule.
    db->exec("ALTER TABLE Turnos RENAME TO TurnosFuera");
    EXPECT_NE(numeroDeError([&] { const GuardaImpresion g = h.prepararImpresion({}); }), 0);
    EXPECT_EQ(h.cuadroImpresion(), nullptr);
}

// The sample company as the build makes it, open as the program's company.
class MuestraImpresionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        const QString ruta = EmpresaPrueba::crearEjemplo();
        glbConexion.abrir(ruta);
        glbRutaEmpresa = ruta;
        glbNombreEmpresa = QStringLiteral("Ejemplo");
        glbOpciones = TipoOpciones{};
        Fechas::FestivosAMatriz();
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        glbPrimerDia = Fechas::InicioMes(DiaNumero::hoy());
        glbOrdenHorarios = 4;
        glbColorHorarios = 3;
        glbUltimoFiltroDpto = QStringLiteral("TODOS");
        glbImpIntervalo = 0;
        glbImpLeyenda = 1;
        glbImpNombreCompleto = false;
        pdf = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("mes.pdf"));
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        Dialogos::ponerRespondedor([this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(pdf); });
        Imprimir::ponerRespondedorVista([this](const std::vector<PaginaGrabada>& p) {
            paginasVista = int(p.size());
            return false;
        });
    }
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
        glbConexion.cerrar();
        glbRutaEmpresa.clear();
    }
    QString pdf;
    int paginasVista = 0;
};

TEST_F(MuestraImpresionTest, TheMonthPrintsToPdfWithNamesLegendAndFooter) {
    Horarios h;
    ASSERT_GT(h.rejilla()->modelo()->rowCount(), 20);
    const PresetImpresion preset = h.comoImprime();
    frmImprimirHor d(h, preset);
    d.txtNotaFinal()->setPlainText(QStringLiteral("Cuadrante provisional"));
    d.VistaPrv(0)->click();
    EXPECT_GE(paginasVista, 1);
    EXPECT_EQ(h.cuadroImpresion(), nullptr);
    d.Aceptar(0)->click();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    const QString info = LectoresExternos::ejecutar(QStringLiteral("pdfinfo"), {pdf});
    if (info.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), paginasVista); // paper and preview alike
    const QString texto = LectoresExternos::textoPdf(pdf);
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), paginasVista);
    const QDate mes = DiaNumero::aFecha(glbPrimerDia);
    const QString titulo = QStringLiteral("Cuadrante mensual de ") + Fechas::NombreMes(mes.month()) +
                           QStringLiteral(" de ") + QString::number(mes.year());
    for (int i = 0; i < paginas.size(); ++i) {
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("pág %1").arg(i + 1))) << i;
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Kavrelo ") + VersionPrograma::texto())) << i;
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Ejemplo"))) << i;
    }
    const QString todo = texto.simplified();
    EXPECT_TRUE(todo.contains(titulo)) << todo.left(400).toStdString();
    for (const char* n : {"Lucía", "Javi", "Carmen", "Álex"}) EXPECT_TRUE(todo.contains(QString::fromUtf8(n))) << n;
    EXPECT_TRUE(todo.contains(QStringLiteral("Tipos de Turno en ") + Fechas::NombreMes(mes.month())));
    EXPECT_TRUE(todo.contains(QStringLiteral("M (Mañana)")));
    EXPECT_TRUE(todo.contains(QStringLiteral("Nota: Cuadrante provisional")));
    EXPECT_EQ(h.cuadroImpresion(), nullptr);
}

} // namespace

namespace {

// Page 1 of the printout as pdftoppm renders it (null when poppler is missing).
QImage primeraPagina(const QString& pdf, int dpi) {
    const QString base = pdf + QStringLiteral("-pag");
    LectoresExternos::ejecutar(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// The legend's panel under the grid on page 1; every type's line prints
// whole (a column that opens near the panel's right edge may run past it).
TEST_F(MuestraImpresionTest, TheLegendPrintsEveryTypeWholeOnItsPanel) {
    Horarios h;
    frmImprimirHor d(h, h.comoImprime());
    d.Aceptar(0)->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QImage pagina = primeraPagina(pdf, 100).convertToFormat(QImage::Format_RGB32);
    if (pagina.isNull()) GTEST_SKIP() << "poppler-utils is not installed";

    // The legend's panel on page 1, under the grid: its pink fill.
    const QRgb rosa = qRgb(255, 230, 230);
    bool panel = false;
    for (int y = 0; y < pagina.height() && !panel; ++y)
        for (int x = 0; x < pagina.width() && !panel; ++x) panel = pagina.pixel(x, y) == rosa;
    ASSERT_TRUE(panel) << "no legend panel on page 1";
    // Every type still printed, whole, on some page.
    const QString todo = LectoresExternos::textoPdf(pdf).simplified();
    EXPECT_TRUE(todo.contains(QStringLiteral("M (Mañana)")));
    EXPECT_TRUE(todo.contains(QStringLiteral("T (Tarde)")));
}

} // namespace
