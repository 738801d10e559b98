#include "calculator/CambioHerramienta.h"

#include <map>

namespace abx::CambioHerramienta {

namespace {
std::map<Herramienta, Fabrica>& fabricas() {
    static std::map<Herramienta, Fabrica> f;
    return f;
}
} // namespace

void registrar(Herramienta h, Fabrica f) { fabricas()[h] = std::move(f); }

QWidget* crear(Herramienta h) {
    const auto it = fabricas().find(h);
    if (it == fabricas().end() || !it->second) return nullptr;
    QWidget* w = it->second();
    if (w) w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

QWidget* cambiar(QWidget* desde, Herramienta desdeHerramienta, Herramienta a) {
    QWidget* destino = crear(a);
    // A window that cannot load (the converter without its units file) has
    // told why; the caller stays as it was.
    if (!destino) return nullptr;
    // The converter opens at its own place when it is left; every other hand-over
    // carries the caller's top-left position. The place is given to the
    // window's inside, which is known exactly, in the size the window will
    // show in: a place given to its frame would be taken for the inside by a
    // window manager that has not yet framed it, and the tool would creep up
    // by a title bar at every switch.
    if (desde && desdeHerramienta != Herramienta::Convertidor) {
        if (!destino->testAttribute(Qt::WA_Resized)) destino->adjustSize();
        destino->setGeometry(QRect(desde->geometry().topLeft(), destino->size()));
    }
    destino->show();
    if (desde) desde->close();
    return destino;
}

} // namespace abx::CambioHerramienta
