// The incidence statistics window through the printing subsystem: printed to
// recorded pages and to a PDF file through the dispatcher, exported to a
// workbook read back by openpyxl.

#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/FechasFestivos.h"
#include "core/Globales.h"
#include "core/UtilidadesColecciones.h"
#include "database/BaseDatosEscritura.h"
#include "incidences/frmEstadInci.h"
#include "platform/Database.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

constexpr int Ene1Salida = 45292; // Monday 1 January 2024
// Both ends belong to the period: 45292 + 30 = 45322 is 31 January, the end date in the title.
constexpr int Ene31Salida = Ene1Salida + 30;
constexpr int PlusSalida = 7;

const QString Titulo =
    QStringLiteral("Estadísticas del 01-ene-24 al 31-ene-24 en Tipo de Incidencia: \"Plus\"");

// Gives each test a fresh company with one type, two employees and a statistics window already set
// to January 2024.
class SalidaEstadInciTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Respuestas::instancia().limpiar();
        glbOpciones = TipoOpciones{};
        glbNombreEmpresa = QStringLiteral("Empresa Incidencias");
        Database& db = empresa.abrirComoConexion();
        db.exec("DELETE FROM TipoIncidencia");
        db.exec("INSERT INTO TipoIncidencia (IdIncidencia, Nombre) VALUES (7, 'Plus')");
        const int ana = empresa.empleado(QStringLiteral("Ana"), {}, Ene1Salida - 200);
        const int bea = empresa.empleado(QStringLiteral("Bea"), {}, Ene1Salida - 200);
        // Ana's two entries add up to 4 + 6 = 10 and Bea has one of 1.5, so the totals are 3
        // entries and 11.5. The tests below look for these figures; change them together.
        BaseDatos::ActualizaIncidencia(ana, Ene1Salida + 1, PlusSalida, 4);
        BaseDatos::ActualizaIncidencia(ana, Ene1Salida + 2, PlusSalida, 6);
        BaseDatos::ActualizaIncidencia(bea, Ene1Salida + 7, PlusSalida, 1.5f);
        Fechas::VaciarCachesFestivos();
        // Rebuilt after the inserts above and before the window is created, so that the global
        // collections match the stored employees and type.
        Utilidades::NuevaColEmpl();
        Utilidades::NuevaColIncid();
        ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
        ImpresoraActual::setOrientation(1);
        ImpresoraActual::setZoom(0);
        // The lambda reads ruta through this only when a dialog is requested, so a test can choose
        // its file after SetUp has run. Every request gets that same path as its answer.
        Dialogos::ponerRespondedor(
            [this](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
        ExportarExcel::ponerAbridor([](const QString&) {});
        glbPrimerDia = Ene1Salida;
        ventana = std::make_unique<frmEstadInci>();
        ventana->ponerPeriodo(Ene1Salida, Ene31Salida);
    }
    void TearDown() override {
        // The window goes first, while its company is still open. The responders and the default
        // locale are global to the process, so they are put back here; the dialog responder also
        // holds this, which dies with the fixture.
        ventana.reset();
        Dialogos::ponerRespondedor({});
        Imprimir::ponerRespondedorVista({});
        QLocale::setDefault(QLocale::c());
    }
    QString ruta;
    // Declared before ventana because members are destroyed in reverse order: the company must
    // outlive the window that reads from it.
    EmpresaPrueba empresa;
    std::unique_ptr<frmEstadInci> ventana;
};

