// The employee card's printout: its rows in order on a recorded page, the
// cutting of the observations, and the card printed to PDF through the print
// dispatcher, read back with pdftotext.

#include "employees/ImprimirFicha.h"
#include "DiasPrueba.h"
#include "EntornoPrueba.h"
#include "LectoresExternos.h"
#include "core/Globales.h"
#include "core/VersionPrograma.h"
#include "employees/Empleado.h"
#include "platform/DiaNumero.h"
#include "platform/Dialogos.h"
#include "printing/DestinoImpresion.h"
#include "printing/ImpresoraActual.h"
#include "printing/Imprimir.h"
#include "printing/ImprimirPreview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using ImprimirFicha::DatosFicha;

// Leaves cese and rutaFoto unset, so a test that prints this card as it stands gets "Fecha de
// cese:" with no value after it and no image. Tests about the photo add the path themselves.
DatosFicha ana() {
    DatosFicha e;
    e.apodo = QStringLiteral("Ana");
    e.nombre = QStringLiteral("Ana María");
    e.apellidos = QStringLiteral("Ruiz Peña");
    e.calle = QStringLiteral("C/ Mayor 3");
    e.ciudad = QStringLiteral("Soria");
    e.dp = QStringLiteral("42001");
    e.pais = QStringLiteral("España");
    e.tfno1 = QStringLiteral("975 000 111");
    e.tfno2 = QStringLiteral("600 000 222");
    e.email = QStringLiteral("ana@example.com");
    e.fechaNac = dia(1980, 6, 15);
    e.fechaAntig = dia(2014, 5, 10);
    e.dpto = QStringLiteral("Cocina");
    e.numSegSocial = QStringLiteral("42/12345678/90");
    e.tipoContrato = QStringLiteral("Indefinido");
    e.observaciones = QStringLiteral("Prefiere turnos de mañana.");
    return e;
}

// The printout reads global state (options, company name, foot note) besides the card, so the
// fixture sets all three before each test. dir is the folder where the tests keep their pictures
// and PDFs.
class Ficha : public ::testing::Test {
protected:
    void SetUp() override {
        // The positions expected below are worked out with a row gap of 90. A gap left over from
        // the test that tries 30 and 210 would shift them.
        glbOpciones = TipoOpciones{};
        glbNombreEmpresa = QStringLiteral("Hostal Prueba");
        // A note adds two texts to the page, "Nota: " and the note itself. Tests that expect the
        // version right after the last row need it empty.
        Imprimir::glbNotaPie().clear();
        dir = EntornoPrueba::carpetaPrueba();
    }
    void TearDown() override { Imprimir::glbNotaPie().clear(); }
    // The recorded page of a printout (offsets 0 unless conMargenes).
    static PaginaGrabada imprimir(const DatosFicha& e, bool conMargenes = false) {
        DestinoPaginas d(GeometriaImpresora::A4(false), conMargenes);
        d.setFontName(QStringLiteral("Microsoft Sans Serif"));
        ImprimirFicha::ImprimeMe(d, e);
        // ImprimeMe has to close the document itself. These EXPECT checks do not stop the helper,
        // so with no page it goes on and returns an empty one, because front() on an empty vector
        // is undefined.
        EXPECT_TRUE(d.terminado());
        auto paginas = d.tomarPaginas();
        EXPECT_EQ(paginas.size(), 1u);
        return paginas.empty() ? PaginaGrabada{} : paginas.front();
    }
    // Keeps the order of recording and drops lines and images, so the entry after a label is
    // whatever text was printed next: its value, or the next label when it has none.
    static QStringList textos(const PaginaGrabada& p) {
        QStringList r;
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto) r << t.texto;
        return r;
    }
    // Finds the first text that matches exactly: "Ana" is the nickname's value and not "Ana
    // María". The pointer goes into p, so callers keep the page in a named variable; calling this
    // on a temporary page would leave it dangling.
    static const Trazo* texto(const PaginaGrabada& p, const QString& s) {
        for (const Trazo& t : p)
            if (t.tipo == Trazo::Texto && t.texto == s) return &t;
        return nullptr;
    }
    QString dir;
};

