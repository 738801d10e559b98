#pragma once

#include "dayviews/MesEmpleado.h"

#include <QWidget>
#include <functional>
#include <vector>

// The calendar page of the employee-month view: six weeks of day cells,
// Monday first, painted on one widget. A cell shows its day, three range
// lines (an absence's name in red on the second) and, when the day has more
// ranges, arrows that scroll its lines one range at a time. Holidays are
// pink. A double click on a day of the month opens its shift entry.
class QFontMetrics;

class CeldasMes : public QWidget {
    Q_OBJECT
public:
    static constexpr int Lineas = 3;
    static constexpr double TamanoLineas = 7.5; // points of the range lines
    explicit CeldasMes(QWidget* parent = nullptr);

    void mostrar(const ContenidoMes* c);
    // The three lines of a cell (0..41) as shown now.
    QStringList lineas(int celda) const;
    // A line of a day cell as the cell shows it: a text wider than the cell
    // less 50 twips keeps its first ten characters.
    static QString ajustada(const QString& texto, int anchoCelda, const QFontMetrics& metricas);
    // Scrolls the lines of a cell by one range (-1 up, +1 down); false when
    // it cannot move.
    bool desplazar(int celda, int paso);
    bool puedeSubir(int celda) const;
    bool puedeBajar(int celda) const;
    QRect rectCelda(int celda) const;
    // The day of the month in a cell, 0 outside the month.
    int diaDeCelda(int celda) const;
    std::function<void(int idEmpleado, int dia)> abrirTurno;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QSize sizeHint() const override { return {7725 / 15, 6675 / 15}; }

private:
    int celdaEn(const QPoint& p) const;
    QRect flechaSubir(int celda) const;
    QRect flechaBajar(int celda) const;
    const ContenidoMes* c_ = nullptr;
    std::vector<int> primera_; // per cell, the range on the first line
};
