/*
 * Shows a red circle and label while Caps Lock is on. The timer and the key events of widgets
 * passed to vigilar both lead to actualizar, which reads the state afresh, so nothing is
 * remembered between checks.
 */
#include "companyfiles/IndicadorBloqMayus.h"

#include "core/UtilidadesVentanas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int IntervaloMs = 200;
constexpr int DiametroCirculo = 10;

QPixmap circuloRojo() {
    QPixmap p(DiametroCirculo, DiametroCirculo);
    // A new pixmap starts with undefined contents, so it is cleared first; the corners around the
    // circle stay transparent.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::red);
    pintor.drawEllipse(p.rect());
    return p;
}

} // namespace

IndicadorBloqMayus::IndicadorBloqMayus(QWidget* parent)
    : QWidget(parent), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("IndicadorBloqMayus"));
    auto* circulo = new QLabel(this);
    circulo->setObjectName(QStringLiteral("shpMayus"));
    circulo->setPixmap(circuloRojo());
    auto* etiqueta = new QLabel(QStringLiteral("Bloq Mayus activado"), this);
    etiqueta->setObjectName(QStringLiteral("LblMayus"));
    etiqueta->setTextFormat(Qt::PlainText);
    QPalette rojo = etiqueta->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    etiqueta->setPalette(rojo);

    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(circulo);
    fila->addWidget(etiqueta);

    QSizePolicy politica = sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervaloMs);
    connect(Timer1, &QTimer::timeout, this, &IndicadorBloqMayus::actualizar);
    // The timer keeps running while the indicator is hidden, as it also catches changes made when
    // no watched widget receives the key.
    Timer1->start();
    actualizar();
}

void IndicadorBloqMayus::vigilar(QWidget* w) {
    w->installEventFilter(this);
}

void IndicadorBloqMayus::actualizar() {
    // Reading the state never raises; a state that cannot be read is "off".
    setVisible(Utilidades::BloqMayusActivado());
}

bool IndicadorBloqMayus::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) actualizar();
    // The event is only observed: the base filter returns false, so the key still reaches its
    // widget.
    return QWidget::eventFilter(objeto, evento);
}
