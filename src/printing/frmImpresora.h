#pragma once

#include "printing/ControlesImpresora.h"

#include <QDialog>

class IImprimible;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The general print dialog ("Imprimir - Configuración"): printer and its
// settings, orientation, copies, names, footer note; prints or previews the
// window through the dispatcher. After a preview it stays open; after printing
// (also from the preview) it closes.
class frmImpresora : public QDialog {
    Q_OBJECT
public:
    struct Opciones {
        bool ocultarMostrar = false;     // hide the nickname / full name choice
        bool ocultarOrientacion = false; // hide the orientation (landscape is chosen)
    };
    frmImpresora(IImprimible& formActivo, const Opciones& opciones, QWidget* parent = nullptr);

    // Opens the dialog modally for the window.
    static void Mostrar(IImprimible& formActivo, const Opciones& opciones);

    // The controls, by their names.
    QComboBox* Combo1() const { return controles_->Combo1(); }
    QRadioButton* Option1(int i) const { return i == 0 ? vertical_ : horizontal_; }
    QRadioButton* Option2(int i) const { return i == 0 ? apodo_ : completo_; }
    QGroupBox* Frame2() const { return frame2_; }
    QGroupBox* Frame3() const { return frame3_; }
    QCheckBox* Check1() const { return check1_; } // "&Modo compacto"
    QCheckBox* Check2() const { return check2_; } // "&Líneas secundarias"
    QSpinBox* Text1() const { return controles_->copias(); }
    QPlainTextEdit* txtNotaFinal() const { return nota_; }
    QCheckBox* ChkModeColor() const { return controles_->ChkModeColor(); }
    QCheckBox* ChkDuplex() const { return controles_->ChkDuplex(); }
    QSpinBox* Text2() const { return controles_->Text2(); }
    MuestraZoom* Picture1() const { return controles_->Picture1(); }
    QRadioButton* Option5(int i) const { return controles_->Option5(i); }
    QLabel* Label5() const { return controles_->Label5(); }
    QPushButton* Aceptar(int i) const { return aceptar_[i]; }
    QPushButton* VistaPrv(int i) const { return vista_[i]; }

    // Applies the dialog to the current printer and keeps the remembered settings.
    void asignarValores();
    // Prints (false) or previews (true) the window.
    void EnviarPRN(bool preview);
    // The note as printed: one line, its line breaks joined by ". ".
    static QString notaEnUnaLinea(const QString& texto);

private:
    void OrientaShape();

    IImprimible& form_;
    QTabWidget* tabs_;
    ControlesImpresora* controles_;
    QGroupBox* frame2_;
    QRadioButton* vertical_;
    QRadioButton* horizontal_;
    QFrame* shape1_;
    QGroupBox* frame3_;
    QRadioButton* apodo_;
    QRadioButton* completo_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QLabel* lblNota_;
    QPlainTextEdit* nota_;
    QPushButton* aceptar_[2];
    QPushButton* vista_[2];
    QPushButton* cancelar_[2];
};
