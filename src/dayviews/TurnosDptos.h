#pragma once

#include "dayviews/VistaDia.h"

class QComboBox;

// "Turnos por Departamento": the ranges worked on the chosen day, grouped
// under the department worked, for all departments or one. The department
// chosen is remembered between openings (glbUltimoDpto). A view of the main
// window, one instance.
class TurnosDptos : public VistaDia {
    Q_OBJECT
public:
    static constexpr const char* Clase = "TurnosDptos";
    explicit TurnosDptos(QWidget* parent = nullptr);
    QString nombreClase() const override { return QString::fromLatin1(Clase); }

    QComboBox* Combo1() const { return combo_; }
    // The previous (-1) or next (+1) department, wrapping round.
    void moverDpto(int paso);
    // The department chosen; empty for all of them.
    QString dptoElegido() const;

protected:
    ContenidoDia cargar(int dia) override;
    QString titulo(int dia) const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    ImpresionDia impresion() override;
    QString textoAnchoFijo() const override {
        return QStringLiteral("No es posible cambiar la anchura de este formulario debido al número de empleados.");
    }

private:
    QComboBox* combo_ = nullptr;
};
