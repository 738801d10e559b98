/*
 * Builds an icon button owned by padre, appends it to fila and returns it for the caller to
 * connect.
 */
#include "generator/OrdenesAsistente.h"

#include <QBoxLayout>
#include <QPushButton>

namespace OrdenesAsistente {

QPushButton* Anadir(QBoxLayout* fila, QWidget* padre, const char* texto, QStyle::StandardPixmap imagen,
                    const char* tip) {
    auto* b = new QPushButton(padre->style()->standardIcon(imagen), QString::fromUtf8(texto), padre);
    b->setToolTip(QString::fromUtf8(tip));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    // Inside a dialog, Enter must not press it.
    b->setAutoDefault(false);
    fila->addWidget(b);
    return b;
}

} // namespace OrdenesAsistente
