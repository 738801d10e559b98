// The employee photo: what the loader refuses (and that it never blocks or
// reads past its limits), and the checks made when a photo is linked.

#include "employees/FotoEmpleado.h"
#include "EntornoPrueba.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using FotoEmpleado::Estado;

// Writes a one-colour picture and returns its path. The data is PNG whatever extension the name
// has, so a caller can pass a .jpg name and get PNG bytes under it. EXPECT is used because gtest's
// ASSERT macros cannot be used in a function that returns a value.
QString png(const QString& carpeta, const QString& nombre, int ancho, int alto,
            QImage::Format formato = QImage::Format_RGB32) {
    QImage img(ancho, alto, formato);
    // For a one-bit image fill() takes a colour index of 0 or 1, while a 32-bit image takes the
    // whole pixel value.
    img.fill(formato == QImage::Format_Mono ? 0 : 0xff3366aa);
    const QString ruta = QDir(carpeta).filePath(nombre);
    EXPECT_TRUE(img.save(ruta, "PNG")) << nombre.toStdString();
    return ruta;
}

// Stores raw bytes under a given name, so that extension and content can disagree. The QFile is
// closed and flushed when it goes out of scope, so the caller can read the complete file at once.
QString archivo(const QString& carpeta, const QString& nombre, const QByteArray& datos) {
    const QString ruta = QDir(carpeta).filePath(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    return ruta;
}

class Foto : public ::testing::Test {
protected:
    void SetUp() override { dir = EntornoPrueba::carpetaPrueba(); }
    QString dir;
};

TEST_F(Foto, LoaderReadsOnlyRegularFilesWithinItsLimits) {
    const QString bueno = png(dir, "bueno.png", 40, 30);
    // The other formats the chooser offers.
    QImage muestra(40, 30, QImage::Format_RGB32);
    muestra.fill(Qt::darkGreen);
    const QString jpg = QDir(dir).filePath("bueno.jpg");
    const QString bmp = QDir(dir).filePath("bueno.bmp");
    ASSERT_TRUE(muestra.save(jpg, "JPEG"));
    ASSERT_TRUE(muestra.save(bmp, "BMP"));
    const QString fifo = QDir(dir).filePath("tuberia.jpg");
    // Opening a FIFO for plain reading blocks until a writer appears, and none does here. A loader
    // that opened it without looking at the file type first would hang the test rather than fail
    // it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString carpeta = QDir(dir).filePath("carpeta.jpg");
    QDir().mkpath(carpeta);
    const QString grande = QDir(dir).filePath("grande.jpg");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is one byte over the limit and holds nothing but zeros. Expecting
        // DemasiadoGrande instead of NoEsImagen therefore shows that the size decides before the
        // content does.
        ASSERT_TRUE(f.resize(FotoEmpleado::TamanoMaximo + 1)); // sparse: no disk used
    }
    const QString texto = archivo(dir, "texto.jpg", "esto no es una imagen\n");
    // Forty bytes cover the PNG signature (8) and the whole IHDR chunk (25), then stop 7 bytes
    // into the next chunk. The format and the dimensions can still be read but the pixels cannot,
    // so a loader that trusted the header alone would give the wrong state.
    const QString truncado = archivo(dir, "truncado.png", [&] {
        QFile f(bueno);
        f.open(QIODevice::ReadOnly);
        return f.read(40);
    }());
    // A PNG whose picture would take more memory than the reader may use.
    const QString enorme = png(dir, "enorme.png", 9000, 9000, QImage::Format_Mono);
    const QString enlaceBueno = QDir(dir).filePath("enlace-bueno.png");
    const QString enlaceFifo = QDir(dir).filePath("enlace-fifo.jpg");
    // QFile::link makes symbolic links here. The table expects a link to be judged by its target:
    // the one to the picture loads, the one to the FIFO is refused.
    ASSERT_TRUE(QFile::link(bueno, enlaceBueno));
    ASSERT_TRUE(QFile::link(fifo, enlaceFifo));

    // Pairs a path with the exact state Leer must report. /dev/zero never reaches an end, so
    // reading it until end of file would not finish. DemasiadoGrande covers two different
    // excesses, bytes on disk for grande and pixels for enorme.
    const struct {
        QString ruta;
        Estado estado;
    } casos[] = {
        {QString(), Estado::SinRuta},
        {QDir(dir).filePath("no-existe.jpg"), Estado::NoEncontrada},
        {carpeta, Estado::NoEsArchivo},
        {fifo, Estado::NoEsArchivo},
        {enlaceFifo, Estado::NoEsArchivo},
        {QStringLiteral("/dev/zero"), Estado::NoEsArchivo},
        {grande, Estado::DemasiadoGrande},
        {enorme, Estado::DemasiadoGrande},
        {texto, Estado::NoEsImagen},
        {truncado, Estado::NoEsImagen},
        {bueno, Estado::Correcta},
        {enlaceBueno, Estado::Correcta},
        {jpg, Estado::Correcta},
        {bmp, Estado::Correcta},
    };
    for (const auto& c : casos) {
        const FotoEmpleado::Lectura l = FotoEmpleado::Leer(c.ruta);
        EXPECT_EQ(l.estado, c.estado) << c.ruta.toStdString();
        // The image is null exactly when the state is not Correcta, so callers may rely on either
        // test.
        EXPECT_EQ(l.imagen.isNull(), c.estado != Estado::Correcta) << c.ruta.toStdString();
        // What the card shows: the photo, or the default picture for every refusal.
        const QImage mostrada = FotoEmpleado::ParaMostrar(c.ruta);
        if (c.estado == Estado::Correcta) {
            EXPECT_EQ(l.tamanoNatural, QSize(40, 30));
            EXPECT_EQ(mostrada.size(), QSize(40, 30));
        } else {
            EXPECT_EQ(mostrada, FotoEmpleado::Predeterminada()) << c.ruta.toStdString();
        }
    }
    // Two null images compare equal, so without this check the comparisons with Predeterminada()
    // in the loop could pass with no default picture at all.
    EXPECT_FALSE(FotoEmpleado::Predeterminada().isNull());

    // Decoded for a small frame: no larger than asked, in proportion.
    for (const QString& ruta : {bueno, jpg, bmp}) {
        const FotoEmpleado::Lectura l = FotoEmpleado::Leer(ruta, QSize(20, 20));
        ASSERT_TRUE(l.correcta()) << ruta.toStdString();
        // 40 x 30 in a 20 x 20 frame is limited by the width: the factor is 20/40, which gives 20
        // x 15. tamanoNatural still reports the size before the reduction.
        EXPECT_EQ(l.imagen.size(), QSize(20, 15)) << ruta.toStdString();
        EXPECT_EQ(l.tamanoNatural, QSize(40, 30)) << ruta.toStdString();
    }
    // A frame larger than the picture does not enlarge it, and asking for a small result does not
    // lift the refusal of an enormous one.
    EXPECT_EQ(FotoEmpleado::ParaMostrar(bueno, QSize(100, 100)).size(), QSize(40, 30));
    EXPECT_EQ(FotoEmpleado::ParaMostrar(enorme, QSize(100, 100)), FotoEmpleado::Predeterminada());
}

