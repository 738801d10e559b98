#pragma once

#include <QSpinBox>

// The offset box of step 3: its arrows step by one between 1 and the most
// the kind of generation allows, while a number typed in is taken as typed
// (the generator itself refuses an offset under 1 when it runs).
class CajaOffset : public QSpinBox {
    Q_OBJECT
public:
    explicit CajaOffset(QWidget* parent = nullptr);
    void setMaximoFlechas(int maximo);
    int maximoFlechas() const { return maximoFlechas_; }
    void stepBy(int pasos) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int maximoFlechas_ = 2;
};
