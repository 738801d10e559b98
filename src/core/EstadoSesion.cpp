/*
 * Keeps each named piece of session state in a child object of the main window, made on first
 * request and destroyed with the window.
 */
#include "core/EstadoSesion.h"

#include "core/VentanaPrincipal.h"

#include <QObject>
#include <QWidget>

namespace {
class Portador : public QObject {
public:
    using QObject::QObject;
    std::shared_ptr<void> dato;
};
} // namespace

namespace EstadoSesion {

std::shared_ptr<void>* Ranura(const char* clave) {
    IVentanaPrincipal* v = VentanaPrincipal();
    QWidget* w = v ? v->ventana() : nullptr;
    if (!w) return nullptr;
    const QString nombre = QStringLiteral("EstadoSesion.") + QString::fromLatin1(clave);
    auto* p = w->findChild<Portador*>(nombre, Qt::FindDirectChildrenOnly);
    if (!p) {
        p = new Portador(w);
        p->setObjectName(nombre);
    }
    // Points into the child, so it must not outlive the main window.
    return &p->dato;
}

} // namespace EstadoSesion
