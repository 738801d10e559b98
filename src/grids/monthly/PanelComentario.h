#pragma once

#include <QWidget>

class QPlainTextEdit;

// The comment of a grid's current cell under the grid: a locked box in red
// with its two images, edit and delete. A double click or a letter typed in
// the box (after the "plop" sound) asks for the editor; the box shows when it
// holds the focus.
class PanelComentario : public QWidget {
    Q_OBJECT
public:
    explicit PanelComentario(QWidget* parent = nullptr);

    QPlainTextEdit* coment() const { return coment_; }

signals:
    void editar();
    void borrar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPlainTextEdit* coment_ = nullptr;
};
