#pragma once

#include <QToolButton>

class QMenu;

// The swatch of user colours on a grid's tool bar: it shows the last colour
// chosen and repeats it when pressed; its arrow opens the palette of fifteen
// colours and "Automático" (no colour). The arrow half wears the last colour
// applied and keeps it when the swatch goes back to automatic.
class BotonPaleta : public QToolButton {
    Q_OBJECT
public:
    explicit BotonPaleta(QWidget* parent = nullptr);

    // The last choice: a program colour, or 0 for automatic.
    int color() const { return color_; }
    void ponerColor(int color);
    QMenu* paleta() const { return paleta_; }
    // A choice from the palette, as a click on its square or on "Automático".
    void elegir(int color);

signals:
    // Paint the selection with the colour (never 0).
    void colorear(int color);
    // Take the user colour away from the selection.
    void quitarColor();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void repetir();

    int color_ = 0;
    int colorFlecha_ = 0; // 0: the arrow as the style draws it
    QMenu* paleta_ = nullptr;
};
