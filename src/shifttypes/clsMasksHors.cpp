#include "shifttypes/clsMasksHors.h"

#include "core/clsErrores.h"
#include "shifttypes/KVmaskHor.h"
#include "shifttypes/clsMaskHor.h"

#include <QApplication>

clsMasksHors::clsMasksHors(QObject* parent) : QObject(parent) {}

clsMasksHors::~clsMasksHors() = default; // the wrappers are children

clsMaskHor* clsMasksHors::item(int indice) const {
    if (indice < 0 || indice > UBoundArray()) return nullptr;
    return items_[std::size_t(indice)];
}

void clsMasksHors::setItem(int indice, clsMaskHor* envoltorio) {
    if (indice < 0) return;
    if (indice > UBoundArray()) items_.resize(std::size_t(indice) + 1, nullptr);
    clsMaskHor*& slot = items_[std::size_t(indice)];
    if (slot && slot != envoltorio) delete slot;
    slot = envoltorio;
}

clsMaskHor* clsMasksHors::Add() {
    ErrorScope ambito("clsMasksHors \\ Add");
    auto* m = new clsMaskHor(this);
    setItem(UBoundArray() + 1, m);
    return m;
}

void clsMasksHors::Remove(int indice) {
    ErrorScope ambito("clsMasksHors \\ Remove");
    if (indice < 0 || indice > UBoundArray()) return;
    delete items_[std::size_t(indice)];
    items_.erase(items_.begin() + indice);
}

void clsMasksHors::RemoveTodo() {
    ErrorScope ambito("clsMasksHors \\ RemoveTodo");
    for (clsMaskHor* m : items_) delete m;
    items_.clear();
}

void clsMasksHors::Notifica_Validate(clsMaskHor* m, bool& cancel) {
    emit Validate(m, cancel);
    if (cancel) QApplication::beep();
}

void clsMasksHors::Notifica_GotFocus(clsMaskHor* m) {
    ColocaSelector(m);
    emit GotFocus(m);
}

void clsMasksHors::ColocaSelector(clsMaskHor* m) {
    ErrorScope ambito("clsMasksHors \\ ColocaSelector");
    for (int i = 0; i <= UBoundArray(); ++i) {
        clsMaskHor* w = items_[std::size_t(i)];
        if (!w || !w->Mask()) continue;
        w->Mask()->setSelector(w == m);
        if (w == m) foco_ = i;
    }
}
