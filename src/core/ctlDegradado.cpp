/*
 * Paints a gradient on a child frame that covers the whole panel, so the frame's border lies over
 * the colours. The frame's paint event calls back into pintar, which draws one gradient or two
 * mirrored ones from the panel's settings. ReadProperties and resizeEvent ask for a repaint
 * themselves; the setters for colour, direction and modo only store their value, which shows at
 * the next paint.
 */
#include "core/ctlDegradado.h"

#include <QFrame>
#include <QPainter>

namespace {

// The inner picture: the gradient under its border.
class Lienzo : public QFrame {
public:
    Lienzo(ctlDegradado* panel) : QFrame(panel), panel_(panel) { setFrameShape(QFrame::NoFrame); }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // This painter must be destroyed before QFrame::paintEvent opens its own on the same
            // widget, since Qt allows one active painter per device.
            QPainter p(this);
            panel_->pintar(p, rect());
        }
        QFrame::paintEvent(e);
    }

private:
    ctlDegradado* panel_;
};

} // namespace

ctlDegradado::ctlDegradado(QWidget* parent) : QWidget(parent), picture1_(new Lienzo(this)) {}

int ctlDegradado::BorderStyle() const {
    return picture1_->frameShape() == QFrame::Box ? 1 : 0;
}

void ctlDegradado::setBorderStyle(int estilo) {
    picture1_->setFrameShape(estilo > 0 ? QFrame::Box : QFrame::NoFrame);
}

void ctlDegradado::ReadProperties(const QVariantMap& v) {
    color1_ = v.value(QStringLiteral("Color1"), 15920357).toInt();
    color2_ = v.value(QStringLiteral("Color2"), 0xC0FFFF).toInt();
    vertical_ = v.value(QStringLiteral("Vertical"), false).toBool();
    setBorderStyle(v.value(QStringLiteral("BorderStyle"), 0).toInt());
    modo_ = v.value(QStringLiteral("Modo"), 0).toInt();
    picture1_->update();
}

QVariantMap ctlDegradado::WriteProperties() const {
    return {{QStringLiteral("Color1"), color1_},
            {QStringLiteral("Color2"), color2_},
            {QStringLiteral("Vertical"), vertical_},
            {QStringLiteral("BorderStyle"), BorderStyle()},
            {QStringLiteral("Modo"), modo_}};
}

void ctlDegradado::resizeEvent(QResizeEvent*) {
    picture1_->setGeometry(rect());
    picture1_->update();
}

void ctlDegradado::pintar(QPainter& p, const QRect& zona) const {
    // Works on a copy because pintar is const and each half sets its own colours.
    Degradado d = degradado_;
    const int w = zona.width(), h = zona.height();
    auto mitad = [&](const QRect& r, int desde, int hasta) {
        d.setColorInicial(desde);
        d.setColorFinal(hasta);
        // The straight painting draws two lines past the size it is given:
        // give it two less, so the first and last lines fall on the edges.
        const QRect lineas = vertical_ ? r.adjusted(0, 0, 0, -2) : r.adjusted(0, 0, -2, 0);
        p.save();
        // Confines each half to its own rectangle, so neither paints over its neighbour.
        p.setClipRect(r);
        d.PintarRecto(p, lineas, vertical_);
        p.restore();
    };
    if (modo_ == 0) {
        mitad(zona, color1_, color2_);
    } else if (vertical_) {
        mitad(QRect(zona.x(), zona.y(), w, h / 2), color1_, color2_);
        // The second half takes the odd pixel: a height of 101 splits into 50 and 51, leaving no
        // gap.
        mitad(QRect(zona.x(), zona.y() + h / 2, w, h - h / 2), color2_, color1_);
    } else {
        mitad(QRect(zona.x(), zona.y(), w / 2, h), color1_, color2_);
        mitad(QRect(zona.x() + w / 2, zona.y(), w - w / 2, h), color2_, color1_);
    }
}
