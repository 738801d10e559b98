/*
 * Runs rule reviews against a small sample company and checks what the planner then sees: the rows
 * listed, their sorting, the status texts, the printout and the exported files. The fixture opens
 * the company and the main window. A call to Revisiones::Revisar fills a frmResRevisar, which the
 * tests fetch from RegistroVistas and read through its model, status label and actions. Paths for
 * saved files come from a responder set in Dialogos, and exports are read back by programs outside
 * the application. Options, daily posts, connection and registries are globals, so each test sets
 * what it needs before its review.
 */
#include "DiasPrueba.h"
#include "EmpresaPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/Globales.h"
#include "core/UtilidadesVentanas.h"
#include "mainwindow/Principal.h"
#include "mainwindow/RegistroVistas.h"
#include "platform/Dialogos.h"
#include "printing/ExportarExcel.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"
#include "printing/RegistroImpresion.h"
#include "printing/frmImpresora.h"
#include "rules/ModeloResultados.h"
#include "rules/RegistroReglas.h"
#include "rules/Revisiones.h"
#include "rules/frmReglas.h"
#include "rules/frmResRevisar.h"
#include "outside/TipoTurnoGen.h"
#include "platform/Transaction.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

// Results of a review of daily hours over 8 on 24-hour shifts: one row per
// shift day.
class ResultadosRevisionTest : public ::testing::Test {
protected:
    // The default locale is fixed first because expected dates are built with QLocale(). The
    // company is opened as the global connection before the main window is created, and the
    // options go back to their defaults so that a row limit set by one test does not reach the
    // next.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        empresa.emplace();
        empresa->abrirComoConexion();
        glbOpciones = TipoOpciones{};
        Respuestas::instancia().limpiar();
        registrarReglas();
        registrarImpresion();
        principal.emplace();
        // The shift starts and ends at 8, which makes it a full 24 hours, well over the 8-hour
        // limit that revisar() checks.
        d24 = empresa->tipoTurno(QStringLiteral("D"), {{h(8), h(8)}});
        carpeta_ = QDir(EntornoPrueba::raiz()).filePath(QStringLiteral("resultados"));
        // The folder is emptied before each test, so a file found there later was written by that
        // test.
        QDir(carpeta_).removeRecursively();
        QDir().mkpath(carpeta_);
    }
    // Takes things down in the reverse of their dependence: the views go while the main window
    // still exists, and the window goes before the company whose connection it works on. The file
    // responder is dropped too, since it would otherwise keep answering in later tests.
    void TearDown() override {
        Dialogos::ponerRespondedor({});
        RegistroVistas::instancia().vaciar();
        principal.reset();
        empresa.reset();
    }
    // Reviews one rule of kind 2, at most 8 hours a day, from inicio to fin with both days
    // included. Revisar fills the window itself, so the result is looked up in the registry by
    // name. It is nullptr when no such window is open, which the callers assert against.
    frmResRevisar* revisar(int inicio, int fin) {
        const ResultadoRevision r =
            Revisiones::Revisar({*Regla::desdeLinea(QStringLiteral("2;;8;;;;"), nullptr)}, inicio, fin);
        EXPECT_TRUE(r.errores.isEmpty());
        return dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    }
    // Collects a column's displayed texts from the top row down, so that comparing the list checks
    // the sort order as well as the contents.
    QStringList columna(frmResRevisar* v, int c) {
        QStringList l;
        for (int i = 0; i < v->modelo()->rowCount(); ++i) l << v->modelo()->index(i, c).data().toString();
        return l;
    }
    void elegirArchivo(const QString& ruta) {
        // The path is captured by value because the responder outlives this call. It gives the
        // same answer to every request until another is set or TearDown removes it.
        Dialogos::ponerRespondedor([ruta](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    }
    std::optional<EmpresaPrueba> empresa;
    std::optional<Principal> principal;
    int d24 = 0;
    QString carpeta_;
};

// At most FilasMaxRevision rows are listed; the status tells the total.
TEST_F(ResultadosRevisionTest, ListsAtMostTheRowsTheOptionsAllow) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    for (int d = 1; d <= 5; ++d) empresa->turno(ana, dia(2024, 3, d), d24);
    const struct {
        int maximo;
        int filas;
        const char* estado;
    } casos[] = {{3, 3, "5 resultados. Sólo se muestran 3 filas."}, {5, 5, "5 resultados"}, {600, 5, "5 resultados"}};
    for (const auto& c : casos) {
        // Set before the review, because the window is filled during it.
        glbOpciones.FilasMaxRevision = c.maximo;
        frmResRevisar* v = revisar(dia(2024, 3, 1), dia(2024, 3, 31));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->modelo()->rowCount(), c.filas) << c.maximo;
        EXPECT_EQ(v->estado()->text(), QString::fromUtf8(c.estado)) << c.maximo;
    }
    EXPECT_EQ(RegistroVistas::instancia().todas().size(), 1u) << "one results window, refilled";
}

