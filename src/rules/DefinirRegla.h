#pragma once

#include "rules/EdicionRegla.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The rule editor ("Gestión Reglas"): one new rule, its kind, its limit, the
// days of kind 21, the exclusion of kinds 5 and 7 and an optional employee
// filter. "&Aceptar" appends it to the rule set, or says why it is refused
// and keeps the entries.
class DefinirRegla : public QDialog {
    Q_OBJECT
public:
    explicit DefinirRegla(QWidget* parent = nullptr);

    // "&Aceptar": true when the rule was added (the dialog then closes).
    bool cmdOK_Click();

    // For tests and the look of the window.
    QComboBox* comboRegla() const { return comboRegla_; }
    QLineEdit* txtXDias() const { return txtXDias_; }
    QLineEdit* txtDias() const { return txtDias_; }
    QCheckBox* chkExcluir() const { return chkExcluir_; }
    QRadioButton* todos() const { return option1_; }
    QRadioButton* filtrar() const { return option2_; }
    QComboBox* cmbCampo() const { return cmbCampo_; }
    QComboBox* cmbOperador() const { return cmbOperador_; }
    QLineEdit* txtFiltro() const { return txtFiltro_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void tipoCambiado();
    void campoCambiado();
    bool campoFecha() const;
    void mostrarCriterios(bool mostrar);
    void pintarCaja(QLineEdit* caja, bool rojo);
    void salirDeCaja(QLineEdit* caja);
    EdicionRegla::Entradas entradas() const;

    QComboBox* comboRegla_ = nullptr;
    QLineEdit* txtXDias_ = nullptr;
    QWidget* xDias_ = nullptr;
    QLabel* lblIgual_ = nullptr;
    QWidget* limite_ = nullptr;
    QLineEdit* txtDias_ = nullptr;
    QCheckBox* chkExcluir_ = nullptr;
    QLabel* lblExcluir_ = nullptr;
    QWidget* picFiltraje_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QGroupBox* frameCriterios_ = nullptr;
    QComboBox* cmbCampo_ = nullptr;
    QComboBox* cmbOperador_ = nullptr;
    QLineEdit* txtFiltro_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool avisando_ = false; // the message of a refused number box is up
};
