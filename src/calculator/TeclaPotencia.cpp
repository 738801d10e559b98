#include "calculator/TeclaPotencia.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace abx {

TeclaPotencia::TeclaPotencia(const QString& texto, QWidget* parent) : QPushButton(texto, parent) {}

QPixmap TeclaPotencia::Imagen(const QString& texto, const QFont& fuente) {
    const qsizetype signo = texto.indexOf(QLatin1Char('^'));
    const QString base = texto.left(signo);
    const QString exponente = signo < 0 ? QString() : texto.mid(signo + 1);
    QFont grande(QStringLiteral("Times New Roman"));
    grande.setStyleHint(QFont::Serif);
    grande.setItalic(true);
    grande.setPixelSize(std::max(8, QFontInfo(fuente).pixelSize() + 5));
    QFont pequena = grande;
    pequena.setPixelSize(grande.pixelSize() * 2 / 3);
    const QFontMetricsF mg(grande), mp(pequena);
    // The exponent's baseline stands at half the height of the base's letters.
    const qreal subida = mg.xHeight() * 0.9;
    const qreal anchoBase = mg.horizontalAdvance(base), anchoExp = mp.horizontalAdvance(exponente);
    const qreal arriba = std::max(mg.ascent(), subida + mp.ascent());
    const QSizeF tamano(anchoBase + anchoExp + 3, arriba + mg.descent() + 1);

    const qreal escala = 2; // drawn twice as fine, for screens that scale
    QPixmap p((tamano * escala).toSize());
    p.setDevicePixelRatio(escala);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setPen(Qt::black);
    pintor.setFont(grande);
    pintor.drawText(QPointF(1, arriba), base);
    pintor.setFont(pequena);
    pintor.drawText(QPointF(1 + anchoBase + 1, arriba - subida), exponente);
    return p;
}

// The key drawn as any other, its picture in the place of its caption.
void TeclaPotencia::paintEvent(QPaintEvent*) {
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    if (imagen_.isNull() || hechaCon_ != std::make_pair(text(), font())) {
        imagen_ = Imagen(text(), font());
        hechaCon_ = {text(), font()};
    }
    const QPixmap& imagen = imagen_;
    opcion.text.clear();
    opcion.icon = QIcon(imagen);
    opcion.iconSize = (QSizeF(imagen.size()) / imagen.devicePixelRatio()).toSize();
    pintor.drawControl(QStyle::CE_PushButton, opcion);
}

} // namespace abx
