#pragma once

#include <QFrame>

// The zoom sample of the print dialogs' "Avanzado" tab: a framed box that
// shows the top left corner of a page picture. The box measures 9.6 units
// across and 10 down; the picture is `zoom` units wide and 1.2 x `zoom`
// high, so it grows with the zoom and the box clips it.
class MuestraZoom : public QFrame {
public:
    explicit MuestraZoom(QWidget* padre = nullptr);

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // The page picture's size in pixels at the zoom shown.
    QSizeF tamanoImagen() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int zoom_ = 100;
};
