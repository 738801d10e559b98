#include "mainwindow/RegistroVistas.h"

#include <algorithm>

RegistroVistas& RegistroVistas::instancia() {
    static RegistroVistas r;
    return r;
}

void RegistroVistas::purgar() const {
    std::erase_if(vistas_, [](const Entrada& e) { return e.conVentana && e.ventana.isNull(); });
}

void RegistroVistas::registrar(IVista* vista) {
    if (!vista || abierta(vista)) return;
    QWidget* w = vista->widget();
    vistas_.push_back({vista, QPointer<QWidget>(w), w != nullptr});
}

void RegistroVistas::quitar(IVista* vista) {
    std::erase_if(vistas_, [vista](const Entrada& e) { return e.vista == vista; });
    if (activaManual_ == vista) activaManual_ = nullptr;
}

void RegistroVistas::vaciar() {
    vistas_.clear();
    activaManual_ = nullptr;
}

bool RegistroVistas::abierta(const IVista* vista) const {
    if (!vista) return false;
    purgar();
    return std::any_of(vistas_.begin(), vistas_.end(),
                       [vista](const Entrada& e) { return e.vista == vista; });
}

IVista* RegistroVistas::buscar(const QString& clase) const {
    purgar();
    for (const auto& e : vistas_)
        if (e.vista->nombreClase().compare(clase, Qt::CaseInsensitive) == 0) return e.vista;
    return nullptr;
}

IVista* RegistroVistas::deWidget(const QWidget* w) const {
    if (!w) return nullptr;
    purgar();
    for (const auto& e : vistas_) {
        const QWidget* v = e.ventana.data();
        if (v && (v == w || v->isAncestorOf(w) || w->isAncestorOf(v))) return e.vista;
    }
    return nullptr;
}

std::vector<IVista*> RegistroVistas::todas() const {
    purgar();
    std::vector<IVista*> r;
    for (const auto& e : vistas_)
        r.push_back(e.vista);
    return r;
}

IVista* RegistroVistas::activa() const {
    if (proveedorActiva_) return deWidget(proveedorActiva_());
    return abierta(activaManual_) ? activaManual_ : nullptr;
}

bool RegistroVistas::esActiva(const QString& clase) const {
    const IVista* v = activa();
    return v && v->nombreClase().compare(clase, Qt::CaseInsensitive) == 0;
}

void RegistroVistas::ponerProveedorActiva(std::function<QWidget*()> proveedor) {
    proveedorActiva_ = std::move(proveedor);
}

void RegistroVistas::ponerActiva(IVista* vista) {
    activaManual_ = vista;
}

void RegistroVistas::ponerFabrica(const QString& clase, Fabrica fabrica) {
    for (auto& f : fabricas_)
        if (f.first.compare(clase, Qt::CaseInsensitive) == 0) {
            f.second = std::move(fabrica);
            return;
        }
    fabricas_.emplace_back(clase, std::move(fabrica));
}

bool RegistroVistas::tieneFabrica(const QString& clase) const {
    return std::any_of(fabricas_.begin(), fabricas_.end(), [&](const auto& f) {
        return f.first.compare(clase, Qt::CaseInsensitive) == 0 && f.second;
    });
}

IVista* RegistroVistas::crear(const QString& clase) const {
    for (const auto& f : fabricas_)
        if (f.first.compare(clase, Qt::CaseInsensitive) == 0 && f.second) return f.second();
    return nullptr;
}