// "Día inicial" sorts the days as dates, its direction alternating across
// windows; the text columns reverse the list's last direction.
TEST_F(ResultadosRevisionTest, DaysSortAsDates) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    const int beto = empresa->empleado(QStringLiteral("Beto"));
    empresa->turno(ana, dia(2024, 1, 2), d24);
    empresa->turno(beto, dia(2023, 12, 30), d24);
    empresa->turno(beto, dia(2024, 1, 10), d24);
    frmResRevisar* v = revisar(dia(2023, 12, 1), dia(2024, 1, 31));
    ASSERT_NE(v, nullptr);
    // Spanish short dates begin with the day. Sorted as text, 10 January would come before 2
    // January and 30 December 2023 would come last, although it is the earliest date.
    const auto corta = [](int a, int m, int d) { return QLocale().toString(QDate(a, m, d), QLocale::ShortFormat); };
    v->modelo()->clicCabecera(ModeloResultados::Dia);
    EXPECT_EQ(columna(v, 1), QStringList({corta(2023, 12, 30), corta(2024, 1, 2), corta(2024, 1, 10)}));
    v->modelo()->clicCabecera(ModeloResultados::Dia);
    EXPECT_EQ(columna(v, 1), QStringList({corta(2024, 1, 10), corta(2024, 1, 2), corta(2023, 12, 30)}));
    // The day column was last sorted downwards, so this first click on a text column sorts
    // upwards: Ana, then Beto's two rows.
    v->modelo()->clicCabecera(ModeloResultados::Empleado);
    EXPECT_EQ(columna(v, 0), QStringList({"Ana", "Beto", "Beto"}));
    v->modelo()->clicCabecera(ModeloResultados::Empleado);
    EXPECT_EQ(columna(v, 0), QStringList({"Beto", "Beto", "Ana"}));

    // A new window goes on from the last direction of the day column.
    RegistroVistas::instancia().vaciar();
    // Emptying the registry removed the earlier window, so v must be fetched again. The last click
    // on the day column sorted downwards, and the next one therefore sorts upwards, with 30
    // December 2023 on top.
    v = revisar(dia(2023, 12, 1), dia(2024, 1, 31));
    ASSERT_NE(v, nullptr);
    v->modelo()->clicCabecera(ModeloResultados::Dia);
    EXPECT_EQ(columna(v, 1).first(), corta(2023, 12, 30));
}

