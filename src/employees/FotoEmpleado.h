#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The employee's photo. Only the path of the picture file is kept with the
// employee (RutaFoto): the full path as the file chooser returned it, or the
// empty text for no photo. That path comes from the company file, which may
// come from elsewhere, so a photo is read only from a regular file (a symbolic
// link counts when it ends at one) no larger than TamanoMaximo, and decoded
// with the image reader's allocation limit; anything else shows the default
// picture.
namespace FotoEmpleado {

// Largest photo file read, in bytes.
constexpr qint64 TamanoMaximo = 32LL * 1024 * 1024;
// Largest decoded picture, in megabytes (the image reader's allocation limit).
constexpr int LimiteMemoriaMB = 128;
// Widths of a chosen picture, in twips at 15 twips a pixel: wider than
// AnchoMaximo is refused, wider than AnchoAviso links after a warning.
constexpr int AnchoMaximo = 50000;
constexpr int AnchoAviso = 20000;
constexpr int TwipsPorPixel = 15;
// RutaFoto holds at most this many characters.
constexpr int LargoMaximoRuta = 250;

enum class Estado {
    Correcta,        // read and decoded
    SinRuta,         // the path is empty
    NoEncontrada,    // nothing at that path, or it cannot be opened
    NoEsArchivo,     // a folder, FIFO, device, socket, or a link to one
    DemasiadoGrande, // the file passes TamanoMaximo or the picture the memory limit
    NoEsImagen,      // not a picture the reader can decode
};

struct Lectura {
    Estado estado = Estado::SinRuta;
    QImage imagen;       // the picture (Correcta only)
    QSize tamanoNatural; // its size in pixels (Correcta only)
    bool correcta() const { return estado == Estado::Correcta; }
};

// Reads the photo at the path under the limits above. With a maximum size the
// picture is decoded no larger than it (keeping its proportions; much faster
// for a large photo shown in a small frame); tamanoNatural stays the file's.
Lectura Leer(const QString& ruta, const QSize& maximo = {});
// The picture the card shows: the photo, or the default picture.
QImage ParaMostrar(const QString& ruta, const QSize& maximo = {});
// The neutral default picture ("User"): a grey figure on a light ground.
const QImage& Predeterminada();
// True when the employee has a photo linked (the "Quitar la foto" button shows).
inline bool TieneFoto(const QString& rutaFoto) {
    return !rutaFoto.isEmpty();
}

// A photo the planner chose and that may be linked.
struct FotoElegida {
    QString ruta;  // what goes into RutaFoto
    QImage imagen; // what the card shows at once
};

// Checks a chosen file before it is linked, with the messages of the card:
// not a picture "La imagen no es válida."; wider than AnchoMaximo twips (or
// past the file or memory limits) "No es posible vincular esta imagen porque
// es demasiado grande. ..."; wider than AnchoAviso the performance advice, and
// then it is linked. Only the width counts, never the height. An empty path
// (the chooser cancelled) gives nothing without a message.
std::optional<FotoElegida> Comprobar(const QString& rutaElegida);
// The whole choice: the open dialog ("Buscar Foto", existing files only),
// then Comprobar. nullopt: nothing changes and the card is not marked changed.
// On a value the card marks itself changed, stores ruta in RutaFoto, shows
// imagen and shows the "Quitar la foto" button.
// Unlinking is the card's: mark changed, show Predeterminada(), store "" in
// RutaFoto; the file itself is never touched.
std::optional<FotoElegida> Elegir();

} // namespace FotoEmpleado
