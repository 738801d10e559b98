#pragma once

#include "dayviews/FilasDia.h"

#include <QWidget>
#include <functional>
#include <set>

// Where the columns of a day canvas stand (twips, as the windows are laid out).
struct EstiloLienzo {
    int izqNombre = 180;     // name of an employee row
    int anchoNombre = 1920;
    int izqCabecera = 0;     // department headers
    int izqMarco = 1965;     // the 24-hour frame
    int margenDerecho = 1600; // from the frame's end to the canvas's right edge
    bool totales = true;     // a row total right of the frame
    // A lit bar stays lit while the pointer crosses a name, a department
    // header or a day's frame; only the bare background puts it out.
    bool luzSobreRotulos = false;
};

// The rows of a day view painted on one canvas: per line the name, the frame
// of the 24 hours with the bars of the line, and the row total; department
// headers and the message of an empty day. It scrolls by whole lines. The
// mouse lights the bar under it red until it moves over the background; a
// double click on a bar opens the shift entry of its employee and day, and
// on the empty part of a day's row (the month chart) the entry of that day.
class LienzoDia : public QWidget {
    Q_OBJECT
public:
    static constexpr int Paso = 270;  // line pitch, twips
    static constexpr int AltoBarra = 210;
    static constexpr int Twips = 15;  // twips per pixel

    explicit LienzoDia(const EstiloLienzo& estilo, QWidget* parent = nullptr);

    void mostrar(const ContenidoDia* contenido);
    const ContenidoDia* contenido() const { return c_; }
    const EstiloLienzo& estilo() const { return estilo_; }
    void ponerPrimeraLinea(int linea);
    int primeraLinea() const { return primera_; }
    // Whole lines that fit in the canvas.
    int lineasVisibles() const;

    // Geometry in pixels of the canvas.
    int izqMarco() const;
    int anchoMarco() const;
    QRect rectBarra(const BarraDia& b) const;
    // The bar under a point, -1 when none.
    int barraEn(const QPoint& p) const;
    // Over a name, a department header or a day's frame.
    bool sobreRotulo(const QPoint& p) const;
    bool iluminada(int barra) const { return lit_.count(barra) > 0; }
    bool bol() const { return !lit_.empty(); }
    // Opens the shift entry of a bar (a double click); replaceable by tests.
    std::function<void(int idEmpleado, int dia)> abrirTurno;

    static QColor colorTrabajo();
    static QColor colorAusencia() { return QColor(0xBB, 0xBB, 0xFF); }

signals:
    void lineasCambiadas();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    // Leaving the canvas for the viewport or the tabs gives the bars their colour back.
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    EstiloLienzo estilo_;
    const ContenidoDia* c_ = nullptr;
    int primera_ = 0;
    std::set<int> lit_;
};
