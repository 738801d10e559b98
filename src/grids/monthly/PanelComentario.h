#pragma once

#include <QWidget>

class QPlainTextEdit;

// The comment of a grid's current cell under the grid: a locked box in red
// with its two images, edit and delete. A double click or a letter typed in
// the box (after the "plop" sound) asks for the editor, and so does the
// panel's free area: the monthly grid's on a click, the annual grid's on a
// double click. Panel and box take a lighter grey while either holds the
// focus.
class PanelComentario : public QWidget {
    Q_OBJECT
public:
    enum class Apertura { Clic, DobleClic };
    explicit PanelComentario(Apertura apertura, QWidget* parent = nullptr);

    QPlainTextEdit* coment() const { return coment_; }

signals:
    void editar();
    void borrar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void colorear(bool foco);

    Apertura apertura_;
    QPlainTextEdit* coment_ = nullptr;
};
