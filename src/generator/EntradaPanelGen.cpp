#include "generator/EntradaPanelGen.h"

#include <QMouseEvent>

namespace {
// Normal: the caption dark blue (&HAA0000) on the window's colour;
// highlighted: pale violet (&HEFD5E4), underlined, bright blue (&HFF0000).
const QString kNormal = QStringLiteral("QPushButton { color: #0000aa; font-weight: bold; text-align: left; "
                                       "border: none; background: transparent; }");
const QString kResaltada = QStringLiteral("QPushButton { color: #0000ff; font-weight: bold; text-align: left; "
                                          "text-decoration: underline; border: none; background: #e4d5ef; }");
} // namespace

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
