#pragma once

#include "exchange/CalendarioICal.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// "Exportar a ICalendar": what the events of the calendar file show. The
// opener hands over the employees and the period; "&Aceptar" writes the file
// and closes the dialog, whatever came of it.
class frmExportICal : public QDialog {
    Q_OBJECT
public:
    frmExportICal(const QString& strLngEmples, int datInicio, int datFin, QWidget* parent = nullptr);

    // The choices as they stand.
    CalendarioICal::Opciones opciones() const;

    void btnOK_Click();
    void cmdAdd_Click();
    void cmdDel_Click();
    void Label3_Click(); // "Ajustes por defecto"

    QComboBox* cmbAsunto() const { return cmbAsunto_; }
    QComboBox* cmbUbicacion() const { return cmbUbicacion_; }
    QComboBox* cmbCategoria() const { return cmbCategoria_; }
    QComboBox* cmbAvisar() const { return cmbAvisar_; }
    QListWidget* lstDescripcion1() const { return lst1_; }
    QListWidget* lstDescripcion2() const { return lst2_; }
    QCheckBox* chkLibres() const { return chkLibres_; }
    QCheckBox* chkAvisar() const { return chkAvisar_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static void mover(QListWidget* de, QListWidget* a);
    void llenarItems();

    QString empleados_;
    int desde_ = 0;
    int hasta_ = 0;
    QComboBox* cmbAsunto_ = nullptr;
    QComboBox* cmbUbicacion_ = nullptr;
    QComboBox* cmbCategoria_ = nullptr;
    QComboBox* cmbAvisar_ = nullptr;
    QLabel* label3_ = nullptr;
    QListWidget* lst1_ = nullptr;
    QListWidget* lst2_ = nullptr;
    QCheckBox* chkLibres_ = nullptr;
    QCheckBox* chkAvisar_ = nullptr;
};
