#pragma once

#include <QRect>
#include <vector>

class QObject;
class QPainter;
class QWidget;

// A two-colour linear gradient. Colours are the program's (red in the low
// byte; a system colour index with the top bit set is taken as its current
// RGB value when set). The angle runs counter-clockwise from the x axis with
// y growing downwards: 0 left to right, 90 bottom to top, 180 right to left,
// 270 top to bottom.
class Degradado {
public:
    int ColorInicial() const { return colorInicial_; }
    void setColorInicial(int color) { colorInicial_ = colorReal(color); }
    int ColorFinal() const { return colorFinal_; }
    void setColorFinal(int color) { colorFinal_ = colorReal(color); }
    float Angulo() const { return angulo_; }
    void setAngulo(double grados);

    // Paints the gradient at the angle over the rectangle.
    void Pintar(QPainter& p, const QRect& zona) const;
    // Paints it straight, one line per pixel step: vertical runs the colour
    // from top to bottom (alto + 2 rows from y), else from left to right
    // (ancho + 2 columns from x); the first line has ColorInicial, the last
    // ColorFinal.
    void PintarRecto(QPainter& p, const QRect& zona, bool vertical) const;

    // Backdrops: the gradient becomes the background of the widget (kept
    // until painted again). False, and nothing painted, for a target that is
    // not a widget or whose area is 1 pixel wide or high or less.
    bool DibujaObjeto(QObject* objetivo) const;
    bool DibujaXY(int x, int y, int ancho, int alto, QObject* objetivo) const;
    bool DibujaRectoXY(int x, int y, int ancho, int alto, QObject* objetivo, bool vertical) const;

    // The colour table of `cuantos` lines (at least 2) from the first colour
    // to the last: the ends exact, the lines between stepping by
    // (last - first) / cuantos per channel, rounded half to even.
    static std::vector<int> GetColors(int primero, int ultimo, int cuantos);

private:
    static int colorReal(int color);
    template <typename F> bool pintarFondo(QObject* objetivo, const char* nombre, F pintar) const;
    int colorInicial_ = 255;
    int colorFinal_ = 0;
    float angulo_ = 90.0f;
};
