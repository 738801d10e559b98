#pragma once

#include "shifttypes/ModeloIntroducir.h"

#include <QDialog>
#include <QPointer>
#include <optional>
#include <vector>

class BarraIntroducir;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class clsCombo;

// The modal window in which the planner draws one employee's shift on one
// day: ranges on a 24-hour bar (continued on the next day's bar past
// midnight), a department per range, or one of the four absences.
class IntroducirHorarios : public QDialog {
    Q_OBJECT
public:
    // Loads the window with the stored shift of the employee and day.
    IntroducirHorarios(int idEmpleado, int dia, QWidget* parent = nullptr);
    ~IntroducirHorarios() override;

    ModeloIntroducir& modelo() { return modelo_; }
    int IdEmpleado() const { return idEmpleado_; }
    int fecha() const { return dia_; }
    BarraIntroducir* barra() const { return barra_; }
    QCheckBox* casilla(int i) const { return check1_[std::size_t(i)]; }
    QLabel* LblTot() const { return lblTot_; }
    QLabel* Label9() const { return label9_; }
    // The department box of range n, or nullptr.
    QComboBox* Dpto(int numero) const;

    // The comment handed over by the comment editor, written with the shift.
    void ponerComentario(const QString& texto) { strCom_ = texto; }
    const std::optional<QString>& strCom() const { return strCom_; }

    void BorrarTodo();
    void Comentarios();
    // Saves (when anything changed) and closes; false when the save was
    // refused or failed (the planner has been told and the window stays).
    bool Aceptar_Click();
    // Refreshes rows, arrows, labels and the total from the model.
    void Refrescar();
    // The total of the ranges, red and blinking above 24 hours.
    void MostrarTotal();

    // Cancelar and Escape: closes without asking or saving.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Check1_Click(int indice, bool marcado);
    void reconstruirFilas();
    // The window's height and the controls under the rows, for that many rows.
    void colocarFilas(int filas);
    void parpadeo();

    ModeloIntroducir modelo_;
    int idEmpleado_;
    int dia_;
    QString dptoEmpleado_;
    std::optional<QString> strCom_;
    bool cerrandoPorCodigo_ = false;
    bool cargando_ = true;

    BarraIntroducir* barra_;
    std::vector<QCheckBox*> check1_;
    QLabel* lblTitTot_;
    QLabel* lblTot_;
    QLabel* label6_;
    QLabel* lblAyuda_;
    QLabel* label9_;
    QToolButton* label1_;
    QToolButton* label2_;
    // The rows' controls, placed in the window's coordinates.
    QWidget* contenedorFilas_;
    QPushButton* aceptar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    int ancho_ = 0; // the window's width: the design's, or more for long absence names
    QMenu* menu_;
    QTimer* timer2_;
    struct Fila {
        int numero;
        QComboBox* combo;
        clsCombo* vigilante;
    };
    std::vector<Fila> filasActuales_;
    std::vector<int> numerosMostrados_;
};