// Recorded pages: the title, every employee, the totals row; the font size is
// the list's. Outside a printout nothing is drawn.
TEST_F(SalidaEstadInciTest, ImprimeTituloFilasYTotalesConLaFuenteDeLaLista) {
    ASSERT_EQ(ventana->modelo().rowCount(), 4) << "two employees, a blank row, the totals row";
    EXPECT_FALSE(ventana->ImprimeMe());

    QFont f = ventana->ListView1()->font();
    f.setPointSizeF(11);
    ventana->ListView1()->setFont(f);
    EXPECT_DOUBLE_EQ(ventana->tamanoFuenteImpresion(), 11);

    DestinoPaginas d(ImpresoraActual::Geometria());
    d.setFontSize(8.25);
    Imprimir::ponerImpresion(&d);
    ventana->imprimir(d);
    // Reset before the next ASSERT, which leaves the function when it fails and would otherwise
    // leave the global pointer aimed at the destroyed d.
    Imprimir::ponerImpresion(nullptr);
    ASSERT_EQ(d.paginas().size(), 1u);
    const QStringList t = d.textos(0);
    EXPECT_TRUE(t.contains(Titulo)) << t.join('|').toStdString();
    for (const char* s : {"Empleado", "Max dia", "Ana", "Bea", "TOTALES", "11,5", "pág 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// The real dispatcher: the PDF printer's file read by pdftotext; the preview
// gets the same single page.
TEST_F(SalidaEstadInciTest, ImpresaEnPdfPorElDespachador) {
    ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("inci.pdf"));
    int paginasVista = 0;
    // Takes the place of the preview window: it counts the recorded pages and returns false, after
    // which the dispatcher reports Vista and no PDF exists.
    Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
        paginasVista = int(p.size());
        return false;
    });
    EXPECT_EQ(Imprimir::ImprimirPreview(true, *ventana), Imprimir::Resultado::Vista);
    EXPECT_EQ(paginasVista, 1);
    EXPECT_FALSE(QFile::exists(ruta));

    EXPECT_EQ(Imprimir::ImprimirPreview(false, *ventana), Imprimir::Resultado::Impreso);
    ASSERT_TRUE(QFile::exists(ruta));
    const QString texto = LectoresExternos::textoPdf(ruta);
    if (texto.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    // simplified() turns line breaks and runs of blanks into single spaces, so the title is found
    // even where pdftotext splits it over lines.
    const QString plano = texto.simplified();
    EXPECT_TRUE(plano.contains(Titulo)) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("Empresa Incidencias")));
    // The gaps between columns come out as a varying number of blanks, hence the \s+. Ana's row
    // ends in 4 + 6 = 10, and the totals row in 11,5 with the Spanish comma.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Ana\\s+2\\s+0\\s+10"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTALES\\s+3\\s+0\\s+11,5"))));
    // The streamed message is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty())
        << Respuestas::instancia().mostrados().first().texto.toStdString();

    // The columns print as wide as shown: one widened past the paper is refused
    // with the dispatcher's message, and no file is written.
    QFile::remove(ruta);
    // The earlier PDF has just been removed, so the last check speaks for this attempt alone. One
    // column 3000 pixels wide is enough to get AnchoPapel.
    ventana->ListView1()->horizontalHeader()->resizeSection(0, 3000);
    EXPECT_EQ(Imprimir::ImprimirPreview(false, *ventana), Imprimir::Resultado::AnchoPapel);
    EXPECT_TRUE(Respuestas::instancia().contiene(QString::fromUtf8(Imprimir::MsgAnchoPapel)));
    EXPECT_FALSE(QFile::exists(ruta));
}

// The workbook: sheet named after the type, the title, the headers, the rows
// with typed numbers and the totals band.
TEST_F(SalidaEstadInciTest, ExportaElLibroConTotales) {
    ruta = QDir(EntornoPrueba::carpetaPrueba()).filePath(QStringLiteral("inci.xlsx"));
    ASSERT_TRUE(ventana->exportarHoja());
    ASSERT_TRUE(QFile::exists(ruta));
    // Prints one JSON object with the first sheet's title, its rows and whether A8 is bold. Rows
    // in A8 count from 1, so that cell is filas[7][0], the TOTALES label.
    const char* lector = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({"hoja": ws.title, "filas": [[c.value for c in r] for r in ws.iter_rows()],
                  "negrita": bool(ws["A8"].font.b)}))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(lector), ruta});
    p.waitForFinished(60000);
    // Only a missing module skips the test. If the script breaks before printing for another
    // reason, there is no JSON to parse, filas is empty and the row count fails.
    if (p.exitCode() != 0 && p.readAllStandardError().contains("No module named"))
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(o["hoja"].toString(), "Plus");
    const QJsonArray filas = o["filas"].toArray();
    // The four rows of the model fill indices 4 to 7, from Ana to the totals, below the title at 1
    // and the headers at 3.
    ASSERT_EQ(filas.size(), 8) << QJsonDocument(filas).toJson().toStdString();
    EXPECT_EQ(filas[1].toArray()[0].toString(), "Estadisticas desde el 01-ene-24 al 31-ene-24 en: <Plus>");
    EXPECT_EQ(filas[3].toArray()[0].toString(), "Empleado");
    EXPECT_EQ(filas[4].toArray()[0].toString(), "Ana");
    EXPECT_DOUBLE_EQ(filas[4].toArray()[3].toDouble(), 10);
    EXPECT_EQ(filas[7].toArray()[0].toString(), "TOTALES");
    EXPECT_DOUBLE_EQ(filas[7].toArray()[3].toDouble(), 11.5);
    EXPECT_TRUE(o["negrita"].toBool());
}

} // namespace
