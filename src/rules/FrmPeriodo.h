#pragma once

#include "comments/PeriodoBusqueda.h"

#include <QDate>
#include <QDialog>
#include <array>

class CampoFecha;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

// "Revisión: Introducir Fechas": the period over which "&Revisar" reviews the
// rule set: an interval, a month of a year, the current month or every day
// with shifts. It closes when the review found something (the results window
// then shows it) and stays open with a note when it found nothing.
class FrmPeriodo : public QDialog {
    Q_OBJECT
public:
    explicit FrmPeriodo(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());

    // "&Revisar": true when a review ran.
    bool Command1_Click();

    // For tests and the look of the window.
    void elegirTipo(PeriodoBusqueda::Tipo t);
    CampoFecha* desde() const { return textDesde_; }
    CampoFecha* hasta() const { return textHasta_; }
    QComboBox* comboMes() const { return comboMes_; }
    QLabel* txtAnyo() const { return txtAnyo_; }
    QLabel* nota() const { return label2_; }
    void cambiarAnyo(int delta);

private:
    void tipoCambiado();
    PeriodoBusqueda::Tipo tipo() const;

    QDate hoy_;
    std::array<QRadioButton*, 4> option1_{};
    QWidget* intervalo_ = nullptr;
    QWidget* mesAnyo_ = nullptr;
    CampoFecha* textDesde_ = nullptr;
    CampoFecha* textHasta_ = nullptr;
    QComboBox* comboMes_ = nullptr;
    QLabel* txtAnyo_ = nullptr;
    QLabel* label2_ = nullptr;
};
