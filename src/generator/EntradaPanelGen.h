#pragma once

#include <QIcon>
#include <QPushButton>

// An entry of the side panel of the generated schedule's views: a bold dark
// blue caption whose icon shows only while the pointer is over it (then the
// entry is highlighted: pale violet, underlined, bright blue), unless the
// entry stands for the view in front, whose icon stays.
class EntradaPanelGen : public QPushButton {
    Q_OBJECT
public:
    EntradaPanelGen(const QIcon& icono, const QString& texto, QWidget* parent = nullptr);
    // The icon always shown (the view in front) or only while highlighted.
    void setFija(bool fija);
    bool resaltada() const { return resaltada_; }
    bool iconoVisible() const { return resaltada_ || fija_; }

    // The seven entries of the side panel, top to bottom: "Tabla datos" with
    // the table's picture, then the six figures of the chart with the chart's.
    static QList<EntradaPanelGen*> Panel(QWidget* parent);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void resaltar(bool si);
    QIcon icono_;
    bool fija_ = false;
    bool resaltada_ = false;
};
