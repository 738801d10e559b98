#pragma once

#include <QWidget>

class RejillaHorarios;

// The month and year above the day columns: the first day's month and year
// over the first day, the next month (and next year after December) over the
// column where it begins, each with a line at its first column; they follow
// the columns as the days scroll.
class CabeceraMeses : public QWidget {
    Q_OBJECT
public:
    explicit CabeceraMeses(RejillaHorarios* rejilla, QWidget* parent = nullptr);
    // Places the header again (after a fill, a scroll or a width change).
    void SituaMeses();

    // What is shown (tests): captions, or empty when hidden.
    QString mes1() const { return mes1_; }
    QString anyo() const { return anyo_; }
    QString mes2() const { return mostrarMes2_ ? mes2_ : QString(); }
    QString anyo2() const { return mostrarAnyo2_ ? anyo2_ : QString(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    QSize sizeHint() const override;

private:
    RejillaHorarios* rejilla_;
    QString mes1_, anyo_, mes2_, anyo2_;
    int x1_ = 0, x2_ = 0;
    bool mostrarMes2_ = false;
    bool mostrarAnyo2_ = false;
};
