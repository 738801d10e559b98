/*
 * Reads an employee's picture file into memory under size limits, decodes it, and checks a picture
 * before it is linked. Both ways in go through leerBytes, which gives the bytes or a reason for
 * failing, and then Lector, which looks at the size in the header before it decodes. Leer and
 * ParaMostrar show no messages and hand back a state or the default picture, while Comprobar and
 * Elegir tell the user what was wrong.
 */
#include "employees/FotoEmpleado.h"

#include "core/ManejoFicherosDialogos.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FotoEmpleado {
namespace {

constexpr int kAyudaFoto = 1051;

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Copying is barred because two copies would close the same descriptor number twice, and the
    // second close could hit a file opened in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The bytes of the file at the path, when it is a regular file within the
// size limit. The type is tested before the file is opened (a FIFO or a device
// is never opened) and again on the open descriptor, so a file swapped for
// something else in between is refused too.
std::optional<QByteArray> leerBytes(const QString& ruta, Estado& estado) {
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat st {};
    if (::stat(nombre.constData(), &st) != 0) {
        estado = Estado::NoEncontrada;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        estado = Estado::NoEsArchivo;
        return std::nullopt;
    }
    if (st.st_size > TamanoMaximo) {
        estado = Estado::DemasiadoGrande;
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from hanging if the path has become a FIFO since the stat,
    // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    const Descriptor f(::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (f.fd() < 0) {
        estado = Estado::NoEncontrada;
        return std::nullopt;
    }
    if (::fstat(f.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
        estado = Estado::NoEsArchivo;
        return std::nullopt;
    }
    // Read to the limit and one byte more, whatever size the file claims.
    QByteArray datos;
    // A 1000-byte file gets a buffer of 1001, so the first read can take it whole and the next one
    // returns 0 without growing it. If the file has grown, the buffer doubles to 2002 and so on,
    // up to TamanoMaximo + 1; filling that last byte proves the file is over the limit.
    datos.resize(qsizetype(std::min<qint64>(st.st_size, TamanoMaximo)) + 1);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == datos.size()) {
            if (leidos > TamanoMaximo) break;
            datos.resize(std::min<qsizetype>(datos.size() * 2, TamanoMaximo + 1));
        }
        const ssize_t n = ::read(f.fd(), datos.data() + leidos, size_t(datos.size() - leidos));
        if (n < 0) {
            // A signal interrupted the read before any byte came, so it is tried again rather than
            // reported.
            if (errno == EINTR) continue;
            estado = Estado::NoEncontrada;
            return std::nullopt;
        }
        if (n == 0) break;
        leidos += n;
    }
    if (leidos > TamanoMaximo) {
        estado = Estado::DemasiadoGrande;
        return std::nullopt;
    }
    datos.truncate(leidos);
    return datos;
}

// A reader over the bytes, with the memory limit set.
struct Lector {
    // The order of these members matters: buffer points at datos and reader uses buffer, so datos
    // must be built first and destroyed last.
    QByteArray datos;
    QBuffer buffer;
    QImageReader reader;
    explicit Lector(QByteArray bytes) : datos(std::move(bytes)), buffer(&datos) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAllocationLimit(LimiteMemoriaMB);
        reader.setAutoTransform(true);
    }
    // The size in the file's header (invalid when it cannot tell).
    QSize tamano() { return reader.canRead() ? reader.size() : QSize(); }
    // Counts four bytes a pixel, in 64 bits because the product can overflow an int. The limit of
    // 128 MB is 33554432 pixels: 8192 x 4096 is exactly that and passes, 8192 x 4097 does not. An
    // invalid size gives false, which leaves the check to the reader's allocation limit.
    bool excedeMemoria(const QSize& s) const {
        return s.isValid() &&
               qint64(s.width()) * s.height() * 4 > qint64(LimiteMemoriaMB) * 1024 * 1024;
    }
    Lectura decodificar(const QSize& maximo = {}) {
        Lectura l;
        if (!reader.canRead()) {
            l.estado = Estado::NoEsImagen;
            return l;
        }
        const QSize natural = reader.size();
        if (excedeMemoria(natural)) {
            l.estado = Estado::DemasiadoGrande;
            return l;
        }
        const bool reducir =
            maximo.isValid() && natural.isValid() &&
            (natural.width() > maximo.width() || natural.height() > maximo.height());
        // A picture of a colour table (a 1-bit or 8-bit palette) loses its
        // table when the reader scales it: it is read whole (a byte or a bit a
        // pixel) and scaled afterwards.
        const QImage::Format formato = reader.imageFormat();
        const bool conPaleta = formato == QImage::Format_Mono || formato == QImage::Format_MonoLSB ||
                               formato == QImage::Format_Indexed8;
        // For a picture of 4000 x 3000 and a maximum of 200 x 200, destino is 200 x 150. It is
        // used only when reducir is true, so a small picture is not enlarged.
        const QSize destino = natural.isValid() ? natural.scaled(maximo, Qt::KeepAspectRatio) : QSize();
        if (reducir && !conPaleta) reader.setScaledSize(destino);
        QImage imagen;
        if (!reader.read(&imagen) || imagen.isNull()) {
            l.estado = Estado::NoEsImagen;
            return l;
        }
        // Smooth scaling keeps a 1-bit picture 1-bit, dithered to black and
        // white: whoever shows it gets it in full colour.
        if (conPaleta)
            imagen = imagen.convertToFormat(imagen.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
        if (reducir && conPaleta)
            imagen = imagen.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        l.estado = Estado::Correcta;
        l.tamanoNatural = reducir ? natural : imagen.size();
        l.imagen = std::move(imagen);
        return l;
    }
};

