#include "grids/weekly/CabeceraNombresSemana.h"

#include "grids/weekly/ModeloSemanal.h"

#include <QPainter>

CabeceraNombresSemana::CabeceraNombresSemana(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(true);
}

bool CabeceraNombresSemana::unidas(int a, int b) const {
    const QAbstractItemModel* m = model();
    const int id = m->headerData(a, Qt::Vertical, ModeloSemanal::IdEmpleadoRole).toInt();
    if (id <= 0 || id != m->headerData(b, Qt::Vertical, ModeloSemanal::IdEmpleadoRole).toInt()) return false;
    const QString texto = m->headerData(a, Qt::Vertical, Qt::DisplayRole).toString();
    return !texto.isEmpty() && texto == m->headerData(b, Qt::Vertical, Qt::DisplayRole).toString();
}

std::pair<int, int> CabeceraNombresSemana::celdaDe(int seccion) const {
    if (!model()) return {seccion, seccion};
    int primera = seccion, ultima = seccion;
    while (primera > 0 && unidas(primera - 1, seccion)) --primera;
    while (ultima + 1 < count() && unidas(ultima + 1, seccion)) ++ultima;
    return {primera, ultima};
}

void CabeceraNombresSemana::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    if (!model()) return;
    const auto [primera, ultima] = celdaDe(logicalIndex);
    const int arriba = sectionViewportPosition(primera);
    const QRect zona(rect.left(), arriba, rect.width(),
                     sectionViewportPosition(ultima) + sectionSize(ultima) - arriba);
    p->save();
    p->setClipRect(rect);
    const QVariant fondo = model()->headerData(logicalIndex, Qt::Vertical, Qt::BackgroundRole);
    p->fillRect(rect, fondo.isValid() ? fondo.value<QColor>() : palette().button().color());
    p->setPen(palette().mid().color());
    p->drawRect(zona.adjusted(0, 0, -1, -1));
    const QVariant fuente = model()->headerData(primera, Qt::Vertical, Qt::FontRole);
    if (fuente.isValid()) p->setFont(fuente.value<QFont>());
    p->setPen(palette().buttonText().color());
    p->drawText(zona.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                model()->headerData(primera, Qt::Vertical, Qt::DisplayRole).toString());
    p->restore();
}
