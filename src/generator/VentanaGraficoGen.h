#pragma once

#include "generator/VentanaFijaGen.h"
#include "generator/VistaPreviaGen.h"

#include <QStringList>

class BarrasGen;

// "Kavrelo. Generación automática de cuadrantes. Estadísticas": one figure
// of the generated schedule as a bar per selected employee, with its
// maximum, minimum, mean and spread, in a fixed window of its own centred on
// the screen while the preview is hidden. The figure is the one chosen last
// on a side panel; this window's own panel redraws it at once, or goes back
// to the table.
class VentanaGraficoGen : public VentanaFijaGen {
    Q_OBJECT
public:
    VentanaGraficoGen(VistaPreviaGen::Estadisticas est, QStringList apodos, QWidget* parent = nullptr);
    BarrasGen* barras() const { return barras_; }
    // Draws the figure chosen last, and its four values.
    void dibujar();
    // Title, then maximum, minimum, mean and spread as shown.
    QStringList cifras() const;
    bool cifrasEnRojo() const { return rojo_; }

signals:
    // "Tabla datos": the statistics table.
    void tabla();

protected:
    void entradaPulsada(int i) override;
    bool event(QEvent* e) override;

private:
    VistaPreviaGen::Estadisticas est_;
    QStringList apodos_;
    BarrasGen* barras_;
    QLabel* valores_[4] = {}; // maximum, minimum, mean, spread
    QList<QLabel*> rotulos_;  // the captions and the values, coloured together
    bool rojo_ = false;
};