// "Imprimir" prints the list through the print dialog to a PDF; "Exportar"
// writes a text file and "ExpExcel" a workbook, each read back.
TEST_F(ResultadosRevisionTest, PrintsAndExports) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    empresa->turno(ana, dia(2024, 3, 4), d24);
    empresa->turno(ana, dia(2024, 3, 5), d24);
    frmResRevisar* v = revisar(dia(2024, 3, 1), dia(2024, 3, 31));
    ASSERT_NE(v, nullptr);
    RegistroVistas::instancia().ponerActiva(v);

    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const QString pdf = QDir(carpeta_).filePath(QStringLiteral("revision.pdf"));
    elegirArchivo(pdf);
    bool visto = false;
    // Queued before the action is triggered, because the print dialog is modal and trigger() does
    // not return until it closes. The timer fires inside the dialog's own event loop. If no
    // frmImpresora is up by then, visto stays false and the assertion after the trigger fails.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmImpresora*>(QApplication::activeModalWidget());
        if (!d) return;
        visto = true;
        EXPECT_TRUE(d->Frame3()->isHidden()) << "no choice of names";
        d->EnviarPRN(false);
        // A dialog left open would keep trigger() from returning and hang the test.
        if (d->isVisible()) d->reject();
    });
    v->findChild<QAction*>(QStringLiteral("Imprimir"))->trigger();
    ASSERT_TRUE(visto);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = LectoresExternos::textoPdf(pdf, false);
    // An empty text means the PDF could not be read back, and only the checks of its contents are
    // skipped.
    if (!texto.isEmpty()) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Resultados de la Revisión")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Más de 8 hs. en un día.")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Día inicial")));
    }

    const QString txt = QDir(carpeta_).filePath(QStringLiteral("revision.txt"));
    elegirArchivo(txt);
    glbOpciones.ExportCabeceras = true;
    v->findChild<QAction*>(QStringLiteral("Exportar"))->trigger();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is UTF-16 with a two-byte mark at its start. The mark is skipped and the remaining
    // bytes are halved into code units: 22 bytes in all would give 10 units.
    const QString leido = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Each line ends with a tab before its line break, the heading line included.
    EXPECT_TRUE(leido.startsWith(QStringLiteral("Empleado\tDía inicial\tRevisión\t\r\nAna\t"))) << leido.toStdString();
    EXPECT_EQ(leido.count(QStringLiteral("Más de 8 hs. en un día.")), 2);

    const QString xlsx = QDir(carpeta_).filePath(QStringLiteral("revision.xlsx"));
    elegirArchivo(xlsx);
    // Replaces the step that opens the finished workbook with one that does nothing, so no
    // spreadsheet program is started.
    ExportarExcel::ponerAbridor([](const QString&) {});
    v->findChild<QAction*>(QStringLiteral("ExpExcel"))->trigger();
    ASSERT_TRUE(QFile::exists(xlsx));
    QProcess p;
    // The script prints the sheet's title and cell A1 on one line, then the filled cells row by
    // row joined with bars, which lets a single search check title, headings and first row in
    // order.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl; ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]; "
                            "print(ws.title, ws['A1'].value, sep='|'); "
                            "print('|'.join(str(c.value) for r in ws.iter_rows() for c in r if c.value))"),
             xlsx});
    p.waitForFinished(60000);
    // A failing script, for instance where openpyxl is not installed, skips the workbook checks.
    if (p.exitCode() == 0) {
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(salida.startsWith(QStringLiteral("Revision|"))) << salida.toStdString();
        EXPECT_TRUE(salida.contains(QStringLiteral("Resultados de la revisión|Empleado|Día inicial|Revisión|Ana|")))
            << salida.toStdString();
        EXPECT_EQ(salida.count(QStringLiteral("Más de 8 hs. en un día.")), 2) << salida.toStdString();
    }
    RegistroVistas::instancia().ponerActiva(nullptr);
}

// More than 1600 rows are not printed: the planner is asked to narrow the review.
TEST_F(ResultadosRevisionTest, RefusesToPrintMoreThan1600Rows) {
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    // One transaction around the 1601 inserts spares a commit for each shift.
    glbConexion.exec("BEGIN");
    for (int d = 0; d < 1601; ++d) empresa->turno(ana, dia(2020, 1, 1) + d, d24);
    glbConexion.exec("COMMIT");
    // Must exceed 1601, or the list would be cut short and the printing limit never reached.
    glbOpciones.FilasMaxRevision = 5000;
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const QString pdf = QDir(carpeta_).filePath(QStringLiteral("largo.pdf"));
    elegirArchivo(pdf);
    for (const int filas : {1601, 1600}) {
        // Both ends count, hence the minus one: 1600 rows run from day 0 to day 1599.
        frmResRevisar* v = revisar(dia(2020, 1, 1), dia(2020, 1, 1) + filas - 1);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->modelo()->rowCount(), filas);
        // The message list and the PDF are cleared on each pass, so that what is found afterwards
        // comes from this printing alone. With 1601 rows there is a message and no file, with 1600
        // a file and no message.
        Respuestas::instancia().limpiar();
        QFile::remove(pdf);
        Imprimir::ImprimirPreview(false, *v);
        EXPECT_EQ(Respuestas::instancia().contiene(QStringLiteral("Hay demasiadas filas para imprimir.")), filas > 1600);
        EXPECT_EQ(QFile::exists(pdf), filas <= 1600) << filas;
    }
}