TEST_F(Ficha, PagePrintsNameHeadingsAndRowsInOrderWithValuesBesideTheirLabels) {
    Imprimir::glbNotaPie() = QStringLiteral("Nota de la ficha");
    const PaginaGrabada p = imprimir(ana());
    const QString version = QStringLiteral("Kavrelo ") + VersionPrograma::texto();
    // The whole page is compared as one list, so an extra, missing or swapped text fails. The
    // address is one text made of four fields: street, " - ", postal code, a blank, town, " - ",
    // country.
    const QStringList esperados{
        "Ana María Ruiz Peña",
        "Datos personales",
        "Nombre corto:",
        "Ana",
        "Nombre:",
        "Ana María",
        "Apellidos:",
        "Ruiz Peña",
        "Domicilio:",
        "C/ Mayor 3 - 42001 Soria - España",
        "Teléfono:",
        "975 000 111",
        "Teléfono 2:",
        "600 000 222",
        "Email:",
        "ana@example.com",
        "Fecha de nacimiento:",
        "15/06/1980",
        "Datos laborales",
        "Empresa:",
        "Hostal Prueba",
        "Departamento asignado:",
        "Cocina",
        "Fecha de antigüedad:",
        "10/05/2014",
        "Fecha de cese:",
        "Num Seg Soc:",
        "42/12345678/90",
        "Tipo de contrato:",
        "Indefinido",
        "Observaciones",
        "Prefiere turnos de mañana.",
        "Nota: ",
        "Nota de la ficha",
        version,
    };
    EXPECT_EQ(textos(p), esperados);

    // Labels at 1200, values at 4200 on their label's line, rows IL apart
    // below the line before; the name, the rule and the first y.
    const Trazo* nombre = texto(p, "Ana María Ruiz Peña");
    // The pointer is dereferenced from here on, so a missing heading must stop the test instead of
    // crashing it.
    ASSERT_TRUE(nombre);
    EXPECT_EQ(nombre->rect.topLeft(), QPointF(1200, 600));
    EXPECT_TRUE(nombre->fuente.bold());
    const auto linea =
        std::find_if(p.begin(), p.end(), [](const Trazo& t) { return t.tipo == Trazo::Linea; });
    ASSERT_NE(linea, p.end());
    EXPECT_EQ(linea->rect.topLeft(), QPointF(1200, nombre->rect.bottom()));
    // The rule ends 1200 short of the page width, the same distance as on the left. That leaves
    // ScaleWidth - 2400 between the margins, the width the observations are cut to.
    EXPECT_EQ(linea->rect.right(), GeometriaImpresora::A4(false).ScaleWidth - 1200);
    const Trazo* titulo = texto(p, "Datos personales");
    // One gap below the name and three more before the heading, 4 x 90 = 360 under the name's
    // bottom. With a photo the last three gaps are counted from the photo's bottom instead.
    EXPECT_DOUBLE_EQ(titulo->rect.top(), nombre->rect.bottom() + 90 + 3 * 90); // no photo
    EXPECT_TRUE(titulo->fuente.bold());
    const Trazo* apodo = texto(p, "Nombre corto:");
    EXPECT_DOUBLE_EQ(apodo->rect.top(), titulo->rect.bottom() + 90);
    // The four values reach the page in different ways: plain text from both blocks, a date that
    // has to be formatted, and the company name, which comes from the global and not from the
    // card.
    for (const char* par : {"Ana", "Cocina", "15/06/1980", "Hostal Prueba"}) {
        const Trazo* v = texto(p, par);
        ASSERT_TRUE(v) << par;
        EXPECT_EQ(v->rect.left(), 4200) << par;
        EXPECT_FALSE(v->fuente.bold()) << par;
    }
    EXPECT_EQ(texto(p, "Ana")->rect.top(), apodo->rect.top());
    EXPECT_EQ(texto(p, "Tipo de contrato:")->rect.left(), 1200);
    EXPECT_TRUE(
        std::none_of(p.begin(), p.end(), [](const Trazo& t) { return t.tipo == Trazo::Imagen; }));
}

