#include "grids/monthly/TamanoHorarios.h"

#include <QEvent>
#include <QWidget>

namespace TamanoHorarios {

namespace {
int aPixeles(int twips) {
    return (twips + kTwipsPorPixel - 1) / kTwipsPorPixel;
}

class VigilaMinimo : public QObject {
public:
    VigilaMinimo(QWidget* marco, QSize minimo) : QObject(marco), minimo_(minimo) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(o);
            if (const auto s = ajustado(w->size(), w->windowState(), minimo_)) w->resize(*s);
        }
        return false;
    }

private:
    QSize minimo_;
};
} // namespace

void vigilarMinimo(QWidget* marco, QSize minimoTwips) {
    if (!marco) return;
    marco->installEventFilter(new VigilaMinimo(marco, minimoTwips));
}

QSize inicial(int anchoTwips, int altoTwips, QSize propio) {
    if (anchoTwips > 0 && altoTwips > 0) return {aPixeles(anchoTwips), aPixeles(altoTwips)};
    return propio;
}

std::optional<QSize> ajustado(QSize actual, Qt::WindowStates estado, QSize minimoTwips) {
    if (estado & Qt::WindowMinimized) return std::nullopt;
    const bool maximizada = estado & Qt::WindowMaximized;
    QSize s = actual;
    if (s.height() * kTwipsPorPixel < minimoTwips.height()) {
        if (maximizada) return std::nullopt;
        s.setHeight(aPixeles(minimoTwips.height()));
    }
    if (s.width() * kTwipsPorPixel < minimoTwips.width() && !maximizada) s.setWidth(aPixeles(minimoTwips.width()));
    if (s == actual) return std::nullopt;
    return s;
}

std::optional<QSize> aGuardar(QSize actual, Qt::WindowStates estado) {
    if (estado & (Qt::WindowMinimized | Qt::WindowMaximized)) return std::nullopt;
    return QSize(actual.width() * kTwipsPorPixel, actual.height() * kTwipsPorPixel);
}

int estadoGuardado(Qt::WindowStates estado) {
    if (estado & Qt::WindowMinimized) return 1;
    if (estado & Qt::WindowMaximized) return 2;
    return 0;
}

} // namespace TamanoHorarios
