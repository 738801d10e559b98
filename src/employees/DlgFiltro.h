#pragma once

#include "database/FiltroEmpleado.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <variant>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

// "Filtrar Empleados": the planner states one condition on one employee
// field. The list and the card open it with pedir() and apply what it gives.
class DlgFiltro : public QDialog {
    Q_OBJECT
public:
    // The values typed in the four boxes: the two dates of "Entre", the value
    // of "Igual a" and the text of "Contiene".
    struct Valores {
        QString desde, hasta, igual, contiene;
    };

    // Opens the dialog modally with the field given chosen (when it is one of
    // the offered fields; otherwise "Apodo"); nullopt when the planner cancels
    // or closes it.
    static std::optional<FiltroEmpleado> pedir(QWidget* padre = nullptr, int campoInicial = kvApodo);

    // A date box whose text cannot be read as a date: "Aceptar" logs it and
    // closes the dialog with no filter.
    struct FechaIlegible {
        bool operator==(const FechaIlegible&) const = default;
    };
    // What "Aceptar" makes of the boxes: the filter, the message that keeps
    // the dialog open ("No puede dejar el campo vacío." or "Excepción. Se
    // utiliza el operador <ENTRE> sin ser un campo de fecha."), or a date that
    // cannot be read.
    static std::variant<FiltroEmpleado, QString, FechaIlegible>
    Construir(int campo, OperadorFiltro operador, const Valores& valores);
    // The check of a value box when it loses the focus: nullopt when the text
    // may stay (dates are rewritten as "dd/MM/yyyy" through `texto`), else the
    // message of the dialog's message line: "Introduzca valores de fecha en
    // este campo" or "La fecha a la izquierda ha de ser anterior que la de la
    // derecha" (the other date of "Entre" given in `otra`, "" when empty).
    static std::optional<QString> ComprobarCaja(int campo, QString& texto, const QString& otra,
                                                bool esHasta);

    explicit DlgFiltro(QWidget* padre = nullptr);
    // Chooses the entry of the field code (empties the boxes); false when the
    // field is not offered.
    bool elegirCampo(int campo);
    int campo() const;
    OperadorFiltro operador() const;
    void ponerOperador(OperadorFiltro operador);
    void ponerValores(const Valores& valores);
    // "&Aceptar": builds the filter; shows the refusal through MsgBox and stays
    // open, or keeps the filter and closes (with no filter when a date cannot
    // be read; the error is logged).
    void aceptar();
    const std::optional<FiltroEmpleado>& resultado() const { return resultado_; }

private:
    void campoElegido();
    bool validarCaja(int indice);
    void parpadear();
    void ajustarMensaje();
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QComboBox* combo_ = nullptr;
    QRadioButton* operadores_[3] = {};
    QLineEdit* cajas_[4] = {};
    QLabel* y_ = nullptr;
    QLabel* mensaje_ = nullptr;
    QTimer* temporizador_ = nullptr;
    bool parpadeo_ = false;
    bool rojo_ = false;
    bool devolviendo_ = false; // the focus going back to a refused box
    int cajaError_ = 0;
    std::optional<FiltroEmpleado> resultado_;
};