TEST_F(Ficha, NullFieldsPrintTheirLabelAloneAndEmptyOnesTheirBlocks) {
    DatosFicha e;
    e.apodo = std::nullopt;
    e.nombre = QStringLiteral("Luis");
    e.tfno2 = QString();         // empty: no row at all
    e.observaciones = QString(); // empty, not Null: heading and one empty line
    const QStringList t = textos(imprimir(e));
    // indexOf gives -1 for a missing label, and t[i + 1] would then quietly read the first text of
    // the page. The ASSERT on the next line rules that out.
    const int i = t.indexOf("Nombre corto:");
    ASSERT_GE(i, 0);
    EXPECT_EQ(t[i + 1], "Nombre:"); // Null nickname: the label alone
    EXPECT_FALSE(t.contains("Teléfono 2:"));
    // The first phone is unset and prints its label alone, while the empty second one prints
    // nothing. A "Teléfono 2:" label left behind would stand between these two.
    EXPECT_EQ(t[t.indexOf("Teléfono:") + 1], "Email:");
    // With street, postal code, town and country unset, the " - " separators go too. What remains
    // is the one blank that stands between postal code and town.
    EXPECT_EQ(t[t.indexOf("Domicilio:") + 1], " ");      // the address is always printed
    // With the heading at index i, the version at i + 1 is the last entry, so i + 2 equals the
    // size. The empty line therefore records no text of its own.
    EXPECT_EQ(t.indexOf("Observaciones") + 2, t.size()); // its one line is empty; then the footer

    // A line break typed in the observations starts a new line under the first.
    e.observaciones = QStringLiteral("Primera línea\nSegunda línea");
    const PaginaGrabada conSalto = imprimir(e);
    const Trazo* primera = texto(conSalto, "Primera línea");
    const Trazo* segunda = texto(conSalto, "Segunda línea");
    ASSERT_TRUE(primera && segunda);
    // Lines of the observations touch: the second starts exactly at the bottom of the first,
    // without the row gap that separates the labelled rows.
    EXPECT_EQ(segunda->rect.topLeft(), QPointF(1200, primera->rect.bottom()));

    // Null observations drop the whole block, heading included. As the contract type is unset too,
    // the version follows its label directly.
    e.observaciones = std::nullopt;
    e.tfno2 = std::nullopt;
    const QStringList sin = textos(imprimir(e));
    EXPECT_FALSE(sin.contains("Observaciones"));
    EXPECT_EQ(sin[sin.indexOf("Tipo de contrato:") + 1],
              QStringLiteral("Kavrelo ") + VersionPrograma::texto());
}

