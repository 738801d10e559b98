#pragma once

#include <QLabel>
#include <QTimer>

namespace abx {

// The link label of the analysis windows: it shows the maker's web address
// and opens the page on a click; while it holds an error message the message
// blinks red and black. The pointer colours it blue over it, black elsewhere
// in the window (`apagar`), except while a message is shown.
class EtiquetaEnlace : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaEnlace(int intervaloMs, QWidget* parent = nullptr);

    void mostrarMensaje(const QString& mensaje);
    void mostrarDireccion();
    bool hayMensaje() const { return mensaje_; }
    QColor colorTexto() const;
    void apagar(); // the pointer is elsewhere in the window

signals:
    void parpadeo(bool rojo);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void ponerColor(const QColor& c);
    QTimer timer_;
    bool mensaje_ = false;
};

} // namespace abx
