#include "platform/Colocacion.h"

#include "platform/Mensajes.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest whole number, a half to the even neighbour.
int redondeoPar(double v) {
    return int(std::nearbyint(v));
}

// No window manager draws a side wider than this, or a title taller.
constexpr int kLadoMaximo = 64;
constexpr int kTituloMaximo = 128;

// The frame the window manager gave the last window it framed (its four
// widths), once one was seen whole.
std::optional<QMargins>& marcoVisto() {
    static std::optional<QMargins> m;
    return m;
}

// The frame a window has now, when it looks finished.
std::optional<QMargins> marcoDe(const QWidget* w) {
    if (!w || !w->isWindow() || !w->windowHandle()) return std::nullopt;
    return Colocacion::marcoPlausible(w->frameGeometry(), w->geometry());
}

// The frame a window about to show will get: its own when it already has one,
// else the last one seen on a window, else the reference window's, else none.
QMargins marcoPrevisto(const QWidget* ventana, const QWidget* referencia) {
    if (const auto propio = marcoDe(ventana)) return *propio;
    if (marcoVisto()) return *marcoVisto();
    if (const auto ref = marcoDe(referencia)) return *ref;
    return {};
}

// Centres its window once, as it is about to show: a window moved after it is
// on the screen would be seen to jump. Until the window manager has mapped it
// (while it is not exposed), a change of size centres it again. The frame the
// window manager draws is learnt from each window once it is active and again
// as it hides, and only when it looks finished.
class CentradoAlMostrar : public QObject {
public:
    CentradoAlMostrar(QWidget* ventana, QWidget* referencia, QWidget* area)
        : QObject(ventana), ventana_(ventana), referencia_(referencia), area_(area) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != ventana_) return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!mostrada_) {
                mostrada_ = true;
                centrar();
            }
            break;
        case QEvent::Resize:
            if (mostrada_ && !activada_ && ventana_->size() != centradaCon_ &&
                !(ventana_->windowHandle() && ventana_->windowHandle()->isExposed()))
                centrar();
            break;
        case QEvent::WindowActivate:
            if (mostrada_) {
                activada_ = true;
                aprenderMarco();
            }
            break;
        case QEvent::Hide:
            if (mostrada_) {
                aprenderMarco();
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void aprenderMarco() {
        if (const auto m = marcoDe(ventana_)) marcoVisto() = *m;
    }

    void centrar() {
        QWidget* ref = referencia_ ? referencia_->window() : ventanaPropietaria();
        if (!ref || ref == ventana_) return;
        const QMargins anchos = marcoPrevisto(ventana_, ref);
        const QSize marco(anchos.left() + anchos.right(), anchos.top() + anchos.bottom());
        const QScreen* s = ref->screen();
        const QSize pantalla = s ? s->geometry().size() : QSize();
        // A window taller or wider than the screen is made to fit when it can.
        if (pantalla.isValid()) {
            const QSize cabe =
                (pantalla - marco).boundedTo(ventana_->size()).expandedTo(ventana_->minimumSize());
            if (cabe != ventana_->size()) ventana_->resize(cabe);
        }
        centradaCon_ = ventana_->size();
        // The window system does not know the frame before it maps the
        // window: the inside is placed, where the frame will leave it.
        QPoint p;
        if (area_) {
            // In the frame's inner area, measured from its top left corner.
            p = area_->mapToGlobal(QPoint(0, 0)) +
                Colocacion::PosicionCentrada(true, QRect(), area_->size(), ventana_->size() + marco, QSize());
        } else {
            p = Colocacion::PosicionCentrada(false, ref->frameGeometry(), QSize(), ventana_->size() + marco,
                                             pantalla);
        }
        ventana_->setGeometry(QRect(p + QPoint(anchos.left(), anchos.top()), ventana_->size()));
    }

    QWidget* ventana_;
    QPointer<QWidget> referencia_;
    QPointer<QWidget> area_;
    QSize centradaCon_;
    bool mostrada_ = false;
    bool activada_ = false;
};

} // namespace

namespace Colocacion {

QPoint PosicionCentrada(bool bolHijo, const QRect& padreExterior, const QSize& padreInterior,
                        const QSize& ventanaExterior, const QSize& pantalla) {
    int top = 0;
    int left = 0;
    if (bolHijo) {
        top = redondeoPar((padreInterior.height() - ventanaExterior.height()) / 2.0);
        left = redondeoPar((padreInterior.width() - ventanaExterior.width()) / 2.0);
    } else {
        top = redondeoPar((padreExterior.height() - ventanaExterior.height()) / 2.0 +
                          padreExterior.top());
        left = redondeoPar((padreExterior.width() - ventanaExterior.width()) / 2.0 +
                           padreExterior.left());
        const int maxTop = pantalla.height() - ventanaExterior.height();
        const int maxLeft = pantalla.width() - ventanaExterior.width();
        if (top > maxTop) top = maxTop;
        if (left > maxLeft) left = maxLeft;
    }
    return {std::max(left, 0), std::max(top, 0)};
}

std::optional<QMargins> marcoPlausible(const QRect& exterior, const QRect& interior) {
    const QMargins m(interior.left() - exterior.left(), interior.top() - exterior.top(),
                     exterior.right() - interior.right(), exterior.bottom() - interior.bottom());
    if (m.top() <= 0 || m.left() < 0 || m.bottom() < 0) return std::nullopt;
    if (m.left() != m.right() || m.top() < m.bottom()) return std::nullopt;
    if (m.left() > kLadoMaximo || m.bottom() > kLadoMaximo || m.top() > kTituloMaximo) return std::nullopt;
    return m;
}

QMargins MarcoPrevisto(const QWidget* ventana, const QWidget* referencia) {
    return marcoPrevisto(ventana, referencia);
}

void centrarAlMostrar(QWidget* ventana, QWidget* referencia) {
    if (!ventana) return;
    ventana->installEventFilter(new CentradoAlMostrar(ventana, referencia, nullptr));
}

void centrarEnAreaAlMostrar(QWidget* ventana, QWidget* area) {
    if (!ventana) return;
    ventana->installEventFilter(new CentradoAlMostrar(ventana, area, area));
}

} // namespace Colocacion
