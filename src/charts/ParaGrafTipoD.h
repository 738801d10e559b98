#pragma once

#include "charts/CuentaTiposTurno.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class SelectorPeriodo;

// "Gráfico Tipos de Turno": the wizard of the shift-type chart in three
// steps: the period, the employees, up to five shift types. "&Dibujar"
// counts the choice and opens the chart.
class ParaGrafTipoD : public QDialog {
    Q_OBJECT
public:
    explicit ParaGrafTipoD(QWidget* parent = nullptr);

    // The menu command: refuses while a shift-type chart is open, else shows
    // the wizard modally.
    static void Abrir();

    bool HuboError = false;

    int paso() const;
    // The wizard's buttons: 0 "&Cancelar", 1 "<  &Anterior", 2 "&Siguiente >", 3 "&Dibujar".
    void Command2_Click(int indice);
    // The arrows of the employees (cmdFlecha2) and of the shift types
    // (cmdFlecha): 0 all over, 1 one over, 2 one back, 3 all back.
    void cmdFlecha2_Click(int indice);
    void cmdFlecha_Click(int indice);
    // True (after telling why) when the current step cannot be left forward.
    bool NoValido();
    // The choice as the counting step takes it.
    CuentaTiposTurno::Eleccion eleccion() const;

    SelectorPeriodo* selector() const { return selector_; }
    QListWidget* List1(int i) const { return empleados_[i]; }
    QListWidget* List2(int i) const { return tipos_[i]; }
    QPushButton* boton(int i) const { return botones_[i]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // No button answers Esc: the wizard closes by "&Cancelar" or its close box.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void RellenaListas();
    void ActivaBotones();
    void mostrarPaso(int paso);
    void GraficarTiposDia();
    static void moverUno(QListWidget* desde, QListWidget* hacia);
    static void moverTodos(QListWidget* desde, QListWidget* hacia);

    QStackedWidget* pasos_ = nullptr;
    SelectorPeriodo* selector_ = nullptr;
    QListWidget* empleados_[2] = {};
    QListWidget* tipos_[2] = {};
    QPushButton* botones_[4] = {};
};
