#pragma once

#include "mainwindow/IVista.h"
#include "printing/AjustesImprimirHor.h"

#include <QDialog>

class ControlesImpresora;
class IImprimibleHorario;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The print dialog of the schedule grids ("Imprimir - Configuración"): the
// printer and its settings, the period (for the annual grid: this employee or
// all), nickname or full name, the top margin, where the shift-type legend
// goes, the footer note. Always landscape. The grid readies itself for the
// choices, the dispatcher prints or previews it, and the grid is put back as
// it was whatever happens. After printing the dialog closes; after a preview
// it stays open.
class frmImprimirHor : public QDialog {
    Q_OBJECT
public:
    frmImprimirHor(IImprimibleHorario& formActivo, const PresetImpresion& preset, QWidget* parent = nullptr);

    // Opens the dialog modally for the grid.
    static void Mostrar(IImprimibleHorario& formActivo, const PresetImpresion& preset);

    QComboBox* Combo1() const;
    QRadioButton* optPeriodo(int i) const { return periodo_[i]; }
    QRadioButton* Option2(int i) const { return nombres_[i]; }
    QRadioButton* Option3(int i) const { return leyenda_[i]; }
    QSpinBox* Text3() const { return margen_; }
    QSpinBox* Text1() const;
    QPlainTextEdit* txtNotaFinal() const { return nota_; }
    QLabel* Label6() const { return label6_; }
    QPushButton* Aceptar(int i) const { return aceptar_[i]; }
    QPushButton* VistaPrv(int i) const { return vista_[i]; }
    ControlesImpresora* controles() const { return controles_; }

    // The choices as shown.
    AjustesImprimirHor::Estado estado() const;
    // Applies the printer settings (landscape) and keeps the choices.
    void asignarValores();
    // Prints (false) or previews (true) the grid.
    void EnviarPRN(bool preview);

private:
    void optPeriodo_Click();

    IImprimibleHorario& form_;
    PresetImpresion preset_;
    QTabWidget* tabs_;
    ControlesImpresora* controles_;
    QGroupBox* frame2_;
    QLabel* label6_;
    QRadioButton* periodo_[3];
    QRadioButton* nombres_[2];
    QSpinBox* margen_;
    QRadioButton* leyenda_[3];
    QPlainTextEdit* nota_;
    QPushButton* aceptar_[2];
    QPushButton* vista_[2];
    QPushButton* cancelar_[2];
};