TEST_F(Ficha, PhotoIsDrawnBelowTheRuleOnlyWhenItReadsAsAPicture) {
    // The sides differ on purpose: the recorded picture must keep its 50 x 60 pixels while the
    // place reserved for it is a square.
    QImage img(50, 60, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString ruta = QDir(dir).filePath("ana.png");
    ASSERT_TRUE(img.save(ruta));
    DatosFicha e = ana();
    e.rutaFoto = ruta;
    const PaginaGrabada con = imprimir(e);
    const auto foto = std::find_if(con.begin(), con.end(),
                                   [](const Trazo& t) { return t.tipo == Trazo::Imagen; });
    ASSERT_NE(foto, con.end());
    const Trazo* nombre = texto(con, "Ana María Ruiz Peña");
    // The photo starts one gap under the name and takes an 1800 x 1800 square whatever the
    // picture's proportions are, so the rows below do not depend on the photo's shape.
    EXPECT_EQ(foto->rect, QRectF(1200, nombre->rect.bottom() + 90, 1800, 1800));
    EXPECT_EQ(foto->imagen.size(), QSize(50, 60));
    EXPECT_DOUBLE_EQ(texto(con, "Datos personales")->rect.top(), foto->rect.bottom() + 3 * 90);

    // A large photo is kept at the size the paper shows, not its own.
    QImage grande(2400, 1800, QImage::Format_RGB32);
    grande.fill(Qt::green);
    e.rutaFoto = QDir(dir).filePath("grande.png");
    ASSERT_TRUE(grande.save(e.rutaFoto));
    const PaginaGrabada conGrande = imprimir(e);
    const auto fotoGrande = std::find_if(conGrande.begin(), conGrande.end(),
                                         [](const Trazo& t) { return t.tipo == Trazo::Imagen; });
    ASSERT_NE(fotoGrande, conGrande.end());
    // 2400 x 1800 is reduced by 4 to fit within 600 pixels a side, which gives 600 x 450 with its
    // proportions kept. The 50 x 60 picture above is already smaller and is not enlarged.
    EXPECT_EQ(fotoGrande->imagen.size(), QSize(600, 450));
    EXPECT_EQ(fotoGrande->rect.size(), QSizeF(1800, 1800));

    // One path names a file that was never created, the other a folder. The folder exists, so
    // testing only for existence would let it through; both must give the layout without a photo.
    for (const QString& mala : {QDir(dir).filePath("borrada.png"), dir}) {
        e.rutaFoto = mala;
        const PaginaGrabada sin = imprimir(e);
        EXPECT_TRUE(std::none_of(sin.begin(), sin.end(),
                                 [](const Trazo& t) { return t.tipo == Trazo::Imagen; }));
        // nombre still points into the page with the photo. The name is printed before the photo
        // and at the same place, so its bottom serves for this page too: 4 x 90 below it, as on a
        // card without a path.
        EXPECT_DOUBLE_EQ(texto(sin, "Datos personales")->rect.top(),
                         nombre->rect.bottom() + 4 * 90);
    }
}

TEST_F(Ficha, RowGapFollowsTheOptionAndThePreviewPageMatchesThePaper) {
    DatosFicha e = ana();
    // Holds the top of the last label from the round before. It must grow with each larger gap,
    // which shows that the gap adds up down the card and is not applied to one pair of rows only.
    double anterior = 0;
    for (int il : {30, 90, 210}) {
        glbOpciones.InterLinea = il;
        const PaginaGrabada p = imprimir(e);
        const double a = texto(p, "Nombre:")->rect.top() - texto(p, "Nombre corto:")->rect.bottom();
        EXPECT_DOUBLE_EQ(a, il);
        // The name is placed from the top of the page, so the gap must not move it.
        EXPECT_EQ(texto(p, "Ana María Ruiz Peña")->rect.topLeft(), QPointF(1200, 600));
        EXPECT_GT(texto(p, "Tipo de contrato:")->rect.top(), anterior);
        anterior = texto(p, "Tipo de contrato:")->rect.top();
    }
    // A preview page holds the whole sheet: the card moves down by the top
    // margin; its horizontal places stand as they are.
    glbOpciones.InterLinea = 90;
    const GeometriaImpresora g = GeometriaImpresora::A4(false);
    const PaginaGrabada papel = imprimir(e, false);
    const PaginaGrabada vista = imprimir(e, true);
    // Both pages must hold the same number of traces, because the loop pairs them by index.
    ASSERT_EQ(papel.size(), vista.size());
    // Compares only the traces that start at the label or value column; whatever is placed
    // elsewhere is left out. translated(0, MargenY) keeps left edge, width and height and moves
    // the top by the margin alone.
    for (size_t i = 0; i < papel.size(); ++i)
        if (papel[i].rect.left() == 1200 || papel[i].rect.left() == 4200) {
            EXPECT_EQ(vista[i].rect, papel[i].rect.translated(0, g.MargenY)) << i;
        }
}

TEST_F(Ficha, ObservationsAreCutAfterTheLastBlankThatFits) {
    DestinoPaginas d(GeometriaImpresora::A4(false), false);
    d.setFontName(QStringLiteral("Microsoft Sans Serif"));
    // The page width less 1200 on each side. DivideRenglones is given only the target and the
    // text, so the test has to work out the same width by itself.
    const double ancho = d.impresora().ScaleWidth - 2400;
    const QString palabras = QStringLiteral(
        "Trabaja los fines de semana alternos y cubre las vacaciones de verano del turno de noche "
        "cuando hace falta; avisar con una semana de antelación para cambios de horario.");
    // Three hundred letters without a blank are wider than a line, so this text can only be
    // divided inside the word.
    const QString seguido = QString(300, QLatin1Char('x'));
    const struct {
        const char* nombre;
        QString texto;
    } casos[] = {
        {"short", QStringLiteral("Sin observaciones")},
        {"words", palabras + QLatin1Char(' ') + palabras},
        {"one long word", seguido},
        {"long word inside words", QStringLiteral("antes ") + seguido + QStringLiteral(" después")},
        {"last line one character", palabras + QStringLiteral(" ") + seguido.left(1)},
    };
    for (const auto& c : casos) {
        const QStringList lineas = ImprimirFicha::DivideRenglones(d, c.texto);
        // Joining without a separator must give back the text. A blank at a cut stays at the end
        // of its line; it is neither dropped nor carried to the next line.
        EXPECT_EQ(lineas.join(QString()), c.texto) << c.nombre;
        // Position in the text just after the lines seen so far. Adding up their sizes works
        // because the lines together are exactly the text.
        qsizetype inicio = 0;
        for (int i = 0; i < lineas.size(); ++i) {
            ASSERT_FALSE(lineas[i].isEmpty()) << c.nombre;
            // The trailing blank counts towards the width, so a word fits only if its blank fits
            // with it.
            EXPECT_LE(d.TextWidth(lineas[i]), ancho) << c.nombre << " " << i;
            inicio += lineas[i].size();
            if (i + 1 == lineas.size()) break;
            // Greedy: the whole next word (after a blank) or the next
            // character (in a cut word) would not have fitted.
            const QString resto = c.texto.mid(inicio);
            const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
            // What the line would have had to take next. In the case with "antes ", the rest
            // begins with 300 letters and a blank, so blanco is 300 and mas holds 301 characters.
            // They do not fit, and "antes " stays alone on its line.
            const QString mas = !lineas[i].endsWith(QLatin1Char(' ')) ? resto.left(1)
                                : blanco >= 0                         ? resto.left(blanco + 1)
                                                                      : resto;
            EXPECT_GT(d.TextWidth(lineas[i] + mas), ancho) << c.nombre << " " << i;
            // A line with a blank inside must end in one: a word is cut only when it begins the
            // line, never after other words. The last line is exempt, as the loop has already
            // ended there.
            if (lineas[i].contains(QLatin1Char(' '))) {
                EXPECT_TRUE(lineas[i].endsWith(QLatin1Char(' '))) << c.nombre << " " << i;
            }
        }
    }
    // Empty text gives one empty line and not an empty list, which is why a card with empty
    // observations still prints their block.
    EXPECT_EQ(ImprimirFicha::DivideRenglones(d, QString()), QStringList{QString()});
    EXPECT_EQ(ImprimirFicha::DivideRenglones(d, "Sin observaciones"),
              QStringList{"Sin observaciones"});
    EXPECT_GT(ImprimirFicha::DivideRenglones(d, seguido).size(), 1);

    // A character wider than the line still makes a line of its own.
    d.setFontSize(2000);
    // At this size not even the blank fits. Each cut still takes at least one character, so the
    // division moves on and ends, here with four lines of one character.
    EXPECT_EQ(ImprimirFicha::DivideRenglones(d, "WW W"), (QStringList{"W", "W", " ", "W"}));
}

TEST_F(Ficha, PrintedToPdfThroughTheDispatcherAndReadBack) {
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    ImpresoraActual::setOrientation(1);
    ImpresoraActual::setZoom(0);
    Imprimir::glbNotaPie() = QStringLiteral("Revisar en enero");
    const QString ruta = QDir(dir).filePath("ficha.pdf");
    // Answers the request for a file name with ruta, so the PDF is written without anybody at the
    // screen.
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });

    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::blue);
    DatosFicha e = ana();
    e.rutaFoto = QDir(dir).filePath("ana.png");
    ASSERT_TRUE(img.save(e.rutaFoto));
    // Forty dashes, each replaced by "Palabra ", give 320 characters after the opening sentence.
    // That is enough to need more than one line, and the words can be counted afterwards.
    e.observaciones = QStringLiteral("Turno de mañana. ") +
                      QString(40, QLatin1Char('-')).replace("-", "Palabra ");
    // The card is obtained through a function that may return no employee, so the same printable
    // serves for the preview and for the paper.
    FichaImprimible ficha([&]() -> std::optional<DatosFicha> { return e; });
    // In the preview: one page, and no file.
    int paginasVista = 0;
    // Takes the place of the preview window and notes how many pages it was given. With false as
    // its answer the call ends as Vista and no file is written.
    Imprimir::ponerRespondedorVista([&](const std::vector<PaginaGrabada>& p) {
        paginasVista = int(p.size());
        return false;
    });
    EXPECT_EQ(Imprimir::ImprimirPreview(true, ficha), Imprimir::Resultado::Vista);
    Imprimir::ponerRespondedorVista({});
    EXPECT_EQ(paginasVista, 1);
    EXPECT_FALSE(QFile::exists(ruta));

    // With false as first argument the dispatcher goes straight to the printer, and the result
    // changes from Vista to Impreso.
    EXPECT_EQ(Imprimir::ImprimirPreview(false, ficha), Imprimir::Resultado::Impreso);
    ASSERT_TRUE(QFile::exists(ruta));

    // No output is taken to mean that the tool is not installed. The test is then skipped from
    // here on, after the checks on the results and on the file itself have already run.
    const QString info = LectoresExternos::ejecutar(QStringLiteral("pdfinfo"), {ruta});
    if (info.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString texto = LectoresExternos::textoPdf(ruta);
    QStringList lineas;
    // Labels and values stand in separate columns, so the reader may put several blanks between
    // them. simplified() reduces each run to one, which gives "Nombre corto: Ana" as a single
    // line.
    for (const QString& l : texto.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty()) lineas << l.simplified();
    const QStringList esperadas{
        "Ana María Ruiz Peña",
        "Datos personales",
        "Nombre corto: Ana",
        "Nombre: Ana María",
        "Apellidos: Ruiz Peña",
        "Domicilio: C/ Mayor 3 - 42001 Soria - España",
        "Teléfono: 975 000 111",
        "Teléfono 2: 600 000 222",
        "Email: ana@example.com",
        "Fecha de nacimiento: 15/06/1980",
        "Datos laborales",
        "Empresa: Hostal Prueba",
        "Departamento asignado: Cocina",
        "Fecha de antigüedad: 10/05/2014",
        "Fecha de cese:",
        "Num Seg Soc: 42/12345678/90",
        "Tipo de contrato: Indefinido",
        "Observaciones",
    };
    // Leaves at least three lines after the expected ones, so that resto[0] and resto[resto.size()
    // - 2] below exist.
    ASSERT_GE(lineas.size(), esperadas.size() + 3) << texto.toStdString();
    EXPECT_EQ(lineas.mid(0, esperadas.size()), esperadas) << texto.toStdString();
    // The observations over more than one line, then the note and the footer.
    const QStringList resto = lineas.mid(esperadas.size());
    EXPECT_TRUE(resto[0].startsWith("Turno de mañana. Palabra"));
    // The lines are joined with a blank, so a word cut across two lines would read "Pala bra" and
    // lower the count. Forty means that cuts fell only between words.
    EXPECT_EQ(resto.join(' ').count("Palabra"), 40);
    // At least two lines of observations, then the note and the version.
    EXPECT_GE(resto.size(), 4);
    EXPECT_EQ(resto[resto.size() - 2], "Nota: Revisar en enero");
    EXPECT_EQ(resto.last(), QStringLiteral("Kavrelo ") + VersionPrograma::texto());

    const QString imagenes = LectoresExternos::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
    if (!imagenes.isEmpty()) {
        // pdfimages lists one image per row, with the page number in the first column. The pattern
        // is tied to the start of a row, so it counts the images on page 1: the photo, once.
        EXPECT_EQ(imagenes.count(QRegularExpression(QStringLiteral("\\n\\s+1\\s"))), 1)
            << imagenes.toStdString();
    }
    Dialogos::ponerRespondedor({});
}

