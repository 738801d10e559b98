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

// The fixed background of header cells.
QColor colorFijo(const QWidget* w);