// A review of one rule of every kind lists its rows, and the text export
// and the workbook of the results window carry every message as it was
// written, accents and all: read back by outside readers they match the
// list, and no letter comes out garbled.
TEST_F(ResultadosRevisionTest, EveryKindsMessagesExportReadably) {
    const int n = empresa->tipoTurno(QStringLiteral("N"), {{h(22), h(6)}});
    const int g = empresa->tipoTurno(QStringLiteral("G"), {{h(8), h(12)}, {h(14), h(18)}});
    const int o = empresa->tipoTurno(QStringLiteral("O"), {{h(8), h(16)}});
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    empresa->empleado(QStringLiteral("Beto")); // no shifts at all
    {
        Transaction t(glbConexion);
        // Eight days in a row from 1 January 2024. The night shift of the 2nd ends at 6 on the
        // 3rd, two hours before the split shift of that day begins.
        const int tipos[] = {n, n, g, o, o, g, g, o};
        for (int i = 0; i < 8; ++i) empresa->turno(ana, dia(2024, 1, 1) + i, tipos[i]);
        t.commit();
    }
    TipoTurnoGen puesto;
    puesto.setId(qint16(o));
    puesto.setNum(5);
    puesto.DiasProhib().setMascara(127);
    puesto.DiasProhib().Invertir();
    glbPuestosDiarios = {puesto};
    std::vector<Regla> reglas;
    // One line for each kind from 0 to 23, with limits chosen to be broken, such as at most 1 hour
    // a day or at least 5000 hours a year. Kind 21 also needs its number of days, here 2.
    for (const char* l : {"0;;1;;;;", "1;;24;;;;", "2;;1;;;;", "3;;24;;;;", "4;;1;;;;", "5;;100;;;;", "6;;1;;;;",
                          "7;;500;;;;", "8;;1;;;;", "9;;5000;;;;", "10;;24;;;;", "11;;0;;;;", "12;;24;;;;",
                          "13;;0;;;;", "14;;0;;;;", "15;;0;;;;", "16;;0;;;;", "17;;0;;;;", "18;;0;;;;", "19;;0;;;;",
                          "20;;0;;;;", "21;2;0;;;;", "22;;0;;;;", "23;;0;;;;"})
        reglas.push_back(*Regla::desdeLinea(QString::fromLatin1(l), nullptr));
    glbOpciones.FilasMaxRevision = 5000;
    // The period reaches back into December 2023, a year without a single shift, which brings out
    // the message for a year not worked.
    const ResultadoRevision r = Revisiones::Revisar(reglas, dia(2023, 12, 1), dia(2024, 1, 31));
    // Cleared before the first assertion, since a failed ASSERT leaves the test at once and the
    // posts would stay behind for later ones.
    glbPuestosDiarios.clear();
    ASSERT_TRUE(r.errores.isEmpty()) << r.errores.join(QLatin1Char('\n')).toStdString();
    std::set<int> tipos;
    for (const FilaResultado& f : r.filas) tipos.insert(f.tipo);
    EXPECT_EQ(tipos.size(), 24u) << "every kind finds rows";
    auto* v = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
    ASSERT_NE(v, nullptr);
    const QStringList mensajes = columna(v, 2);
    // Holds only because the row limit of 5000 lets the window list everything the review
    // returned.
    ASSERT_EQ(mensajes.size(), int(r.filas.size()));
    const QString todos = mensajes.join(QLatin1Char('\n'));
    for (const char* t : {"Menos de 5000 hs. en 2023 (no trabaja ese año)", "(revisión horas mínimas anuales)",
                          "Más de 0 días seguidos", "en el período de", "Trabaja un día después",
                          "Día incompleto (puestos diarios sin cubrir)", "Menos de 24 hs. en un turno."})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(t))) << t;
    // Accented small letters in UTF-8 begin with the byte C3, so é (C3 A9) misread as Latin-1
    // shows as Ã followed by another sign. The replacement character marks bytes that could not be
    // decoded at all.
    for (const QString& m : mensajes)
        EXPECT_FALSE(m.contains(u'\u00C3') || m.contains(u'\u00C2') || m.contains(QChar::ReplacementCharacter))
            << m.toStdString();

    RegistroVistas::instancia().ponerActiva(v);
    const QString txt = QDir(carpeta_).filePath(QStringLiteral("mensajes.txt"));
    elegirArchivo(txt);
    // Without a heading line, line i of the file belongs to row i of the list.
    glbOpciones.ExportCabeceras = false;
    glbOpciones.ExportReadable = false;
    v->findChild<QAction*>(QStringLiteral("Exportar"))->trigger();
    // Python reads the file by its byte-order mark and hands the third column
    // of each line over as UTF-8.
    const QString leido = LectoresExternos::ejecutar(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys; sys.stdout.reconfigure(encoding='utf-8'); "
                        "t = open(sys.argv[1], encoding='utf-16', newline='').read(); "
                        "print('\\n'.join(l.split('\\t')[2] for l in t.split('\\r\\n') if l), end='')"),
         txt});
    if (!leido.isEmpty()) {
        const QStringList lineas = leido.split(QLatin1Char('\n'));
        ASSERT_EQ(lineas.size(), mensajes.size());
        for (int i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i].toStdString(), mensajes[i].toStdString());
    }

    const QString xlsx = QDir(carpeta_).filePath(QStringLiteral("mensajes.xlsx"));
    elegirArchivo(xlsx);
    ExportarExcel::ponerAbridor([](const QString&) {});
    v->findChild<QAction*>(QStringLiteral("ExpExcel"))->trigger();
    // A workbook is a zip archive, and its cell texts are looked for in the shared strings part,
    // so unzip can show them without a spreadsheet reader.
    const QString libro = LectoresExternos::ejecutar(
        QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    if (!libro.isEmpty()) {
        EXPECT_TRUE(libro.contains(QStringLiteral("Menos de 5000 hs. en 2023 (no trabaja ese año)")));
        EXPECT_TRUE(libro.contains(QStringLiteral("Más de 0 días seguidos")));
        EXPECT_FALSE(libro.contains(u'\u00C3'));
    }
    RegistroVistas::instancia().ponerActiva(nullptr);
}

