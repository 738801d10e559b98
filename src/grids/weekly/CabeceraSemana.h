#pragma once

#include <QHeaderView>

// The weekly grid's column header: the date over the weekday name, one merged
// caption over the three columns of each day (red on holidays; green or red
// behind it while the staffing check is shown), and the total's caption.
class CabeceraSemana : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraSemana(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;
};