// Three outcomes by width: linked in silence up to 1333 px, linked with a warning from 1334 to
// 3333, refused with a message from 3334. The height takes no part: the 10 x 20000 picture is
// 300000 twips tall and still links without a word.
TEST_F(Foto, LinkingTestsTheWidthOnlyStrictlyAgainstBothLimits) {
    const QString grande = QStringLiteral(
        "No es posible vincular esta imagen porque es demasiado grande. Reduzca su resolución o "
        "tamaño antes de vincularla.");
    const QString aviso = QStringLiteral(
        "Conseguiría mayor rendimiento si reduce la resolución o tamaño de esta imagen y vuelve a "
        "vincularla.");
    // 15 twips a pixel: 1333 px = 19995 twips, 1334 = 20010, 3333 = 49995, 3334 = 50010.
    const struct {
        int ancho, alto;
        QStringList mensajes;
        bool vinculada;
    } casos[] = {
        {1000, 10, {}, true},        {1333, 10, {}, true},      {1334, 10, {aviso}, true},
        {2000, 10, {aviso}, true},   {3333, 10, {aviso}, true}, {3334, 10, {grande}, false},
        {3400, 10, {grande}, false}, {10, 20000, {}, true}, // tall and narrow
    };
    for (const auto& c : casos) {
        // Clears the messages of the previous case, because textos() is compared as a whole list
        // below.
        Respuestas::instancia().limpiar();
        const QString ruta =
            png(dir, QStringLiteral("f%1x%2.png").arg(c.ancho).arg(c.alto), c.ancho, c.alto);
        // An empty optional means the link was refused. A warning alone still returns a value, so
        // the result and the messages are checked separately.
        const auto r = FotoEmpleado::Comprobar(ruta);
        EXPECT_EQ(r.has_value(), c.vinculada) << c.ancho;
        EXPECT_EQ(Respuestas::instancia().textos(), c.mensajes) << c.ancho;
        if (r) {
            EXPECT_EQ(r->ruta, ruta);
            EXPECT_EQ(r->imagen.size(), QSize(c.ancho, c.alto));
        }
    }
    for (const auto& m : Respuestas::instancia().mostrados())
        EXPECT_EQ(m.contextoAyuda, 1051);
}