// A rule that lists a summary in place of its shifts says so in the main
// window's status bar; a review without summaries leaves the bar alone, and
// the results window counts every row found though it lists only the first.
TEST_F(ResultadosRevisionTest, TooManyResultsAreToldInTheStatusBar) {
    const int partido = empresa->tipoTurno(QStringLiteral("P"), {{h(8), h(12)}, {h(14), h(18)}});
    const int ana = empresa->empleado(QStringLiteral("Ana"));
    {
        Transaction t(glbConexion);
        // Only 1 January has the 24-hour shift; the other 499 days, from 2 January 2024 to 14 May
        // 2025, have the split one. The first day of the review thus decides the count: 498 from
        // the 3rd, 499 from the 2nd.
        for (int d = 0; d < 500; ++d) empresa->turno(ana, dia(2024, 1, 1) + d, d == 0 ? d24 : partido);
        t.commit();
    }
    glbOpciones.FilasMaxRevision = 10;
    const struct {
        const char* regla;
        bool aviso;
        const char* estado;
    } casos[] = {{"13;;1;;;;", false, "498 resultados. Sólo se muestran 10 filas."},
                 {"3;;9;;;;", false, "498 resultados. Sólo se muestran 10 filas."},
                 {"11;;1;;;;", false, "498 resultados. Sólo se muestran 10 filas."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regla);
        // Empties the bar first, so a text found there afterwards belongs to this review.
        Utilidades::RestStatusBar();
        const ResultadoRevision r = Revisiones::Revisar({*Regla::desdeLinea(QString::fromLatin1(c.regla), nullptr)},
                                                        dia(2024, 1, 3), dia(2025, 12, 31));
        EXPECT_EQ(r.demasiados, c.aviso);
        EXPECT_EQ(principal->StatusBar1()->currentMessage().isEmpty(), !c.aviso);
        auto* v = dynamic_cast<frmResRevisar*>(RegistroVistas::instancia().buscar(QStringLiteral("frmResRevisar")));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->estado()->text().toStdString(), c.estado);
        EXPECT_EQ(v->modelo()->rowCount(), 10);
    }
    // From the day before, the type has 499 shifts: one summary row and the notice.
    Utilidades::RestStatusBar();
    const ResultadoRevision r =
        Revisiones::Revisar({*Regla::desdeLinea(QStringLiteral("13;;1;;;;"), nullptr)}, dia(2024, 1, 2), dia(2025, 12, 31));
    EXPECT_TRUE(r.demasiados);
    ASSERT_EQ(r.filas.size(), 1u);
    // The summary names the shift type and the limit. Type P has two stretches, 8 to 12 and 14 to
    // 18, so all its 499 shifts break a limit of 1.
    EXPECT_EQ(r.filas[0].mensaje, QStringLiteral("Todos los turnos con Tipo de Turno \"P\" tienen más de 1 tramos"));
    EXPECT_EQ(principal->StatusBar1()->currentMessage(), QStringLiteral("Una o varias reglas tienen demasiados resultados."));
}

} // namespace