TEST_F(Ficha, NoEmployeeFailsBeforeAnythingIsPrinted) {
    ImpresoraActual::Elegir(ImpresoraActual::NombrePdf());
    const QString ruta = QDir(dir).filePath("nada.pdf");
    // A file name is ready, so the missing file cannot be put down to a cancelled dialog.
    Dialogos::ponerRespondedor(
        [&](const Dialogos::Solicitud&) { return Dialogos::Respuesta::conRuta(ruta); });
    FichaImprimible ficha([]() -> std::optional<DatosFicha> { return std::nullopt; });
    EXPECT_EQ(Imprimir::ImprimirPreview(false, ficha), Imprimir::Resultado::Fallo);
    EXPECT_FALSE(QFile::exists(ruta));

    DestinoPaginas d(GeometriaImpresora::A4(false), false);
    // Called without the dispatcher, the same failure comes out as an error with its number, where
    // the dispatcher answers Fallo. The empty page shows that it is raised before the first text
    // is drawn.
    EXPECT_EQ(numeroDeError([&] { ficha.imprimir(d); }), 94);
    EXPECT_TRUE(d.paginaActual().empty());
    Dialogos::ponerRespondedor({});
}

TEST_F(Ficha, AnEmployeeRowGivesTheCardsFieldsWithMissingValuesAsNull) {
    // Only six values are filled in. The checks below cover both the ones that are copied and the
    // ones that are absent from the row.
    Empleado fila;
    fila.valores[kvApodo] = QStringLiteral("Ana");
    fila.valores[kvNombre] = QStringLiteral("Ana María");
    fila.valores[kvCiudad] = QStringLiteral("Soria");
    fila.valores[kvFechaAntig] = dia(2014, 5, 10);
    fila.valores[kvObservaciones] = QStringLiteral("Nota");
    fila.valores[kvRutaFoto] = QStringLiteral("/fotos/ana.jpg");
    const DatosFicha e = ImprimirFicha::DatosDe(fila); // a row not yet written (id 0) prints too
    EXPECT_EQ(e.apodo, QStringLiteral("Ana"));
    EXPECT_EQ(e.ciudad, QStringLiteral("Soria"));
    EXPECT_EQ(e.fechaAntig, dia(2014, 5, 10));
    EXPECT_EQ(e.observaciones, QStringLiteral("Nota"));
    EXPECT_EQ(e.rutaFoto, QStringLiteral("/fotos/ana.jpg"));
    // A missing value must arrive as nullopt and not as an empty text. The card treats the two
    // differently: null observations drop their block, empty ones keep it.
    EXPECT_EQ(e.apellidos, std::nullopt);
    EXPECT_EQ(e.fechaNac, std::nullopt);
    EXPECT_EQ(e.cese, std::nullopt);
    EXPECT_EQ(e.tfno2, std::nullopt);
    const QStringList t = textos(imprimir(e));
    // Without a surname the heading is the first name alone, with no blank after it.
    EXPECT_EQ(t[0], "Ana María");
    // With only the town known, the blank that follows the postal code stays in front of it, while
    // both " - " separators disappear.
    EXPECT_EQ(t[t.indexOf("Domicilio:") + 1], " Soria");
    EXPECT_EQ(t[t.indexOf("Apellidos:") + 1], "Domicilio:");
    EXPECT_EQ(t[t.indexOf("Fecha de antigüedad:") + 1], "10/05/2014");
}

} // namespace
