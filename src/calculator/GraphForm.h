#pragma once

#include "calculator/RetencionFoco.h"
#include "calculator/GraphFormLogica.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace abx {

class LienzoFunciones;

// The function plotter: two functions of X, an interval, a keypad, and plots
// of one function (with its area and integral on request) or both.
class GraphForm : public QMainWindow {
    Q_OBJECT
public:
    explicit GraphForm(QWidget* parent = nullptr);

    // The plot commands and the area option, as the buttons and the menu run them.
    void dibujar(int modo);
    void alternarArea();
    // A keypad key by its index (27 clears the target box).
    void tecla(int indice);
    // The input check of function box 1 or 2; false when it refused.
    bool comprobar(int caja);

    QLineEdit* funcion(int caja) const;
    QLineEdit* intervalo(int extremo) const;
    QLabel* etiqueta(int i) const; // the axis labels 3..8
    const QImage& imagen() const;
    QString etiquetaPlot() const { return tag_; }
    bool areaActiva() const;
    QString textoActivo() const { return textoActivo_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void crearControles();
    void crearTeclado(QWidget* padre);
    void crearMenus();
    void mostrarEtiquetas(const GraphFormLogica::Resultado& r);

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_[2] = {nullptr, nullptr};
    QLabel* etiquetas_[9] = {};
    LienzoFunciones* lienzo_ = nullptr;
    QProgressBar* progreso_ = nullptr;
    QAction* integral_ = nullptr;
    QString tag_;
    QString textoActivo_;
    // The outcome of the last input check of each box; unknown after an edit.
    enum class Estado { Desconocido, Aceptada, Rechazada };
    Estado estado_[2] = {Estado::Desconocido, Estado::Desconocido};
    bool comprobando_ = false;
    RetencionFoco retencion_;
};

} // namespace abx
