#pragma once

#include "dayviews/VistaDia.h"

#include <array>

class QLabel;
class QTabWidget;

// "Turnos diarios": every active employee with a shift on the chosen day, a
// row of bars over the 24 hours each with its total, and on the tab
// "Resumen" the totals of the day. A view of the main window, one instance.
class TurnEmplDia : public VistaDia {
    Q_OBJECT
public:
    static constexpr const char* Clase = "TurnEmplDia";
    explicit TurnEmplDia(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }

    QTabWidget* SSTab1() const { return tabs_; }
    // The value labels of "Resumen", top to bottom (FilasDia::textosResumen).
    QStringList valoresResumen() const;
    QStringList titulosResumen() const;

protected:
    ContenidoDia cargar(int dia) override;
    QString titulo(int dia) const override;
    void mostrado() override;
    ImpresionDia impresion() override;

private:
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, 10> titulos_{};
    std::array<QLabel*, 10> valores_{};
};
