#pragma once

#include <QWidget>

class ModeloIntroducir;

// The 24-hour bar of the shift entry window: shows the ranges of the bar in
// front (the day or the next day) and turns presses, drags and releases into
// the model's drawing operations, in minutes. The time under the pointer is
// shown in a small yellow box.
class BarraIntroducir : public QWidget {
    Q_OBJECT
public:
    explicit BarraIntroducir(ModeloIntroducir& modelo, QWidget* parent = nullptr);
    double xDeMinuto(int minuto) const;
    int minutoDeX(double x) const;
    bool habilitada = true;

signals:
    void cambiado();
    // The pointer moved in the band, a range perhaps dragged with it.
    void movido();
    void avisoSiguiente();
    void menuContextual(const QPoint& global);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;

private:
    QRectF zona() const;
    ModeloIntroducir& modelo_;
    int puntero_ = -1;
    bool dobleClic_ = false;
};
