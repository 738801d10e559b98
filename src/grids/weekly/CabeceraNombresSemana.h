#pragma once

#include <QHeaderView>
#include <utility>

// The weekly grid's name column: the rows of one employee that carry the same
// text (the name over the range rows, and the total row too when it shows
// the nickname) are one cell with the text once, in the first row's font.
class CabeceraNombresSemana : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraNombresSemana(QWidget* parent = nullptr);
    // The first and last section of the cell a section belongs to.
    std::pair<int, int> celdaDe(int seccion) const;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override;

private:
    bool unidas(int a, int b) const;
};
