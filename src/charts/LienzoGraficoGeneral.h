#pragma once

#include "charts/MedidasGraficoGeneral.h"

#include <QImage>
#include <QWidget>

class QScrollBar;

// The drawing of the general chart: the scale captions, one row per
// employee (name and bar) and the strip of daily totals under them, with a
// scroll bar for the rows and one for the strip when its days do not fit.
// It paints from the measure it is given and never reads the company.
class LienzoGraficoGeneral : public QWidget {
    Q_OBJECT
public:
    static constexpr int AltoFila = 17;      // 250 twips
    static constexpr int AnchoNombres = 93;  // 1400 twips: the bars' origin
    static constexpr int AltoFranja = 69;    // 1035 twips
    static constexpr int AltoCabecera = 18;
    static constexpr int TwipsPorPixel = 15;

    explicit LienzoGraficoGeneral(QWidget* parent = nullptr);

    // What to draw: the employees' names, the measure and the first day of
    // the period; an empty measure clears the chart.
    void mostrar(const std::vector<QString>& nombres, MedidasGraficoGeneral::Medida medida, int primerDia);
    void borrar();
    bool vacio() const { return nombres_.empty(); }

    // The strip's layout for the width it has now (twips).
    MedidasGraficoGeneral::Franja franjaActual() const;
    // Room of a full bar, in pixels.
    int anchoUtil() const;
    QScrollBar* ScrollGraf() const { return scrollFilas_; }
    QScrollBar* ScrollTemp() const { return scrollFranja_; }

    // The whole chart, every row, on one picture of that width.
    QImage imagenCompleta(int ancho) const;
    // The three captions as drawn.
    QStringList rotulos() const;

signals:
    // The width changed since the chart was drawn: the bars keep the lengths
    // they were drawn with, and the captions go, until it is drawn again.
    void quedoAnticuado();
    // The tip of a day under the pointer ("TOTALES DIARIOS:" and the day).
    void tipDia(const QString& texto);
    void ocultarTip();
    void clicFondo();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void pintar(QPainter& p, const QSize& tam, int filaInicial, int desplFranja, bool todasLasFilas) const;
    void colocarBarras();
    QRect rectBarras() const;
    QRect rectFranja() const;
    int filaEn(const QPoint& pos, bool* enBarra) const;
    // Room of a full bar as drawn: the room of the last drawing while stale.
    int anchoDibujo() const { return anticuado_ ? anchoDibujo_ : anchoUtil(); }
    int diaEn(const QPoint& pos) const;

    std::vector<QString> nombres_;
    MedidasGraficoGeneral::Medida medida_;
    int primerDia_ = 0;
    QScrollBar* scrollFilas_;
    QScrollBar* scrollFranja_;
    int pulsada_ = -1;
    bool pulsadaBarra_ = false;
    bool dimensionado_ = false; // the first change of width only arms the stale state
    bool anticuado_ = false;
    int anchoDibujo_ = 0;
};
