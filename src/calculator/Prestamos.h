#pragma once

#include "calculator/RetencionFoco.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;

namespace abx {

class EtiquetaEnlace;

// The loan calculator: amount, annual rate and term give the monthly
// instalment as they are typed; a field left with a wrong value keeps the
// focus and its message blinks in the link label.
class Prestamos : public QMainWindow {
    Q_OBJECT
public:
    explicit Prestamos(QWidget* parent = nullptr);

    QLineEdit* capital() const { return capital_; }
    QLineEdit* interes() const { return interes_; }
    QLineEdit* plazo() const { return plazo_; }
    QLabel* cuotas() const { return cuotas_; }
    EtiquetaEnlace* etiqueta() const { return etiqueta_; }

    // The check run when the focus leaves a field; false when refused.
    bool comprobarAlSalir(QLineEdit* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void recalcular();

    QLineEdit* capital_ = nullptr;
    QLineEdit* interes_ = nullptr;
    QLineEdit* plazo_ = nullptr;
    QLabel* cuotas_ = nullptr;
    EtiquetaEnlace* etiqueta_ = nullptr;
    bool reescribiendo_ = false;
    RetencionFoco retencion_;
};

} // namespace abx
