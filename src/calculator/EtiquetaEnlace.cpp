/*
 * Draws a clickable label that switches between the web address and a blinking message. mensaje_
 * decides who changes the colour: the timer while a message is shown, the pointer, through
 * mouseMoveEvent and apagar, while the address is. The timer keeps running in both states, and a
 * left click opens the page in both.
 */
#include "calculator/EtiquetaEnlace.h"

#include "calculator/ConfigPuntoDecimal.h"
#include "calculator/FuncionesAPI.h"
#include "calculator/MenusHerramienta.h"
#include "calculator/Varios.h"
#include "calculator/VariosFormato.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace abx {

EtiquetaEnlace::EtiquetaEnlace(int intervaloMs, QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events would arrive only while a button is held down, and hovering
    // would not turn the label blue.
    setMouseTracking(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setToolTip(QStringLiteral("Pulse aquí para ir a la página web"));
    mostrarDireccion();
    timer_.setInterval(intervaloMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!mensaje_) return;
        // From black or blue the first tick gives red; after that red and black alternate.
        const bool rojo = colorTexto() != QColor(Qt::red);
        ponerColor(rojo ? QColor(Qt::red) : QColor(Qt::black));
        emit parpadeo(rojo);
    });
    timer_.start();
}

void EtiquetaEnlace::mostrarMensaje(const QString& mensaje) {
    mensaje_ = true;
    setText(mensaje);
}

void EtiquetaEnlace::mostrarDireccion() {
    mensaje_ = false;
    setText(FuncionesAPI::DireccionWeb());
    ponerColor(Qt::black);
}

QColor EtiquetaEnlace::colorTexto() const { return palette().color(QPalette::WindowText); }

void EtiquetaEnlace::apagar() {
    if (!mensaje_) ponerColor(Qt::black);
}

void EtiquetaEnlace::ponerColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void EtiquetaEnlace::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) FuncionesAPI::IrWeb();
}

void EtiquetaEnlace::mouseMoveEvent(QMouseEvent*) {
    if (!mensaje_) ponerColor(Qt::blue);
}

} // namespace abx
