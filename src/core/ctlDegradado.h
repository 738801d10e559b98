#pragma once

#include "core/Degradado.h"

#include <QVariantMap>
#include <QWidget>

class QFrame;

// A panel painted with one straight gradient, or with two mirrored halves
// (modo not 0) that meet in the middle in color2.
class ctlDegradado : public QWidget {
    Q_OBJECT
public:
    explicit ctlDegradado(QWidget* parent = nullptr);

    int color1() const { return color1_; }
    void setColor1(int c) { color1_ = c; }
    int color2() const { return color2_; }
    void setColor2(int c) { color2_ = c; }
    bool DegradadoVertical() const { return vertical_; }
    void setDegradadoVertical(bool v) { vertical_ = v; }
    // 0 no border, 1 a single line (any value above 0).
    int BorderStyle() const;
    void setBorderStyle(int estilo);
    int modo() const { return modo_; }
    void setModo(int m) { modo_ = m; }

    // The settings saved and restored with the window that holds the panel
    // (names "Color1", "Color2", "Vertical", "BorderStyle", "Modo").
    void ReadProperties(const QVariantMap& valores);
    QVariantMap WriteProperties() const;

    QFrame* Picture1() const { return picture1_; }
    // Paints the panel's gradient over the rectangle.
    void pintar(QPainter& p, const QRect& zona) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Degradado degradado_;
    int color1_ = 0xF2ECE5;
    int color2_ = 0xC0FFFF;
    bool vertical_ = false;
    int modo_ = 0;
    QFrame* picture1_;
};