// Draws on a 240 x 240 canvas: the head is an ellipse from y 42 to 142, and the shoulders rise
// from the bottom edge to y 148, which leaves 6 pixels between them.
QImage dibujarPredeterminada() {
    QImage img(240, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(236, 239, 243));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 168, 180));
    p.drawEllipse(QPointF(120, 92), 46, 50);
    QPainterPath hombros;
    hombros.moveTo(30, 240);
    hombros.cubicTo(30, 170, 70, 148, 120, 148);
    hombros.cubicTo(170, 148, 210, 170, 210, 240);
    hombros.closeSubpath();
    p.drawPath(hombros);
    return img;
}

void avisoNoValida(const QString& ruta) {
    glbErrores.ManejoError(
        KvError(481, QStringLiteral("Kavrelo"), QStringLiteral("Imagen no válida: ") + ruta));
    MsgBox(QStringLiteral("La imagen no es válida."), Msg::HelpButton, {}, kAyudaFoto);
}

void avisoGrande() {
    MsgBox(
        QStringLiteral("No es posible vincular esta imagen porque es demasiado grande. Reduzca su "
                       "resolución o tamaño antes de vincularla."),
        Msg::Information | Msg::HelpButton, {}, kAyudaFoto);
}

} // namespace

Lectura Leer(const QString& ruta, const QSize& maximo) {
    Lectura l;
    if (ruta.isEmpty()) return l;
    auto bytes = leerBytes(ruta, l.estado);
    if (!bytes) return l;
    Lector lector(std::move(*bytes));
    return lector.decodificar(maximo);
}

QImage ParaMostrar(const QString& ruta, const QSize& maximo) {
    Lectura l = Leer(ruta, maximo);
    return l.correcta() ? std::move(l.imagen) : Predeterminada();
}

const QImage& Predeterminada() {
    // Drawn on the first call and kept until the program ends; callers get a reference to the same
    // picture.
    static const QImage imagen = dibujarPredeterminada();
    return imagen;
}

std::optional<FotoElegida> Comprobar(const QString& rutaElegida) {
    ErrorScope pila("frmDetallesEmpleados \\ ImgFoto_DblClick");
    if (rutaElegida.isEmpty()) return std::nullopt;
    // The absolute path is both what is measured against the limit and what is returned for
    // linking, so the link does not depend on the working directory.
    const QString ruta = QFileInfo(rutaElegida).absoluteFilePath();
    if (ruta.size() > LargoMaximoRuta) {
        MsgBox(QStringLiteral(
                   "No es posible vincular esta imagen porque su ruta tiene más de %1 "
                   "caracteres. Muévala a una carpeta de nombre más corto antes de vincularla.")
                   .arg(LargoMaximoRuta),
               Msg::Information | Msg::HelpButton, {}, kAyudaFoto);
        return std::nullopt;
    }
    Estado estado = Estado::SinRuta;
    auto bytes = leerBytes(ruta, estado);
    if (!bytes) {
        if (estado == Estado::DemasiadoGrande)
            avisoGrande();
        else
            avisoNoValida(ruta);
        return std::nullopt;
    }
    Lector lector(std::move(*bytes));
    // Only the header is needed for this, so a picture that is too wide is refused before its
    // pixels are decoded.
    const QSize tamano = lector.tamano();
    if (!tamano.isValid()) {
        avisoNoValida(ruta);
        return std::nullopt;
    }
    // At 15 twips a pixel, 3333 pixels give 49995 and pass, while 3334 give 50010 and are refused.
    // The advice starts at 1334 pixels, which give 20010.
    const qint64 ancho = qint64(tamano.width()) * TwipsPorPixel;
    if (ancho > AnchoMaximo || lector.excedeMemoria(tamano)) {
        avisoGrande();
        return std::nullopt;
    }
    if (ancho > AnchoAviso)
        MsgBox(
            QStringLiteral("Conseguiría mayor rendimiento si reduce la resolución o tamaño de esta "
                           "imagen y vuelve a vincularla."),
            Msg::Information | Msg::HelpButton, {}, kAyudaFoto);
    // No maximum is given, so the picture comes back at full size. A header that passed the checks
    // above does not prove that the pixels can be decoded, hence the second look at the state.
    Lectura l = lector.decodificar();
    if (!l.correcta()) {
        if (l.estado == Estado::DemasiadoGrande)
            avisoGrande();
        else
            avisoNoValida(ruta);
        return std::nullopt;
    }
    return FotoElegida{ruta, std::move(l.imagen)};
}

std::optional<FotoElegida> Elegir() {
    const QString ruta = ManejoFicheros::DialogoArchivo(
        false, QStringLiteral("Buscar Foto"), QStringLiteral("Imágenes"),
        QStringLiteral("*.jpg;*.bmp;*.gif;*.jpeg;*.png"));
    return Comprobar(ruta);
}

} // namespace FotoEmpleado
