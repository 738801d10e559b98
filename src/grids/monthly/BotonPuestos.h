#pragma once

#include <QToolButton>

// The tool button of the daily staffing check: a press of any mouse button
// over it shows the check, and the next release, wherever the pointer is by
// then, takes it away. Leaving the button while pressed changes nothing.
class BotonPuestos : public QToolButton {
    Q_OBJECT
public:
    explicit BotonPuestos(QWidget* parent = nullptr);

signals:
    void mostrar(bool pulsado);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool mostrado_ = false;
};
