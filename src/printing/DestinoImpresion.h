#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

// The print target every printout draws on: the printer, or the pages of the
// preview. Lengths are twips (1440 to the inch, 567 to the centimetre), origin
// top left, y downwards. A routine lays out against the printer's printable
// area (impresora().ScaleWidth/ScaleHeight) and adds lngOffsetX()/lngOffsetY()
// to every position it draws: 0 on paper, the printer's physical margins on a
// preview page (which holds the whole sheet), so both land on the same place.
//
// Page protocol of every print routine:
//   header; rows...; when the next block would pass the page's foot:
//     Imprimir::FinPagina(d)  (footer line, then a new sheet or preview page);
//   at the end: Imprimir::FinImpresion(d, xIzquierda)
//     (footer note, footer line, end of the document).

// The printer's geometry, readable in both modes (Printer.ScaleWidth ...).
struct GeometriaImpresora {
    double ScaleWidth = 0;  // printable width
    double ScaleHeight = 0; // printable height
    double Width = 0;       // sheet width
    double Height = 0;      // sheet height
    double MargenX = 0;     // physical offset: sheet's left edge to the printable area
    double MargenY = 0;     // the same from the top edge
    int Orientation = 1;    // 1 portrait, 2 landscape
    int Zoom = 100;         // printer scale in percent; the layout sees the paper 100/Zoom larger

    // A4 with 5 mm margins (tests and benchmarks).
    static GeometriaImpresora A4(bool horizontal);
    // The geometry of a printer with its paper, orientation and zoom.
    static GeometriaImpresora de(const QPrinter& printer, int zoom = 100);
};

// One drawn element of a page (vector data: the preview holds no bitmaps).
struct Trazo {
    enum Tipo { Texto, Linea, Caja, Imagen };
    Tipo tipo = Texto;
    QRectF rect;     // Texto: top-left corner and measured size; Linea: p1-p2 as corners
    QString texto;   // Texto
    QFont fuente;    // Texto (pixel size in twips)
    QColor color;    // text, line or outline colour
    QColor relleno;  // Caja: fill colour, invalid when not filled
    double ancho = 0; // line width in twips (0: the thinnest line)
    QImage imagen;   // Imagen
};
using PaginaGrabada = std::vector<Trazo>;

// Draws a recorded page on a painter whose units are twips.
void reproducirPagina(const PaginaGrabada& pagina, QPainter& p);

class DestinoImpresion {
public:
    virtual ~DestinoImpresion() = default;
    DestinoImpresion(const DestinoImpresion&) = delete;
    DestinoImpresion& operator=(const DestinoImpresion&) = delete;

    // True for the printer, false for preview (recorded) pages.
    virtual bool esImpresora() const = 0;
    const GeometriaImpresora& impresora() const { return geo_; }
    double lngOffsetX() const { return offX_; }
    double lngOffsetY() const { return offY_; }
    // The surface's own size: the printable area on paper, the sheet on a page.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // True when the surface spans the whole sheet (a preview page).
    virtual bool hojaEntera() const { return !esImpresora(); }

    // Current position.
    double CurrentX = 0;
    double CurrentY = 0;
    // Drawing state.
    QColor ForeColor = Qt::black;
    QColor FillColor = Qt::white;
    bool FillSolid = false; // boxes drawn by Caja(..., true) are filled with FillColor
    double DrawWidth = 0;

    // The font every printout is drawn in: "Microsoft Sans Serif" by name,
    // printed with DejaVu Sans, which the install step installs
    // (fonts-dejavu-core) on every machine the program runs on.
    static QString FuenteImpresion();

    // Font: family, size in points, bold, underline.
    QString FontName() const { return fuente_.family(); }
    void setFontName(const QString& nombre);
    double FontSize() const { return tamano_; }
    void setFontSize(double puntos);
    bool FontBold() const { return fuente_.bold(); }
    void setFontBold(bool b);
    bool FontUnderline() const { return fuente_.underline(); }
    void setFontUnderline(bool b);

