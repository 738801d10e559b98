#pragma once

#include "generator/OpcionesGeneracion.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// The five small dialogs of step 3 that change one generation setting each.
// Each starts from the current value and "Aceptar" writes it back into the
// options; "Cancelar" changes nothing.
class DlgOpcionGen : public QDialog {
    Q_OBJECT
public:
    enum Clase { Omitir, Rotar, Recuperar, Vacs, FinesDe };
    // restoSabadoDomingo: the weekly rest days are Saturday and Sunday.
    DlgOpcionGen(Clase clase, OpcionesGen& opciones, bool restoSabadoDomingo, QWidget* parent = nullptr);
    void Aceptar();
    QComboBox* lista() const { return lista_; }
    QCheckBox* alternar() const { return alternar_; }
    QSpinBox* n() const { return n_; }
    QSpinBox* m() const { return m_; }

private:
    Clase clase_;
    OpcionesGen& opciones_;
    bool restoSD_;
    QComboBox* lista_ = nullptr;
    // Text typed into the list's box (or no entry chosen yet): no entry.
    bool tecleado_ = false;
    int elegida() const;
    QRadioButton* vacs_[3] = {};
    QCheckBox* alternar_ = nullptr;
    QSpinBox* n_ = nullptr;
    QSpinBox* m_ = nullptr;
    QRadioButton* sabDom_ = nullptr;
    QRadioButton* semanales_ = nullptr;
};
