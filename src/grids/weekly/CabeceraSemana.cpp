#include "grids/weekly/CabeceraSemana.h"

#include "grids/weekly/ModeloSemanal.h"

#include <QPainter>

CabeceraSemana::CabeceraSemana(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize CabeceraSemana::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    s.setHeight(fontMetrics().height() * 2 + 6);
    return s;
}

void CabeceraSemana::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    if (!model()) return;
    const int c = ModeloSemanal::columnaGrid(logicalIndex);
    const int d = Semanal::diaDeColumna(c);
    p->save();
    p->setClipRect(rect);
    QRect zona = rect;
    if (d >= 0) {
        // The whole day: its three columns, wherever this section lies in it.
        const int primera = ModeloSemanal::columnaModelo(Semanal::colDesde(d));
        const int x1 = sectionViewportPosition(primera);
        const int x2 = sectionViewportPosition(primera + 2) + sectionSize(primera + 2);
        zona = QRect(x1, rect.top(), x2 - x1, rect.height());
    }
    const int puestos = model()->headerData(logicalIndex, Qt::Horizontal, ModeloSemanal::PuestosRole).toInt();
    const bool festivo = model()->headerData(logicalIndex, Qt::Horizontal, ModeloSemanal::FestivoRole).toBool();
    QColor fondo = palette().button().color();
    if (d >= 0 && puestos == 1) fondo = Qt::red;
    if (d >= 0 && puestos == 0) fondo = Qt::green;
    p->fillRect(rect, fondo);
    p->setPen(palette().mid().color());
    p->drawRect(zona.adjusted(0, 0, -1, -1));
    QColor tinta = festivo ? QColor(Qt::red) : palette().buttonText().color();
    if (festivo && puestos == 1) tinta = Qt::white;
    p->setPen(tinta);
    p->drawText(zona, Qt::AlignCenter,
                model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString());
    p->restore();
}