    // Measures in the current font; a text of several lines counts them all.
    double TextWidth(const QString& texto) const;
    double TextHeight(const QString& texto) const;
    // Prints at the current position (top left); then CurrentX = 0 and CurrentY
    // is one line lower. Each further line of a text holding line breaks starts
    // at the x of the first.
    void Print(const QString& texto);
    void Linea(double x1, double y1, double x2, double y2);
    // A box, outlined in ForeColor and, with rellena (and FillSolid), filled.
    void Caja(double x1, double y1, double x2, double y2, bool rellena = false);
    void PaintPicture(const QImage& imagen, double x, double y, double w, double h);

    // Ends the page: a new sheet on paper, a new page in the preview.
    void NuevaPagina();
    // Ends the document (EndDoc). Nothing is sent when nothing was drawn.
    void Terminar();
    // Drops the document after a failure; the printer job is cancelled.
    void Abortar();
    // After Terminar: what is drawn next is a document of its own (on paper a
    // printer job of its own), its pages counted from the first again.
    void NuevoDocumento();
    // Index of the current page (0 for the first) and pages started so far.
    int Pagina() const { return pagina_; }
    int Paginas() const { return pagina_ + 1; }
    // True once Terminar or Abortar ran.
    bool terminado() const { return terminado_; }
    // The page being drawn.
    const PaginaGrabada& paginaActual() const { return actual_; }

protected:
    DestinoImpresion(const GeometriaImpresora& geo, double offX, double offY);
    // A full page is handed over (the current page's elements).
    virtual void paginaTerminada(PaginaGrabada&& pagina, bool ultima) = 0;
    virtual void documentoAbortado() {}
    // A new document begins after the one finished (n: 1 for the second).
    virtual void documentoNuevo(int) {}

private:
    void anadir(Trazo&& t);
    // The font in twips and its metrics, rebuilt after a change of the font.
    const QFont& fuentePixeles() const;
    const QFontMetricsF& medidas() const;
    double ancho(const QString& linea) const;

    GeometriaImpresora geo_;
    double offX_;
    double offY_;
    QFont fuente_;
    double tamano_ = 8.25;
    mutable std::unique_ptr<QFont> pixeles_;
    mutable std::unique_ptr<QFontMetricsF> medidas_;
    mutable QHash<QString, double> anchos_; // widths measured in the current font
    PaginaGrabada actual_;
    int pagina_ = 0;
    bool terminado_ = false;
    int documentos_ = 0; // documents begun after the first
};

// Preview pages, kept in memory until the target is destroyed; also what tests
// read (texts, positions, page breaks).
class DestinoPaginas : public DestinoImpresion {
public:
    // offsets = the printer's physical margins (a preview page spans the sheet);
    // conMargenes false gives offsets 0 (tests that compare with paper).
    explicit DestinoPaginas(const GeometriaImpresora& geo, bool conMargenes = true);
    bool esImpresora() const override { return false; }
    // Pages without margins stand for the paper: their own size is the
    // printable area.
    bool hojaEntera() const override { return hoja_; }
    // Every finished page, then the page being drawn.
    std::vector<PaginaGrabada> tomarPaginas();
    const std::vector<PaginaGrabada>& paginas() const { return paginas_; }
    // The texts of page i (finished or current) in drawing order.
    QStringList textos(int i) const;
    const Trazo* buscarTexto(int i, const QString& texto) const;

protected:
    void paginaTerminada(PaginaGrabada&& pagina, bool ultima) override;

private:
    std::vector<PaginaGrabada> paginas_;
    bool hoja_ = true;
};

// The printer: each page is drawn on the printer as it ends. The printer
// document begins with the first page that holds something.
class DestinoImpresora : public DestinoImpresion {
public:
    DestinoImpresora(QPrinter& printer, int zoom);
    ~DestinoImpresora() override;
    bool esImpresora() const override { return true; }
    // False when the printer could not be started or refused a page.
    bool correcto() const { return correcto_; }
    // Told before each document after the first begins (n: 1 for the second),
    // while the printer may still be pointed elsewhere (another file).
    void alNuevoDocumento(std::function<void(int n)> f) { alNuevoDocumento_ = std::move(f); }

protected:
    void paginaTerminada(PaginaGrabada&& pagina, bool ultima) override;
    void documentoAbortado() override;
    void documentoNuevo(int n) override;

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    int hojas_ = 0;
    bool correcto_ = true;
    std::function<void(int)> alNuevoDocumento_;
};
