#pragma once

#include <QDialog>
#include <QList>

class EntradaPanelGen;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The frame the statistics table and the chart of the generated schedule
// share: a fixed window of its own centred on the screen, with the legend on
// top, the side panel of seven entries on the left, a bold caption over the
// view, and "Cancelar", "Volver" and "Finalizar" below. It decides nothing
// itself: its buttons say what the user asked for, and the preview acts.
class VentanaFijaGen : public QDialog {
    Q_OBJECT
public:
    // 9975 x 6240 twips at 15 twips a pixel.
    static constexpr QSize Tamano{665, 416};

    const QList<EntradaPanelGen*>& entradas() const { return entradas_; }
    // Shows the window, centred on the screen the first time, in front with
    // the keyboard; `vecina` is the window it follows, whose frame and screen
    // it takes for its own until it is framed.
    void mostrar(const QWidget* vecina = nullptr);

signals:
    void cancelar();  // "Cancelar" or Esc: the whole wizard ends
    void volver();    // "Volver" or the close box: back to the preview
    void finalizar(); // "Finalizar"

protected:
    VentanaFijaGen(const QString& nombre, const QString& titulo, const QString& leyenda, QWidget* parent);
    // Puts the view right of the side panel, under the caption, next after
    // the panel for the keyboard.
    void ponerVista(QWidget* vista);
    QLabel* modo() const { return modo_; }
    // A left click on entry i of the side panel (0 is "Tabla datos").
    virtual void entradaPulsada(int i) = 0;

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QList<EntradaPanelGen*> entradas_;
    QVBoxLayout* vista_;
    QLabel* modo_;
    QPushButton* cancelar_;
    bool colocada_ = false;
};
