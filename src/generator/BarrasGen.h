#pragma once

#include "generator/GraficoGen.h"

#include <QWidget>

// The painted bars of the step 4 chart: an empty band on top, then one row
// per employee with the name against a bar of 0 to 100 steps that carries
// its figure in white when it is long enough. Names wider than the name
// column's limit are cut and show their beginning.
class BarrasGen : public QWidget {
    Q_OBJECT
public:
    static constexpr int AltoFila = 18;
    static constexpr int AnchoNombresMax = 87; // 1300 twips
    static constexpr int AnchoNombresMin = 21; // 320 twips

    explicit BarrasGen(QWidget* parent = nullptr);
    void mostrar(QStringList nombres, GraficoGen::Dibujo dibujo);
    const GraficoGen::Dibujo& dibujo() const { return dibujo_; }
    int anchoNombres() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList nombres_;
    GraficoGen::Dibujo dibujo_;
};
