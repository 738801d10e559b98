#pragma once

#include "comments/PeriodoBusqueda.h"

#include <QDate>
#include <QDialog>
#include <array>

class CampoFecha;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class frmResComentarios;

// The search of the day comments: what it asks, handed to the results window.
namespace BuscarTexto {
struct Peticion {
    int desde = 0;
    int hasta = 0;
    int modo = 0;
    QString texto;
};
// Loads the results window (an open one is reused), gives it the period, the
// mode and the text, and chooses "Todos los empleados", which runs the search.
frmResComentarios* entregar(const Peticion& p);
} // namespace BuscarTexto

// "Buscar texto en comentarios": the text, the match mode and the period of a
// comment search. "&Buscar" closes it and runs the search in the results
// window.
class frmBuscarTexto : public QDialog {
    Q_OBJECT
public:
    explicit frmBuscarTexto(QWidget* parent = nullptr, const QDate& hoy = QDate::currentDate());

    // The search command. False when nothing was searched.
    bool cmdBuscar_Click();
    // Shows or hides the period frame and its title.
    void MostrarIntervalo(bool mostrar);

    // For tests.
    QLineEdit* texto() const { return text1_; }
    QComboBox* modos() const { return modos_; }
    QRadioButton* tipoPeriodo(PeriodoBusqueda::Tipo t) const { return option1_[std::size_t(t)]; }
    void elegirTipo(PeriodoBusqueda::Tipo t);
    CampoFecha* desde() const { return desde_; }
    CampoFecha* hasta() const { return hasta_; }
    QComboBox* comboMes() const { return comboMes_; }
    QComboBox* comboAnyo() const { return comboAnyo_; }
    const PeriodoBusqueda::Extremos& extremos() const { return extremos_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void cerrarCalendarios();
    void tipoCambiado();
    void ponerAltura();
    PeriodoBusqueda::Tipo tipo() const;

    QDate hoy_;
    PeriodoBusqueda::Extremos extremos_;
    QLineEdit* text1_ = nullptr;
    QComboBox* modos_ = nullptr;
    QWidget* label5_ = nullptr;
    QWidget* marco_ = nullptr;
    std::array<QRadioButton*, 4> option1_{};
    QWidget* intervalo_ = nullptr;
    QWidget* mesAnyo_ = nullptr;
    CampoFecha* desde_ = nullptr;
    CampoFecha* hasta_ = nullptr;
    QComboBox* comboMes_ = nullptr;
    QComboBox* comboAnyo_ = nullptr;
};
