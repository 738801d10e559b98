#pragma once

#include "shifttypes/ModificarTipo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Modificar Tipo de Turno": the abbreviation, name and colour of the type
// glbIdTipoDiaElegido. Marks an abbreviation or name that another type holds
// while the planner types it.
class frmModificarTiposDia : public QDialog {
    Q_OBJECT
public:
    explicit frmModificarTiposDia(QWidget* parent = nullptr);
    bool cargado() const { return cargado_; }
    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QCheckBox* chkColorAuto() const { return auto_; }
    QLabel* Label3() const { return label3_; }
    void ponerColor(int color);
    // Aceptar: false when refused (the dialog stays open).
    bool Aceptar();
    bool bolAbrevAsignada() const { return abrevAsignada_; }
    bool bolNombreAsignado() const { return nombreAsignado_; }

    // Shows the dialog for glbIdTipoDiaElegido (the opener of
    // Abreviaturas::ModificarTipos).
    static void Mostrar();
    // The dialog while it is shown, or nullptr.
    static frmModificarTiposDia* abierto();
    // Follows the state of the shift types list window: minimised with it,
    // normal when it is normal or maximised.
    void seguirEstado(Qt::WindowStates estadoLista);

protected:
    // On activation a type no longer there is told and the dialog closes.
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void setAbrevAsignada(bool v);
    void setNombreAsignado(bool v);
    void mensaje(bool puesto, const QString& propio, bool otroPuesto, const QString& otro);
    void Text1_Change();
    void Text2_Change();
    void elegirColor();

    ModificarTipo tipo_;
    bool cargado_ = false;
    bool abrevAsignada_ = false;
    bool nombreAsignado_ = false;
    int color_ = 0;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLabel* marca0_;
    QLabel* marca1_;
    QLabel* label3_;
    QListWidget* list1_;
    QCheckBox* auto_;
    QLabel* lblColorSolido_;
    QPushButton* picColor_;
};
