#include "generator/EntradaPanelGen.h"

#include "generator/GraficoGen.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {
// Normal: the caption dark blue (&HAA0000) on the window's colour;
// highlighted: pale violet (&HEFD5E4), underlined, bright blue (&HFF0000).
const QString kNormal = QStringLiteral("QPushButton { color: #0000aa; font-weight: bold; text-align: left; "
                                       "border: none; background: transparent; }");
const QString kResaltada = QStringLiteral("QPushButton { color: #0000ff; font-weight: bold; text-align: left; "
                                          "text-decoration: underline; border: none; background: #e4d5ef; }");

// The picture of the chart entries: three bars of different heights.
QIcon iconoGrafico() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(0, 0, 0x80));
    g.setBrush(QColor(0x40, 0x70, 0xd0));
    g.drawRect(1, 8, 3, 7);
    g.drawRect(6, 3, 3, 12);
    g.drawRect(11, 6, 3, 9);
    return QIcon(p);
}
} // namespace

QList<EntradaPanelGen*> EntradaPanelGen::Panel(QWidget* parent) {
    QList<EntradaPanelGen*> e;
    e << new EntradaPanelGen(parent->style()->standardIcon(QStyle::SP_FileDialogListView),
                             QStringLiteral("Tabla datos"), parent);
    const QIcon grafico = iconoGrafico();
    for (const auto& x : GraficoGen::Entradas()) e << new EntradaPanelGen(grafico, QString::fromUtf8(x.rotulo), parent);
    return e;
}

EntradaPanelGen::EntradaPanelGen(const QIcon& icono, const QString& texto, QWidget* parent)
    : QPushButton(texto, parent), icono_(icono) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(16, 16));
    resaltar(false);
}

void EntradaPanelGen::setFija(bool fija) {
    fija_ = fija;
    resaltar(resaltada_);
}

void EntradaPanelGen::resaltar(bool si) {
    resaltada_ = si;
    setStyleSheet(si ? kResaltada : kNormal);
    // The place of the icon stays, so the caption does not move.
    if (si || fija_) {
        setIcon(icono_);
    } else {
        QPixmap vacio(iconSize());
        vacio.fill(Qt::transparent);
        setIcon(QIcon(vacio));
    }
}

void EntradaPanelGen::enterEvent(QEnterEvent* e) {
    resaltar(true);
    QPushButton::enterEvent(e);
}

void EntradaPanelGen::leaveEvent(QEvent* e) {
    resaltar(false);
    QPushButton::leaveEvent(e);
}

void EntradaPanelGen::mousePressEvent(QMouseEvent* e) {
    // A press of the left button puts the entry back to its normal look
    // before its view opens.
    if (e->button() == Qt::LeftButton) resaltar(false);
    QPushButton::mousePressEvent(e);
}