TEST_F(Foto, LinkingRefusesWhatIsNoPictureAndStoresAnAbsolutePath) {
    const QString texto = archivo(dir, "texto.jpg", "no soy una imagen");
    const QString fifo = QDir(dir).filePath("tuberia.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A text file, a FIFO and a directory have different states in Leer, yet linking answers all
    // three with the same single message.
    for (const QString& ruta : {texto, fifo, dir}) {
        Respuestas::instancia().limpiar();
        EXPECT_FALSE(FotoEmpleado::Comprobar(ruta)) << ruta.toStdString();
        ASSERT_EQ(Respuestas::instancia().mostrados().size(), 1);
        const MensajeSolicitud m = Respuestas::instancia().mostrados()[0];
        EXPECT_EQ(m.texto, QStringLiteral("La imagen no es válida."));
        EXPECT_EQ(m.estilo, Msg::HelpButton);
    }

    // A path too long for RutaFoto is refused before the file is read.
    Respuestas::instancia().limpiar();
    // The file name alone has 264 characters, so the path passes 250 however short dir is. The
    // file is not created; the message must speak of the length, not of an invalid image.
    const QString larga =
        dir + QLatin1Char('/') + QString(260, QLatin1Char('a')) + QStringLiteral(".png");
    EXPECT_FALSE(FotoEmpleado::Comprobar(larga));
    EXPECT_TRUE(Respuestas::instancia().contiene(QStringLiteral("más de 250 caracteres")));

    // Cancelling the chooser: nothing, and no message.
    Respuestas::instancia().limpiar();
    EXPECT_FALSE(FotoEmpleado::Comprobar(QString()));
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());

    // A relative choice is stored with its full path.
    png(dir, "rel.png", 20, 20);
    // The working directory belongs to the whole process. It is put back before ASSERT_TRUE, which
    // would leave the test early on failure and skip the restoration.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir);
    const auto r = FotoEmpleado::Comprobar(QStringLiteral("rel.png"));
    QDir::setCurrent(antes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ruta, QDir(dir).filePath("rel.png"));
}

TEST_F(Foto, ChooserAsksForAPictureAndCancelLinksNothing) {
    // PNG data under a .jpg name: the choice is accepted, so the content decides the format and
    // not the extension.
    const QString ruta = png(dir, "elegida.jpg", 64, 48);
    QList<Dialogos::Solicitud> pedidas;
    QString respuesta = ruta;
    // Stands in for the file dialog and records what was requested. respuesta is captured by
    // reference, so clearing it later turns this same responder into a cancelled dialog.
    Dialogos::ponerRespondedor([&](const Dialogos::Solicitud& s) {
        pedidas << s;
        return respuesta.isEmpty() ? Dialogos::Respuesta::cancelada()
                                   : Dialogos::Respuesta::conRuta(respuesta);
    });
    const auto elegida = FotoEmpleado::Elegir();
    ASSERT_TRUE(elegida);
    EXPECT_EQ(elegida->ruta, ruta);
    EXPECT_EQ(elegida->imagen.size(), QSize(64, 48));
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_EQ(pedidas[0].tipo, Dialogos::Tipo::Abrir);
    EXPECT_EQ(pedidas[0].titulo, QStringLiteral("Buscar Foto"));
    // The extensions must share a single filter entry, so the user sees all the picture types
    // without switching filters.
    ASSERT_EQ(pedidas[0].filtros.size(), 1);
    for (const char* ext : {"*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.png"})
        EXPECT_TRUE(pedidas[0].filtros[0].contains(QLatin1String(ext))) << ext;

    respuesta.clear();
    EXPECT_FALSE(FotoEmpleado::Elegir());
    EXPECT_TRUE(Respuestas::instancia().mostrados().isEmpty());
}

} // namespace
