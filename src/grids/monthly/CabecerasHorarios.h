#pragma once

#include <QHeaderView>

// The fixed parts of the monthly grid: the day headers above the days and the
// employee names (with the sort value beside them) on the left. Both stay in
// place while the days scroll, and darken the row and column of the current
// cell.
class CabeceraDias : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraDias(QWidget* parent = nullptr);
    void ponerActual(int columna);

protected:
    void paintSection(QPainter* p, const QRect& rect, int seccion) const override;

private:
    int actual_ = -1;
};

class CabeceraNombres : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraNombres(QWidget* parent = nullptr);
    void ponerActual(int fila);
    // Widths in pixels of the name part and of the sort-value part (0: hidden).
    void ponerAnchos(int nombres, int orden);
    int anchoNombres() const { return anchoNombres_; }
    int anchoOrden() const { return anchoOrden_; }

protected:
    void paintSection(QPainter* p, const QRect& rect, int seccion) const override;
    QSize sizeHint() const override;

private:
    int actual_ = -1;
    int anchoNombres_ = 60;
    int anchoOrden_ = 0;
};

// A header of a grid whose section of the current cell is darkened (the
// annual grid's day numbers and month names): the fixed background, the
// model's text (and font) on it.
class CabeceraActual : public QHeaderView {
    Q_OBJECT
public:
    CabeceraActual(Qt::Orientation orientacion, QWidget* parent = nullptr);
    void ponerActual(int seccion);
    int actual() const { return actual_; }
    // The background of a section as it is painted.
    QColor fondo(int seccion) const;

protected:
    void paintSection(QPainter* p, const QRect& rect, int seccion) const override;

private:
    int actual_ = -1;
};

// The fixed background of header cells.
QColor colorFijo(const QWidget* w);
